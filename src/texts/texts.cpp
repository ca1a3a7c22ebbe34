/*
 * Keeps one program-wide translator pointer, which it does not own, and builds texts in two steps:
 * translate looks up the template, then fill puts in the run-time parts.
 */
#include "texts/texts.h"

#include <vector>

namespace zazu {

namespace {
const Translator* current = nullptr;
}  // namespace

void useTranslator(const Translator* translator) { current = translator; }
const Translator* translatorInUse() { return current; }

std::string translate(const char* context, const char* source) {
    if (current) {
        std::string t = current->translate(context, source);
        if (!t.empty()) return t;
    }
    return source;
}

std::string fill(const std::string& text, std::initializer_list<std::string> args) {
    const std::vector<std::string> parts(args);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // "%2" gives index 1; with only one argument it stays in the text as written.
            const std::size_t k = std::size_t(text[i + 1] - '1');
            if (k < parts.size()) {
                out += parts[k];
                // Moves onto the digit, which the loop then passes, so "%12" gives the first
                // argument followed by 2.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace zazu

// The program's texts in the language the player chose. Every text a person reads is written in
// Japanese where it is used, and reaches the screen through translate(), which gives it in the
// language in force:
//
//   win.messageBox(translate("game", "続けますか？"), translate("game", "再ゲーム"), BoxKind::YesNo);
//
// A text with parts known only at run time is a template, its parts filled after translation:
//
//   fill(translate("game", "KIFﾌｧｲﾙの %1 行目が正しくありません（%2）"), {line, why})
//
// A text that stands in a table is marked with ZAZU_TEXT and translated where it is shown.
// lupdate reads translate() as Qt's own and ZAZU_TEXT as QT_TRANSLATE_NOOP (its
// -tr-function-alias), so every text marked here lands in translations/zazu_en.ts.
//
// The language itself is the window's: the player's window and the script driver install a
// Translator (built on Qt's QTranslator); with none, every text stays as written. One language
// holds for the whole program at a time, as Qt's own translators do, so the pure folders (the
// records' and the engine's reasons) say theirs in it without a translator handed to each.
#pragma once

#include <initializer_list>
#include <string>

#define ZAZU_TEXT(context, text) text

namespace zazu {

class Translator {
public:
    virtual ~Translator() = default;
    // `source` in the language of this translator, or empty where it has no translation.
    virtual std::string translate(const char* context, const char* source) const = 0;
};

// The translator in force from now on (nullptr: every text as written). Called on the event
// thread only; the translator must outlive its use.
void useTranslator(const Translator* translator);
const Translator* translatorInUse();

// `source` (a text as written, in context `context`) in the language in force.
std::string translate(const char* context, const char* source);

// `text` with %1 to %9 replaced by the arguments in order (a % followed by anything else stays);
// an argument is never read again for markers.
std::string fill(const std::string& text, std::initializer_list<std::string> args);

}  // namespace zazu

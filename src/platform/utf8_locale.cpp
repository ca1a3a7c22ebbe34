#include "platform/utf8_locale.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <cstdlib>

namespace zazu {

namespace {

bool utf8Codeset() {
    const char* c = nl_langinfo(CODESET);
    return c && (strcasecmp(c, "UTF-8") == 0 || strcasecmp(c, "utf8") == 0);
}

}  // namespace

void useUtf8Locale() {
    if (std::setlocale(LC_ALL, "") && utf8Codeset()) return;
    if (!std::setlocale(LC_ALL, "C.UTF-8") || !utf8Codeset()) {
        std::setlocale(LC_ALL, "");  // no UTF-8 locale to be had: the environment's, as before
        return;
    }
    setenv("LC_ALL", "C.UTF-8", 1);
}

}  // namespace zazu

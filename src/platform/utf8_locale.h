// The process's locale. Texts, window titles and file names are UTF-8 throughout, and the
// window system takes titles and keyboard text in the character set of the locale, so the
// program must run in a UTF-8 locale whatever the environment says.
#pragma once

namespace zazu {

// Keeps the locale the environment names when it is a UTF-8 one. Otherwise (no locale set at
// all, as on a bare system, one that is not installed, or one of another character set) it
// takes C.UTF-8, which every glibc has, and puts it in the environment as LC_ALL, since Qt sets
// the locale from the environment again when the application object is made. Call it first
// thing in main().
void useUtf8Locale();

}  // namespace zazu

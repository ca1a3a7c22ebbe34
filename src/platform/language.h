// The language of the window's texts: Japanese as written, or English from the translation
// built from translations/zazu_en.ts (zazu_en.qm, found beside the program or where it is
// installed). It is the translator the program's texts go through (texts/texts.h) while English
// is chosen, for the player's window and the script driver alike.
#pragma once

#include <QString>
#include <QTranslator>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "texts/texts.h"

namespace zazu {

class WindowLanguage : public Translator {
public:
    ~WindowLanguage() override;
    Language language() const { return language_; }
    // Every text in `language` from now on; false, with the language as it was, when its
    // translation cannot be loaded.
    bool use(Language language);
    std::string translate(const char* context, const char* source) const override;

    // The translation file: beside the program first (the build), then where it is installed.
    static QString translationFile();

private:
    Language language_ = Language::Japanese;
    std::unique_ptr<QTranslator> english_;
};

// A text of the window (context, source as written) in the language in force, for Qt.
QString shownText(const char* context, const char* source);

}  // namespace zazu

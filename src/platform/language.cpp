/*
 * Switches the program's texts by registering or unregistering one translator object. Choosing
 * English loads the Qt translation once and registers the object; choosing Japanese only
 * unregisters it and keeps the loaded translation for a later switch back.
 */
#include "platform/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zazu {

WindowLanguage::~WindowLanguage() {
    // The registration is a pointer to this object, so it must not outlive it; another translator
    // registered since then stays in place.
    if (translatorInUse() == this) useTranslator(nullptr);
}

QString WindowLanguage::translationFile() {
    const QString here = QCoreApplication::applicationDirPath();
    const QString beside = here + "/zazu_en.qm";
    if (QFileInfo::exists(beside)) return beside;
#ifdef ZAZU_INSTALLED_TRANSLATION
    const QString installed = QString::fromUtf8(ZAZU_INSTALLED_TRANSLATION);
    return QDir::isAbsolutePath(installed) ? installed : QDir(here).filePath(installed);
#else
    return beside;
#endif
}

bool WindowLanguage::use(Language language) {
    if (language == Language::English && !english_) {
        auto t = std::make_unique<QTranslator>();
        // Returns before language_ or english_ changes, so a later call tries the file again.
        if (!t->load(translationFile()) || t->isEmpty()) return false;
        english_ = std::move(t);
    }
    language_ = language;
    useTranslator(language == Language::English ? this : nullptr);
    return true;
}

std::string WindowLanguage::translate(const char* context, const char* source) const {
    if (language_ != Language::English || !english_) return "";
    return english_->translate(context, source).toStdString();
}

QString shownText(const char* context, const char* source) {
    return QString::fromStdString(zazu::translate(context, source));
}

}  // namespace zazu

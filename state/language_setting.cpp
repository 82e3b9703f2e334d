/*
 * Maps the language to its code in the settings file and back. Only English is recognised by its
 * code when reading, so whatever else stands there falls to German.
 */
#include "state/language_setting.h"

#include "textio/ini_file.h"

namespace {
const QString kGermanCode = QStringLiteral("de");
const QString kEnglishCode = QStringLiteral("en");
} // namespace

Language readLanguage(const IniFile& ini) {
    const QString code =
        ini.readString(settings::LanguageSection, settings::LanguageCode, kGermanCode);
    // Spaces around the code and its case do not matter: " EN " is English too.
    return code.trimmed().compare(kEnglishCode, Qt::CaseInsensitive) == 0 ? Language::English
                                                                          : Language::German;
}

void writeLanguage(IniFile& ini, Language language) {
    ini.writeString(settings::LanguageSection, settings::LanguageCode,
                    language == Language::English ? kEnglishCode : kGermanCode);
}

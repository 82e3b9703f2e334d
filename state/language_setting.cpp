/*
 * Maps the language to and from one INI key, with German as the fallback.
 */
#include "state/language_setting.h"

#include "state/settings_names.h"
#include "textio/ini_file.h"

using namespace settings;

Language readLanguage(const IniFile& ini) {
    const QString code = ini.readString(LanguageSection, LanguageCode, GermanCode);
    // Surrounding spaces and case do not matter: " EN " reads as English, but "english" as German.
    return code.trimmed().compare(EnglishCode, Qt::CaseInsensitive) == 0 ? Language::English
                                                                         : Language::German;
}

void writeLanguage(IniFile& ini, Language language) {
    ini.writeString(LanguageSection, LanguageCode,
                    language == Language::English ? EnglishCode : GermanCode);
}

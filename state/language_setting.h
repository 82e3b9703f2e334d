// The language the program speaks, chosen by the user and kept in
// Armilo.INI in a section of its own, [Sprache]: `Code=de` or `Code=en`.
// German whatever the desktop's language, unless English is chosen.
#pragma once

class IniFile;

enum class Language { German, English };

// A missing section, key or file, or any other value, gives German.
Language readLanguage(const IniFile& ini);
// Writes only the section's one key.
void writeLanguage(IniFile& ini, Language language);

// The program's English translation file (translations/armilo_en.ts) as the
// tests read it: each German text with its English one.
#pragma once

#include <QString>
#include <vector>

struct TranslationEntry {
    QString german;  // the source, as the program's code has it
    QString english; // its translation
};

// Every entry, in the file's order; throws std::runtime_error when the file
// cannot be read or does not read as a translation file of the program.
std::vector<TranslationEntry> translationEntries(const QString& path);

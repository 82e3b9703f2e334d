// The lines of an INI file as read: section headers, key lines and the rest
// (blank lines, comments and unreadable lines), each with its place in the bytes so
// that a change can be spliced in without touching anything else.
#pragma once

#include "textio/line_scanner.h"

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

struct IniLine {
    enum class Kind { Blank, Other, Section, Key };
    Kind kind = Kind::Other;
    QString name;  // section name or key, trimmed
    QString value; // the key's value, trimmed
    LineSpan span;
};

struct IniDocument {
    std::vector<IniLine> lines;

    static IniDocument parse(QByteArrayView bytes);

    // Where a key stands: the first line holding it in a section of that name,
    // and the first such section's header and last key line.
    struct Place {
        std::optional<size_t> key;
        std::optional<size_t> section;
        std::optional<size_t> lastKeyOfSection;
        bool sectionHasKeys = false;
    };
    Place find(const QString& section, const QString& key) const;
};

// Section and key names match without regard to letter case.
bool sameIniName(const QString& a, const QString& b);

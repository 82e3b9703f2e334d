/*
 * Cuts the Windows filter at "|" into description and pattern pairs and rewrites each pattern with
 * both cases of its letters.
 */
#include "ui/file_filter.h"

namespace {

// "*.RB3" -> "*.[Rr][Bb]3": Windows lists x.rb3 under *.RB3.
QString anyCasePattern(QStringView pattern) {
    QString result;
    for (QChar c : pattern) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        if (lower == upper) {
            result += c;
        } else {
            result += u'[';
            result += upper;
            result += lower;
            result += u']';
        }
    }
    return result;
}

} // namespace

QStringList qtNameFilters(const QString& windowsFilter) {
    const QStringList parts = windowsFilter.split(u'|');
    QStringList filters;
    // A last part without a partner is dropped: "A|*.a|B" gives just "A (*.[Aa])".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts))
            patterns.append(anyCasePattern(pattern.trimmed()));
        // One arg call fills both places, so a "%2" inside the description is not taken for a
        // placeholder.
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(u' ')));
    }
    return filters;
}

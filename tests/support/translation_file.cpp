/*
 * Streams through the XML and pairs each translation element with the source text read last before
 * it.
 */
#include "tests/support/translation_file.h"

#include <QFile>
#include <QXmlStreamReader>
#include <stdexcept>

std::vector<TranslationEntry> translationEntries(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the translation file cannot be read");
    std::vector<TranslationEntry> entries;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation"))
            entries.push_back({source, xml.readElementText()});
    }
    // The loop also ends at a parse error, so a broken file shows only here. A well-formed file
    // with 99 entries is refused too.
    if (xml.hasError() || entries.size() < 100)
        throw std::runtime_error("the translation file does not read");
    return entries;
}

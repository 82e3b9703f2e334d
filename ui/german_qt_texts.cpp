#include "ui/german_qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

QString qtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QTranslator* installGermanQtTexts(const QString& folder) {
    // German whatever LANG says: the program's own texts are German too.
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        std::fprintf(stderr,
                     "Armilo: Qt's German translation qtbase_de.qm is not in %s (Debian package "
                     "qt6-translations-l10n); Qt's own texts stay English\n",
                     qPrintable(folder));
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

/*
 * Makes German the default locale, then loads and installs Qt's own catalogue from the given
 * folder.
 */
#include "ui/german_qt_texts.h"

#include "platform/error_line.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString qtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QTranslator* installGermanQtTexts(const QString& folder) {
    // German whatever LANG says: the program's own texts are German too.
    const QLocale german(QLocale::German, QLocale::Germany);
    // Set before loading, so dates and sizes come out German even when the catalogue is missing.
    QLocale::setDefault(german);
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The name is built from prefix and locale, the fuller qtbase_de_DE being tried before
    // qtbase_de.
    if (!translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        platform::errorLine(platform::ProgramSource,
                            QStringLiteral("Qt's German translation qtbase_de.qm is not in %1 "
                                           "(Debian package qt6-translations-l10n); Qt's own "
                                           "texts stay English")
                                .arg(folder)
                                .toStdString());
        // Not installed yet, so it can go at once; deleting it also takes it off the application's
        // list of children.
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

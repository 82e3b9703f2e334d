/*
 * Tries English first and falls back to German, so one set of texts is installed in either case.
 * The result of installEnglishTexts decides which, and the caller gets the language in effect, not
 * the one asked for.
 */
#include "ui/program_texts.h"

#include "platform/error_line.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

bool installEnglishTexts(const QString& programFolder) {
    // The application owns the translator: installTranslator takes no ownership, and the texts are
    // needed as long as windows are made.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(kEnglishTextsFile, programFolder)) {
        platform::errorLine(platform::ProgramSource,
                            QStringLiteral("English is chosen, but %1 is not in %2; the program "
                                           "speaks German")
                                .arg(kEnglishTextsFile, programFolder)
                                .toStdString());
        // Without this the unused translator would stay with the application until it ends.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // Qt's own texts need no translator in English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return true;
}

} // namespace

Language installProgramTexts(Language language, const QString& programFolder,
                             const QString& qtFolder) {
    if (language == Language::English && installEnglishTexts(programFolder))
        return Language::English;
    installGermanQtTexts(qtFolder);
    return Language::German;
}

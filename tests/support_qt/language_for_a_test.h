// The program's texts in a language for as long as it lives, Qt's own and
// the default locale with them; then every translator the application owns
// goes and the default locale is the one of before, so that the other tests
// of a program see Qt as it was.
#pragma once

#include "ui/program_texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

class LanguageForATest {
public:
    // For a test that installs the texts itself.
    LanguageForATest() = default;
    // From the translation beside the test program.
    explicit LanguageForATest(Language language) {
        installProgramTexts(language, QCoreApplication::applicationDirPath());
    }
    ~LanguageForATest() {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(locale_);
    }
    LanguageForATest(const LanguageForATest&) = delete;
    LanguageForATest& operator=(const LanguageForATest&) = delete;

private:
    QLocale locale_;
};

// Puts Qt's texts back as they were when it was made: every translator the
// application owns goes, and the default locale is the one of then, so that
// the other tests of a program see Qt as it was after a test installed the
// program's texts in a language.
#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

class TextsAsBefore {
public:
    TextsAsBefore() = default;
    ~TextsAsBefore() {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(locale_);
    }
    TextsAsBefore(const TextsAsBefore&) = delete;
    TextsAsBefore& operator=(const TextsAsBefore&) = delete;

private:
    QLocale locale_;
};

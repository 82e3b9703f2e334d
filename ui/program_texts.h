// The language the windows speak, installed once at start-up before any
// window is made: German, the texts' source, with Qt's German translation;
// or English from armilo_en.qm in the program's folder, with Qt's own
// English texts.
#pragma once

#include "state/language_setting.h"
#include "ui/german_qt_texts.h"

#include <QString>

// The program's English translation beside the program.
inline const QString kEnglishTextsFile = QStringLiteral("armilo_en.qm");

// The language actually installed: German when English is asked for but
// armilo_en.qm cannot be loaded from `programFolder` (after a line on
// standard error).
Language installProgramTexts(Language language, const QString& programFolder,
                             const QString& qtFolder = qtTranslationsFolder());

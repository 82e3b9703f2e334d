// The program speaks German, and so do the texts Qt writes itself: the file
// dialogs, standard buttons such as "Details einblenden...", the edit
// fields' context menus, whatever language the desktop is set to.
#pragma once

#include <QString>

class QTranslator;

// Qt's translations folder, where Debian's qt6-translations-l10n puts them.
QString qtTranslationsFolder();

// Installs Qt's own German translation (qtbase_de.qm from `folder`) and
// makes German the default locale, which Qt formats file sizes and dates
// in. Call once the application object exists and before any window is
// made. Returns the translator, which the application owns; when the
// translation is not there, nullptr after a line on standard error, and
// Qt's texts stay English.
QTranslator* installGermanQtTexts(const QString& folder = qtTranslationsFolder());

// The texts a window shows a user, read from its widgets, for the tests
// that check the program's texts against its translation and its guide.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// A caption as a user reads it: the "&" of its access key gone, "&&" an "&".
QString withoutAccessKeys(QString text);

// Every text the window shows: its caption, its labels, buttons, group boxes,
// list entries, model data, tooltips, and its menus' items with their tips;
// without access keys, each once.
QStringList visibleTexts(QWidget& window);

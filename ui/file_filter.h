// File-dialog filters: from the Windows form "Rob Script|*.RB3" to Qt's
// "Rob Script (*.[Rr][Bb]3)", each pattern matching without regard to
// letter case.
#pragma once

#include <QString>
#include <QStringList>

// One Qt name filter per description/pattern pair.
QStringList qtNameFilters(const QString& windowsFilter);

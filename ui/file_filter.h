// File-dialog names and filters. Filters: from the Windows form "Rob Script|*.RB3" to Qt's
// "Rob Script (*.[Rr][Bb]3)", each pattern matching without regard to
// letter case.
#pragma once

#include <QString>
#include <QStringList>

// One Qt name filter per description/pattern pair.
QStringList qtNameFilters(const QString& windowsFilter);

// The path with "." + suffix added when its file name has no extension, as
// the file dialogs do with their default extension.
QString withDefaultSuffix(const QString& path, const QString& suffix);

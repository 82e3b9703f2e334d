// A folder of its own for the fuzz targets that read and write real files;
// it lives as long as the process and is removed at its end.
#pragma once

#include <QByteArrayView>
#include <QString>

// A path in the scratch folder; the same name gives the same path.
QString scratchPath(const QString& name);

// Writes the bytes as they are, without any of the program's own file code.
void writeRawFile(const QString& path, QByteArrayView bytes);

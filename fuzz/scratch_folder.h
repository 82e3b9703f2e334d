// A folder of its own for the fuzz targets that read and write real files;
// it lives as long as the process and is removed at its end.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>

// A path in the scratch folder; the same name gives the same path.
QString scratchPath(const QString& name);

// Writes and reads the bytes as they are, without any of the program's own
// file code.
void writeRawFile(const QString& path, QByteArrayView bytes);
QByteArray readRawFile(const QString& path);

// True for about one input in `share`, chosen by a hash of its bytes: the
// same input always gets the same answer, and a mutation of a chosen input is
// no likelier to be chosen than any other, so the slow trip through real
// files stays as rare as asked however the fuzzer breeds its corpus.
bool chosenForFiles(const uint8_t* data, size_t size, uint32_t share);

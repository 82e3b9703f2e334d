// Windows-1252 text. Decoding maps every byte to one character (the five bytes
// that code page leaves undefined map to U+0081 and so on), so encoding a
// decoded text gives back the same bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

QString decodeWindows1252(QByteArrayView bytes);
// Characters outside the code page become '?'.
QByteArray encodeWindows1252(const QString& text);
// The same, appended to `out` without a buffer of its own.
void appendWindows1252(QByteArray& out, QStringView text);

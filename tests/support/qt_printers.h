// Readable failure messages for the Qt types tests compare: texts in quotes,
// bytes percent-encoded except for the characters of settings and script
// lines, rectangles as "x,y wxh"; and the operating mode as its number.
#pragma once

#include "state/operating_mode.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << QString::fromLatin1(bytes.toPercentEncoding(" =[]-.|")).toStdString() << '"';
}
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}
inline void PrintTo(OperatingMode mode, std::ostream* out) {
    *out << "mode " << static_cast<int>(mode);
}

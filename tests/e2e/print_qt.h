// Readable failure messages for the Qt types the end-to-end tests compare.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <ostream>

inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << QString::fromLatin1(bytes.toPercentEncoding(" =[]-.")).toStdString() << '"';
}

// Text files of lines in Windows-1252. Reading: CR LF, CR alone or LF alone
// end a line (LF CR ends two); a last line without a line end counts; a line
// end at the very end adds no empty line; reading stops at the first NUL
// byte. Writing: every line ended by CR LF, the file replaced atomically.
#pragma once

#include <QString>
#include <QStringList>

// Throws FileError when the file cannot be read (or is unreasonably large, or
// holds more than a million lines).
QStringList readAnsiLines(const QString& path);
// Throws FileError when the file cannot be written; the old file is then untouched.
void writeAnsiLines(const QString& path, const QStringList& lines);

// The splitting rules alone, for bytes already in memory.
QStringList splitAnsiLines(QByteArrayView bytes);
// The bytes writeAnsiLines writes.
QByteArray joinAnsiLines(const QStringList& lines);

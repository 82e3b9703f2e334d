// Whole-file reads with a size limit and atomic whole-file writes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The file's bytes, or nothing when it is not a regular file, cannot be read
// or holds more than `maxSize` bytes.
std::optional<QByteArray> readFileBytes(const QString& path, qint64 maxSize);

// Replaces the file with `bytes` at once (temporary file and rename); false on
// any failure, and the old file is then untouched. Where the folder refuses
// the temporary file, the file is written in place: a failure is still
// reported, but may leave the file cut short.
bool replaceFileBytes(const QString& path, QByteArrayView bytes);

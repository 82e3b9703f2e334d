#include "textio/file_bytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

std::optional<QByteArray> readFileBytes(const QString& path, qint64 maxSize) {
    // Only regular files: a FIFO would block and a device never ends.
    QFileInfo info(path);
    if (!info.isFile() || info.size() > maxSize)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read in pieces: the file may have grown since it was measured.
    QByteArray bytes;
    bytes.reserve(info.size());
    char piece[64 * 1024];
    qint64 got = 0;
    while ((got = file.read(piece, sizeof piece)) > 0) {
        if (bytes.size() + got > maxSize)
            return std::nullopt;
        bytes.append(piece, got);
    }
    if (got < 0)
        return std::nullopt;
    return bytes;
}

bool replaceFileBytes(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    // A folder that refuses the temporary file (the user may write the file
    // but not create files beside it) gets the file written in place; every
    // failure is still reported, only the atomic replace is lost there.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

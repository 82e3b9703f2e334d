/*
 * Raw file access for fuzz targets in one temporary folder, where a failed open or short write
 * aborts the run, plus the hash test that picks inputs for it.
 */
#include "fuzz/scratch_folder.h"

#include "fuzz/fuzz_check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

QString scratchPath(const QString& name) {
    // Created on the first call; the static's destructor removes it at normal exit, but not after
    // an abort.
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/armilo-fuzz-XXXXXX"));
    FUZZ_CHECK(folder.isValid());
    return folder.filePath(name);
}

void writeRawFile(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes.data(), bytes.size()) == bytes.size());
}

QByteArray readRawFile(const QString& path) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

bool chosenForFiles(const uint8_t* data, size_t size, uint32_t share) {
    // FNV-1a: fixed, unlike Qt's hashes, which may differ between machines.
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    // Share must not be zero. Empty input keeps the start value: 2166136261 % 256 is 197, so it is
    // not chosen.
    return hash % share == 0;
}

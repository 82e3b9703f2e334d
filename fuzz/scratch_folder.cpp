#include "fuzz/scratch_folder.h"

#include "fuzz/fuzz_check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

QString scratchPath(const QString& name) {
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/armilo-fuzz-XXXXXX"));
    FUZZ_CHECK(folder.isValid());
    return folder.filePath(name);
}

void writeRawFile(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes.data(), bytes.size()) == bytes.size());
}

/*
 * Notes the process's current folder at construction, goes back to it at destruction, and in
 * between reads and writes the settings file by its full path, whatever folder is current.
 */
#include "tests/support/program_folder.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

ProgramFolder::ProgramFolder() : previousCurrentFolder_(QDir::currentPath()) {
    if (!folder_.isValid())
        throw std::runtime_error("no temporary program folder");
}

ProgramFolder::~ProgramFolder() {
    // Runs before the members are destroyed, so the process has left the temporary folder when
    // QTemporaryDir removes it.
    QDir::setCurrent(previousCurrentFolder_);
}

QString ProgramFolder::iniPath() const {
    return folder_.filePath(QStringLiteral("Armilo.INI"));
}

QByteArray ProgramFolder::readIni() const {
    QFile file(iniPath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

void ProgramFolder::writeIni(const QByteArray& bytes) const {
    QFile file(iniPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("the settings file cannot be written");
}

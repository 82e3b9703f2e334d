/*
 * Gives a test its own folder on disk and plain file access within it. The constructor only notes
 * the current folder, and the destructor goes back to it.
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
    // This runs before the members are destroyed, so the process has already left the temporary
    // folder when folder_ deletes it.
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
    writeFile(QStringLiteral("Armilo.INI"), bytes);
}

QString ProgramFolder::writeFile(const QString& name, const QByteArray& bytes) const {
    const QString path = folder_.filePath(name);
    QFile file(path);
    // A write may fail with -1 or take fewer bytes, and comparing with the size catches both.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("a file of the program folder cannot be written: " +
                                 name.toStdString());
    return path;
}

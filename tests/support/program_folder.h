// A temporary program folder for a test of the program, with its settings
// file. The program makes its folder the current one; the folder that was
// current before is put back at the end.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    bool isValid() const { return folder_.isValid(); }
    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

    // The settings file Armilo.INI in it: its bytes ("<missing>" when there
    // is none), and a way to put bytes there before the program starts.
    QString iniPath() const;
    QByteArray readIni() const;
    void writeIni(const QByteArray& bytes) const;
    // Any file in it, a script for example; its path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir folder_;
    QString previousCurrentFolder_;
};

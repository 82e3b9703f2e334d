// What the program is started with: `armilo [--program-folder DIR] [SCRIPT]`,
// after Qt has taken its own options out. The option counts only first, so
// that a script may have any name; arguments after the script are ignored,
// as every argument was before the program took any.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class CommandLine {
public:
    // `arguments` without the program's own name in front.
    explicit CommandLine(const QStringList& arguments);

    // The program's folder when it is not the program file's: the settings
    // file, the file dialogs' start and the current folder.
    std::optional<QString> programFolder;
    // The script to open (the menu entry's %f), once the windows are made.
    std::optional<QString> scriptFile;
    // Why the arguments cannot be used, for standard error; empty when they can.
    QString error;
};

// The program's title: the application's display name and the main window's
// caption, to which the script name is added.
#pragma once

#include <QCoreApplication>
#include <QString>

inline QString applicationTitle() {
    return QCoreApplication::translate("TeachInSession", "Armilo für Industry Robots");
}

// The caption while the script `scriptName` is loaded ("Neu" for a new one).
inline QString captionFor(const QString& scriptName) {
    return applicationTitle() + QStringLiteral(" [") + scriptName + QStringLiteral("]");
}

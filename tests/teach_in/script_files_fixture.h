// The session with script files: what a file holds, and everything about
// the script that a failed read or write must leave alone.
#pragma once

#include "tests/teach_in/session_fixture.h"

#include <QFile>
#include <ostream>

inline QByteArray bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Everything about the script that a failed read or write must leave alone.
struct ScriptSnapshot {
    ScriptSnapshot(TeachInSession& s, const FakeView& view)
        : lines(s.script().lines()), selected(s.script().selectedRow()), caption(view.caption),
          name(stateOf(s).ScriptName), path(stateOf(s).ScriptPath),
          modified(stateOf(s).ScriptModified), lineValues(stateOf(s).LineValues) {}
    bool operator==(const ScriptSnapshot&) const = default;

    QStringList lines;
    int selected;
    QString caption;
    QString name;
    QString path;
    bool modified;
    Positions lineValues;
};

inline void PrintTo(const ScriptSnapshot& s, std::ostream* out) {
    *out << s.lines.join('|').toStdString() << " sel " << s.selected << " "
         << s.caption.toStdString() << " " << s.path.toStdString() << " modified " << s.modified;
}

class ScriptFilesTest : public SessionTest {
protected:
    // The text of the last error a command threw.
    QString lastError() const { return errors.empty() ? QString() : errors.back(); }
    // "Position Anfügen" of the robot at home.
    void appendPosition() {
        if (session->mode() == OperatingMode::SwitchOn) {
            connect();
            driveHome();
        }
        session->appendPosition();
    }
    ScriptSnapshot snapshot() { return {*session, view}; }
    // "&Öffnen" of the file at `path`, which now holds `bytes`.
    void openFile(const QString& path, const QByteArray& bytes) {
        writeBytes(path, bytes);
        openFile(path);
    }
    // "&Öffnen" of the file at `path` as it is.
    void openFile(const QString& path) {
        dialogs.answerFile(path);
        session->openScript();
    }
};

// One program for one program folder. The first start on a folder takes
// requests on a local socket of the user's own, named after the folder; a
// later start hands its script (or only the wish to see the program) to it
// and ends, so that two programs never share a settings file and an
// interface. The simulator's folder and the real robot's are two programs.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLocalServer;

class ProgramInstance : public QObject {
public:
    // A later start's request: its script, if it was given one.
    using Request = std::function<void(const std::optional<QString>& script)>;

    explicit ProgramInstance(const QString& programFolder);
    ~ProgramInstance() override;

    // When another program runs on the folder: hands it `script` (an
    // absolute path), waits until it has taken it, and answers true; this
    // start then ends. False when none runs: this start is the program,
    // and takes the later starts' requests through `onRequest` from now on.
    // Throws std::runtime_error when neither works (a program that does not
    // answer, a socket that cannot be made).
    bool handOverOrListen(const std::optional<QString>& script, Request onRequest);

    // Where the socket lies: in the user's runtime folder.
    QString socketPath() const { return socketPath_; }

private:
    bool handOver(const std::optional<QString>& script);
    void takeRequests();

    QString socketPath_;
    QLockFile startLock_;
    std::unique_ptr<QLocalServer> server_;
    Request onRequest_;
};

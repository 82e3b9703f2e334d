#include "app/program_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <stdexcept>

namespace {

// A program that runs answers at once; one that does not within this has
// stopped taking requests.
constexpr int kAnswerMs = 5000;
// Two starts at the same moment: the later one waits this long for the
// first to be listening.
constexpr int kStartLockMs = 10000;
// A request is one line: "open <path>" or "show", in UTF-8; at most this long.
constexpr qint64 kMostRequestBytes = 64 * 1024;

const QByteArray kOpen = QByteArrayLiteral("open ");
const QByteArray kShow = QByteArrayLiteral("show");
const QByteArray kTaken = QByteArrayLiteral("taken\n");

QString socketPathFor(const QString& programFolder) {
    const QString folder = QFileInfo(programFolder).canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash((folder.isEmpty() ? programFolder : folder).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    // Qt makes the runtime folder the user's alone (0700).
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return runtime + QStringLiteral("/armilo-") + QString::fromLatin1(hash);
}

} // namespace

ProgramInstance::ProgramInstance(const QString& programFolder)
    : socketPath_(socketPathFor(programFolder)), startLock_(socketPath_ + QStringLiteral(".lock")) {
}

ProgramInstance::~ProgramInstance() {
    if (server_)
        server_->close();
}

bool ProgramInstance::handOverOrListen(const std::optional<QString>& script, Request onRequest) {
    if (handOver(script))
        return true;
    // Between looking and listening another start may come: one at a time.
    if (!startLock_.tryLock(kStartLockMs))
        throw std::runtime_error("another start of the program holds " +
                                 startLock_.fileName().toStdString());
    if (handOver(script)) {
        startLock_.unlock();
        return true;
    }
    // Nobody answers there: what is left is a program's that ended.
    QLocalServer::removeServer(socketPath_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const bool listening = server_->listen(socketPath_);
    startLock_.unlock();
    if (!listening)
        throw std::runtime_error("cannot take later starts at " + socketPath_.toStdString() + ": " +
                                 server_->errorString().toStdString());
    onRequest_ = std::move(onRequest);
    connect(server_.get(), &QLocalServer::newConnection, this, [this] { takeRequests(); });
    return false;
}

bool ProgramInstance::handOver(const std::optional<QString>& script) {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kAnswerMs))
        return false;
    socket.write((script ? kOpen + script->toUtf8() : kShow) + '\n');
    socket.flush();
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(kAnswerMs))
            throw std::runtime_error("the program running on this folder does not answer (" +
                                     socketPath_.toStdString() + ")");
    return socket.readLine() == kTaken;
}

void ProgramInstance::takeRequests() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                // A line that never ends is no request.
                if (socket->bytesAvailable() > kMostRequestBytes)
                    socket->abort();
                return;
            }
            const QByteArray line = socket->readLine().chopped(1);
            std::optional<QString> script;
            if (line.startsWith(kOpen))
                script = QString::fromUtf8(line.mid(kOpen.size()));
            else if (line != kShow) {
                socket->abort();
                return;
            }
            socket->write(kTaken);
            socket->flush();
            if (onRequest_)
                onRequest_(script);
        });
    }
}

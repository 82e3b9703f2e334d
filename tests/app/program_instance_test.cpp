// One program for one program folder: the first start takes the later
// starts' requests on a socket of the user's own; a later start hands its
// script over and ends; another folder is another program; a socket left
// by a program that ended is taken over; what is no request is refused.
#include "app/program_instance.h"
#include "tests/support/program_folder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

class ProgramInstanceTest : public ::testing::Test {
protected:
    // A later start of the program, in a thread of its own as in a process
    // of its own, while this one's event loop takes its request. Its answer.
    bool laterStart(const QString& folder, const std::optional<QString>& script) {
        bool handedOver = false;
        std::string failure;
        QThread* start = QThread::create([&] {
            try {
                ProgramInstance later(folder);
                handedOver = later.handOverOrListen(script, {});
            } catch (const std::exception& error) {
                failure = error.what();
            }
        });
        QEventLoop running;
        QObject::connect(start, &QThread::finished, &running, &QEventLoop::quit);
        QTimer::singleShot(20000, &running, &QEventLoop::quit);
        start->start();
        running.exec();
        EXPECT_TRUE(start->isFinished());
        start->wait();
        delete start;
        EXPECT_EQ(failure, "");
        return handedOver;
    }

    QTemporaryDir folder;
    std::vector<std::optional<QString>> requests;
    ProgramInstance::Request record = [this](const std::optional<QString>& script) {
        requests.push_back(script);
    };
};

TEST_F(ProgramInstanceTest, TheFirstStartListensAndALaterOneHandsItsScriptOver) {
    ProgramInstance first(folder.path());
    ASSERT_FALSE(first.handOverOrListen(std::nullopt, record)) << "nobody ran before it";

    const QString script = QString::fromUtf8("/home/schule/Übung 1.RB3");
    EXPECT_TRUE(laterStart(folder.path(), script));
    EXPECT_TRUE(laterStart(folder.path() + "/.", std::nullopt))
        << "the same folder, spelt otherwise";
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], script);
    EXPECT_EQ(requests[1], std::nullopt) << "only to be shown";
}

TEST_F(ProgramInstanceTest, AnotherFolderIsAnotherProgram) {
    ProgramInstance first(folder.path());
    ASSERT_FALSE(first.handOverOrListen(std::nullopt, record));
    QTemporaryDir other;
    ProgramInstance second(other.path());
    EXPECT_FALSE(second.handOverOrListen(std::nullopt, record));
    EXPECT_NE(second.socketPath(), first.socketPath());
    EXPECT_TRUE(requests.empty());
}

TEST_F(ProgramInstanceTest, TheSocketIsTheUsersAloneAndGoesWithTheProgram) {
    QString path;
    {
        ProgramInstance first(folder.path());
        ASSERT_FALSE(first.handOverOrListen(std::nullopt, record));
        path = first.socketPath();
        const QFileInfo socket(path);
        ASSERT_TRUE(socket.exists());
        EXPECT_EQ(socket.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther),
                  QFileDevice::Permissions());
        const QFileInfo runtime(socket.absolutePath());
        EXPECT_EQ(runtime.ownerId(), geteuid());
        EXPECT_EQ(runtime.permissions() &
                      (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                  QFileDevice::Permissions());
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(ProgramInstanceTest, ASocketLeftByAProgramThatEndedIsTakenOver) {
    const QString path = ProgramInstance(folder.path()).socketPath();
    // A socket file nobody listens on, as a program that crashed leaves it.
    const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(static_cast<size_t>(name.size()), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(left);
    ASSERT_TRUE(QFileInfo::exists(path));

    ProgramInstance first(folder.path());
    EXPECT_FALSE(first.handOverOrListen(std::nullopt, record));
    EXPECT_TRUE(laterStart(folder.path(), std::nullopt));
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(ProgramInstanceTest, WhatIsNoRequestIsRefused) {
    ProgramInstance first(folder.path());
    ASSERT_FALSE(first.handOverOrListen(std::nullopt, record));
    for (const QByteArray& bytes :
         {QByteArray("shut down\n"), QByteArray("open"), QByteArray(70 * 1024, 'x')}) {
        QLocalSocket socket;
        socket.connectToServer(first.socketPath());
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(bytes);
        socket.flush();
        QEventLoop taking;
        QObject::connect(&socket, &QLocalSocket::disconnected, &taking, &QEventLoop::quit);
        QTimer::singleShot(300, &taking, &QEventLoop::quit);
        taking.exec();
    }
    EXPECT_TRUE(requests.empty());
}

} // namespace

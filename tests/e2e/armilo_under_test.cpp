/*
 * Runs the built program in a temporary folder of its own and finds its main window on the X
 * server. The constructor only copies the files; a different library, the start script, extra
 * files and environment variables are set up between it and start(). start() then composes the
 * environment, launches the program, waits for the window and measures where its client area lies,
 * which the click positions are reckoned from. Later starts reuse the environment of the first.
 * The destructor kills what still runs.
 */
#include "tests/e2e/armilo_under_test.h"

#include "tests/e2e/wait_until.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The client area's size in pixels, which updatePlace() relies on: the width tells that the window
// has its final size, the height where the menu bar ends. A change to the window's layout size has
// to be made here too.
constexpr int kClientWidth = 613;
constexpr int kClientHeight = 432;
constexpr int kStartTimeoutMs = 20000;

// The copy is called `name` whatever the source is called; `buildPath`, relative to the test's own
// binary, picks another source. The old copy is removed first because QFile::copy() does not
// overwrite.
void copyBeside(const QString& name, const QString& folder, const QString& buildPath = {}) {
    const QString from = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                         (buildPath.isEmpty() ? name : buildPath);
    const QString to = folder + QLatin1Char('/') + name;
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy " + from.toStdString() + " (build it first)");
    QFile::setPermissions(to, QFile::permissions(from));
}

// Kills the processes whose parent is `parent`, found in /proc.
void killChildrenOf(qint64 parent) {
    // A snapshot: a process may end before its turn comes, so a stat file that does not open is
    // passed over. Only direct children are killed, not their children.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        if (!isProcess)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, never ") ".
        const QByteArray line = stat.readAll();
        // From "4711 (my prog) S 4700 1" this leaves "S 4700 1", so the parent is the second
        // piece, 4700. Cutting at the last ") " keeps the blank in the name from shifting the
        // pieces.
        const QList<QByteArray> after = line.mid(line.lastIndexOf(") ") + 2).split(' ');
        if (after.size() > 1 && after[1].toLongLong() == parent)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
}

} // namespace

namespace captions {

// The result is a regular expression, so the name is escaped; an empty one accepts any script.
// "Neu" gives a pattern ending in \[Neu\]$. As f.+r matches "for" as well as "für", it is the name
// in brackets that tells a German start from an English one.
QString mainWindow(const QString& scriptName) {
    const QString name =
        scriptName.isEmpty() ? QStringLiteral(".*") : QRegularExpression::escape(scriptName);
    return QStringLiteral("^Armilo f.+r Industry Robots \\[") + name + QStringLiteral("\\]$");
}

// Ends right after "Robots", which keeps the main window out, whose caption goes on with the
// script's name in brackets.
QString exceptionBox() {
    return QStringLiteral("^Armilo f.+r Industry Robots$");
}

QString mainWindowInEnglish() {
    return QStringLiteral("^Armilo for Industry Robots \\[New\\]$");
}

} // namespace captions

ArmiloUnderTest::ArmiloUnderTest() {
    if (!folder_.isValid())
        throw std::runtime_error("no temporary folder");
    copyBeside(QStringLiteral("armilo"), folder_.path());
    copyBeside(QStringLiteral("libkelvio40.so"), folder_.path());
    copyBeside(QStringLiteral("armilo_en.qm"), folder_.path());
}

// The children must be killed while the script still lives: once it is gone they get another
// parent, and /proc no longer links them to it.
ArmiloUnderTest::~ArmiloUnderTest() {
    if (process_.state() != QProcess::NotRunning) {
        // Started through the start script, the program is the script's
        // child, and goes first.
        if (throughLauncher_)
            killChildrenOf(process_.processId());
        process_.kill();
        process_.waitForFinished(5000);
    }
}

// The order of the steps sets which value wins: the system's environment, then `simulator`, then
// addEnvironment()'s variables, and last the platform and language fixed here.
void ArmiloUnderTest::start(const QMap<QString, QString>& simulator, const QString& caption) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Simulator settings left in the shell would change the test's outcome. keys() returns a list
    // of its own, so removing inside the loop is fine.
    for (const QString& name : environment.keys())
        if (name.startsWith(QStringLiteral("KELVIO40_")))
            environment.remove(name);
    for (auto it = simulator.begin(); it != simulator.end(); ++it)
        environment.insert(it.key(), it.value());
    for (auto it = environment_.begin(); it != environment_.end(); ++it)
        environment.insert(it.key(), it.value());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // A desktop session has a runtime folder of the user's own, where the
    // program takes the later starts' requests.
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR"))) {
        // Lies in the test's temporary folder, open to its owner alone. startAgain() hands on the
        // same path, so that a later start looks where the first one listens.
        const QString runtime = filePath(QStringLiteral(".runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    }
    // A desktop set to English: the program is German all the same.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    // LC_ALL and LC_MESSAGES outrank LANG, so they had to be removed above for this value to
    // count.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    process_.setProcessEnvironment(environment);
    // Started from elsewhere: the program makes its own folder current.
    process_.setWorkingDirectory(QCoreApplication::applicationDirPath());
    // The program goes with the test, whatever ends the test.
    process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_.start(
        filePath(throughLauncher_ ? QStringLiteral("armilo-start") : QStringLiteral("armilo")),
        arguments_);
    if (!process_.waitForStarted(kStartTimeoutMs))
        throw std::runtime_error("armilo does not start");

    // A new script is called "Neu" in German only; a start in English has to pass its own caption,
    // or the wait below runs out.
    const QString pattern =
        caption.isEmpty() ? captions::mainWindow(QStringLiteral("Neu")) : caption;
    // Besides waiting, the condition stores the window it finds in window_, which updatePlace()
    // and caption() depend on.
    const bool shown = waitUntil(
        [&] {
            const auto windows = xinput::findWindows(pattern);
            if (windows.isEmpty())
                return false;
            window_ = windows.constFirst();
            return true;
        },
        kStartTimeoutMs);
    if (!shown)
        throw std::runtime_error("the main window does not appear; stderr: " +
                                 errorOutput().toStdString());
    updatePlace();
    settle(300);
}

// Also to be called after the window has moved, since positions come from the stored rectangles.
// The client area is reckoned from the bottom: for a window at top 100 and 455 high, bottom() is
// 554, so it begins at 554 + 1 - 432 = 123, leaving 23 pixels for the menu bar.
void ArmiloUnderTest::updatePlace() {
    // Mapped is not yet painted: wait until the geometry holds still.
    waitUntil(
        [&] {
            // Still means two equal readings in a row at the full width; a window that has not
            // moved since the last call passes on the first.
            const QRect now = xinput::geometry(window_);
            const bool still = now == windowRect_ && now.width() == kClientWidth;
            windowRect_ = now;
            return still;
        },
        kStartTimeoutMs, 100);
    // The menu bar takes what the window has above the client area.
    clientArea_ = QRect(windowRect_.left(), windowRect_.bottom() + 1 - kClientHeight, kClientWidth,
                        kClientHeight);
}

// Replaces the library the constructor copied, under the same name; call it before start().
void ArmiloUnderTest::useLibrary(const QString& buildPath) {
    copyBeside(QStringLiteral("libkelvio40.so"), folder_.path(), buildPath);
}

// Besides copying the script, this sets the flag that makes start() run it and the destructor look
// for its child.
void ArmiloUnderTest::useLauncher() {
    const QString launcher = filePath(QStringLiteral("armilo-start"));
    QFile::remove(launcher);
    if (!QFile::copy(QStringLiteral(ARMILO_SOURCE_DIR "/user_install/armilo-start"), launcher))
        throw std::runtime_error("cannot copy the start script");
    QFile::setPermissions(launcher, QFile::permissions(launcher) | QFile::ExeOwner);
    throughLauncher_ = true;
}

// A name given twice keeps the later value. Takes effect at the next start().
void ArmiloUnderTest::addEnvironment(const QMap<QString, QString>& variables) {
    environment_.insert(variables);
}

// An existing file is replaced, and the bytes are written unchanged, so line ends such as \r\n
// must be in them.
void ArmiloUnderTest::writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + name.toStdString());
}

// Halfway down the strip above the client area: with the window's top at 100 and the client area's
// at 123, y is 111.
QPoint ArmiloUnderTest::menuBar(int x) const {
    return {windowRect_.left() + x, (windowRect_.top() + clientArea_.top()) / 2};
}

QString ArmiloUnderTest::filePath(const QString& name) const {
    return folder_.filePath(name);
}

// The marker lets a comparison tell a file that is not there from an empty one.
QByteArray ArmiloUnderTest::readFile(const QString& name) const {
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

QString ArmiloUnderTest::caption() const {
    return xinput::name(window_);
}

bool ArmiloUnderTest::running() const {
    return process_.state() != QProcess::NotRunning;
}

// The short waitForFinished() lets QProcess notice the end; without an event loop, state() alone
// would go on saying it runs.
bool ArmiloUnderTest::waitForExit(int timeoutMs) {
    return waitUntil([&] { return !running() || process_.waitForFinished(10); }, timeoutMs);
}

// Call it after start(), which sets the environment taken over here. It runs the program itself
// even after useLauncher(), and blocks until that process ends or the time is up.
ArmiloUnderTest::LaterStart ArmiloUnderTest::startAgain(const QStringList& arguments) {
    QProcess later;
    later.setProcessEnvironment(process_.processEnvironment());
    later.setWorkingDirectory(QCoreApplication::applicationDirPath());
    later.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    later.start(filePath(QStringLiteral("armilo")), arguments);
    LaterStart start;
    // Look at `ended` before the exit code, which tells nothing about a process that had to be
    // killed.
    start.ended = later.waitForFinished(kStartTimeoutMs);
    if (!start.ended)
        later.kill();
    start.exitCode = later.exitCode();
    start.errors = QString::fromUtf8(later.readAllStandardError());
    return start;
}

// Reading empties QProcess's buffer, so the text is gathered in errors_, and each call returns
// everything so far.
QString ArmiloUnderTest::errorOutput() {
    errors_ += QString::fromUtf8(process_.readAllStandardError());
    return errors_;
}

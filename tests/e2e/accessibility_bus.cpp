/*
 * Starts a D-Bus session bus for one test, has it bring up the accessibility bus, and reads a
 * program's AT-SPI tree and events through a Python script. The constructor must first learn the
 * session address, since the later requests and both environments are built on it. From then on
 * each tree() call runs the script once for a snapshot, while a Listener keeps its own script
 * running and collects events as JSON lines. The waits pump QProcess themselves, so no event loop
 * is needed. Whatever fails to start or answer is thrown as a runtime_error carrying the text that
 * explains it.
 */
#include "tests/e2e/accessibility_bus.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>

namespace {

// Bounds each wait by itself, not their sum: the constructor passes through several of them before
// it gives up.
constexpr int kStartTimeoutMs = 20000;
// Debian's Python, which python3-pyatspi is installed for, whatever else
// the PATH offers first.
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kScript = QStringLiteral(ARMILO_SOURCE_DIR "/tests/e2e/atspi_tree.py");

// Must be called before start(): the modifier runs in the child between fork and exec, and has no
// effect on a process already running.
void goesWithTheTest(QProcess& process) {
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

std::runtime_error failure(const QString& what) {
    return std::runtime_error(what.toStdString());
}

// Keys that are missing or of another type leave Qt's defaults: depth 0, empty texts, no states.
AccessibleObject objectFrom(const QJsonObject& line) {
    AccessibleObject object;
    object.depth = line[QStringLiteral("depth")].toInt();
    object.role = line[QStringLiteral("role")].toString();
    object.name = line[QStringLiteral("name")].toString();
    object.description = line[QStringLiteral("description")].toString();
    for (const QJsonValue state : line[QStringLiteral("states")].toArray())
        object.states << state.toString();
    const QJsonArray box = line[QStringLiteral("extents")].toArray();
    // [10, 20, 30, 40] becomes a rectangle at 10,20, 30 wide and 40 high; with any other count the
    // extents stay null.
    if (box.size() == 4)
        object.extents = QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
    if (line[QStringLiteral("value")].isDouble())
        object.value = line[QStringLiteral("value")].toDouble();
    return object;
}

QJsonObject jsonLine(const QByteArray& line) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw failure(QStringLiteral("atspi_tree.py wrote no JSON object: ") +
                      QString::fromUtf8(line));
    return document.object();
}

} // namespace

AccessibilityBus::AccessibilityBus() {
    goesWithTheTest(sessionBus_);
    // Without forking, the daemon stays this QProcess's own child, so that the destructor can end
    // it. Its address comes as one line on standard output.
    sessionBus_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
    if (!sessionBus_.waitForStarted(kStartTimeoutMs))
        throw failure(
            QStringLiteral("dbus-daemon does not start (is the package dbus installed?)"));
    QElapsedTimer waited;
    waited.start();
    // Waits in slices of 100 ms until a whole line is there, so that half an address is never
    // taken for the full one before the time is up.
    while (!sessionBus_.canReadLine() && waited.elapsed() < kStartTimeoutMs)
        sessionBus_.waitForReadyRead(100);
    sessionAddress_ = QString::fromUtf8(sessionBus_.readLine()).trimmed();
    if (sessionAddress_.isEmpty())
        throw failure(QStringLiteral("dbus-daemon gives no address"));

    // Started by the session bus, as on a desktop, once someone asks for it.
    const QString reply =
        sendToSessionBus({QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                          QStringLiteral("org.a11y.Bus.GetAddress")});
    // A reply holding string "abc" gives abc. An error reply has no such part, so the capture is
    // empty and the reply itself goes into the exception.
    accessibilityAddress_ =
        QRegularExpression(QStringLiteral("string \"([^\"]+)\"")).match(reply).captured(1);
    if (accessibilityAddress_.isEmpty())
        throw failure(QStringLiteral("no accessibility bus (is the package at-spi2-core "
                                     "installed?): ") +
                      reply);
    // The launcher is a child of the bus, not of this process, so its process id has to be asked
    // for. This comes after GetAddress, which got the launcher started.
    const QString pid = sendToSessionBus(
        {QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
         QStringLiteral("org.freedesktop.DBus.GetConnectionUnixProcessID"),
         QStringLiteral("string:org.a11y.Bus")});
    // "uint32 4711" gives 4711; without a match the empty text converts to 0, which the destructor
    // takes as no launcher to end.
    launcherPid_ =
        QRegularExpression(QStringLiteral("uint32 (\\d+)")).match(pid).captured(1).toLongLong();
}

// The launcher is signalled while its session bus still runs. The test for a positive id matters:
// kill() with 0 would signal the test's own process group.
AccessibilityBus::~AccessibilityBus() {
    // The launcher ends the accessibility bus it started, and the registry
    // goes with that bus.
    if (launcherPid_ > 0)
        ::kill(static_cast<pid_t>(launcherPid_), SIGTERM);
    sessionBus_.terminate();
    if (!sessionBus_.waitForFinished(5000)) {
        sessionBus_.kill();
        sessionBus_.waitForFinished(5000);
    }
}

// Gives only the session bus, unlike scriptEnvironment(), which names the accessibility bus too.
QMap<QString, QString> AccessibilityBus::programEnvironment() const {
    return {{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionAddress_},
            {QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1")}};
}

QProcessEnvironment AccessibilityBus::scriptEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionAddress_);
    // Named, so that no bus an earlier test left named on the X server's
    // root window is taken for this one.
    environment.insert(QStringLiteral("AT_SPI_BUS_ADDRESS"), accessibilityAddress_);
    return environment;
}

// Needs nothing but sessionAddress_, so the constructor can use it before the accessibility bus is
// known. The exit code is not looked at: error text is returned behind the output, and callers
// notice a failure by their pattern not matching.
QString AccessibilityBus::sendToSessionBus(const QStringList& arguments) const {
    QProcess send;
    goesWithTheTest(send);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionAddress_);
    send.setProcessEnvironment(environment);
    send.start(QStringLiteral("dbus-send"),
               QStringList{QStringLiteral("--session"), QStringLiteral("--print-reply")} +
                   arguments);
    if (!send.waitForFinished(kStartTimeoutMs))
        throw failure(QStringLiteral("dbus-send does not answer"));
    return QString::fromUtf8(send.readAllStandardOutput() + send.readAllStandardError());
}

// Blocks until the script has ended, up to a minute; the objects are a snapshot and do not follow
// later changes in the program.
std::vector<AccessibleObject> AccessibilityBus::tree(qint64 pid) const {
    QProcess script;
    goesWithTheTest(script);
    script.setProcessEnvironment(scriptEnvironment());
    script.start(kPython, {kScript, QStringLiteral("tree"), QString::number(pid)});
    if (!script.waitForFinished(60000) || script.exitCode() != 0)
        throw failure(QStringLiteral("atspi_tree.py tree fails (is the package python3-pyatspi "
                                     "installed?): ") +
                      QString::fromUtf8(script.readAllStandardError()));
    std::vector<AccessibleObject> objects;
    // Output ending in a line break splits into one piece more than it has lines, and that empty
    // last piece is no JSON.
    for (const QByteArray& line : script.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            objects.push_back(objectFrom(jsonLine(line)));
    return objects;
}

// Returns only once the script has written "ready", so that what the test does next falls within
// the listening.
AccessibilityBus::Listener::Listener(const AccessibilityBus& bus, qint64 pid) {
    goesWithTheTest(script_);
    script_.setProcessEnvironment(bus.scriptEnvironment());
    script_.start(kPython, {kScript, QStringLiteral("listen"), QString::number(pid)});
    QElapsedTimer waited;
    waited.start();
    while (!pending_.contains("ready\n") && waited.elapsed() < kStartTimeoutMs &&
           script_.state() != QProcess::NotRunning) {
        script_.waitForReadyRead(100);
        pending_ += script_.readAllStandardOutput();
    }
    if (!pending_.contains("ready\n"))
        throw failure(QStringLiteral("atspi_tree.py listen does not start: ") +
                      QString::fromUtf8(script_.readAllStandardError()));
    // Events may have arrived in the same read as "ready", so what follows its 6 bytes is kept for
    // readEvents().
    pending_ = pending_.mid(pending_.indexOf("ready\n") + 6);
}

AccessibilityBus::Listener::~Listener() {
    // It stops when its input closes.
    script_.closeWriteChannel();
    if (!script_.waitForFinished(5000)) {
        script_.kill();
        script_.waitForFinished(5000);
    }
}

void AccessibilityBus::Listener::readEvents() {
    pending_ += script_.readAllStandardOutput();
    qsizetype end;
    // Only whole lines are parsed: from {a}\n{b the first becomes an event, and {b stays in
    // pending_ until its line break arrives.
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QByteArray line = pending_.left(end);
        pending_ = pending_.mid(end + 1);
        const QJsonObject event = jsonLine(line);
        heard_.push_back(
            {event[QStringLiteral("type")].toString(), event[QStringLiteral("detail1")].toInt(),
             event[QStringLiteral("role")].toString(), event[QStringLiteral("name")].toString()});
    }
}

// The reference is to the growing list itself: a later heard() or waitFor() can append to it and
// invalidate iterators held by the caller.
const std::vector<AccessibleEvent>& AccessibilityBus::Listener::heard() {
    readEvents();
    return heard_;
}

// Each round goes through all events from the first, so one that came before the call counts, and
// a second wait with the same condition is met by the same event. `match` must not call heard(),
// which could move the list under the loop.
bool AccessibilityBus::Listener::waitFor(const std::function<bool(const AccessibleEvent&)>& match,
                                         int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        for (const AccessibleEvent& event : heard())
            if (match(event))
                return true;
        // Checked after the scan, so even a timeout of 0 looks at the events once. With 5000 ms
        // allowed and 4950 gone, the next wait is 50 ms instead of 100.
        const qint64 left = timeoutMs - waited.elapsed();
        if (left <= 0 || script_.state() == QProcess::NotRunning)
            return false;
        script_.waitForReadyRead(static_cast<int>(std::min<qint64>(left, 100)));
    }
}

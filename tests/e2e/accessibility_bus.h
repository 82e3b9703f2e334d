// A desktop's session bus of the test's own, with the accessibility bus a
// screen reader uses beside it: at-spi-bus-launcher and at-spi2-registryd
// (Debian's at-spi2-core), started by the session bus as on a desktop. A
// program started with its environment registers there, and the AT-SPI
// tree and events of that program are read through tests/e2e/atspi_tree.py
// (Debian's python3-pyatspi), as a screen reader reads them.
#pragma once

#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// One object of the tree, as the script gives it.
struct AccessibleObject {
    int depth = 0;
    QString role; // AT-SPI's role name: "push button", "label", "notification"
    QString name;
    QString description;
    QStringList states;
    QRect extents; // on the screen
    std::optional<double> value;
};

// One event, as the script gives it.
struct AccessibleEvent {
    QString type; // "object:state-changed:showing"
    int detail1 = 0;
    QString role;
    QString name;
};

class AccessibilityBus {
public:
    // Throws when the buses do not start.
    AccessibilityBus();
    ~AccessibilityBus();

    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // What a program on this desktop has in its environment: the session
    // bus, and Qt told to register with the accessibility bus whether or not
    // a screen reader runs.
    QMap<QString, QString> programEnvironment() const;

    // The tree of the program with process id `pid`, its application first,
    // in depth-first order. Throws when the script fails.
    std::vector<AccessibleObject> tree(qint64 pid) const;

    // Listens to what a screen reader speaks on (a notification showing, a
    // name, a value changing) from the program with process id `pid`, from
    // now until destroyed.
    class Listener {
    public:
        Listener(const AccessibilityBus& bus, qint64 pid);
        ~Listener();

        // Waits until an event heard so far or from now on matches; false
        // after `timeoutMs`.
        bool waitFor(const std::function<bool(const AccessibleEvent&)>& match, int timeoutMs);
        // Every event heard so far.
        const std::vector<AccessibleEvent>& heard();

    private:
        void readEvents();

        QProcess script_;
        QByteArray pending_;
        std::vector<AccessibleEvent> heard_;
    };

private:
    QProcessEnvironment scriptEnvironment() const;
    QString sendToSessionBus(const QStringList& arguments) const;

    QProcess sessionBus_;
    QString sessionAddress_;
    QString accessibilityAddress_;
    qint64 launcherPid_ = 0;
};

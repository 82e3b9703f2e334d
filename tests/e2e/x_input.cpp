#include "tests/e2e/x_input.h"

#include <QProcess>
#include <stdexcept>

namespace xinput {

namespace {

constexpr int kTimeoutMs = 10000;

QString number(int value) {
    return QString::number(value);
}

} // namespace

QString xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForStarted(kTimeoutMs))
        throw std::runtime_error("xdotool cannot be started (is the package xdotool installed? "
                                 "`make test` installs it)");
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        throw std::runtime_error("xdotool " + arguments.join(' ').toStdString() + " hangs");
    }
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    // "search" answers 1 when nothing matches; that is an empty result.
    if (process.exitCode() != 0 && arguments.value(0) != QStringLiteral("search"))
        throw std::runtime_error("xdotool " + arguments.join(' ').toStdString() +
                                 " failed: " + process.readAllStandardError().toStdString());
    return output;
}

void moveMouse(QPoint screen) {
    // Not --sync: that waits for a motion, and there is none when the
    // pointer is already there.
    xdotool({QStringLiteral("mousemove"), number(screen.x()), number(screen.y())});
}

void pressButton() {
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
}

void releaseButton() {
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

void click(QPoint screen) {
    moveMouse(screen);
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

void key(const QString& name) {
    xdotool({QStringLiteral("key"), name});
}

void type(const QString& text) {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

QList<WindowId> findWindows(const QString& namePattern) {
    QList<WindowId> windows;
    const QString output = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), namePattern});
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        windows.append(line.trimmed().toULongLong());
    return windows;
}

QRect geometry(WindowId window) {
    // "X=50\nY=50\nWIDTH=613\n..."
    const QString output = xdotool(
        {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
    QRect rect;
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const int value = line.section(QLatin1Char('='), 1).toInt();
        if (key == QStringLiteral("X"))
            rect.moveLeft(value);
        else if (key == QStringLiteral("Y"))
            rect.moveTop(value);
        else if (key == QStringLiteral("WIDTH"))
            rect.setWidth(value);
        else if (key == QStringLiteral("HEIGHT"))
            rect.setHeight(value);
    }
    return rect;
}

QString name(WindowId window) {
    return xdotool({QStringLiteral("getwindowname"), QString::number(window)}).trimmed();
}

} // namespace xinput

/*
 * Drives the X server in two ways: input, window search, names and focus go through one xdotool
 * process per call, while geometry, the window tree and close requests use the xcb connection of
 * the test's Qt application. The xdotool calls block until the process ends, so successive input
 * steps keep their order. Window ids are held in 64 bits and narrowed to the 32-bit X id for xcb.
 */
#include "tests/e2e/x_input.h"

#include <QGuiApplication>
#include <QProcess>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <xcb/xcb.h>

namespace xinput {

namespace {

// Applied to the start and to the run separately, so one xdotool call can take up to twice this
// long.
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
    // A process that overruns is killed and then waited for, so that it has ended before the
    // QProcess is destroyed by the throw.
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

// One process sends both clicks, 80 ms apart. Two calls of click() would put a process start and a
// pointer move between them, making the gap depend on the machine's load.
void doubleClick(QPoint screen) {
    moveMouse(screen);
    xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
             QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

void rightClick(QPoint screen) {
    moveMouse(screen);
    xdotool({QStringLiteral("click"), QStringLiteral("3")});
}

void keyDown(const QString& combination) {
    xdotool({QStringLiteral("keydown"), combination});
}

void keyUp(const QString& combination) {
    xdotool({QStringLiteral("keyup"), combination});
}

void key(const QString& name) {
    xdotool({QStringLiteral("key"), name});
}

void type(const QString& text) {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

// xdotool prints one decimal id per line; no match gives empty output and so an empty list, not an
// exception.
QList<WindowId> findWindows(const QString& namePattern) {
    QList<WindowId> windows;
    const QString output = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), namePattern});
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        windows.append(line.trimmed().toULongLong());
    return windows;
}

namespace {

// The X connection of the test's own application, which is on the same server.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr)
        throw std::runtime_error("the test application is not on an X server");
    // The connection stays Qt's property: callers use it but must not disconnect it.
    return x11->connection();
}

// Takes over a reply that xcb allocated with malloc, so it must be released with free. Passing a
// null reply throws here, which lets callers use the result unchecked.
template <class Reply> std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply) {
    if (reply == nullptr)
        throw std::runtime_error("an X window query failed (the window is gone?)");
    return {reply, &std::free};
}

// The 0 asks the server to create the atom if it does not exist yet. The temporary owner lives
// until the end of the full expression, so the value is copied out before the reply is freed.
xcb_atom_t atom(xcb_connection_t* x, const char* name) {
    return owned(xcb_intern_atom_reply(
                     x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name),
                     nullptr))
        ->atom;
}

} // namespace

void closeWindow(WindowId window) {
    xcb_connection_t* x = connection();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window);
    event.type = atom(x, "WM_PROTOCOLS");
    event.data.data32[0] = atom(x, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the message to the client that created the
    // window. That client decides what to do, so the window may still be open when this returns.
    xcb_send_event(x, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    // No reply is awaited, so without the flush the request could stay in the output buffer.
    xcb_flush(x);
}

WindowId focusedWindow() {
    return xdotool({QStringLiteral("getwindowfocus")}).trimmed().toULongLong();
}

QRect geometry(WindowId window) {
    // Asked of the X server itself: under a window manager the window sits
    // in a frame, whose offset xdotool's geometry counts twice.
    xcb_connection_t* x = connection();
    const auto id = static_cast<xcb_window_t>(window);
    const auto size = owned(xcb_get_geometry_reply(x, xcb_get_geometry(x, id), nullptr));
    // Get-geometry gives a position relative to the parent, so the window's own origin is
    // translated to the root instead. A window at (5, 25) in a borderless frame at (200, 150)
    // yields (205, 175).
    const auto onScreen = owned(xcb_translate_coordinates_reply(
        x, xcb_translate_coordinates(x, id, size->root, 0, 0), nullptr));
    return {onScreen->dst_x, onScreen->dst_y, size->width, size->height};
}

WindowId onRoot(WindowId window) {
    xcb_connection_t* x = connection();
    auto outer = static_cast<xcb_window_t>(window);
    for (;;) {
        const auto tree = owned(xcb_query_tree_reply(x, xcb_query_tree(x, outer), nullptr));
        // Climbs from parent to parent until the next step would be the root: for root > frame >
        // window it returns the frame. The root itself has no parent and is returned as it is.
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return outer;
        outer = tree->parent;
    }
}

QRect outerFrame(WindowId window) {
    return geometry(onRoot(window));
}

bool autoRepeatOn() {
    xcb_connection_t* x = connection();
    const uint32_t on = XCB_AUTO_REPEAT_MODE_ON;
    xcb_change_keyboard_control(x, XCB_KB_AUTO_REPEAT_MODE, &on);
    // The server handles one connection's requests in order, so this reply already shows the
    // effect of the change above.
    const auto control =
        owned(xcb_get_keyboard_control_reply(x, xcb_get_keyboard_control(x), nullptr));
    return control->global_auto_repeat == XCB_AUTO_REPEAT_MODE_ON;
}

void focus(WindowId window) {
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
}

void focusFollowsPointer() {
    xcb_connection_t* x = connection();
    xcb_set_input_focus(x, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                        XCB_CURRENT_TIME);
    xcb_flush(x);
}

QString name(WindowId window) {
    return xdotool({QStringLiteral("getwindowname"), QString::number(window)}).trimmed();
}

} // namespace xinput

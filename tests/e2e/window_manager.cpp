/*
 * Runs a window manager as a child process while the object lives. The constructor returns only
 * once the program has started and the X root window carries a valid announcement, so windows can
 * be opened right after. That check uses the X connection of the test's own Qt application, which
 * must exist on X11 beforehand.
 */
#include "tests/e2e/window_manager.h"

#include "tests/e2e/wait_until.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <sys/prctl.h>
#include <xcb/xcb.h>

namespace {

constexpr int kStartTimeoutMs = 10000;
constexpr const char* kWmCheck = "_NET_SUPPORTING_WM_CHECK";

// The window a window's _NET_SUPPORTING_WM_CHECK names, if any.
std::optional<xcb_window_t> checkWindowOf(xcb_connection_t* x, xcb_atom_t check,
                                          xcb_window_t window) {
    // Asks for one 32-bit unit of type WINDOW: a missing property or one of another type has
    // length 0, and a window that is gone gives no reply. Both end as an empty result.
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    std::optional<xcb_window_t> named;
    if (property != nullptr && xcb_get_property_value_length(property) >= 4)
        named = *static_cast<const xcb_window_t*>(xcb_get_property_value(property));
    std::free(property);
    return named;
}

// A window manager announces itself on the root window, naming a window of
// its own that names itself the same way; one that ended may leave the
// root's word behind, naming a window that is gone.
bool windowManagerRuns() {
    xcb_connection_t* x =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(kWmCheck)), kWmCheck), nullptr);
    if (atom == nullptr)
        return false;
    const xcb_atom_t check = atom->atom;
    std::free(atom);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const std::optional<xcb_window_t> named = checkWindowOf(x, check, root);
    return named && checkWindowOf(x, check, *named) == named;
}

} // namespace

QString WindowManager::openbox() {
    return QStringLiteral("openbox");
}

QString WindowManager::standIn() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/e2e_stand_in_wm");
}

WindowManager::WindowManager(const QString& program) {
    // Must be set before start: it runs in the child between fork and exec and outlasts the exec,
    // so the kernel ends the child even when the destructor never runs.
    process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(program, {});
    if (!process_.waitForStarted(kStartTimeoutMs))
        throw std::runtime_error(program.toStdString() +
                                 " cannot be started (is the package openbox installed, the "
                                 "stand-in built? `make test` does both)");
    // A started process has not yet claimed the screen, hence the second wait. If this throws,
    // ~WindowManager does not run; the destructor of process_ kills the child.
    if (!waitUntil(windowManagerRuns, kStartTimeoutMs))
        throw std::runtime_error(program.toStdString() + " does not take charge of the screen: " +
                                 process_.readAll().toStdString());
}

WindowManager::~WindowManager() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

/*
 * Asks the X server about a window's frame in two ways. Before the window is shown,
 * x11FrameEstimate sends the window manager a request and polls a property on the window for the
 * answer, up to a time limit. Once the window exists, x11Place climbs from it to the outermost
 * window below the root and measures both. Each query waits for its reply, and a failed one gives
 * an empty result that the callers turn into their own "cannot say".
 */
#include "ui/x11_window_frame.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

// A window manager answers within milliseconds; one that does not within
// this time is taken as unable to say.
constexpr int kAnswerTimeoutMs = 500;

// xcb allocates replies with malloc and leaves freeing them to the caller; a null reply from a
// failed request is simply held as null.
template <class Reply> std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply) {
    return {reply, &std::free};
}

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* x) {
    return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
    const auto reply = owned(xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The 32-bit values of a property, empty when it is not there.
std::vector<uint32_t> property(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name,
                               xcb_atom_t type) {
    // The 1024 counts four-byte units, so at most 1024 values are read and a longer list is cut
    // off there.
    const auto reply = owned(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, name, type, 0, 1024), nullptr));
    // An absent property is reported with format 0, so this test covers it as well as values of
    // another width.
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The length comes in bytes: 16 bytes are 4 values. The values are copied because the reply is
    // freed on return.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::optional<QRect> placeOnRoot(xcb_connection_t* x, xcb_window_t window) {
    const auto size = owned(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
    if (!size)
        return std::nullopt;
    // The geometry's own position is relative to the parent, which may be a frame, so the window's
    // origin is translated to root coordinates instead.
    const auto at = owned(xcb_translate_coordinates_reply(
        x, xcb_translate_coordinates(x, window, size->root, 0, 0), nullptr));
    if (!at)
        return std::nullopt;
    return QRect(at->dst_x, at->dst_y, size->width, size->height);
}

} // namespace

std::optional<QMargins> x11FrameEstimate(QWidget& window) {
    xcb_connection_t* x = connection();
    if (x == nullptr)
        return std::nullopt;
    const xcb_window_t root = rootOf(x);
    // A window manager announces itself on the root window.
    if (property(x, root, atom(x, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty())
        return QMargins();
    const xcb_atom_t request = atom(x, "_NET_REQUEST_FRAME_EXTENTS");
    const std::vector<uint32_t> supported =
        property(x, root, atom(x, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    // Without this check, a window manager that does not know the request would cost the full
    // timeout for nothing.
    if (std::find(supported.begin(), supported.end(), request) == supported.end())
        return std::nullopt;

    // The native window, with the hints the window manager sizes its frame by.
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    // The event goes to the root window with the masks a window manager listens for there; the
    // message's `window` field says which window is meant.
    xcb_send_event(x, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(x);
    // The answer is a property on the window: left, right, top, bottom.
    const xcb_atom_t extents = atom(x, "_NET_FRAME_EXTENTS");
    QElapsedTimer clock;
    clock.start();
    // Polls about once a millisecond, since the answer arrives as a property change at no known
    // moment.
    while (clock.elapsed() < kAnswerTimeoutMs) {
        const std::vector<uint32_t> sides = property(x, id, extents, XCB_ATOM_CARDINAL);
        // QMargins takes left, top, right, bottom, so the middle values swap: an answer of 1, 2,
        // 30, 4 becomes left 1, top 30, right 2, bottom 4.
        if (sides.size() == 4)
            return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                            static_cast<int>(sides[1]), static_cast<int>(sides[3]));
        QThread::msleep(1);
    }
    return std::nullopt;
}

std::optional<ScreenPlace> x11Place(QWidget& window) {
    xcb_connection_t* x = connection();
    // winId() would create a native window where there is none, so the attribute is tested first.
    if (x == nullptr || !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    auto outer = static_cast<xcb_window_t>(window.winId());
    // Measured before the climb, which moves `outer` away from the window itself.
    const std::optional<QRect> client = placeOnRoot(x, outer);
    for (;;) {
        const auto tree = owned(xcb_query_tree_reply(x, xcb_query_tree(x, outer), nullptr));
        if (!tree)
            return std::nullopt;
        // Stops at the root's direct child. For a window inside a frame inside the root, `outer`
        // moves once, to the frame; without a frame it stays put, and both rectangles describe the
        // same window.
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        outer = tree->parent;
    }
    const std::optional<QRect> frame = placeOnRoot(x, outer);
    if (!client || !frame)
        return std::nullopt;
    return ScreenPlace{*client, *frame};
}

/*
 * Turns the X server's events about the root's children into a history of showings. The
 * constructor subscribes to those events, showings() drains what has arrived, and take() applies
 * each event in turn to the last known rectangles, the table of mapped windows and the history.
 * Events are read only inside showings(), so the history stands still between calls.
 */
#include "tests/e2e/window_watch.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <xcb/xcb.h>

WindowWatch::WindowWatch() : x_(xcb_connect(nullptr, nullptr)) {
    // xcb_connect returns an object even when it fails, so the error is asked for instead of
    // testing for null.
    if (xcb_connection_has_error(x_))
        throw std::runtime_error("no connection to the X server");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x_, root, XCB_CW_EVENT_MASK, &mask);
    // Answered once the server has taken the mask: nothing after this is missed.
    std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
}

WindowWatch::~WindowWatch() {
    xcb_disconnect(x_);
}

std::vector<WindowWatch::Showing> WindowWatch::showings() {
    // Everything the server has sent up to a round trip made now.
    std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
    // The reply awaited above has pulled all earlier events into xcb's queue, so this loop ends
    // without waiting for new ones.
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_)) {
        take(event);
        std::free(event);
    }
    return showings_;
}

void WindowWatch::take(const void* event) {
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    // The top bit only marks an event sent by another client; without the mask such an event would
    // match no case.
    switch (generic->response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: {
        const auto* e = static_cast<const xcb_create_notify_event_t*>(event);
        geometry_[e->window] = QRect(e->x, e->y, e->width, e->height);
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        // Onto the root (a window manager lets a window go) or away from it.
        const auto* e = static_cast<const xcb_reparent_notify_event_t*>(event);
        QRect& known = geometry_[e->window];
        known.moveTopLeft(QPoint(e->x, e->y));
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto* e = static_cast<const xcb_configure_notify_event_t*>(event);
        const QRect now(e->x, e->y, e->width, e->height);
        geometry_[e->window] = now;
        // Changes before mapping update geometry_ alone. While mapped, a rectangle equal to the
        // last one is dropped: a move from (0,0) to (200,150), reported twice, leaves two places,
        // not three. constLast() is valid because a showing starts with one place.
        if (const auto shown = mapped_.find(e->window); shown != mapped_.end()) {
            QList<QRect>& places = showings_[shown->second].places;
            if (places.constLast() != now)
                places.append(now);
        }
        break;
    }
    case XCB_MAP_NOTIFY: {
        const auto* e = static_cast<const xcb_map_notify_event_t*>(event);
        if (geometry_.count(e->window) == 0) {
            // Made before the watch began: asked of the server now.
            std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> asked(
                xcb_get_geometry_reply(x_, xcb_get_geometry(x_, e->window), nullptr), &std::free);
            if (asked)
                geometry_[e->window] = QRect(asked->x, asked->y, asked->width, asked->height);
        }
        // The index is taken before the push: with two showings recorded, the new one gets index
        // 2. Mapping a window again starts a new showing, and the old one keeps its places.
        mapped_[e->window] = showings_.size();
        showings_.push_back({e->window, {geometry_[e->window]}});
        break;
    }
    case XCB_UNMAP_NOTIFY:
        mapped_.erase(static_cast<const xcb_unmap_notify_event_t*>(event)->window);
        break;
    default:
        break;
    }
}

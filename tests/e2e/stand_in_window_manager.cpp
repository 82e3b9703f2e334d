// A window manager for the end-to-end tests that behaves as some do and
// openbox does not: it cannot say beforehand what frame it will give a
// window, and of the moves a program asks for once a window is on the
// screen it passes over the first one. It frames every window it is asked
// to map with a plain border (kLeft, kRight, kTop, kBottom), placed by the
// gravity the window's size hints give, and takes it back when the window
// is withdrawn. It runs until it is killed.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <xcb/xcb.h>

namespace {

constexpr int16_t kLeft = 3;
constexpr int16_t kRight = 3;
constexpr int16_t kTop = 18;
constexpr int16_t kBottom = 3;
// WM_NORMAL_HINTS: the flag saying a gravity is given, and where it is.
constexpr uint32_t kGravityGiven = 1u << 9;
constexpr int kGravityField = 17;

template <class Reply> std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply) {
    return {reply, &std::free};
}

struct Managed {
    xcb_window_t frame = 0;
    int16_t x = 0; // the frame's place on the screen
    int16_t y = 0;
    uint16_t width = 0; // the client's size
    uint16_t height = 0;
    bool firstMovePassedOver = false;
};

class StandIn {
public:
    StandIn() : x_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(x_))
            std::exit(2);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
        const uint32_t mask =
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        if (auto error = owned(xcb_request_check(
                x_, xcb_change_window_attributes_checked(x_, root_, XCB_CW_EVENT_MASK, &mask))))
            std::exit(3); // another window manager runs
        announce();
    }

    void run() {
        while (auto event = owned(xcb_wait_for_event(x_))) {
            switch (event->response_type & 0x7f) {
            case XCB_MAP_REQUEST:
                manage(reinterpret_cast<xcb_map_request_event_t*>(event.get())->window);
                break;
            case XCB_CONFIGURE_REQUEST:
                configure(*reinterpret_cast<xcb_configure_request_event_t*>(event.get()));
                break;
            case XCB_UNMAP_NOTIFY:
                release(reinterpret_cast<xcb_unmap_notify_event_t*>(event.get())->window, true);
                break;
            case XCB_DESTROY_NOTIFY:
                release(reinterpret_cast<xcb_destroy_notify_event_t*>(event.get())->window, false);
                break;
            default:
                break;
            }
            xcb_flush(x_);
        }
    }

private:
    xcb_atom_t atom(const char* name) {
        const auto reply = owned(xcb_intern_atom_reply(
            x_, xcb_intern_atom(x_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    // Which window manager runs, and what it offers: the frame's extents on
    // each window, but no estimate of them beforehand.
    void announce() {
        const xcb_window_t check = xcb_generate_id(x_);
        xcb_create_window(x_, XCB_COPY_FROM_PARENT, check, root_, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t supportingCheck = atom("_NET_SUPPORTING_WM_CHECK");
        for (xcb_window_t on : {root_, check})
            xcb_change_property(x_, XCB_PROP_MODE_REPLACE, on, supportingCheck, XCB_ATOM_WINDOW, 32,
                                1, &check);
        const xcb_atom_t supported[] = {supportingCheck, atom("_NET_FRAME_EXTENTS")};
        xcb_change_property(x_, XCB_PROP_MODE_REPLACE, root_, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM,
                            32, 2, supported);
        xcb_flush(x_);
    }

    // Static gravity keeps the client where it asked to be; any other is
    // taken as north-west: the frame's corner goes there.
    bool staticGravity(xcb_window_t window) {
        const auto reply =
            owned(xcb_get_property_reply(x_,
                                         xcb_get_property(x_, 0, window, XCB_ATOM_WM_NORMAL_HINTS,
                                                          XCB_ATOM_WM_SIZE_HINTS, 0, 18),
                                         nullptr));
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 72)
            return false;
        const auto* hints = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        return (hints[0] & kGravityGiven) != 0 && hints[kGravityField] == XCB_GRAVITY_STATIC;
    }

    void framePlace(xcb_window_t window, int16_t x, int16_t y, Managed& m) {
        const bool keepsClient = staticGravity(window);
        m.x = static_cast<int16_t>(keepsClient ? x - kLeft : x);
        m.y = static_cast<int16_t>(keepsClient ? y - kTop : y);
    }

    // Tells the client where it is, as the desktop standard asks of a window
    // manager that moved it or did not.
    void tellClient(xcb_window_t window, const Managed& m) {
        xcb_configure_notify_event_t told{};
        told.response_type = XCB_CONFIGURE_NOTIFY;
        told.event = window;
        told.window = window;
        told.x = static_cast<int16_t>(m.x + kLeft);
        told.y = static_cast<int16_t>(m.y + kTop);
        told.width = m.width;
        told.height = m.height;
        xcb_send_event(x_, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&told));
    }

    void placeFrame(const Managed& m) {
        const uint32_t values[] = {static_cast<uint32_t>(m.x), static_cast<uint32_t>(m.y),
                                   static_cast<uint32_t>(m.width + kLeft + kRight),
                                   static_cast<uint32_t>(m.height + kTop + kBottom)};
        xcb_configure_window(x_, m.frame,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values);
    }

    void manage(xcb_window_t window) {
        if (managed_.count(window) != 0)
            return;
        const auto geometry =
            owned(xcb_get_geometry_reply(x_, xcb_get_geometry(x_, window), nullptr));
        if (!geometry)
            return;
        Managed m;
        m.width = geometry->width;
        m.height = geometry->height;
        framePlace(window, geometry->x, geometry->y, m);
        m.frame = xcb_generate_id(x_);
        const uint32_t values[] = {0x00A0A0A0, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                                                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_create_window(x_, XCB_COPY_FROM_PARENT, m.frame, root_, m.x, m.y,
                          static_cast<uint16_t>(m.width + kLeft + kRight),
                          static_cast<uint16_t>(m.height + kTop + kBottom), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        xcb_reparent_window(x_, window, m.frame, kLeft, kTop);
        const uint32_t extents[] = {static_cast<uint32_t>(kLeft), static_cast<uint32_t>(kRight),
                                    static_cast<uint32_t>(kTop), static_cast<uint32_t>(kBottom)};
        xcb_change_property(x_, XCB_PROP_MODE_REPLACE, window, atom("_NET_FRAME_EXTENTS"),
                            XCB_ATOM_CARDINAL, 32, 4, extents);
        xcb_map_window(x_, window);
        xcb_map_window(x_, m.frame);
        xcb_set_input_focus(x_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        tellClient(window, m);
        managed_[window] = m;
    }

    void configure(const xcb_configure_request_event_t& request) {
        const auto found = managed_.find(request.window);
        if (found == managed_.end()) {
            // Not on the screen yet: as asked.
            uint32_t values[7];
            int count = 0;
            const uint16_t mask = request.value_mask;
            const uint32_t asked[] = {static_cast<uint32_t>(request.x),
                                      static_cast<uint32_t>(request.y),
                                      request.width,
                                      request.height,
                                      request.border_width,
                                      request.sibling,
                                      request.stack_mode};
            for (int bit = 0; bit < 7; ++bit)
                if (mask & (1u << bit))
                    values[count++] = asked[bit];
            xcb_configure_window(x_, request.window, mask, values);
            return;
        }
        Managed& m = found->second;
        if (request.value_mask & (XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT)) {
            if (request.value_mask & XCB_CONFIG_WINDOW_WIDTH)
                m.width = request.width;
            if (request.value_mask & XCB_CONFIG_WINDOW_HEIGHT)
                m.height = request.height;
            const uint32_t size[] = {m.width, m.height};
            xcb_configure_window(x_, request.window,
                                 XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        }
        if (request.value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y)) {
            if (!m.firstMovePassedOver)
                m.firstMovePassedOver = true;
            else
                framePlace(
                    request.window,
                    (request.value_mask & XCB_CONFIG_WINDOW_X) ? request.x : int16_t(m.x + kLeft),
                    (request.value_mask & XCB_CONFIG_WINDOW_Y) ? request.y : int16_t(m.y + kTop),
                    m);
        }
        placeFrame(m);
        tellClient(request.window, m);
    }

    // A window withdrawn (unmapped) or gone: its frame goes, and a withdrawn
    // window returns to the root where it stood.
    void release(xcb_window_t window, bool withdrawn) {
        const auto found = managed_.find(window);
        if (found == managed_.end())
            return;
        const Managed m = found->second;
        managed_.erase(found);
        if (withdrawn)
            xcb_reparent_window(x_, window, root_, static_cast<int16_t>(m.x + kLeft),
                                static_cast<int16_t>(m.y + kTop));
        xcb_destroy_window(x_, m.frame);
    }

    xcb_connection_t* x_;
    xcb_window_t root_ = 0;
    std::map<xcb_window_t, Managed> managed_;
};

} // namespace

int main() {
    StandIn().run();
    return 0;
}

/*
 * Fetches the state of all keys in one round trip to the server, waiting for the reply, and picks
 * out one bit.
 */
#include "ui/x11_key_state.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

bool x11KeyDown(uint32_t keycode) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* x = x11 != nullptr ? x11->connection() : nullptr;
    // The key map has 32 bytes, so 255 is the last code with a bit: code 38 is bit 6 of byte 4.
    if (x == nullptr || keycode > 255)
        return false;
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keymap(
        xcb_query_keymap_reply(x, xcb_query_keymap(x), nullptr), &std::free);
    // One bit a key code, eight to a byte.
    return keymap && (keymap->keys[keycode / 8] >> (keycode % 8) & 1) != 0;
}

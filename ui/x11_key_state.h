// What the X server says of the keyboard, asked over the program's own
// connection to it. Only built where the X library's headers are there; used
// on the X11 platform only.
#pragma once

#include <cstdint>

// Whether the key with the X key code `keycode` is down now; false when the
// server cannot be asked.
bool x11KeyDown(uint32_t keycode);

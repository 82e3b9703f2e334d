// The colours of the program's displays: panels, motors, the interface lamp.
#pragma once

#include <QColor>

namespace colours {
// Active panels and read-only boxes.
inline const QColor grey{0xE0, 0xE0, 0xE0};
// A running motor, a live interface.
inline const QColor lime{0x00, 0xFF, 0x00};
// A failed interface.
inline const QColor red{0xFF, 0x00, 0x00};
// A stopped motor.
inline const QColor white{0xFF, 0xFF, 0xFF};
// The interface lamp before the watchdog first looks.
inline const QColor midGrey{0x80, 0x80, 0x80};
// The mode display and the jog symbols.
inline const QColor aqua{0x00, 0xFF, 0xFF};
} // namespace colours

// The system's button-face colour, the window's own background.
QColor buttonFaceColour();

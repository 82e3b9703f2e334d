// Whether a key event belongs to a key's auto-repeat. Qt marks the events
// the repeat makes, but on X11, where a held key repeats as release and
// press pairs, it tells a repeat's release from a real one by the press
// that should follow at once; when that press is still on its way (a busy
// machine), the release looks real. The X server knows whether the key is
// still down, and is asked.
#pragma once

class QKeyEvent;

// The release or press was made by the key's auto-repeat while it is held.
bool isAutoRepeat(const QKeyEvent& event);

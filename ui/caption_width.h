// How wide a top-level window must be for a window manager to show its whole
// caption in the frame's title bar, where a narrower window's caption is
// shortened ("Armilo für I... stry Robots").
#pragma once

#include <QString>

// The width of the window itself, its frame's borders not counted.
int widthForCaption(const QString& caption);

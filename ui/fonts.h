// Fonts by character height in pixels: Liberation Sans stands in for Arial,
// Liberation Mono for Courier New (both metric-compatible).
#pragma once

#include <QFont>

QFont arialFont(int pixelHeight, bool bold = false);
QFont courierFont(int pixelHeight);

#include "serial_interface/report.h"

#include "robot/kelvio40_exports.h"

#include <cstdio>

namespace serial {

void report(const std::string& line) {
    std::fprintf(stderr, "libkelvio40 (serial interface): %s\n", line.c_str());
    // Kept for rbGetLastErrorText: the program shows it when switching on fails.
    kelvio40::latestFailure().set(line);
}

std::string milliseconds(std::chrono::microseconds time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", static_cast<double>(time.count()) / 1000);
    return text;
}

} // namespace serial

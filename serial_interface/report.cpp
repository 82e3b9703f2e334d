#include "serial_interface/report.h"

#include <cstdio>

namespace serial {

void report(const std::string& line) {
    std::fprintf(stderr, "libkelvio40 (serial interface): %s\n", line.c_str());
}

std::string milliseconds(std::chrono::microseconds time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", static_cast<double>(time.count()) / 1000);
    return text;
}

} // namespace serial

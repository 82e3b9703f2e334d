/*
 * Writes the library's lines to standard error and keeps the latest failure so that a contract
 * call can fetch it later.
 */
#include "serial_interface/report.h"

#include "contract/failure_text.h"
#include "platform/error_line.h"

#include <cstdio>

namespace serial {

namespace {

// Built on first use, so a report made during static initialisation finds it ready.
kelvio40::FailureText& latest() {
    static kelvio40::FailureText text;
    return text;
}

constexpr const char* kLibraryName = "libkelvio40 (serial interface)";

} // namespace

void report(const std::string& line) {
    platform::errorLine(kLibraryName, line);
    // Kept for rbGetLastErrorText: the program shows it when switching on fails.
    latest().set(line);
}

void inform(const std::string& line) {
    platform::errorLine(kLibraryName, line);
}

std::string latestReport() {
    return latest().get();
}

// Dividing as double keeps the tenth: 19200 microseconds give "19.2 ms".
std::string milliseconds(std::chrono::microseconds time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", static_cast<double>(time.count()) / 1000);
    return text;
}

} // namespace serial

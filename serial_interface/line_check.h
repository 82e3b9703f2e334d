// What the open finds out about the line before the exchange thread takes
// over: that the interface answers, and how long an exchange takes. A line
// too slow for counting (a USB adapter that holds answers back, typically)
// is named with what to do about it.
#pragma once

#include "serial_interface/interface_line.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace serial {

struct LineCheck {
    bool answered = false;
    uint8_t inputs = 0;                 // of the last trusted answer
    std::chrono::microseconds period{}; // median time from one command to the next
};

// `exchanges` commands with every motor off, as fast as the line allows
// and never closer than `least`.
LineCheck checkLine(InterfaceLine& line, int exchanges, std::chrono::microseconds least);

// The line that says an exchange of `period` is too slow to see every edge
// that comes every `edgeTime`, or none when it is fast enough: counting
// wants at least four samples in the time of one edge, so that a missed
// answer or a busy moment does not make a count uncertain.
std::optional<std::string> slowLineAdvice(const std::string& device, bool lowLatency,
                                          std::chrono::microseconds period,
                                          std::chrono::microseconds edgeTime, int pulsesPerSecond);

} // namespace serial

// What the open finds out about the line before the exchange thread takes
// over: that the interface answers, and how long an exchange takes. A line
// too slow for counting (a USB adapter that holds answers back, typically)
// is named with what to do about it.
#pragma once

#include "serial_interface/interface_line.h"
#include "serial_interface/serial_settings.h"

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

// The line that says an exchange of `period` is too slow to count every
// pulse at the settings' pulse rate, or none when it is fast enough: a state
// of a pulse switch, less the bounce, must hold the confirmations and room
// for one lost answer, which keeps the next command waiting an exchange and
// `lostAnswerWait` (see MotorControl::sureWindow).
std::optional<std::string> slowLineAdvice(const std::string& device, bool lowLatency,
                                          std::chrono::microseconds period,
                                          std::chrono::microseconds lostAnswerWait,
                                          const SerialSettings& settings);

// The words of that rule for a pulse switch that stays in one state for
// `shortest`: empty when an exchange of `period` can hold it with room for a
// lost answer, else what it needs and what follows.
std::string tooSlowFor(std::chrono::microseconds shortest, std::chrono::microseconds period,
                       std::chrono::microseconds lostAnswerWait, const SerialSettings& settings);

} // namespace serial

/*
 * Measures how long one exchange with the interface takes and tells whether that is quick enough
 * to see the pulses. checkLine() runs exchanges with motor byte 0 and yields their median period.
 * tooSlowFor() sets a period against the time a pulse switch stays in one state, an empty string
 * meaning that it fits, and slowLineAdvice() builds on that answer to say what to change.
 */
#include "serial_interface/line_check.h"

#include "serial_interface/report.h"

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

namespace serial {

namespace {

// The kernel's name of the device behind `device` (a by-id link resolved).
std::string kernelName(const std::string& device) {
    // realpath() allocates its result, or gives null when the path cannot be resolved; the name is
    // then used as given, and freeing null does nothing.
    char* resolved = realpath(device.c_str(), nullptr);
    std::string path = resolved != nullptr ? resolved : device;
    std::free(resolved);
    // Without a slash rfind() gives npos, and adding 1 wraps it to 0, so the whole name is kept.
    return path.substr(path.rfind('/') + 1);
}

} // namespace

// Starts are at least `least` apart. A hang-up seen between exchanges ends the check early with
// the period left unset, though an answer trusted before it still counts.
LineCheck checkLine(InterfaceLine& line, int exchanges, std::chrono::microseconds least) {
    using Clock = std::chrono::steady_clock;
    LineCheck check;
    std::vector<Clock::time_point> sent;
    const auto take = [&](const Answer& answer) {
        if (answer.trusted()) {
            check.answered = true;
            check.inputs = answer.inputs;
        }
        return answer.kind != Answer::Kind::HungUp;
    };
    for (int i = 0; i < exchanges; ++i) {
        if (!sent.empty())
            std::this_thread::sleep_until(std::max(sent.back() + least, Clock::now()));
        sent.push_back(Clock::now());
        const Answer before = line.exchange(0);
        // The first exchange returns a verdict on a command that this check did not send, so it is
        // passed over; the verdict on the last one comes from finish().
        if (i > 0 && !take(before))
            return check;
    }
    take(line.finish());
    std::vector<std::chrono::microseconds> periods;
    for (size_t i = 1; i < sent.size(); ++i)
        periods.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(sent[i] - sent[i - 1]));
    if (!periods.empty()) {
        // The median keeps a single held-up exchange from spoiling the measure: of 8, 8, 9 and 40
        // ms it takes 9. With an even number it is the upper of the middle two.
        std::nth_element(periods.begin(), periods.begin() + periods.size() / 2, periods.end());
        check.period = periods[periods.size() / 2];
    }
    return check;
}

std::string tooSlowFor(std::chrono::microseconds shortest, std::chrono::microseconds period,
                       std::chrono::microseconds lostAnswerWait, const SerialSettings& settings) {
    const std::chrono::microseconds window =
        shortest - std::chrono::milliseconds(settings.bounceMs);
    const int confirmations = settings.confirmations;
    // Room is needed for one period more than the confirmations, plus the wait for one lost
    // answer. With a state of 45 ms, 5 ms of bounce, 3 confirmations and a wait of 4 ms, the
    // window is 40 ms: a period of 8 ms needs 36 and fits, 10 ms needs 44 and does not. The text
    // then asks for (40 - 4) / 4 = 9 ms.
    if (period * (confirmations + 1) + lostAnswerWait < window)
        return {};
    // Bounce and wait may use up the whole state time, so the result is kept from going negative.
    const std::chrono::microseconds needed =
        std::max((window - lostAnswerWait) / (confirmations + 1), std::chrono::microseconds(0));
    const std::string rule =
        "a pulse switch may stay in one state " + milliseconds(shortest) + "; less " +
        std::to_string(settings.bounceMs) + " ms of bounce, that leaves room for " +
        std::to_string(confirmations) + " confirmations and a lost answer only at " +
        milliseconds(needed) + " or less an exchange";
    // Here the confirmations alone fill the window, even with no answer lost: in the example
    // above, from a period of 14 ms, which takes 42.
    if (period * confirmations >= window)
        return rule + "; the settings cannot hold that pulse rate: every run ends in a fault";
    return rule + "; a lost answer during a run is reported as a fault";
}

std::optional<std::string> slowLineAdvice(const std::string& device, bool lowLatency,
                                          std::chrono::microseconds period,
                                          std::chrono::microseconds lostAnswerWait,
                                          const SerialSettings& settings) {
    const std::string rule = tooSlowFor(shortestState(settings), period, lostAnswerWait, settings);
    if (rule.empty())
        return std::nullopt;
    std::string advice =
        "one exchange takes " + milliseconds(period) + ", too slow to see every pulse at " +
        std::to_string(settings.pulsesPerSecond) + " pulses a second (" + rule + ")";
    // A line no slower than an adapter whose latency timer is 1 ms gives, or
    // settings that even an exchange at the line time could not hold: no
    // adapter setting helps.
    const bool quickLine = period < kLineTime + std::chrono::milliseconds(2);
    if (quickLine ||
        !tooSlowFor(shortestState(settings), kLineTime, lostAnswerWait, settings).empty())
        return advice +
               "; the settings are the limit, not the line: at 9600 baud an exchange "
               "takes " +
               milliseconds(kLineTime) +
               " at least; less bounce or fewer confirmations, where the contacts allow, or "
               "contact duty and pulses per second as the robot has them leave more room";
    if (lowLatency)
        return advice + "; the machine is too busy, or the line slow";
    const std::string name = kernelName(device);
    // A device of another name gets ttyUSB0 in the command as a pattern to adapt.
    const std::string sysfs = name.rfind("ttyUSB", 0) == 0 ? name : "ttyUSB0";
    return advice +
           "; a USB-serial adapter holds answers back: set its latency timer to 1 ms "
           "(echo 1 | sudo tee /sys/bus/usb-serial/devices/" +
           sysfs + "/latency_timer)";
}

} // namespace serial

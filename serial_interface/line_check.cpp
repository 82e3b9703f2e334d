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
    char* resolved = realpath(device.c_str(), nullptr);
    std::string path = resolved != nullptr ? resolved : device;
    std::free(resolved);
    return path.substr(path.rfind('/') + 1);
}

} // namespace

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
        if (i > 0 && !take(before))
            return check;
    }
    take(line.finish());
    std::vector<std::chrono::microseconds> periods;
    for (size_t i = 1; i < sent.size(); ++i)
        periods.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(sent[i] - sent[i - 1]));
    if (!periods.empty()) {
        std::nth_element(periods.begin(), periods.begin() + periods.size() / 2, periods.end());
        check.period = periods[periods.size() / 2];
    }
    return check;
}

std::optional<std::string> slowLineAdvice(const std::string& device, bool lowLatency,
                                          std::chrono::microseconds period,
                                          std::chrono::microseconds edgeTime, int pulsesPerSecond) {
    const std::chrono::microseconds needed = edgeTime / 4;
    if (period <= needed)
        return std::nullopt;
    std::string advice = "one exchange takes " + milliseconds(period) +
                         ", too slow to see every pulse at " + std::to_string(pulsesPerSecond) +
                         " pulses a second (that needs " + milliseconds(needed) +
                         " or less; a longer gap during a run is reported as a fault)";
    if (lowLatency)
        return advice + "; the machine is too busy, or the line slow";
    const std::string name = kernelName(device);
    const std::string sysfs = name.rfind("ttyUSB", 0) == 0 ? name : "ttyUSB0";
    return advice +
           "; a USB-serial adapter holds answers back: set its latency timer to 1 ms "
           "(echo 1 | sudo tee /sys/bus/usb-serial/devices/" +
           sysfs + "/latency_timer)";
}

} // namespace serial

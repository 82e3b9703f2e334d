#include "tests/serial_emulator/interface_emulator.h"

#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <stdexcept>
#include <unistd.h>

namespace emulator {

namespace {

constexpr uint8_t kReadInputs = 0xC1;
constexpr uint8_t kReadAnalogX = 0xC5;
constexpr uint8_t kReadAnalogY = 0xC9;
// The serve loop looks at the watchdog at least this often.
constexpr int64_t kIdleUs = 2000;

int64_t steadyUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

AxisModel::Config axisConfig(const EmulatorConfig& config, size_t i) {
    const int64_t perPulse = config.closingWheel ? 2 : 1;
    AxisModel::Config axis;
    axis.edgesPerSecond = std::max<int64_t>(config.pulsesPerSecond[i], 0) * perPulse;
    axis.highStop = int64_t{config.farStop} * perPulse * kMicroEdges + kMicroEdges - 1;
    axis.bounceUs = config.bounce.count();
    axis.coastingUs = config.coasting.count();
    axis.chatterOnOpening = config.chatterOnOpening;
    axis.dutyMillionths = std::clamp<int64_t>(config.contactDutyPercent, 1, 50) * 10000;
    const int64_t start = std::clamp<int64_t>(config.startPositions[i], 0, config.farStop);
    // Behind a closing wheel an axis rests where its last pulse closed the switch.
    const int64_t edges = config.closingWheel && start > 0 ? 2 * start - 1 : start;
    axis.start =
        start == 0 ? axis.endSwitchAt
                   : AxisModel::placeOf(edges, std::clamp<int64_t>(config.startPhase[i], 0, 999999),
                                        axis.dutyMillionths);
    return axis;
}

} // namespace

InterfaceEmulator::InterfaceEmulator(const EmulatorConfig& config)
    : config_(config), originUs_(steadyUs()), terminal_(config.link), chatter_(config.seed),
      noiseSource_(config.seed + 1) {
    for (size_t i = 0; i < 4; ++i)
        axes_.emplace_back(axisConfig(config_, i));
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("no pipe");
    thread_ = std::thread(&InterfaceEmulator::serve, this);
}

InterfaceEmulator::~InterfaceEmulator() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    [[maybe_unused]] const ssize_t woken = ::write(wake_[1], "x", 1);
    thread_.join();
    ::close(wake_[0]);
    ::close(wake_[1]);
}

int64_t InterfaceEmulator::realUs() const {
    return steadyUs() - originUs_;
}

void InterfaceEmulator::serve() {
    // The interface is a microcontroller that is never late: its stand-in
    // asks for a real-time priority where the system grants it.
    sched_param param{};
    param.sched_priority = 20;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
    for (;;) {
        int master = -1;
        int64_t waitUs = kIdleUs;
        {
            std::lock_guard lock(mutex_);
            if (stop_)
                return;
            master = terminal_.master();
            const int64_t now = realUs();
            if (!arrivals_.empty())
                waitUs = std::min(waitUs, arrivals_.front().readUs + 2 * kByteUs - now);
            if (!deliveries_.empty())
                waitUs = std::min(waitUs, deliveries_.begin()->first - now);
        }
        handleRequest();
        waitUs = std::max<int64_t>(waitUs, 0);
        const timespec timeout{static_cast<time_t>(waitUs / 1000000),
                               static_cast<long>(waitUs % 1000000) * 1000};
        pollfd fds[2] = {{wake_[0], POLLIN, 0}, {master, POLLIN, 0}};
        // No one has the device open: the master reports a hang-up until
        // someone does; then only the wake-up and the time count.
        const int count = ppoll(fds, master >= 0 ? 2 : 1, &timeout, nullptr);
        if (count > 0 && (fds[0].revents & POLLIN)) {
            char drained[16];
            while (::read(wake_[0], drained, sizeof drained) > 0) {
            }
        }
        if (count > 0 && master >= 0 && (fds[1].revents & POLLIN))
            readCommands(master);
        else if (count > 0 && master >= 0 && (fds[1].revents & POLLHUP))
            ppoll(fds, 1, &timeout, nullptr);
        const int64_t now = realUs();
        std::vector<Arrival> due;
        {
            std::lock_guard lock(mutex_);
            while (!arrivals_.empty() && (config_.clock == Clock::Line ||
                                          arrivals_.front().readUs + 2 * kByteUs <= now)) {
                due.push_back(arrivals_.front());
                arrivals_.erase(arrivals_.begin());
            }
        }
        for (const Arrival& arrival : due)
            arrive(arrival);
        deliverDue(now);
        checkWatchdog(now);
    }
}

void InterfaceEmulator::readCommands(int master) {
    uint8_t bytes[64];
    const ssize_t got = ::read(master, bytes, sizeof bytes);
    const int64_t now = realUs();
    std::lock_guard lock(mutex_);
    // The PC sends again: it has read what came before.
    if (got > 0)
        restoreMarking();
    for (ssize_t i = 0; i < got; ++i) {
        const uint8_t byte = bytes[i];
        // The interface hears nothing through a pulled cable, and garbage on
        // a line set to another speed or format.
        if (cablePulled_ || !lineUsable()) {
            pending_ = 0;
            continue;
        }
        if (pending_ == 0) {
            // Anything but a command byte is noise, as on a line just connected.
            if (byte == kReadInputs || byte == kReadAnalogX || byte == kReadAnalogY)
                pending_ = byte;
            continue;
        }
        arrivals_.push_back({pending_, byte, now});
        pending_ = 0;
    }
}

bool InterfaceEmulator::lineUsable() const {
    termios line{};
    if (!terminal_.lineSettings(line))
        return false;
    return cfgetispeed(&line) == B9600 && cfgetospeed(&line) == B9600 &&
           (line.c_cflag & (CSIZE | PARENB)) == CS8;
}

void InterfaceEmulator::advanceAll(int64_t timeUs) const {
    for (AxisModel& axis : axes_)
        axis.advanceTo(timeUs);
}

uint8_t InterfaceEmulator::sampleInputs(int64_t timeUs) {
    unsigned byte = 0;
    for (size_t i = 0; i < axes_.size(); ++i) {
        if (axes_[i].endClosed(timeUs, chatter_))
            byte |= 1u << (2 * i); // end switch, input 2n-1
        if (axes_[i].pulseClosed(timeUs, chatter_))
            byte |= 1u << (2 * i + 1); // pulse switch, input 2n
    }
    return static_cast<uint8_t>(byte);
}

void InterfaceEmulator::arrive(const Arrival& arrival) {
    Command command;
    Observer observer;
    {
        std::lock_guard lock(mutex_);
        const int64_t real = arrival.readUs + 2 * kByteUs;
        const int64_t step =
            kExchangeUs + config_.adapterLatency.count() + config_.hostTurnaround.count();
        lineUs_ = config_.clock == Clock::Line ? lineUs_ + step + stallUs_ : real;
        stallUs_ = 0;
        if (exchanges_ > 0)
            longestSilence_ =
                std::max(longestSilence_, std::chrono::microseconds(real - lastCommandRealUs_));
        lastCommandRealUs_ = real;
        lastCommandUs_ = lineUs_;
        advanceAll(lineUs_);
        // The inputs as they are now, then the new motor byte in force.
        const uint8_t inputs = sampleInputs(lineUs_);
        for (size_t i = 0; i < axes_.size(); ++i) {
            const unsigned bits = (arrival.motorByte >> (2 * i)) & 3u;
            // Both bits set keep the motor off.
            axes_[i].drive(bits == 1 ? 1 : bits == 2 ? 2 : 0);
        }
        command = {++exchanges_, arrival.motorByte, inputs, lineUs_, originUs_ + arrival.readUs};
        lastMotorByte_ = arrival.motorByte;
        // The analog commands add a ten-bit value, here always 0.
        std::vector<uint8_t> answer{inputs};
        if (arrival.kind != kReadInputs)
            answer.insert(answer.end(), {0, 0});
        scheduleAnswer(arrival, std::move(answer));
        observer = observer_;
    }
    changed_.notify_all();
    if (observer)
        observer(command);
}

int64_t InterfaceEmulator::deliveryTime(int64_t readyUs) const {
    const int64_t latency = config_.adapterLatency.count();
    return latency <= 0 ? readyUs : (floorDiv(readyUs - 1, latency) + 1) * latency;
}

bool InterfaceEmulator::chance(int32_t perMillion) {
    return perMillion > 0 &&
           std::uniform_int_distribution<int32_t>(0, 999999)(noiseSource_) < perMillion;
}

void InterfaceEmulator::scheduleAnswer(const Arrival& arrival, std::vector<uint8_t> answer) {
    // The answer is out of the interface one byte time after the command;
    // a late one holds back the answers after it too.
    const int64_t ready = arrival.readUs + kExchangeUs + answerDelayUs_;
    answerDelayUs_ = 0;
    const int64_t at = std::max(deliveryTime(ready), lastAnswerUs_);
    lastAnswerUs_ = at;
    const uint8_t inputs = answer.front();
    // Noise on the way back: a flipped bit leaves a clean byte of another
    // value; a framing error garbles it and the receiver knows; a lost one
    // never arrives.
    Delivery delivery;
    const bool flipInjected = flipsLeft_ > 0 && flipNext_ != 0;
    if (flipInjected || chance(config_.flippedPerMillion)) {
        answer.front() ^=
            flipInjected ? flipNext_ : static_cast<uint8_t>(1u << (noiseSource_() % 8));
        ++noise_.flipped;
    }
    if (damageNext_ || chance(config_.damagedPerMillion)) {
        answer.front() ^= static_cast<uint8_t>(noiseSource_() | 1u);
        delivery.damaged = true;
        ++noise_.damaged;
    }
    const bool lost = loseNext_ || chance(config_.lostPerMillion);
    noise_.lost += lost ? 1 : 0;
    flipsLeft_ = std::max(flipsLeft_ - 1, 0);
    damageNext_ = loseNext_ = false;
    for (const StrayByte& stray : strays_) {
        const uint8_t value = stray.flipAnswer ? inputs ^ stray.value : stray.value;
        switch (stray.where) {
        case Stray::Early:
            deliveries_.emplace(deliveryTime(arrival.readUs + kByteUs),
                                Delivery{{value}, stray.damaged});
            break;
        case Stray::JustBefore:
            deliveries_.emplace(at - 100, Delivery{{value}, stray.damaged});
            break;
        case Stray::WithAnswer:
            answer.insert(answer.begin(), value);
            delivery.damaged = delivery.damaged || stray.damaged;
            break;
        case Stray::AfterAnswer:
            deliveries_.emplace(at + kByteUs, Delivery{{value}, stray.damaged});
            break;
        }
    }
    strays_.clear();
    delivery.bytes = std::move(answer);
    if (!lost)
        deliveries_.emplace(at, std::move(delivery));
}

void InterfaceEmulator::deliverDue(int64_t nowUs) {
    std::lock_guard lock(mutex_);
    while (!deliveries_.empty() && deliveries_.begin()->first <= nowUs) {
        // Through a pulled cable or into an unplugged adapter it is lost, and
        // so it is when no one has the device open.
        if (!cablePulled_ && terminal_.master() >= 0)
            writeAsReceived(deliveries_.begin()->second);
        deliveries_.erase(deliveries_.begin());
    }
}

void InterfaceEmulator::writeAsReceived(const Delivery& delivery) {
    const int master = terminal_.master();
    termios line{};
    const bool known = terminal_.lineSettings(line);
    const bool checked = known && (line.c_iflag & INPCK) != 0 && (line.c_iflag & IGNPAR) == 0;
    const bool marked = checked && (line.c_iflag & PARMRK) != 0;
    std::vector<uint8_t> bytes;
    for (uint8_t byte : delivery.bytes) {
        if (delivery.damaged && marked) {
            bytes.insert(bytes.end(), {0xFF, 0x00, byte});
        } else if (delivery.damaged && checked) {
            bytes.push_back(0x00);
        } else {
            // With PARMRK the kernel hands a true \377 on as two; the device
            // does so itself unless its PARMRK is cleared for a mark.
            if (byte == 0xFF && markingSuspended_)
                bytes.push_back(0xFF);
            bytes.push_back(byte);
        }
    }
    if (delivery.damaged && marked && !markingSuspended_) {
        marking_ = line;
        suspended_ = line;
        suspended_.c_iflag &= ~static_cast<tcflag_t>(PARMRK);
        markingSuspended_ = tcsetattr(master, TCSANOW, &suspended_) == 0;
    }
    [[maybe_unused]] const ssize_t written = ::write(master, bytes.data(), bytes.size());
}

void InterfaceEmulator::restoreMarking() {
    if (!markingSuspended_)
        return;
    markingSuspended_ = false;
    termios line{};
    // Only if the device's user has not set its line anew meanwhile.
    if (terminal_.lineSettings(line) && line.c_iflag == suspended_.c_iflag &&
        line.c_cflag == suspended_.c_cflag && line.c_lflag == suspended_.c_lflag)
        tcsetattr(terminal_.master(), TCSANOW, &marking_);
}

void InterfaceEmulator::checkWatchdog(int64_t nowUs) {
    {
        std::lock_guard lock(mutex_);
        if (exchanges_ == 0 || nowUs - lastCommandRealUs_ < kWatchdog.count() * 1000)
            return;
        bool running = false;
        for (const AxisModel& axis : axes_)
            running = running || axis.direction() != 0;
        if (!running)
            return;
        // The motors stop 300 ms after the last command, on the axes' clock.
        const int64_t trip = lastCommandUs_ + kWatchdog.count() * 1000;
        advanceAll(trip);
        for (AxisModel& axis : axes_)
            axis.drive(0);
        lineUs_ = std::max(lineUs_, trip);
        ++watchdogTrips_;
    }
    changed_.notify_all();
}

} // namespace emulator

// The serial Intelligent Interface behind the thirteen contract functions.
// While it is open, a thread of its own exchanges with the interface without
// pause: each exchange sends the command C1 with the motor byte and reads back
// the input byte. The interface switches its motors off when it hears nothing
// for about 300 ms, and pulses are counted even while the caller is busy.
// When the device hangs up or goes away, the thread opens it again once it
// is back; until the interface answers again every call fails.
#pragma once

#include "contract/hardware_library.h"
#include "contract/interface_types.h"
#include "contract/motor_word.h"
#include "serial_interface/exchange_environment.h"
#include "serial_interface/interface_health.h"
#include "serial_interface/interface_line.h"
#include "serial_interface/motor_control.h"
#include "serial_interface/serial_port.h"
#include "serial_interface/serial_settings.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>

namespace serial {

struct ExchangeTiming {
    // An exchange moves three bytes of ten bits at 9600 baud; exchanges
    // never start closer together, also on a port that is faster.
    std::chrono::microseconds period = kLineTime;
    // How long an answer may take before the open has measured the line: the
    // line time, up to 16 ms that a USB adapter may hold a byte back, and
    // room for a busy machine.
    std::chrono::milliseconds answerTimeout{30};
    // Once the open has measured how long an exchange takes, an answer is
    // given up when it is this much later than that (and never later than
    // the timeout above): an adapter with its latency timer at 1 ms, or a
    // USB frame, delays one answer by up to a millisecond more than most, a
    // serial port by nothing. So a lost answer costs one exchange and this,
    // as the gap rule counts it, not a whole timeout.
    std::chrono::microseconds answerGrace{1000};
    // Without a trusted answer this long the interface counts as not
    // answering (the interface's own stop takes 300 ms as well).
    std::chrono::milliseconds lostAfter{300};
    // How long a fault at least lasts after a call has reported it.
    std::chrono::milliseconds faultHold{1000};
    // How long a call waits for the exchange thread's next trusted answer
    // or a final count: they come within milliseconds, unless the thread is
    // held up, and then the call fails saying so.
    std::chrono::milliseconds answerWait{2000};
    // How often a device that went away is looked for.
    std::chrono::milliseconds reopenEvery{100};
    // Exchanges the open makes to see that the interface answers and how
    // long an exchange takes.
    int openExchanges = 8;
};

class SerialInterface : public kelvio40::HardwareLibrary {
public:
    static constexpr int32_t kDeviceType = kelvio40::IntelligentIfType;

    explicit SerialInterface(SerialSettings settings, ExchangeTiming timing = {},
                             std::shared_ptr<ExchangeEnvironment> environment = nullptr);
    // Closes the interface when it is still open: motors off, port released.
    ~SerialInterface() override;

    SerialInterface(const SerialInterface&) = delete;
    SerialInterface& operator=(const SerialInterface&) = delete;

    KELVIO40_CONTRACT(KELVIO40_DECLARE_OVERRIDE)
    // The latest line the library reported on standard error.
    int32_t rbGetLastErrorText(char* buffer, int32_t size) override;
    // The axes seen moving while nothing counted them, since the last call.
    int32_t rbGetUncountedMotion(int32_t h) override;

private:
    void exchangeLoop();
    // Under the lock: takes in the verdict on the answer to `record`'s command.
    void judge(const Answer& answer, ExchangeRecord& record);
    void switchOffAndLetGo();
    void enterFault(ExchangeRecord& record, const std::string& reason);
    std::string gapReason(std::chrono::microseconds gap) const;
    // Under the lock, after a trusted answer: what the counting saw that the
    // user should know, one line each.
    void reportWhatCountingSaw();
    // The device went away: the port is let go, the runs are over.
    void losePort();
    // Waits a little and opens the device again if it is back; false when
    // the interface is being closed.
    bool reopenWhenBack();
    // The exchange over `port`, telling the environment when a command has
    // left, on a line whose exchange takes `period` (zero: not measured yet).
    std::unique_ptr<InterfaceLine> lineOver(SerialPort& port,
                                            std::chrono::microseconds period) const;
    // How long an answer may take on a line whose exchange takes `period`
    // (zero: not measured yet).
    std::chrono::microseconds answerDeadline(std::chrono::microseconds period) const;
    // How much longer than the exchange a lost answer keeps the next command waiting.
    std::chrono::microseconds lostAnswerWait(std::chrono::microseconds period) const;
    // Under the lock: `h` is the handle of the open interface, and the
    // interface can be used.
    bool isOpen(int32_t h) const { return open_ && h == handle_; }
    bool usable(int32_t h);
    // Why a call that waited for the exchange thread in vain fails.
    std::string heldUpText() const;
    // Under the lock: what a fault that a busy machine may cause adds when
    // the exchange thread runs no better than other programs.
    std::string priorityNote() const;
    // Under the lock, after a trusted answer: why a blocked axis's run ends
    // in a fault, or empty when none is.
    std::string blockedReason();
    // Under the lock: the line on axis `index`'s contact sign.
    std::string contactSignText(int index) const;
    // Under the lock: switches a motor, but on only while the interface answers.
    bool switchMotor(int32_t h, int index, int32_t direction);
    void stopThread();

    const SerialSettings settings_;
    const ExchangeTiming timing_;
    const std::shared_ptr<ExchangeEnvironment> environment_;

    std::mutex lifecycle_; // one open or close at a time
    // The port and its line belong to the exchange thread while it runs.
    std::unique_ptr<SerialPort> port_;
    std::unique_ptr<InterfaceLine> line_;
    std::string device_;
    std::string where_; // "COM1 (/dev/ttyUSB0): ", in front of every line about it
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    MotorControl control_;
    InterfaceHealth health_;
    bool open_ = false;
    bool stopping_ = false;
    bool lastAnswered_ = false;
    uint64_t trustedAnswers_ = 0;
    pid_t exchangeThread_ = 0; // its id, once it runs
    // The median exchange the open measured.
    std::chrono::microseconds period_{};
    // See ThreadPriority: empty when the exchange thread runs better than normal.
    std::string unraisedPriority_;
    // Axes whose pulse switch was found to stay in one state shorter than
    // the settings say, and said so, since the open.
    std::array<bool, kelvio40::MotorCount> shortStateSaid_{};
    int32_t handle_ = 0;
    int32_t nextHandle_ = 0x5301;
};

} // namespace serial

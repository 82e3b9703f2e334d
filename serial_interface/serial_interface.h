// The serial Intelligent Interface behind the thirteen contract functions.
// While it is open, a thread of its own exchanges with the interface without
// pause: each exchange sends the command C1 with the motor byte and reads back
// the input byte. The interface switches its motors off when it hears nothing
// for about 300 ms, and pulses are counted even while the caller is busy.
#pragma once

#include "robot/kelvio40.h"
#include "serial_interface/motor_control.h"
#include "serial_interface/serial_port.h"
#include "serial_interface/serial_settings.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>

namespace serial {

struct ExchangeTiming {
    // An exchange moves three bytes of ten bits at 9600 baud; exchanges
    // never start closer together, also on a port that is faster.
    std::chrono::microseconds period{3125};
    // How long an answer may take before the interface counts as not
    // answering (USB adapters hold bytes back for up to 16 ms).
    int answerTimeoutMs = 100;
    // Exchanges the open tries before it gives up.
    int openTries = 3;
};

class SerialInterface {
public:
    static constexpr int32_t kDeviceType = kelvio40::IntelligentIfType;

    explicit SerialInterface(SerialSettings settings, ExchangeTiming timing = {});
    // Closes the interface when it is still open: motors off, port released.
    ~SerialInterface();

    SerialInterface(const SerialInterface&) = delete;
    SerialInterface& operator=(const SerialInterface&) = delete;

    int32_t rbOpenInterfaceUSB(int32_t type, int32_t device);
    int32_t rbOpenInterfaceCOM(int32_t type, int32_t port, int32_t third);
    int32_t rbCloseInterface(int32_t h);
    int32_t rbGetInputs(int32_t h);
    int32_t rbSetMotor(int32_t h, int32_t motor, int32_t direction);
    int32_t rbSetMotors(int32_t h, int32_t value);
    int32_t rbGetMotors(int32_t h);
    int32_t rbRobMotor(int32_t h, int32_t motor, int32_t direction, int32_t speed, int32_t count);
    int32_t rbGetModeStatus(int32_t h, int32_t motor);
    int32_t rbGetCounter(int32_t h, int32_t input);
    int32_t rbGetActDeviceType(int32_t h);
    int32_t rbGetActDeviceSerialNr(int32_t h);
    int32_t rbGetActDeviceFirmwareNr(int32_t h);

    // The CPU clock of the exchange thread while it runs, for measurements.
    bool exchangeThreadClock(clockid_t& clock);

private:
    void exchangeLoop();
    // One command and its answer, without the lock.
    bool exchange(uint8_t motorByte, uint8_t& inputs);
    // Under the lock: `h` is the handle of the open interface.
    bool isOpen(int32_t h) const { return open_ && h == handle_; }
    // Under the lock: switches a motor, but on only while the interface answers.
    bool switchMotor(int index, int32_t direction);
    void stopThread();

    const SerialSettings settings_;
    const ExchangeTiming timing_;

    std::mutex lifecycle_; // one open or close at a time
    std::unique_ptr<SerialPort> port_;
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    MotorControl control_;
    bool open_ = false;
    bool stopping_ = false;
    bool answering_ = false;
    bool lastAnswered_ = false;
    uint64_t completed_ = 0;
    int32_t handle_ = 0;
    int32_t nextHandle_ = 0x5301;
};

} // namespace serial

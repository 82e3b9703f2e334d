#include "robot/interface_connection.h"

#include "contract/interface_types.h"
#include "contract/motor_word.h"
#include "platform/error_line.h"
#include "robot/library_failure.h"

#include <cstdio>

namespace {

// How long Pause sleeps between two looks at the interface, HALT and Escape.
constexpr uint32_t kPauseSliceMs = 10;

// Ticks from `start` to now; unsigned so that it stays right across the wrap.
uint32_t elapsedSince(PlatformServices& platform, uint32_t start) {
    return platform.tickCount() - start;
}

// A wait that ends, however it ends, ends the motion it belongs to: an Escape
// press that came in it is used up and stops no later motion. A time slice
// that runs out keeps the press for the next slice of the same motion.
class EscapeOfThisWait {
public:
    explicit EscapeOfThisWait(PlatformServices& platform) : platform_(platform) {}
    ~EscapeOfThisWait() {
        if (!motionGoesOn)
            platform_.discardEscape();
    }
    EscapeOfThisWait(const EscapeOfThisWait&) = delete;
    EscapeOfThisWait& operator=(const EscapeOfThisWait&) = delete;

    bool motionGoesOn = false;

private:
    PlatformServices& platform_;
};

} // namespace

TKelvra::TKelvra(kelvio40::HardwareLibrary& library, PlatformServices& platform)
    : library_(library), platform_(platform) {}

bool TKelvra::libraryUsable() const {
    if (library_.missing().empty())
        return true;
    platform::errorLine({}, unusableLibraryText(library_));
    return false;
}

void TKelvra::completeOpen(int32_t handle, bool processEvents) {
    Handle = handle;
    if (handle == KELVIO40_FAILURE)
        throw KelvraException("InterfaceProblem.OpenInterface");
    Opened = true;
    HaltRequest = false;
    ProcessEvents = processEvents;
    ClearMotors();
}

void TKelvra::requireOpen(const char* operation) const {
    if (!Opened)
        throw KelvraException(std::string("KeinOpen.") + operation);
}

int32_t TKelvra::checked(int32_t result, const char* operation) const {
    if (result == KELVIO40_FAILURE)
        throw KelvraException(std::string("InterfaceProblem.") + operation);
    return result;
}

void TKelvra::pumpIfWanted() {
    if (ProcessEvents)
        platform_.processEvents();
}

void TKelvra::OpenInterfaceUSB(int32_t type, int32_t device, bool processEvents) {
    int32_t handle = libraryUsable() ? library_.rbOpenInterfaceUSB(type, device) : KELVIO40_FAILURE;
    completeOpen(handle, processEvents);
}

void TKelvra::OpenInterfaceCOM(int32_t type, int32_t port, int32_t third, bool processEvents) {
    int32_t handle =
        libraryUsable() ? library_.rbOpenInterfaceCOM(type, port, third) : KELVIO40_FAILURE;
    completeOpen(handle, processEvents);
}

void TKelvra::CloseInterface() {
    if (!Opened)
        return;
    checked(library_.rbCloseInterface(Handle), "CloseInterface");
    Opened = false;
}

int32_t TKelvra::ClearMotors() {
    requireOpen("ClearMotors");
    return checked(library_.rbSetMotors(Handle, 0), "ClearMotors");
}

int32_t TKelvra::Outputs() {
    requireOpen("Outputs");
    return checked(library_.rbGetMotors(Handle), "Outputs");
}

bool TKelvra::CheckInterface() {
    return library_.rbGetInputs(Handle) != KELVIO40_FAILURE;
}

int32_t TKelvra::GetCounter(int32_t input) {
    requireOpen("GetCounter");
    return checked(library_.rbGetCounter(Handle, input), "GetCounter");
}

void TKelvra::SetMotor(int32_t motor, int32_t direction) {
    pumpIfWanted();
    requireOpen("SetMotor");
    checked(library_.rbSetMotor(Handle, motor, direction), "SetMotor");
}

int32_t TKelvra::SetMotor(int32_t motor, int32_t direction, int32_t speed, int32_t count) {
    pumpIfWanted();
    requireOpen("SetMotor");
    return checked(library_.rbRobMotor(Handle, motor, direction, speed, count), "SetMotor");
}

void TKelvra::Pause(uint32_t ms) {
    requireOpen("Pause");
    EscapeOfThisWait escape(platform_);
    const uint32_t start = platform_.tickCount();
    do {
        pumpIfWanted();
        checked(library_.rbGetInputs(Handle), "Pause");
        if (HaltRequest)
            return;
        if (platform_.escapePressed())
            return;
        platform_.sleep(kPauseSliceMs);
    } while (elapsedSince(platform_, start) <= ms);
}

WaitResult TKelvra::WaitForMotors(uint32_t time, int32_t m1, int32_t m2, int32_t m3, int32_t m4,
                                  int32_t m5, int32_t m6, int32_t m7, int32_t m8) {
    requireOpen("WaitForMotors");
    const int32_t motors[] = {m1, m2, m3, m4, m5, m6, m7, m8};
    // The time limit is measured as elapsed ticks, so that a wait that starts
    // just before the tick counter wraps neither ends at once nor runs on.
    const uint32_t start = platform_.tickCount();
    EscapeOfThisWait escape(platform_);
    for (;;) {
        // Summed wide: the library's answers are not checked and may be anything.
        int64_t running = 0;
        for (int32_t motor : motors)
            if (motor > 0)
                running += library_.rbGetModeStatus(Handle, motor);
        if (running == 0)
            return WaitDone;

        // Escape is sampled twice on purpose: a press seen only by this first
        // sample switches the motors off, and the wait then ends as done at
        // its next pass rather than as escaped.
        if (stopRequested())
            switchOffForStop(motors);
        if (HaltRequest)
            return WaitHalted;
        if (platform_.escapePressed())
            return WaitEscape;

        pumpIfWanted();
        checked(library_.rbGetInputs(Handle), "WaitForMotors");
        if (time != 0 && elapsedSince(platform_, start) > time) {
            escape.motionGoesOn = true;
            return WaitTimeout;
        }
    }
}

bool TKelvra::stopRequested() {
    return HaltRequest || platform_.escapePressed();
}

void TKelvra::switchOffForStop(std::span<const int32_t> motors) {
    motorsStopped_ = true;
    for (int32_t motor : motors)
        if (motor > 0)
            library_.rbSetMotor(Handle, motor, 0);
}

int32_t TKelvra::UncountedMotion() {
    constexpr int32_t kEveryMotor = (1 << kelvio40::MotorCount) - 1;
    if (!Opened)
        return 0;
    const int32_t motors = library_.rbGetUncountedMotion(Handle);
    return motors == KELVIO40_FAILURE ? kEveryMotor : motors & kEveryMotor;
}

DeviceData TKelvra::ActDevice() {
    requireOpen("ActDevice");
    DeviceData data;
    data.DeviceType = library_.rbGetActDeviceType(Handle);
    data.SerialNr = library_.rbGetActDeviceSerialNr(Handle);
    const auto firmware = static_cast<uint32_t>(library_.rbGetActDeviceFirmwareNr(Handle));
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (firmware >> 24) & 0xFFu,
                  (firmware >> 16) & 0xFFu, (firmware >> 8) & 0xFFu, firmware & 0xFFu);
    data.Firmware = text;
    data.DeviceName = kelvio40::deviceNameForType(data.DeviceType);
    return data;
}

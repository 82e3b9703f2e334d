// TKelvra: one connection to the hardware interface. Every library call goes
// through it; every library failure it checks becomes a KelvraException. It
// holds the stop request that UI handlers set while a motion waits.
#pragma once

#include "contract/hardware_library.h"
#include "platform/platform_services.h"
#include "robot/connection_exception.h"

#include <cstdint>
#include <span>
#include <string>

struct DeviceData {
    std::string DeviceName;
    int32_t DeviceType = 0;
    int32_t SerialNr = 0;
    std::string Firmware;
};

enum WaitResult : int32_t {
    WaitDone = 0,
    WaitTimeout = 1,
    WaitHalted = 2,
    WaitEscape = 3,
};

class TKelvra {
public:
    // The library and the services must outlive the connection.
    TKelvra(kelvio40::HardwareLibrary& library, PlatformServices& platform);
    virtual ~TKelvra() = default;

    TKelvra(const TKelvra&) = delete;
    TKelvra& operator=(const TKelvra&) = delete;

    int32_t Handle = 0;
    bool HaltRequest = false;
    bool Opened = false;
    bool ProcessEvents = false;

    void OpenInterfaceUSB(int32_t type, int32_t device, bool processEvents);
    void OpenInterfaceCOM(int32_t type, int32_t port, int32_t third, bool processEvents);
    void CloseInterface();
    int32_t ClearMotors();
    int32_t Outputs();
    bool CheckInterface();
    int32_t GetCounter(int32_t input);
    void SetMotor(int32_t motor, int32_t direction);
    int32_t SetMotor(int32_t motor, int32_t direction, int32_t speed, int32_t count);
    void Pause(uint32_t ms);
    WaitResult WaitForMotors(uint32_t time, int32_t m1, int32_t m2 = 0, int32_t m3 = 0,
                             int32_t m4 = 0, int32_t m5 = 0, int32_t m6 = 0, int32_t m7 = 0,
                             int32_t m8 = 0);
    DeviceData ActDevice();
    // The motors (bit 0 motor 1) whose axes the library saw move while it
    // counted nothing for them, since the last call, which clears them: the
    // booked positions of those axes may be off. 0 when the interface is not
    // open or the library cannot tell (it lacks rbGetUncountedMotion); all
    // four when the library fails to answer.
    int32_t UncountedMotion();

    // Whether motors were switched off for a stop (HALT, the jog release,
    // Escape) since the move under way began: by a wait, or by the watch over
    // an event loop that ran inside one.
    bool motorsStoppedInMove() const { return motorsStopped_; }

protected:
    // A move begins: none of its motors has been stopped yet.
    void beginMove() { motorsStopped_ = false; }
    // HALT or the jog release (HaltRequest), or an Escape press.
    bool stopRequested();
    // Every motor of `motors` greater than 0 switched off, in order, for a
    // stop; the library's results are not looked at.
    void switchOffForStop(std::span<const int32_t> motors);
    PlatformServices& platform() { return platform_; }

private:
    // False (after one line on stderr) when the library lacks entry points.
    bool libraryUsable() const;
    void completeOpen(int32_t handle, bool processEvents);
    void requireOpen(const char* operation) const;
    int32_t checked(int32_t result, const char* operation) const;
    void pumpIfWanted();

    kelvio40::HardwareLibrary& library_;
    PlatformServices& platform_;
    bool motorsStopped_ = false;
};

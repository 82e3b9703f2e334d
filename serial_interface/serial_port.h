// A serial device opened for the interface alone: 9600 baud, 8 data bits, no
// parity, one stop bit, no flow control, raw bytes; a byte received with a
// framing error, or a break, is marked by the kernel and read as damaged.
// The open fails when
// another process has the device open, with or without a lock; once it is
// open, the lock keeps out every program that asks for one, and the
// exclusive mode every later open but root's.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace serial {

class SerialPort {
public:
    // The open port, or null with `reason` saying why not in a few words.
    static std::unique_ptr<SerialPort> open(const std::string& device, std::string& reason);
    // Lets go of the device; the exclusive mode only when this port set it.
    ~SerialPort();

    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    struct Received {
        size_t count = 0;
        bool hungUp = false; // the device went away or hung up: this port is dead
        size_t damaged = 0;  // of the bytes, those received with a framing error
    };

    // False when the bytes could not be sent; `hungUp()` then says whether
    // the device is gone.
    bool write(const uint8_t* bytes, size_t count);
    // Waits until something arrives, at the latest until `deadline`, then
    // reads all that has arrived, up to `room` bytes.
    Received read(uint8_t* into, size_t room, std::chrono::steady_clock::time_point deadline);
    // Reads and drops whatever has arrived and not been read.
    Received drop();
    bool hungUp() const { return hungUp_; }

    // Whether the driver took the request to hand on received bytes at once
    // (a USB adapter holds them back otherwise; a pseudo-terminal refuses).
    bool lowLatency() const { return lowLatency_; }

private:
    // Where a read stopped in the kernel's marking of a damaged byte.
    enum class Mark { None, Escape, Damaged };

    explicit SerialPort(int fd) : fd_(fd) {}
    void requestLowLatency();
    // The bytes as received, from what the kernel hands over; counts the damaged ones.
    size_t unmark(const uint8_t* raw, size_t count, uint8_t* into, size_t& damaged);

    int fd_;
    bool exclusive_ = false;
    bool lowLatency_ = false;
    bool hungUp_ = false;
    Mark mark_ = Mark::None;
};

} // namespace serial

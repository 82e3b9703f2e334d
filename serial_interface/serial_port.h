// A serial device opened for the interface alone: 9600 baud, 8 data bits, no
// parity, one stop bit, no flow control, raw bytes. While it is open no
// other program can open it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace serial {

class SerialPort {
public:
    // The open port, or null with `reason` saying why not in a few words.
    static std::unique_ptr<SerialPort> open(const std::string& device, std::string& reason);
    ~SerialPort();

    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    bool write(const uint8_t* bytes, size_t count);
    // The next byte that arrives within `timeoutMs`.
    std::optional<uint8_t> readByte(int timeoutMs);
    // Drops whatever has arrived and not been read, e.g. a late answer.
    void discardInput();

private:
    explicit SerialPort(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace serial

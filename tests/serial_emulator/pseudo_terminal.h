// The emulated interface's end of the serial line: the master side of a
// pseudo-terminal, whose slave side is the serial device the library opens.
// Closing it hangs the device up and makes it disappear, as unplugging a
// USB-serial adapter does; a new one is the adapter plugged in again, under
// the same name when the kernel gives it, and under a stable link, as
// /dev/serial/by-id/ names an adapter, when one is asked for.
#pragma once

#include <string>
#include <termios.h>

namespace emulator {

class PseudoTerminal {
public:
    // `link`: a path to point at the device, or empty for none.
    explicit PseudoTerminal(std::string link);
    ~PseudoTerminal();

    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The master's descriptor, or -1 while unplugged.
    int master() const { return master_; }
    const std::string& device() const { return device_; }
    // The line settings the device's user has set: a pseudo-terminal keeps
    // them for its slave side, where the master can read them.
    bool lineSettings(termios& settings) const;

    void unplug();
    void plugIn();

private:
    std::string link_;
    int master_ = -1;
    std::string device_;
};

} // namespace emulator

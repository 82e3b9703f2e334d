#include "tests/serial_emulator/pseudo_terminal.h"

#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <stdlib.h>
#include <unistd.h>

namespace emulator {

PseudoTerminal::PseudoTerminal(std::string link) : link_(std::move(link)) {
    plugIn();
}

PseudoTerminal::~PseudoTerminal() {
    unplug();
}

bool PseudoTerminal::lineSettings(termios& settings) const {
    return master_ >= 0 && tcgetattr(master_, &settings) == 0;
}

void PseudoTerminal::unplug() {
    if (master_ < 0)
        return;
    if (!link_.empty())
        std::remove(link_.c_str());
    ::close(master_);
    master_ = -1;
}

void PseudoTerminal::plugIn() {
    if (master_ >= 0)
        return;
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    // The master side passes every byte as it is. The line settings are the
    // slave's, a new device's defaults until its user sets them: setting
    // them here would hide a user that does not.
    device_ = ptsname(master_);
    if (!link_.empty()) {
        const std::string staged = link_ + ".new";
        std::remove(staged.c_str());
        if (symlink(device_.c_str(), staged.c_str()) != 0 ||
            std::rename(staged.c_str(), link_.c_str()) != 0)
            throw std::runtime_error("cannot link " + link_ + " to " + device_);
    }
}

} // namespace emulator

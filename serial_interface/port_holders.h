// Who else has a device open: every process whose open descriptors this
// process may look at (its own, and as root every one) is searched for the
// same device number. A port a program holds without a lock is found this
// way too.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace serial {

struct PortHolder {
    pid_t pid = 0;
    std::string command; // as the kernel names it, at most 15 characters
};

// The processes with an open descriptor of the character device `device`,
// leaving out descriptor `ownDescriptor` of this process.
std::vector<PortHolder> portHolders(dev_t device, int ownDescriptor);

// "in use by another program", and the holders where they are known:
// "in use by another program (pid 812, minicom)".
std::string inUseBy(const std::vector<PortHolder>& holders);

} // namespace serial

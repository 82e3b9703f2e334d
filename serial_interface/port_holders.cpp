/*
 * Walks /proc to find which processes have a given character device open and words the result for
 * the user. Each all-digit folder is taken as a process, its descriptors are compared with the
 * device number, and a match is kept with its pid and command. What cannot be opened counts as no
 * holder, so an empty list does not prove that the device is free.
 */
#include "serial_interface/port_holders.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace serial {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using Dir = std::unique_ptr<DIR, DirCloser>;

// A name of only digits: a process folder in /proc, or a descriptor.
bool number(const char* name, long& value) {
    // The check for an empty name is needed because all_of is true for an empty range.
    if (*name == '\0' || !std::all_of(name, name + std::char_traits<char>::length(name),
                                      [](unsigned char c) { return std::isdigit(c); }))
        return false;
    value = std::strtol(name, nullptr, 10);
    return true;
}

bool holds(const std::string& fdFolder, dev_t device, long skipDescriptor) {
    Dir descriptors(opendir(fdFolder.c_str()));
    if (!descriptors)
        return false; // gone, or not ours to look at
    while (const dirent* entry = readdir(descriptors.get())) {
        long fd = 0;
        if (!number(entry->d_name, fd) || fd == skipDescriptor)
            continue;
        struct stat status {};
        // stat follows the descriptor's link, so a device opened under another name matches too. A
        // descriptor closed in the meantime fails here and is passed over.
        if (::stat((fdFolder + "/" + entry->d_name).c_str(), &status) == 0 &&
            S_ISCHR(status.st_mode) && status.st_rdev == device)
            return true;
    }
    return false;
}

std::string commandOf(long pid) {
    // If the process has ended by now, the command stays empty and the holder is still listed by
    // its pid.
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string command;
    std::getline(comm, command);
    // Shown on a terminal: printable characters only.
    std::replace_if(
        command.begin(), command.end(), [](unsigned char c) { return c < ' ' || c >= 0x7F; }, '?');
    return command;
}

} // namespace

std::vector<PortHolder> portHolders(dev_t device, int ownDescriptor) {
    std::vector<PortHolder> holders;
    Dir processes(opendir("/proc"));
    if (!processes)
        return holders;
    const long self = getpid();
    while (const dirent* entry = readdir(processes.get())) {
        long pid = 0;
        if (!number(entry->d_name, pid))
            continue;
        // Descriptor numbers mean something only within their process, so elsewhere -1 is passed,
        // which no all-digit name equals.
        const long skip = pid == self ? ownDescriptor : -1;
        if (holds("/proc/" + std::to_string(pid) + "/fd", device, skip))
            holders.push_back({static_cast<pid_t>(pid), commandOf(pid)});
    }
    return holders;
}

std::string inUseBy(const std::vector<PortHolder>& holders) {
    constexpr size_t kNamed = 3; // the line stays one line
    std::string text = "in use by another program";
    // With five holders, three are named and "; 2 more)" ends the line.
    for (size_t i = 0; i < std::min(holders.size(), kNamed); ++i)
        text += (i == 0 ? " (pid " : "; pid ") + std::to_string(holders[i].pid) + ", " +
                holders[i].command;
    if (holders.size() > kNamed)
        text += "; " + std::to_string(holders.size() - kNamed) + " more";
    return holders.empty() ? text : text + ")";
}

} // namespace serial

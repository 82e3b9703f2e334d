// Opens the serial interface library on an emulated interface as a normal
// user would: without the right to raise a priority itself (as root, the
// right is dropped first). The library's line on its exchange thread's
// priority goes to standard error; standard output gets what the thread
// really runs at and the process's RLIMIT_RTTIME, for the test to compare.
// With the argument "busy", a run is under way when the machine holds the
// exchange thread off for 60 ms, and standard output gets the reason of the
// fault that follows too.
#include "serial_interface/serial_interface.h"
#include "tests/serial_emulator/interface_emulator.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <linux/capability.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// What a normal user has: no CAP_SYS_NICE and no real-time or nice limit.
bool asANormalUser() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const uint32_t niceRight = 1u << CAP_SYS_NICE;
    data[0].effective &= ~niceRight;
    data[0].permitted &= ~niceRight;
    data[0].inheritable &= ~niceRight;
    if (syscall(SYS_capset, &header, data) != 0)
        return false;
    const rlimit none{0, 0};
    return setrlimit(RLIMIT_RTPRIO, &none) == 0 && setrlimit(RLIMIT_NICE, &none) == 0;
}

// The best priority any thread of this process runs at, in words.
std::string bestThreadPriority() {
    std::string best = "normal";
    int bestRank = 0;
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* entry = tasks != nullptr ? readdir(tasks) : nullptr) {
        const pid_t tid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (tid <= 0)
            continue;
        const int policy = sched_getscheduler(tid) & ~SCHED_RESET_ON_FORK;
        sched_param param{};
        sched_getparam(tid, &param);
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
        if ((policy == SCHED_RR || policy == SCHED_FIFO) && bestRank < 100) {
            bestRank = 100;
            best = std::string(policy == SCHED_RR ? "SCHED_RR " : "SCHED_FIFO ") +
                   std::to_string(param.sched_priority);
        } else if (errno == 0 && nice < 0 && -nice > bestRank) {
            bestRank = -nice;
            best = "nice " + std::to_string(nice);
        }
    }
    if (tasks != nullptr)
        closedir(tasks);
    return best;
}

// A machine busy with other work: the exchange thread is held off once, when asked.
class BusyMachine : public serial::ExchangeEnvironment {
public:
    void beforeCommand() override {
        if (busy_.exchange(false))
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    void holdOnce() { busy_ = true; }

private:
    std::atomic<bool> busy_{false};
};

// The reason of the fault a busy moment causes during a run, or why none came.
std::string faultOfABusyMoment(serial::SerialInterface& library, int32_t h, BusyMachine& machine) {
    if (library.rbRobMotor(h, 1, 2, 7, 5000) != 0)
        return "the run did not start";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    machine.holdOnce();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (library.rbGetModeStatus(h, 1) != KELVIO40_FAILURE) {
        if (std::chrono::steady_clock::now() > end)
            return "no fault";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    char reason[1024] = {};
    library.rbGetLastErrorText(reason, sizeof reason);
    return reason;
}

} // namespace

int main(int argc, char** argv) {
    const bool busy = argc > 1 && std::strcmp(argv[1], "busy") == 0;
    if (!asANormalUser()) {
        std::perror("cannot drop the right to raise a priority");
        return 2;
    }
    emulator::EmulatorConfig config;
    config.clock = emulator::Clock::Real;
    emulator::InterfaceEmulator emulator(config);
    serial::SerialSettings settings;
    settings.devices[0] = emulator.device();
    const auto machine = std::make_shared<BusyMachine>();
    serial::SerialInterface library(settings, {}, machine);
    const int32_t h = library.rbOpenInterfaceCOM(10, 1, 999);
    if (h == KELVIO40_FAILURE)
        return 3;
    rlimit limit{};
    getrlimit(RLIMIT_RTTIME, &limit);
    std::printf("thread %s\nrttime %lld\n", bestThreadPriority().c_str(),
                limit.rlim_max == RLIM_INFINITY ? -1LL : static_cast<long long>(limit.rlim_max));
    if (busy)
        std::printf("fault %s\n", faultOfABusyMoment(library, h, *machine).c_str());
    library.rbCloseInterface(h);
    return 0;
}

// A stand-in for RealtimeKit on a private bus: org.freedesktop.RealtimeKit1
// with its properties and its two methods, which it answers as the real
// service does, checking what the real one checks (the thread is the
// caller's, its process's RLIMIT_RTTIME within the most it allows, the
// priority within its range) and then setting the priority itself; or it
// refuses, as it is told.
//
//   realtime_kit_stand_in ADDRESS grant|nice-only|refuse
//
// It prints "ready" once it has the name, then one line for each request.
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

namespace {

// The limits that the service publishes and what it is willing to grant. main() sets the two flags
// before the bus starts; the property table and both methods then read this one object through the
// userdata pointer.
struct Kit {
    int32_t maxRealtimePriority = 20;
    int32_t minNiceLevel = -15;
    int64_t rtTimeUSecMax = 200000;
    bool realTime = true; // grants a real-time priority
    bool nice = true;     // grants a better nice value
};

// Set by the signal handler and polled by the main loop, so it has a type that a handler may
// write.
volatile sig_atomic_t stopped = 0;

// The caller's process, or 0 with `error` set.
pid_t callerOf(sd_bus_message* message, sd_bus_error* error) {
    // The bus is asked who sent the message, so the caller cannot claim another pid. If either
    // call fails, `pid` is still 0, and unref accepts a null pointer.
    sd_bus_creds* creds = nullptr;
    pid_t pid = 0;
    if (sd_bus_query_sender_creds(message, SD_BUS_CREDS_PID, &creds) < 0 ||
        sd_bus_creds_get_pid(creds, &pid) < 0)
        sd_bus_error_set(error, SD_BUS_ERROR_ACCESS_DENIED, "the caller is not known");
    sd_bus_creds_unref(creds);
    return pid;
}

// A thread has an entry under /proc/PID/task only in its own process, so a thread number from
// elsewhere fails the stat and is denied.
bool threadOf(pid_t pid, uint64_t thread, sd_bus_error* error) {
    struct stat status {};
    const std::string task = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(thread);
    if (stat(task.c_str(), &status) == 0)
        return true;
    sd_bus_error_set(error, SD_BUS_ERROR_ACCESS_DENIED, "not a thread of the caller");
    return false;
}

// Turns an errno value into a bus error and returns it negative, the form in which a handler
// reports failure.
int failed(sd_bus_error* error, int result) {
    return sd_bus_error_set_errno(error, result);
}

int makeThreadRealtime(sd_bus_message* message, void* userdata, sd_bus_error* error) {
    const Kit& kit = *static_cast<Kit*>(userdata);
    uint64_t thread = 0;
    uint32_t priority = 0;
    // The variables must match the signature in width: "t" fills 64 bits and "u" 32.
    if (int result = sd_bus_message_read(message, "tu", &thread, &priority); result < 0)
        return result;
    const pid_t pid = callerOf(message, error);
    if (pid == 0 || !threadOf(pid, thread, error))
        return -EPERM;
    // Passing no new limit makes prlimit only read the caller's. The hard limit counts: 200000 is
    // accepted when the most allowed is 200000, 200001 is not.
    rlimit limit{};
    const bool limited = prlimit(pid, RLIMIT_RTTIME, nullptr, &limit) == 0 &&
                         limit.rlim_max != RLIM_INFINITY &&
                         limit.rlim_max <= static_cast<rlim_t>(kit.rtTimeUSecMax);
    // Printed before the decision, so a refused request leaves its line too; -1 stands for a limit
    // that is missing or too high. The flush is needed because output to a pipe is buffered in
    // blocks.
    std::printf("MakeThreadRealtime %llu %u rttime %lld\n", static_cast<unsigned long long>(thread),
                priority, limited ? static_cast<long long>(limit.rlim_max) : -1LL);
    std::fflush(stdout);
    if (!kit.realTime)
        return sd_bus_error_set(error, SD_BUS_ERROR_ACCESS_DENIED, "refused by the stand-in");
    if (!limited)
        return sd_bus_error_set(error, SD_BUS_ERROR_ACCESS_DENIED,
                                "the process has no RLIMIT_RTTIME within the limit");
    // Zero is ruled out first; with the default limit, 1 to 20 pass and 21 is refused.
    if (priority < 1 || priority > static_cast<uint32_t>(kit.maxRealtimePriority))
        return sd_bus_error_set(error, SD_BUS_ERROR_INVALID_ARGS, "priority out of range");
    sched_param param{};
    param.sched_priority = static_cast<int>(priority);
    // On Linux this changes the one thread named, not its whole process. The flag keeps children
    // of that thread from inheriting the priority.
    if (sched_setscheduler(static_cast<pid_t>(thread), SCHED_RR | SCHED_RESET_ON_FORK, &param) != 0)
        return failed(error, errno);
    return sd_bus_reply_method_return(message, "");
}

// Follows the same steps as makeThreadRealtime, but asks nothing about RLIMIT_RTTIME, which bounds
// only real-time scheduling.
int makeThreadHighPriority(sd_bus_message* message, void* userdata, sd_bus_error* error) {
    const Kit& kit = *static_cast<Kit*>(userdata);
    uint64_t thread = 0;
    int32_t nice = 0;
    if (int result = sd_bus_message_read(message, "ti", &thread, &nice); result < 0)
        return result;
    const pid_t pid = callerOf(message, error);
    if (pid == 0 || !threadOf(pid, thread, error))
        return -EPERM;
    std::printf("MakeThreadHighPriority %llu %d\n", static_cast<unsigned long long>(thread), nice);
    std::fflush(stdout);
    if (!kit.nice)
        return sd_bus_error_set(error, SD_BUS_ERROR_ACCESS_DENIED, "refused by the stand-in");
    // Lower means better here, so the limit is a floor: -15 passes with the default and -16 is
    // refused.
    if (nice < kit.minNiceLevel)
        return sd_bus_error_set(error, SD_BUS_ERROR_INVALID_ARGS, "nice level out of range");
    // Linux takes a thread number here and changes that thread alone.
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(thread), nice) != 0)
        return failed(error, errno);
    return sd_bus_reply_method_return(message, "");
}

// With no getter given, sd-bus reads each property straight from the Kit at its offset, so "i"
// must stay a 32-bit field and "x" a 64-bit one. The methods are marked unprivileged so that
// callers without special rights reach the handlers.
const sd_bus_vtable kVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("MaxRealtimePriority", "i", nullptr, offsetof(Kit, maxRealtimePriority),
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("MinNiceLevel", "i", nullptr, offsetof(Kit, minNiceLevel),
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("RTTimeUSecMax", "x", nullptr, offsetof(Kit, rtTimeUSecMax),
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("MakeThreadRealtime", "tu", "", makeThreadRealtime, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("MakeThreadHighPriority", "ti", "", makeThreadHighPriority,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ADDRESS grant|nice-only|refuse\n", argv[0]);
        return 2;
    }
    Kit kit;
    const std::string mode = argv[2];
    // "grant" sets both flags, "nice-only" leaves just the nice value, and "refuse" clears both.
    kit.realTime = mode == "grant";
    kit.nice = mode != "refuse";
    std::signal(SIGTERM, [](int) { stopped = 1; });

    sd_bus* bus = nullptr;
    // The object is added before the name is requested, so whoever sees the name finds the methods
    // already there. Being a bus client is what allows a name to be requested at all.
    if (sd_bus_new(&bus) < 0 || sd_bus_set_address(bus, argv[1]) < 0 ||
        sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0 ||
        sd_bus_add_object_vtable(bus, nullptr, "/org/freedesktop/RealtimeKit1",
                                 "org.freedesktop.RealtimeKit1", kVtable, &kit) < 0 ||
        sd_bus_request_name(bus, "org.freedesktop.RealtimeKit1", 0) < 0) {
        std::fprintf(stderr, "the stand-in cannot serve on %s\n", argv[1]);
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (!stopped) {
        // A positive result means there may be more to handle, so the loop goes round again
        // without waiting.
        const int result = sd_bus_process(bus, nullptr);
        if (result < 0)
            break;
        // The wait ends after 200 ms at the latest, so a SIGTERM that arrives just before it is
        // still noticed soon.
        if (result == 0)
            sd_bus_wait(bus, 200000);
    }
    sd_bus_flush_close_unref(bus);
    return 0;
}

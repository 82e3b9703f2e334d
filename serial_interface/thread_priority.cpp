/*
 * Tries one means after another and stops at the first that helps: after each grant the thread's
 * scheduling is read back, and a grant that left it no better than normal counts as a refusal.
 * RealtimeKit is reached only when the system gave nothing, over a bus connection that lives as
 * long as this one attempt. Its methods return false on failure and leave the cause in one shared
 * text, which a later request overwrites. The result's second text is filled only when nothing
 * worked.
 */
#include "serial_interface/thread_priority.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sched.h>
#include <sys/resource.h>
#include <systemd/sd-bus.h>

namespace serial {

namespace {

constexpr const char* kService = "org.freedesktop.RealtimeKit1";
constexpr const char* kObject = "/org/freedesktop/RealtimeKit1";
// RealtimeKit answers within milliseconds; a bus that does not must not hold the open.
constexpr uint64_t kCallTimeoutUs = 1000000;

// The thread's priority as it stands, in words.
std::string priorityOf(pid_t thread) {
    // The kernel reports SCHED_RESET_ON_FORK as a bit within the policy, so it is masked off
    // before the comparison with SCHED_FIFO. A failed call gives -1, which stays negative and
    // matches neither policy.
    const int policy = sched_getscheduler(thread) & ~SCHED_RESET_ON_FORK;
    sched_param param{};
    if ((policy == SCHED_FIFO || policy == SCHED_RR) && sched_getparam(thread, &param) == 0)
        return std::string("real-time priority ") +
               (policy == SCHED_FIFO ? "SCHED_FIFO " : "SCHED_RR ") +
               std::to_string(param.sched_priority);
    // -1 is a valid nice value as well as the sign of failure, so only errno, cleared first, tells
    // them apart.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    return errno == 0 ? "nice " + std::to_string(nice) : "normal priority";
}

bool runsBetterThanNormal(pid_t thread) {
    const int policy = sched_getscheduler(thread) & ~SCHED_RESET_ON_FORK;
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    return policy == SCHED_FIFO || policy == SCHED_RR || (errno == 0 && nice < 0);
}

// The system itself: a real-time priority, which children do not inherit,
// or a better nice value.
bool askTheSystem(pid_t thread) {
    sched_param param{};
    param.sched_priority = std::min(kRealTimePriority, sched_get_priority_max(SCHED_FIFO));
    if (sched_setscheduler(thread, SCHED_FIFO | SCHED_RESET_ON_FORK, &param) == 0)
        return true;
    return setpriority(PRIO_PROCESS, static_cast<id_t>(thread), kBetterNice) == 0;
}

// The text is copied out, so the caller may free the error afterwards. sd-bus results are negative
// errno values, hence the sign change in the last resort.
std::string refusal(const sd_bus_error& error, int result) {
    if (error.message != nullptr && *error.message != '\0')
        return error.message;
    if (error.name != nullptr)
        return error.name;
    return std::strerror(-result);
}

// RealtimeKit on the system bus (DBUS_SYSTEM_BUS_ADDRESS names another).
class RealtimeKit {
public:
    RealtimeKit() {
        const int result = sd_bus_open_system(&bus_);
        if (result < 0) {
            reason_ =
                std::string("the system bus cannot be reached (") + std::strerror(-result) + ")";
            // A null bus marks the failed open: both requests then return false at once and the
            // reason stands.
            bus_ = nullptr;
            return;
        }
        sd_bus_set_method_call_timeout(bus_, kCallTimeoutUs);
    }
    ~RealtimeKit() { sd_bus_flush_close_unref(bus_); }
    RealtimeKit(const RealtimeKit&) = delete;
    RealtimeKit& operator=(const RealtimeKit&) = delete;

    // A real-time priority for `thread`; false with `reason()` when refused.
    bool realTime(pid_t thread) {
        if (bus_ == nullptr)
            return false;
        int32_t highest = kRealTimePriority;
        int64_t limitUs = kRealTimeLimitUs;
        if (!property("MaxRealtimePriority", 'i', &highest) ||
            !property("RTTimeUSecMax", 'x', &limitUs))
            return false;
        // RealtimeKit grants only to a process whose real-time threads
        // cannot take the CPU for longer than it allows.
        rlimit limit{};
        getrlimit(RLIMIT_RTTIME, &limit);
        const rlim_t wanted = static_cast<rlim_t>(std::min<int64_t>(limitUs, kRealTimeLimitUs));
        if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max > wanted) {
            // The limit holds for the whole process, and the hard limit is only ever lowered,
            // since a normal user cannot raise it again. With no limit set and 200000 allowed it
            // becomes 200000; a hard limit of 100000 is left alone.
            limit.rlim_cur = limit.rlim_max = wanted;
            if (setrlimit(RLIMIT_RTTIME, &limit) != 0) {
                reason_ = std::string("RLIMIT_RTTIME cannot be set: ") + std::strerror(errno);
                return false;
            }
        }
        // The wish is cut to what the service allows: a highest of 20 gives 10, a highest of 5
        // gives 5.
        const uint32_t priority =
            static_cast<uint32_t>(std::clamp<int32_t>(kRealTimePriority, 1, highest));
        return call("MakeThreadRealtime", "tu", static_cast<uint64_t>(thread), priority);
    }

    // A better nice value for `thread`; false with `reason()` when refused.
    bool highPriority(pid_t thread) {
        if (bus_ == nullptr)
            return false;
        int32_t lowest = kBetterNice;
        if (!property("MinNiceLevel", 'i', &lowest))
            return false;
        // Lower nice values are better, so the larger of the two is the permitted one: a lowest of
        // -15 gives -10, a lowest of -5 gives -5.
        return call("MakeThreadHighPriority", "ti", static_cast<uint64_t>(thread),
                    std::max<int32_t>(kBetterNice, lowest));
    }

    const std::string& reason() const { return reason_; }

private:
    // The type letter must fit the width of Value, 'i' for 32 bits and 'x' for 64, because sd-bus
    // writes through the bare pointer.
    template <typename Value> bool property(const char* name, char type, Value* value) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        const int result = sd_bus_get_property_trivial(bus_, kService, kObject, kService, name,
                                                       &error, type, value);
        if (result < 0)
            reason_ = refusal(error, result);
        sd_bus_error_free(&error);
        return result >= 0;
    }

    // The arguments pass through C varargs, so each must already have the size its letter in types
    // names: 't' 64 bits, 'u' and 'i' 32.
    template <typename... Arguments>
    bool call(const char* method, const char* types, Arguments... arguments) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        const int result = sd_bus_call_method(bus_, kService, kObject, kService, method, &error,
                                              nullptr, types, arguments...);
        if (result < 0)
            reason_ = refusal(error, result);
        sd_bus_error_free(&error);
        return result >= 0;
    }

    sd_bus* bus_ = nullptr;
    std::string reason_;
};

// What a user can do so that the thread gets a better priority.
constexpr const char* kRemedy =
    "install rtkit (sudo apt install rtkit), or give the group dialout a real-time limit "
    "(the line \"@dialout - rtprio 10\" in /etc/security/limits.d/armilo.conf), and log in again";

} // namespace

ThreadPriority raiseThreadPriority(pid_t thread) {
    const std::string runs = "the exchange thread runs at ";
    if (askTheSystem(thread) && runsBetterThanNormal(thread))
        return {runs + priorityOf(thread), {}};
    RealtimeKit kit;
    if (kit.realTime(thread) && runsBetterThanNormal(thread))
        return {runs + priorityOf(thread) + ", granted by RealtimeKit", {}};
    // Copied now, because the next request may overwrite the reason.
    const std::string realTimeRefused = kit.reason();
    if (kit.highPriority(thread) && runsBetterThanNormal(thread))
        return {runs + priorityOf(thread) +
                    ", granted by RealtimeKit (a real-time priority it refused: " +
                    realTimeRefused + ")",
                {}};
    const std::string priority = priorityOf(thread);
    return {runs + priority +
                ": the system refused a real-time priority and a better nice value, and "
                "RealtimeKit gave none (" +
                kit.reason() +
                "); on a busy machine a run may then stop with a fault. To allow it, " + kRemedy,
            runs + priority +
                ", no better than other programs, so a busy machine holds it up: to give it a "
                "real-time priority, " +
                kRemedy};
}

} // namespace serial

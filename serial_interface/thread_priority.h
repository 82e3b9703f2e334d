// A better priority for the exchange thread than ordinary work, so that it
// keeps its pace on a busy desktop. It asks, in this order: the system for a
// real-time priority (SCHED_FIFO), the system for a better nice value, and
// RealtimeKit, the desktop's service on the system bus that grants a normal
// user's thread a real-time priority (with the process's RLIMIT_RTTIME at
// 200 ms or less, as it requires) or else a better nice value. Each needs a
// right the system may not grant; the thread works without.
#pragma once

#include <string>
#include <sys/types.h>

namespace serial {

// A real-time priority just above ordinary work, or a nice value well below
// it: what the exchange thread asks for.
inline constexpr int kRealTimePriority = 10;
inline constexpr int kBetterNice = -10;
// The most CPU time a real-time thread of the process may take without
// sleeping: RealtimeKit grants a priority only to processes that set it.
inline constexpr long kRealTimeLimitUs = 200000;

struct ThreadPriority {
    // The one line that says at which priority the thread runs now, and what
    // a user can do when everything was refused.
    std::string said;
    // Empty when the thread runs better than normal; else the words a fault
    // that a busy machine may cause adds: at which priority it runs, and
    // what a user can do.
    std::string unraised;
};

// Raises the priority of thread `thread` of this process as far as it is granted.
ThreadPriority raiseThreadPriority(pid_t thread);

} // namespace serial

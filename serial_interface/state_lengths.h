// How long a pulse switch stayed in each state, closed and open, while its
// motor drove: the latest few of each, from the first answer that showed a
// change to the first that showed the next. A state that began while the
// motor did not drive is not measured.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace serial {

class StateLengths {
public:
    // The switch changed at `changeUs` and is `closed` now; `driving`: its
    // motor drives, so the state that begins now is measured when it ends.
    void changed(int64_t changeUs, bool closed, bool driving);
    // The state under way is not measured: its motor stopped.
    void stopMeasuring() { measuring_ = false; }
    // What was measured is no measure of the contact any more.
    void forget();
    // The median of the latest states of each kind, the shorter of the two;
    // zero until enough of both were seen.
    int64_t shortestMedianUs() const;

private:
    static constexpr size_t kKept = 15;      // of each kind
    static constexpr size_t kForAMedian = 7; // of each kind

    bool measuring_ = false; // the last change came while the motor drove
    int64_t lastChangeUs_ = 0;
    std::array<std::array<int64_t, kKept>, 2> lengths_{};
    std::array<size_t, 2> measured_{};
};

} // namespace serial

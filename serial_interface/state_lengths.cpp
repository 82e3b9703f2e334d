/*
 * Each change of the switch closes the state before it and files a measured length under open or
 * closed, and the median is taken from those two rings once both hold enough.
 */
#include "serial_interface/state_lengths.h"

#include <algorithm>

namespace serial {

void StateLengths::changed(int64_t changeUs, bool closed, bool driving) {
    if (measuring_) {
        // The state that ended: open when the switch has just closed.
        const size_t kind = closed ? 0 : 1;
        // The count runs on and its remainder picks the slot, so the sixteenth length replaces the
        // oldest, in slot 0.
        lengths_[kind][measured_[kind]++ % kKept] = changeUs - lastChangeUs_;
    }
    measuring_ = driving;
    lastChangeUs_ = changeUs;
}

void StateLengths::forget() {
    measured_ = {};
    measuring_ = false;
}

int64_t StateLengths::shortestMedianUs() const {
    int64_t shortest = 0;
    for (size_t kind = 0; kind < 2; ++kind) {
        const size_t count = std::min(measured_[kind], kKept);
        if (count < kForAMedian)
            return 0;
        std::array<int64_t, kKept> lengths = lengths_[kind];
        std::nth_element(lengths.begin(), lengths.begin() + count / 2, lengths.begin() + count);
        shortest = kind == 0 ? lengths[count / 2] : std::min(shortest, lengths[count / 2]);
    }
    return shortest;
}

} // namespace serial

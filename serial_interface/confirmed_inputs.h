// The eight inputs of the interface as the library believes them: a change
// of an input counts only once it has been read in a number of successive
// trusted answers, so that one answer damaged by noise (a flipped bit the
// port cannot see) changes nothing. After a change has counted, that input
// is not looked at again for the bounce time, counted from the first answer
// that showed the change: a contact chatters for a while after it changes,
// and so it counts once. Answers that read an input otherwise and then back
// before they confirmed anything are kept too: a contact that chatters so
// long that a state of it is never confirmed shows as several of them that
// came to nothing, where noise gives one. Not thread-safe; its owner locks.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace serial {

class ConfirmedInputs {
public:
    ConfirmedInputs(int confirmations, std::chrono::microseconds bounce)
        : confirmations_(confirmations), bounceUs_(bounce.count()) {}

    // The inputs are known to be `inputs` as of the sample taken at `atUs`.
    void reset(uint8_t inputs, int64_t atUs);
    // Unknown until the next reset.
    void forget() { known_ = false; }
    bool known() const { return known_; }

    // A trusted sample, taken when command `number` arrived at `atUs`. Returns
    // the inputs whose change it confirmed, one bit each.
    uint8_t take(uint8_t inputs, uint64_t number, int64_t atUs);

    uint8_t state() const { return state_; }
    bool closed(int input) const { return (state_ >> input) & 1u; }
    // Read otherwise than believed, and not confirmed yet.
    bool pending(int input) const { return inputs_[input].seen > 0; }
    // Of the latest change that counted: the first of the samples that
    // confirmed it, and the earliest sample that read the new state at all
    // (a contact that chatters may read it once before it confirms it, but
    // one read back for longer than the bounce time after that had not
    // changed yet), which is as close to the change as the samples tell.
    uint64_t changeFirstNumber(int input) const { return inputs_[input].changeNumber; }
    int64_t changeFirstUs(int input) const { return inputs_[input].changeUs; }
    int64_t changeEarliestUs(int input) const { return inputs_[input].changeEarliestUs; }

    // How long `input` read otherwise and back by turns, at least twice, each
    // time within `quiet` of the one before, where no change was confirmed
    // and `quiet` has passed since the last: zero when it did not, or did so
    // once (as a bit flipped by noise does). Taken by the call.
    std::chrono::microseconds takeChatterInVain(int input, int64_t atUs, int64_t quietUs);

private:
    struct Input {
        int seen = 0; // successive samples read otherwise than believed
        uint64_t firstNumber = 0;
        int64_t firstUs = 0;
        int64_t deafUntilUs = 0; // not looked at before this, after a change
        // The first sample read otherwise since the last change, or since the
        // input was last read as believed for longer than the bounce time.
        int64_t earliestUs = -1;
        // Samples read otherwise that came to nothing since the last change:
        // how many runs of them, from the first's first sample to the last's
        // last.
        int reverted = 0;
        int64_t revertedFromUs = 0;
        int64_t revertedToUs = 0;
        int64_t lastOtherwiseUs = 0;
        uint64_t changeNumber = 0;
        int64_t changeUs = 0;
        int64_t changeEarliestUs = 0;
    };

    // A run of samples read otherwise ended before it confirmed anything.
    static void revert(Input& input);

    int confirmations_;
    int64_t bounceUs_;
    bool known_ = false;
    uint8_t state_ = 0;
    std::array<Input, 8> inputs_{};
};

} // namespace serial

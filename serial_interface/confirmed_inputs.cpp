/*
 * Keeps a believed state for eight inputs and flips a bit of it only after enough successive
 * samples have read it otherwise. take() judges each input by itself and passes a run that broke
 * off to revert(), whose tally takeChatterInVain() reads and clears later. Until reset() has set a
 * state, take() adopts its sample and reports no change.
 */
#include "serial_interface/confirmed_inputs.h"

namespace serial {

void ConfirmedInputs::reset(uint8_t inputs, int64_t atUs) {
    known_ = true;
    state_ = inputs;
    for (Input& input : inputs_) {
        input = {};
        input.changeUs = input.changeEarliestUs = atUs;
    }
}

uint8_t ConfirmedInputs::take(uint8_t inputs, uint64_t number, int64_t atUs) {
    if (!known_) {
        reset(inputs, atUs);
        return 0;
    }
    uint8_t changed = 0;
    for (int i = 0; i < 8; ++i) {
        Input& input = inputs_[static_cast<size_t>(i)];
        if (atUs < input.deafUntilUs)
            continue; // still chattering from the change that counted
        const uint8_t bit = static_cast<uint8_t>(1u << i);
        if ((inputs & bit) == (state_ & bit)) {
            if (input.seen > 0)
                revert(input);
            input.seen = 0;
            // Read as believed for longer than a contact chatters: what was
            // read otherwise before is no part of the next change.
            if (input.earliestUs >= 0 && atUs - input.lastOtherwiseUs > bounceUs_)
                input.earliestUs = -1;
            continue;
        }
        if (input.seen++ == 0) {
            input.firstNumber = number;
            input.firstUs = atUs;
        }
        if (input.earliestUs < 0)
            input.earliestUs = atUs;
        input.lastOtherwiseUs = atUs;
        if (input.seen < confirmations_)
            continue;
        state_ ^= bit;
        changed |= bit;
        input.seen = 0;
        input.reverted = 0;
        input.changeNumber = input.firstNumber;
        input.changeUs = input.firstUs;
        input.changeEarliestUs = input.earliestUs;
        input.earliestUs = -1;
        // The times run from the first sample of the run, not from the confirming one. With 3
        // confirmations and 20 ms of bounce, samples at 10, 14 and 18 ms date the change to 10 ms;
        // those before 30 ms are skipped, and one at exactly 30 ms is judged again.
        input.deafUntilUs = input.firstUs + bounceUs_;
    }
    return changed;
}

void ConfirmedInputs::revert(Input& input) {
    if (input.reverted++ == 0)
        input.revertedFromUs = input.firstUs;
    input.revertedToUs = input.lastOtherwiseUs;
}

std::chrono::microseconds ConfirmedInputs::takeChatterInVain(int input, int64_t atUs,
                                                             int64_t quietUs) {
    Input& in = inputs_[static_cast<size_t>(input)];
    // A run still open may yet confirm a change, so the tally is left for a later call.
    if (in.reverted == 0 || in.seen > 0 || atUs - in.revertedToUs < quietUs)
        return std::chrono::microseconds(0);
    // Quiet since, and nothing confirmed: noise once, chatter that hid a
    // state more often.
    const bool chattered = in.reverted >= 2;
    in.reverted = 0;
    return std::chrono::microseconds(chattered ? in.revertedToUs - in.revertedFromUs : 0);
}

} // namespace serial

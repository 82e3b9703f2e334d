// The motors and pulse counters of the interface, as the exchange thread and
// the contract calls share them: which motor runs which way, the counted
// runs and their counters. It knows the commands by number and by the time
// they were sent, and counts from trusted answers only, each change of an
// input once it is confirmed (ConfirmedInputs). The interface answers each
// command with its inputs as they are when the command arrives, so an answer
// shows what the motor byte before it drove: a run counts from the answer
// after its first command on, and it goes on counting after its motor is
// switched off, through the commands in flight and while the axis coasts,
// until the axis is known to stand. Pulses beyond the run's count make the
// counter negative. An axis seen moving while nothing counts it (coasting
// longer than the settings say, pushed by hand, its end switch changing
// while it stands) is kept as uncounted motion until asked for, and so is
// one whose pulse switch changed faster than its wheel can turn (a contact
// that chatters longer than the bounce time): its count may be off. A run
// whose pulse switch does not change for many teeth while its motor drives
// is blocked. Not thread-safe; its owner locks.
#pragma once

#include "contract/motor_word.h"
#include "serial_interface/confirmed_inputs.h"
#include "serial_interface/serial_settings.h"
#include "serial_interface/state_lengths.h"

#include <array>
#include <chrono>
#include <cstdint>

namespace serial {

class MotorControl {
public:
    struct Timing {
        // How long an axis runs on after the interface has switched its motor off.
        std::chrono::microseconds coasting{50000};
        // How long a contact chatters after it changes; a stopped axis is
        // watched that much longer than it coasts, so that a change at the
        // end of the coasting is seen once it has stopped chattering.
        std::chrono::microseconds bounce{10000};
        // Successive trusted answers that confirm a change of an input.
        int confirmations = 2;
        // The shortest time a pulse switch stays in one state, as the
        // settings have it; what the runs measure may make it shorter.
        std::chrono::microseconds shortestState{24000};
        // A tooth of a pulse wheel at the highest pulse rate: two changes of
        // its switch never come closer together, less what the samples blur.
        std::chrono::microseconds tooth{80000};
        // How long an exchange takes, as the open measured it: the samples
        // place a change only to within one.
        std::chrono::microseconds exchange{3125};
    };

    MotorControl(PulseCounting pulses, Timing timing)
        : pulses_(pulses), timing_(timing), inputs_(timing.confirmations, timing.bounce) {}

    // The first trusted answer, to a command sent at `atUs` before any with motors.
    void begin(uint8_t inputs, int64_t atUs);

    // A motor switched on (1 towards the end switch, 2 away from it) or off
    // (0). Off stops a counted run, which goes on counting until the axis
    // stands; on ends it at once and lets the motor run free, uncounted.
    void switchMotor(int index, int direction);
    // A counted run; it ends at once when there is nothing to drive.
    void startRun(int index, int direction, int32_t count);

    // A counted run driving, or switched off and counting until the axis stands.
    bool runUnderWay(int index) const {
        return axes_[index].counted && axes_[index].phase != Phase::Idle;
    }
    // A counted run switched off, and its counter not final yet.
    bool stopping(int index) const {
        return axes_[index].counted && axes_[index].phase == Phase::Stopping;
    }
    int32_t counter(int index) const { return axes_[index].counter; }

    // The motor word of the directions in force, in one byte.
    uint8_t motorByte() const;
    // The inputs as confirmed.
    uint8_t inputs() const { return inputs_.state(); }

    // The exchange side: the next command, sent at `sentUs`, gets the next
    // number and the motor byte in force; later either its trusted answer
    // or none. The answer to a command may come after the next was sent.
    struct Command {
        uint64_t number;
        uint8_t motorByte;
    };
    Command nextCommand(int64_t sentUs);
    // The trusted answer to command `number`. False when a run counted and
    // the trusted samples came too far apart: a state of a pulse switch may
    // have come and gone unconfirmed (see sureWindow).
    bool answered(uint64_t number, uint8_t inputs);
    // True when a run counts and, even if the answer to a command sent at
    // `sampleUs` were trusted, the samples would be too far apart.
    bool countsUncertain(int64_t sampleUs) const;
    // From the last trusted sample to `sampleUs`.
    std::chrono::microseconds sinceTrusted(int64_t sampleUs) const {
        return std::chrono::microseconds(sampleUs - trustedUs_[0]);
    }
    bool anyRunUnderWay() const;
    // Every motor off and every run over, its counter as it stands; the
    // inputs are unknown until the next trusted answer, and an axis that was
    // driven is left to coast uncounted and unreported.
    void abandon();

    // The gap rule. Every state of a pulse switch lasts at least the
    // shortest state; its first part may chatter for the bounce time, and
    // what remains must hold `confirmations` trusted samples. So while a run
    // counts, the time from one trusted sample to the `confirmations`-th
    // after it must stay below this window.
    std::chrono::microseconds sureWindow() const;
    // The longest such time while a run counted, so far.
    std::chrono::microseconds longestSpan() const { return longestSpan_; }

    // The shortest time axis `index`'s pulse switch stayed in one state while
    // its motor drove, as measured (the median of the latest few of each
    // state, closed and open, from the first answer that showed each change
    // to the first that showed the next), and one exchange more: the first
    // answer that shows a change comes up to an exchange after it, and a
    // state comes out that much short where the samples fall at the same
    // places of every tooth, or where a contact chatters as it closes and
    // the first answers of its closed state read the bounce. Zero until
    // enough were seen.
    std::chrono::microseconds measuredShortestState(int index) const;
    // Whether that is shorter than the settings say by a percent of a tooth
    // at least, the settings' own step: then it makes the window shorter.
    bool shorterThanTold(int index) const;

    // A counted run whose pulse switch has not changed for this long while
    // its motor drove is blocked (see takeBlocked): ten teeth at the highest
    // pulse rate, which an axis that moves at a tenth of that rate still
    // gives, and at least twenty exchanges, room for its confirmations and
    // several lost answers on any line.
    std::chrono::microseconds blockedAfter() const;
    // The first axis found blocked since the last call (-1: none), and how
    // long its pulse switch had not changed; cleared by the call.
    struct Blocked {
        int index = -1;
        std::chrono::microseconds stillFor{0};
    };
    Blocked takeBlocked();

    // The motors whose axes moved while nothing counted them since the last
    // call, one bit each (bit 0 motor 1); cleared by the call.
    uint8_t takeUncountedMotion();
    // The same bits for the library's own report: set since the last call of this.
    uint8_t takeUncountedNews();
    // Of axis `index`'s latest uncounted change: how long after its motor
    // was switched off it came.
    std::chrono::microseconds uncountedAfterOff(int index) const {
        return std::chrono::microseconds(axes_[index].uncountedAfterOffUs);
    }
    // What a pulse switch did while a run counted it that no contact within
    // the settings does, so that its count may be off: it changed twice in
    // less time than the shortest tooth (a change counted that the contact
    // did not make), or it read otherwise and back by turns without a change
    // confirmed (a state it did make went uncounted). Either is uncounted
    // motion too.
    struct ContactSign {
        enum class Kind { FastTooth, ChatterInVain };
        Kind kind = Kind::FastTooth;
        // From the first answer that showed the change two changes back to the
        // first that showed this one; or from the first answer that read
        // otherwise to the last that read back.
        std::chrono::microseconds time{0};
    };
    // The axes with such a sign since the last call, once a run each, one bit
    // each; cleared by the call.
    uint8_t takeContactNews();
    // Axis `index`'s latest such sign.
    ContactSign contactSign(int index) const { return axes_[index].contactSign; }
    // The shortest two changes of a pulse switch may take while they count
    // before they are a fast tooth: the tooth, less the bounce and the window
    // (the first answer that shows a change comes at most that much after
    // it), so that no tooth within the settings is one.
    std::chrono::microseconds shortestTooth() const;

private:
    enum class Phase { Idle, Driving, Stopping };
    // See blockedAfter.
    static constexpr int kBlockedTeeth = 10;
    static constexpr int kBlockedExchanges = 20;

    struct Axis {
        int32_t direction = 0; // the motor's bits in the motor byte
        int32_t runDirection = 0;
        Phase phase = Phase::Idle;
        bool counted = false; // a counted run's, not a free-running motor's
        int32_t counter = 0;
        uint64_t countFrom = 0; // the first command whose answer counts
        uint64_t offFrom = 0;   // the first command with the motor off
        bool offConfirmed = false;
        int64_t offAtUs = 0;    // the sample that showed the interface had the off byte
        int64_t standsAtUs = 0; // a sample taken this late sees the axis standing
        int64_t uncountedAfterOffUs = 0;
        // The run was stopped by its end switch, with pulses left to go.
        bool stoppedAtEndSwitch = false;
        // The last sample that showed the pulse switch change while the run
        // drove, or the run's first (-1: none yet).
        int64_t progressUs = -1;
        // The first answers that showed the latest changes while the run
        // counted, the newest first, and how many of them there are.
        std::array<int64_t, 2> seenUs{};
        size_t seen = 0;
        bool contactSignSaid = false; // in this run
        ContactSign contactSign;
        // The measurement of the shortest state while the motor drives.
        StateLengths lengths;
    };

    void beginStop(Axis& axis);
    // A new run or a free motor: what was seen of the axis before is no one's now.
    static void startAfresh(Axis& axis);
    void follow(Axis& axis, int index, uint64_t number, int64_t atUs, uint8_t changed);
    void followEndSwitch(Axis& axis, int index, uint8_t changed);
    void watchProgress(Axis& axis, int index, int64_t atUs);
    // A counted change of the pulse switch, against the one two changes back.
    void checkTooth(Axis& axis, int index);
    // A sign that the count of axis `index` may be off.
    void giveContactSign(Axis& axis, int index, ContactSign sign);
    void markUncounted(int index);
    // Input `input` of axis `index` changed while nothing counted the axis:
    // uncounted motion, and news for the library's report.
    void movedUncounted(Axis& axis, int index, int input);
    bool counting(uint64_t number) const;

    PulseCounting pulses_;
    Timing timing_;
    std::array<Axis, kelvio40::MotorCount> axes_{};
    ConfirmedInputs inputs_;
    uint64_t sent_ = 0; // number of the last command sent
    // When the last few commands were sent, by number modulo their count.
    std::array<int64_t, 4> sentUs_{};
    // The latest trusted samples, the newest first.
    std::array<int64_t, kMaxConfirmations> trustedUs_{};
    std::chrono::microseconds longestSpan_{0};
    uint8_t uncounted_ = 0;
    uint8_t uncountedNews_ = 0;
    uint8_t contactNews_ = 0;
    Blocked blocked_;
};

} // namespace serial

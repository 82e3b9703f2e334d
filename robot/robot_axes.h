// TKelvRobot: the connection as a robot with positioned axes. Positions are
// pulses counted from home (the end switch); they are booked from the pulse
// counters at the end of every move, never read from the hardware.
#pragma once

#include "contract/axes.h"
#include "robot/interface_connection.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

// A move target that leaves its axis where it is.
inline constexpr int32_t NoMove = 999;

class TKelvRobot : public TKelvra {
public:
    // Called with the robot and the positions of axes 1 to 4.
    using PositionEvent = std::function<void(TKelvRobot&, int32_t, int32_t, int32_t, int32_t)>;

    TKelvRobot(kelvio40::HardwareLibrary& library, PlatformServices& platform);

    // Axis table, index 1-8. Another index is a programming error: it throws
    // std::out_of_range rather than reaching past the table.
    int32_t& AxisLimit(int n) { return axes_.at(index(n)).limit; }
    int32_t AxisLimit(int n) const { return axes_.at(index(n)).limit; }
    int32_t AxisPos(int n) const { return axes_.at(index(n)).pos; }
    // Axes 1 to AxisCount's positions and limits.
    AxisValues positions() const;
    AxisValues limits() const;

    PositionEvent OnPosition;

    // True when the home run completed: every run ended by itself, at its
    // end switch, and none was stopped by HALT or Escape.
    //
    // Both moves are watched also while their wait is held up in an event
    // loop that runs inside it (a box, a menu): from there too HALT, the jog
    // release and Escape switch the motors off within a poll, and a MoveTo
    // goes on reporting its running positions. What fails there is raised
    // once the wait goes on, before anything is booked.
    bool MoveHome();
    void MoveTo(int32_t t1, int32_t t2, int32_t t3, int32_t t4);
    // The same with the targets of every axis in one, axis n's at index n - 1.
    void MoveTo(const AxisValues& targets);
    // HALT from outside the wait: HaltRequest set, and the motors of a move
    // under way switched off now rather than at its wait's next poll.
    void StopNow();

    // Steps of MoveTo.
    void StartAxis(int n, int32_t target);
    int32_t RunningPos(int n, int32_t target);

private:
    // Axis n's place in the table; negative for n below 1, which at() refuses.
    static std::size_t index(int n) {
        return static_cast<std::size_t>(static_cast<int64_t>(n) - 1);
    }

    // The target a move drives axis n to: capped at the axis limit, and kept
    // within one pulse count (32 bits) of the current position.
    int32_t effectiveTarget(int n, int32_t target) const;

    // A move as its watch over nested event loops sees it.
    struct HeldUpMove {
        AxisValues targets{};
        bool reports = false; // MoveTo reports running positions, MoveHome does not
        bool switchedOff = false;
        std::exception_ptr fault;
    };
    // The move under way, watched over nested event loops while it lives.
    class UnderWay;
    void pollHeldUp(HeldUpMove& move) noexcept;
    // One wait of the move; then whatever failed meanwhile in a nested loop.
    WaitResult waitOnMove(HeldUpMove& move, uint32_t time);
    void reportRunningPositions(const AxisValues& targets);

    // When the running positions were last reported.
    uint32_t lastReportTick_ = 0;
    HeldUpMove* underWay_ = nullptr;

    struct Axis {
        int32_t limit = 0;
        int32_t pos = 0;
    };
    std::array<Axis, 8> axes_{};
};

/*
 * Runs a chain of random moves and keeps the largest gap between booked and true position. The
 * halt queued for a move is dropped before the next one starts, and a move that fails goes to the
 * caller's recovery instead of the comparison.
 */
#include "bench/random_moves.h"

#include "robot/connection_exception.h"

#include <algorithm>
#include <array>
#include <cstdlib>

RandomMoves randomMoves(TKelvRobot& robot, SteadyPlatform& platform, std::mt19937& random,
                        int moves, const std::function<int32_t(int axis)>& truePosition,
                        const std::function<void()>& recover) {
    RandomMoves result;
    std::uniform_int_distribution<int> haltAfterMs(0, 80);
    std::bernoulli_distribution halted(0.5), leftAlone(0.1);
    for (int i = 0; i < moves; ++i) {
        AxisValues targets{};
        for (const int axis : AllAxes) {
            // Reaches past both ends, so targets out of range are asked for too: a limit of 200
            // gives -20 to 240.
            std::uniform_int_distribution<int32_t> target(-20, robot.AxisLimit(axis) + 40);
            targets[axisIndex(axis)] = leftAlone(random) ? NoMove : target(random);
        }
        bool haltCame = false;
        if (halted(random))
            platform.at(platform.nowUs() + haltAfterMs(random) * 1000, [&] {
                robot.HaltRequest = true;
                haltCame = true;
            });
        robot.HaltRequest = false;
        ++result.moves;
        try {
            robot.MoveTo(targets);
        } catch (const KelvraException&) {
            if (!recover)
                throw;
            platform.clearEvents();
            ++result.faults;
            recover();
            // A failed move stays out of `halted` even if its halt came.
            continue;
        }
        // A halt still waiting refers to this pass's `haltCame` and would otherwise fire in a
        // later move.
        platform.clearEvents();
        result.halted += haltCame ? 1 : 0;
        for (const int axis : AllAxes) {
            // The truth first: asking for it may home the robot (the serial
            // benchmark does so after a move whose position was not sure),
            // and the position compared is then the one after that.
            const int32_t truth = truePosition(axis);
            result.errorMax = std::max(result.errorMax, std::abs(robot.AxisPos(axis) - truth));
        }
    }
    return result;
}

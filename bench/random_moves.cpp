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
        std::array<int32_t, 4> targets{};
        for (int n = 1; n <= 4; ++n) {
            std::uniform_int_distribution<int32_t> target(-20, robot.AxisLimit(n) + 40);
            targets[n - 1] = leftAlone(random) ? NoMove : target(random);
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
            robot.MoveTo(targets[0], targets[1], targets[2], targets[3]);
        } catch (const KelvraException&) {
            if (!recover)
                throw;
            platform.clearEvents();
            ++result.faults;
            recover();
            continue;
        }
        platform.clearEvents();
        result.halted += haltCame ? 1 : 0;
        for (int n = 1; n <= 4; ++n) {
            // The truth first: asking for it may home the robot (the serial
            // benchmark does so after a move whose position was not sure),
            // and the position compared is then the one after that.
            const int32_t truth = truePosition(n);
            result.errorMax = std::max(result.errorMax, std::abs(robot.AxisPos(n) - truth));
        }
    }
    return result;
}

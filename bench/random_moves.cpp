#include "bench/random_moves.h"

#include <algorithm>
#include <array>
#include <cstdlib>

int32_t positionErrorOverRandomMoves(TKelvRobot& robot, SteadyPlatform& platform,
                                     std::mt19937& random, int moves,
                                     const std::function<int32_t(int axis)>& truePosition) {
    int32_t errorMax = 0;
    std::uniform_int_distribution<int> haltAfterMs(0, 80);
    std::bernoulli_distribution halted(0.5), leftAlone(0.1);
    for (int i = 0; i < moves; ++i) {
        std::array<int32_t, 4> targets{};
        for (int n = 1; n <= 4; ++n) {
            std::uniform_int_distribution<int32_t> target(-20, robot.AxisLimit(n) + 40);
            targets[n - 1] = leftAlone(random) ? NoMove : target(random);
        }
        if (halted(random))
            platform.at(platform.nowUs() + haltAfterMs(random) * 1000,
                        [&] { robot.HaltRequest = true; });
        robot.HaltRequest = false;
        robot.MoveTo(targets[0], targets[1], targets[2], targets[3]);
        platform.clearEvents();
        for (int n = 1; n <= 4; ++n)
            errorMax = std::max(errorMax, std::abs(robot.AxisPos(n) - truePosition(n)));
    }
    return errorMax;
}

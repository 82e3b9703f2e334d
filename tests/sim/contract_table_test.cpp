/*
 * Checks the function table through which a caller reaches the simulator: the calls tried here go
 * to whichever instance is active at that moment and fail while there is none. The table is taken
 * before the instance exists, so a lookup made once, when the table is built, would not pass.
 */
#include "sim/contract_table.h"
#include "tests/support/virtual_platform.h"

#include <array>
#include <gtest/gtest.h>

namespace {

TEST(ContractTable, CallsTheActiveInstanceOrFails) {
    sim::setActive(nullptr);
    const LibraryTable table = sim::contractTable();
    EXPECT_TRUE(table.complete());
    EXPECT_EQ(table.rbOpenInterfaceUSB(0, 0), KELVIO40_FAILURE);

    VirtualPlatform clock;
    sim::SimInterface instance({}, clock);
    sim::setActive(&instance);
    const int32_t h = table.rbOpenInterfaceUSB(0, 0);
    EXPECT_TRUE(instance.isOpen());
    EXPECT_EQ(table.rbRobMotor(h, 3, 2, 7, 9), 0);
    EXPECT_EQ(instance.motorDirection(3), 2);
    EXPECT_EQ(table.rbGetCounter(h, 6), 9);
    EXPECT_EQ(table.rbGetActDeviceType(h), 60);
    // The reason of the latest failure comes from the active instance too.
    std::array<char, 64> text{};
    EXPECT_EQ(table.rbGetLastErrorText(text.data(), 64), 0);
    // No open gave out h + 1, so the call fails and leaves a reason where the text was empty
    // before.
    EXPECT_EQ(table.rbGetCounter(h + 1, 6), KELVIO40_FAILURE);
    EXPECT_GT(table.rbGetLastErrorText(text.data(), 64), 0);
    // A buffer of 64 holds 63 characters and the closing zero.
    EXPECT_EQ(std::string(text.data()), instance.lastFailure().substr(0, 63));
    sim::setActive(nullptr);
    EXPECT_EQ(table.rbGetCounter(h, 6), KELVIO40_FAILURE);
    EXPECT_EQ(table.rbGetLastErrorText(text.data(), 64), 0);
}

} // namespace

#include "sim/contract_table.h"
#include "tests/support/virtual_platform.h"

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
    sim::setActive(nullptr);
    EXPECT_EQ(table.rbGetCounter(h, 6), KELVIO40_FAILURE);
}

} // namespace

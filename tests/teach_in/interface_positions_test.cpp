/*
 * Checks one table in both directions: a type code gives its list position and the position gives
 * the code back, with positions 1, 2, 3 and 5 serial.
 */
#include "app/teach_in/interface_positions.h"

#include <gtest/gtest.h>

TEST(InterfacePositionsTest, TypeCodesMapToListPositionsAndSerialPorts) {
    struct Row {
        int32_t typeCode;
        int position;
        bool serial;
    };
    const Row rows[] = {{0, 0, false},   {10, 1, true},   {20, 2, true},  {50, 3, true},
                        {60, 4, false},  {70, 5, true},   {80, 6, false}, {90, 7, false},
                        {110, 8, false}, {30, -1, false}, {-1, -1, false}};
    for (const Row& row : rows) {
        EXPECT_EQ(interfacePositionFor(row.typeCode), row.position) << row.typeCode;
        EXPECT_EQ(usesSerialPort(row.position), row.serial) << row.typeCode;
        // Code 30 has no entry and yields -1, so there is nothing to map back.
        if (row.position >= 0) {
            EXPECT_EQ(interfaceTypeAt(row.position), row.typeCode);
        }
    }
}

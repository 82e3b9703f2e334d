// Where an interface type code sits in the interface dialog's list, and which
// positions use a serial port. The list itself holds only positions 0 and 1.
#pragma once

#include <cstdint>

// The list position of `typeCode`, or -1 for a code not in the table.
int interfacePositionFor(int32_t typeCode);

// The type code at a list position (0-8).
int32_t interfaceTypeAt(int position);

// Positions 1, 2, 3 and 5; -1 (no selection) is not among them.
bool usesSerialPort(int position);

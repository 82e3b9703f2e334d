// Where an interface type code sits in the interface dialog's list, and which
// positions use a serial port. The list itself holds only positions 0 and 1.
#pragma once

#include <cstdint>

// The list position of `typeCode`, or -1 for a code not in the table.
int interfacePositionFor(int32_t typeCode);

// The type code at a list position (0-8).
int32_t interfaceTypeAt(int position);

// Whether the type code at a list position is offered a serial port
// (InterfaceTypes); -1 (no selection) is not.
bool usesSerialPort(int position);

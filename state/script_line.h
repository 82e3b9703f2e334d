// A script line: four decimal values, each right-aligned in six characters.
#pragma once

#include "contract/axes.h"

#include <QString>
#include <array>
#include <cstdint>

// The line of `values`: the three axes' targets and the gripper value, in
// the order parseScriptLine reads them. A value wider than six characters
// widens its field, so such a line no longer reads back column by column.
QString formatScriptLine(const AxisValues& values);

// The four fields of a line as they stand: characters 1-6, 7-12, 13-18 and
// 19-24, each empty or shorter where the line ends before it.
std::array<QString, AxisCount> scriptLineFields(const QString& line);

// Reads the fields at characters 1-6, 7-12, 13-18 and 19-24 (a field past the
// end of the line takes what is there) into `values`. Each value is stored as
// soon as its field converts; a field that does not convert throws
// ConversionError, leaving the earlier entries new and the later ones old.
void parseScriptLine(const QString& line, AxisValues& values);

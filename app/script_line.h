// A script line: four decimal values, each right-aligned in six characters.
#pragma once

#include <QString>
#include <cstdint>

QString formatScriptLine(int32_t axis1, int32_t axis2, int32_t axis3, int32_t gripper);

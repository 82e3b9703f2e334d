// Text to 32-bit integer: optional leading blanks; then an optional sign and
// decimal digits in the signed 32-bit range, or a hexadecimal number after
// "$", "x", "X", "0x" or "0X" that fits 32 bits, taken as a bit pattern.
// Nothing may follow.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

std::optional<int32_t> tryStrToInt(const QString& text);

// Throws ConversionError naming the text.
int32_t StrToInt(const QString& text);

// The library's one way of telling the user something: a line on standard
// error with the library's name in front. The program shows only its own
// messages, so these lines say which device failed and why.
#pragma once

#include <chrono>
#include <string>

namespace serial {

void report(const std::string& line);
// A line that tells how things stand, not why something failed: it is not
// kept for rbGetLastErrorText.
void inform(const std::string& line);

// The latest line reported, which any thread of the library may have set.
std::string latestReport();

// A time as the lines show it: "19.2 ms".
std::string milliseconds(std::chrono::microseconds time);

} // namespace serial

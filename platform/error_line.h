// The one way the program and each hardware library say something on
// standard error: one line, with who says it in front ("Armilo",
// "libkelvio40 (serial interface)"). The program starts from the menu with
// its standard error kept in armilo.log, so these lines are what a user
// finds there.
#pragma once

#include <cstdio>
#include <string_view>

namespace platform {

// Writes `source: text` and a line end, or the text alone for an empty
// source. Allocates nothing, so that it still works when memory has run out,
// and keeps the line whole among threads.
inline void errorLine(std::string_view source, std::string_view text) noexcept {
    flockfile(stderr);
    if (!source.empty()) {
        std::fwrite(source.data(), 1, source.size(), stderr);
        std::fputs(": ", stderr);
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    funlockfile(stderr);
}

// Who writes the program's own lines.
inline constexpr std::string_view ProgramSource = "Armilo";

} // namespace platform

/*
 * Produces the failure text shown to the user: missing entry points take precedence, and only a
 * complete library is asked for its own words, which come back trimmed.
 */
#include "robot/library_failure.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Enough for any reason a library gives; a longer one is cut.
constexpr int32_t kFirstTry = 512;
constexpr int32_t kLongest = 16384;

std::string trimmed(std::string text) {
    // Compared as unsigned, UTF-8 bytes of 0x80 and above are kept; as negative chars they would
    // rank below the space and be stripped.
    const auto blank = [](unsigned char c) { return c <= ' '; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.back())))
        text.pop_back();
    const auto first = std::find_if_not(
        text.begin(), text.end(), [&](char c) { return blank(static_cast<unsigned char>(c)); });
    return std::string(first, text.end());
}

} // namespace

std::string unusableLibraryText(const kelvio40::HardwareLibrary& library) {
    return "Hardware library not usable, missing: " + library.missing();
}

std::string libraryFailureText(kelvio40::HardwareLibrary& library) {
    if (!library.missing().empty())
        return unusableLibraryText(library);
    std::vector<char> buffer(kFirstTry, '\0');
    int32_t length = library.rbGetLastErrorText(buffer.data(), kFirstTry);
    // The length excludes the NUL, so 511 fits the first buffer and 512 does not; 600 leads to a
    // second call with 601 bytes, 20000 to one with 16384.
    if (length >= kFirstTry) {
        buffer.assign(static_cast<size_t>(std::min(length, kLongest - 1)) + 1, '\0');
        library.rbGetLastErrorText(buffer.data(), static_cast<int32_t>(buffer.size()));
    }
    // Whatever the library wrote, the text ends within the buffer.
    buffer.back() = '\0';
    return trimmed(std::string(buffer.data(), std::strlen(buffer.data())));
}

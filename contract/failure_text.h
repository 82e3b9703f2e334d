// The text of a library's latest failure, as rbGetLastErrorText hands it out.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

namespace kelvio40 {

// Copies `text` as rbGetLastErrorText hands it out: into `buffer` as far as
// `size` - 1 bytes hold whole UTF-8 characters, then a NUL; nothing without
// a buffer or room. Returns the text's whole length.
inline int32_t copyFailureText(const std::string& text, char* buffer, int32_t size) {
    if (buffer != nullptr && size > 0) {
        size_t fits = std::min(text.size(), static_cast<size_t>(size) - 1);
        // Not into a character: back off over its continuation bytes.
        if (fits < text.size())
            while (fits > 0 && (static_cast<unsigned char>(text[fits]) & 0xC0) == 0x80)
                --fits;
        std::memcpy(buffer, text.data(), fits);
        buffer[fits] = '\0';
    }
    return static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
}

// The text of a library's latest failure, which any of its threads may set.
class FailureText {
public:
    void set(std::string text) {
        std::lock_guard lock(mutex_);
        text_ = std::move(text);
    }
    std::string get() const {
        std::lock_guard lock(mutex_);
        return text_;
    }

private:
    mutable std::mutex mutex_;
    std::string text_;
};

} // namespace kelvio40

// An error whose box says more on request: the message is the box's text as
// for every error, and the details, the reason in the words of whoever found
// it (the hardware library, say), sit behind the box's details button.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

class DetailedError : public std::runtime_error {
public:
    DetailedError(const std::string& message, std::string details)
        : std::runtime_error(message), details_(std::move(details)) {}
    // UTF-8; empty when there is nothing more to say.
    const std::string& details() const { return details_; }

private:
    std::string details_;
};

// The one exception kind of the robot interface layer. Its message is a check
// word, a dot and the operation: "KeinOpen.SetMotor",
// "InterfaceProblem.WaitForMotors".
#pragma once

#include <exception>
#include <string>

class KelvraException : public std::exception {
public:
    explicit KelvraException(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// The errors the text readers and writers raise; their messages are shown to the user
// by the default exception handler. Messages are UTF-8.
#pragma once

#include <QString>
#include <stdexcept>

class ArmiloError : public std::runtime_error {
public:
    explicit ArmiloError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A text that is not an integer: "'abc' ist kein gültiger Integerwert".
class ConversionError : public ArmiloError {
    using ArmiloError::ArmiloError;
};

// A file that cannot be read or written.
class FileError : public ArmiloError {
    using ArmiloError::ArmiloError;
};

// A settings value that cannot be written: "nach %s kann nicht geschrieben werden".
class IniWriteError : public ArmiloError {
    using ArmiloError::ArmiloError;
};

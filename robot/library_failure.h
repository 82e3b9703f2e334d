// Why the hardware library failed, in the words of the library or of the
// loader, for the user who sees the failure.
#pragma once

#include "contract/hardware_library.h"

#include <string>

// What the library lacks, when it lacks any of the thirteen entry points;
// otherwise the text of its latest failure, when it offers one. Empty when
// neither says anything.
std::string libraryFailureText(kelvio40::HardwareLibrary& library);

// What the program says of a library that lacks entry points.
std::string unusableLibraryText(const kelvio40::HardwareLibrary& library);

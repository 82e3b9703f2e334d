// Why the hardware library failed, in the words of the library or of the
// loader, for the user who sees the failure.
#pragma once

#include "robot/library_table.h"

#include <string>

// What the library lacks, when it lacks any of the thirteen entry points;
// otherwise the text of its latest failure, when it offers one. Empty when
// neither says anything.
std::string libraryFailureText(const LibraryTable& library);

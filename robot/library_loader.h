// Loads the hardware library from a file at run time and fills a LibraryTable.
#pragma once

#include "robot/library_table.h"

#include <string>

// The file name of the hardware library in the program's folder.
inline constexpr const char* kHardwareLibraryFile = "libkelvio40.so";

// Loads `path` and resolves the thirteen entry points and the optional one.
// Never fails: whatever cannot be found is left null, and of the thirteen
// named in `missing`, so that the first open call fails as a library failure
// would.
LibraryTable loadLibraryTable(const std::string& path);

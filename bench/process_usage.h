// What the running process holds: resident memory and open file handles,
// read from /proc.
#pragma once

#include <cstdint>

// Resident set size in kilobytes, after the allocator has returned its free
// pages; 0 where /proc is not readable.
int64_t residentKilobytes();

// Open file descriptors (files, sockets, pipes, event handles).
int openFileHandles();

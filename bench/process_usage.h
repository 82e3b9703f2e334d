// What the running process holds: resident memory and open file handles,
// read from /proc, and the memory its allocator has handed out.
#pragma once

#include <cstdint>

// Resident set size in kilobytes, after the allocator has returned its free
// pages; 0 where /proc is not readable.
int64_t residentKilobytes();

// Memory handed out by the allocator and not yet freed, in kilobytes: what
// the program holds on its heap, without the allocator's free room between
// blocks, which resident memory counts.
int64_t heapInUseKilobytes();

// Open file descriptors (files, sockets, pipes, event handles).
int openFileHandles();

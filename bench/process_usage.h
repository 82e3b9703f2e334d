// What the running process holds and uses: resident memory and open file
// handles, read from /proc, the memory its allocator has handed out, and the
// processor time it has used.
#pragma once

#include <cstdint>

// Resident set size in kilobytes, after the allocator has returned its free
// pages; 0 where /proc is not readable.
int64_t residentKilobytes();

// Memory handed out by the allocator and not yet freed, in kilobytes: what
// the program holds on its heap, without the allocator's free room between
// blocks, which resident memory counts.
int64_t heapInUseKilobytes();

// Open file descriptors (files, sockets, pipes), without the threads'
// wake-up handles, which come and go with the threads.
int openFileHandles();
// The process's threads.
int threadCount();

// Processor time the process has used so far, user and system, in seconds.
double cpuSeconds();

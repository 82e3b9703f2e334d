#include "bench/process_usage.h"

#include <dirent.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int64_t residentKilobytes() {
    // Pages the allocator holds free go back first, so that what is left is
    // memory in use, not the allocator's spare room.
    malloc_trim(0);
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr)
        return 0;
    long long pages = 0;
    long long resident = 0;
    const int read = std::fscanf(file, "%lld %lld", &pages, &resident);
    std::fclose(file);
    if (read != 2)
        return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int64_t heapInUseKilobytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<int64_t>((heap.uordblks + heap.hblkhd) / 1024);
}

int openFileHandles() {
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr)
        return 0;
    const std::string own = std::to_string(dirfd(folder));
    int count = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.' || own == entry->d_name)
            continue;
        // A thread's wake-up handle comes and goes with the thread: Qt's
        // pool starts and ends its threads as painting asks for them.
        const std::string handle = std::string("/proc/self/fd/") + entry->d_name;
        char target[64] = {};
        const ssize_t length = readlink(handle.c_str(), target, sizeof target - 1);
        if (length > 0 &&
            std::string(target, static_cast<size_t>(length)) == "anon_inode:[eventfd]")
            continue;
        ++count;
    }
    closedir(folder);
    return count;
}

int threadCount() {
    DIR* folder = opendir("/proc/self/task");
    if (folder == nullptr)
        return 0;
    int count = 0;
    while (const dirent* entry = readdir(folder))
        count += entry->d_name[0] != '.';
    closedir(folder);
    return count;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A fake hardware library that records every call with its arguments, in
// order, and answers as the test scripts it.
#pragma once

#include "contract/hardware_library.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

class VirtualPlatform;

struct LibraryCall {
    std::string function;
    std::vector<int32_t> args;

    bool operator==(const LibraryCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LibraryCall& call);

class RecordingLibrary : public kelvio40::HardwareLibrary {
public:
    // The open calls answer `handle`, every other call 0 unless scripted.
    // With a platform, rbGetInputs advances its clock by 1 ms, as the
    // interface's data exchange would, so that wait loops make progress.
    explicit RecordingLibrary(VirtualPlatform* platform = nullptr, int32_t handle = 1);

    RecordingLibrary(const RecordingLibrary&) = delete;
    RecordingLibrary& operator=(const RecordingLibrary&) = delete;

    KELVIO40_CONTRACT(KELVIO40_DECLARE_OVERRIDE)

    // Makes the library say it lacks entry points, as a loaded one would.
    void setMissing(std::string missing) { missing_ = std::move(missing); }
    std::string missing() const override { return missing_; }

    // Answer of every later call of `function`, once its queue is used up.
    void setResult(const std::string& function, int32_t result);
    // Answers of the next calls of `function`, one each.
    void queueResults(const std::string& function, std::vector<int32_t> results);
    // The call with this index in calls() answers the failure value.
    void failCallAt(size_t index);

    // Runs inside every call, after it is recorded.
    std::function<void(const LibraryCall&)> onCall;

    const std::vector<LibraryCall>& calls() const { return calls_; }
    std::vector<std::string> functions() const;
    std::vector<LibraryCall> callsTo(const std::string& function) const;
    void clearCalls() { calls_.clear(); }

private:
    int32_t record(const char* function, std::vector<int32_t> args);

    VirtualPlatform* platform_;
    std::string missing_;
    std::vector<LibraryCall> calls_;
    std::map<std::string, int32_t> results_;
    std::map<std::string, std::deque<int32_t>> queued_;
    std::set<size_t> failing_;
};

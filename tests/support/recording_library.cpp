/*
 * Turns each function of the hardware contract into a call to record, which logs the name and
 * arguments and then picks the answer. A queued answer comes first, then the fixed one, then 0,
 * and a failure set for the call's index overrides them all. Names are plain strings here, so a
 * test must spell a function as the contract does for its script to take effect.
 */
#include "tests/support/recording_library.h"

#include "tests/support/virtual_platform.h"

#define ARMILO_RECORD(name, parameters, arguments)                                                 \
    int32_t RecordingLibrary::name parameters {                                                    \
        return record(#name, {KELVIO40_UNPARENTHESIZED arguments});                                \
    }
KELVIO40_CONTRACT(ARMILO_RECORD)

std::ostream& operator<<(std::ostream& out, const LibraryCall& call) {
    out << call.function << '(';
    for (size_t i = 0; i < call.args.size(); ++i)
        out << (i ? ", " : "") << call.args[i];
    return out << ')';
}

RecordingLibrary::RecordingLibrary(VirtualPlatform* platform, int32_t handle)
    : platform_(platform) {
    results_["rbOpenInterfaceUSB"] = handle;
    results_["rbOpenInterfaceCOM"] = handle;
}

void RecordingLibrary::setResult(const std::string& function, int32_t result) {
    results_[function] = result;
}

void RecordingLibrary::queueResults(const std::string& function, std::vector<int32_t> results) {
    auto& queue = queued_[function];
    queue.insert(queue.end(), results.begin(), results.end());
}

void RecordingLibrary::failCallAt(size_t index) {
    failing_.insert(index);
}

std::vector<std::string> RecordingLibrary::functions() const {
    std::vector<std::string> names;
    for (const auto& call : calls_)
        names.push_back(call.function);
    return names;
}

std::vector<LibraryCall> RecordingLibrary::callsTo(const std::string& function) const {
    std::vector<LibraryCall> matching;
    for (const auto& call : calls_)
        if (call.function == function)
            matching.push_back(call);
    return matching;
}

int32_t RecordingLibrary::record(const char* function, std::vector<int32_t> args) {
    // The index is the call's place since the last clearCalls, which empties the log but keeps the
    // indexes set to fail.
    const size_t index = calls_.size();
    calls_.push_back({function, std::move(args)});
    if (platform_ != nullptr && calls_.back().function == "rbGetInputs")
        platform_->advanceMs(1);

    int32_t result = 0;
    // With 5 and 6 queued and 9 fixed, the calls answer 5, 6, 9, 9.
    auto queue = queued_.find(function);
    if (queue != queued_.end() && !queue->second.empty()) {
        result = queue->second.front();
        queue->second.pop_front();
    } else if (auto fixed = results_.find(function); fixed != results_.end()) {
        result = fixed->second;
    }
    // Checked after the queue, so a failing call still uses up its queued answer: with 5 and 6
    // queued and index 0 failing, the next call gets 6.
    if (failing_.count(index) != 0)
        result = KELVIO40_FAILURE;
    if (onCall)
        onCall(calls_.back());
    return result;
}

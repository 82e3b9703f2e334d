// A robot on the recording fake library and a virtual clock.
#pragma once

#include "robot/robot_axes.h"
#include "tests/support/recording_library.h"
#include "tests/support/virtual_platform.h"

#include <gtest/gtest.h>

#include <string>

// The message of the KelvraException `action` raises, or a note that it raised none.
template <typename Action> std::string raisedMessage(Action&& action) {
    try {
        action();
    } catch (const KelvraException& e) {
        return e.message();
    }
    return "(nothing raised)";
}

class FakeConnection : public ::testing::Test {
protected:
    // Opens with event pumping and forgets the calls the open made.
    void open() {
        robot.OpenInterfaceUSB(0, 0, true);
        library.clearCalls();
    }

    VirtualPlatform platform;
    RecordingLibrary library{&platform};
    TKelvRobot robot{library, platform};
};

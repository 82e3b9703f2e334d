/*
 * Checks how a connection opens, closes and is probed, and which state it is left in when one of
 * these steps fails. The open tests run once for the USB form and once for the COM form; each row
 * carries the call to make and the library call it must lead to. Results are set on the recording
 * library first, then the calls it noted and the robot's public fields are compared.
 */
#include "robot/library_loader.h"
#include "tests/robot/fake_connection.h"

#include <functional>

namespace {

struct OpenForm {
    const char* name;
    std::function<void(TKelvra&, bool)> open;
    // Used twice: as the call to be found in the record, and for its function name, under which
    // the tests set the handle or failure that the library returns.
    LibraryCall expectedCall;
};

void PrintTo(const OpenForm& c, std::ostream* out) {
    *out << c.name;
}

class OpenForms : public FakeConnection, public ::testing::WithParamInterface<OpenForm> {};

TEST_P(OpenForms, OpensThenSwitchesEverythingOff) {
    library.setResult(GetParam().expectedCall.function, 42);
    // Set beforehand so that the test can see the open clear it; a halt left from earlier would
    // end the next wait at once.
    robot.HaltRequest = true;
    GetParam().open(robot, true);

    // The handle 42 must show up in rbSetMotors, so the open has to store it before it switches
    // the motors off.
    EXPECT_EQ(library.calls(),
              (std::vector<LibraryCall>{GetParam().expectedCall, {"rbSetMotors", {42, 0}}}));
    EXPECT_EQ(robot.Handle, 42);
    EXPECT_TRUE(robot.Opened);
    EXPECT_FALSE(robot.HaltRequest);
    EXPECT_TRUE(robot.ProcessEvents);
}

TEST_P(OpenForms, FailedOpenStoresTheHandleAndLeavesTheRest) {
    library.setResult(GetParam().expectedCall.function, KELVIO40_FAILURE);
    robot.HaltRequest = true;

    EXPECT_EQ(raisedMessage([&] { GetParam().open(robot, true); }),
              "InterfaceProblem.OpenInterface");
    // After a failed open there is no valid handle, so no rbSetMotors may follow.
    EXPECT_EQ(library.calls(), std::vector<LibraryCall>{GetParam().expectedCall});
    EXPECT_EQ(robot.Handle, KELVIO40_FAILURE);
    EXPECT_FALSE(robot.Opened);
    EXPECT_TRUE(robot.HaltRequest);
    EXPECT_FALSE(robot.ProcessEvents);
}

// Handle, Opened and both flags are set before ClearMotors runs. Its exception therefore leaves an
// open connection, which the caller still has to close.
TEST_P(OpenForms, FailedClearMotorsLeavesTheConnectionOpen) {
    library.setResult(GetParam().expectedCall.function, 42);
    library.setResult("rbSetMotors", KELVIO40_FAILURE);
    robot.HaltRequest = true;

    EXPECT_EQ(raisedMessage([&] { GetParam().open(robot, true); }), "InterfaceProblem.ClearMotors");
    EXPECT_EQ(robot.Handle, 42);
    EXPECT_TRUE(robot.Opened);
    EXPECT_FALSE(robot.HaltRequest);
    EXPECT_TRUE(robot.ProcessEvents);
}

TEST_P(OpenForms, IncompleteLibraryFailsWithoutAnyCall) {
    library.setMissing("symbols rbGetMotors in libkelvio40.so");
    TKelvra connection(library, platform);

    ::testing::internal::CaptureStderr();
    const std::string message = raisedMessage([&] { GetParam().open(connection, false); });
    const std::string errorOutput = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(message, "InterfaceProblem.OpenInterface");
    EXPECT_EQ(connection.Handle, KELVIO40_FAILURE);
    EXPECT_FALSE(connection.Opened);
    EXPECT_TRUE(library.calls().empty());
    EXPECT_NE(errorOutput.find("rbGetMotors"), std::string::npos) << errorOutput;
    // The reason is reported in exactly one line, counted by its line end.
    EXPECT_EQ(std::count(errorOutput.begin(), errorOutput.end(), '\n'), 1) << errorOutput;
}

INSTANTIATE_TEST_SUITE_P(Connection, OpenForms,
                         ::testing::Values(OpenForm{"USB",
                                                    [](TKelvra& k, bool events) {
                                                        k.OpenInterfaceUSB(0, 0, events);
                                                    },
                                                    {"rbOpenInterfaceUSB", {0, 0}}},
                                           OpenForm{"COM",
                                                    [](TKelvra& k, bool events) {
                                                        k.OpenInterfaceCOM(10, 3, 999, events);
                                                    },
                                                    {"rbOpenInterfaceCOM", {10, 3, 999}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing is allowed before the first open and again after a close; neither reaches the library.
TEST_F(FakeConnection, CloseCallsTheLibraryOnlyWhenOpen) {
    robot.CloseInterface();
    EXPECT_TRUE(library.calls().empty());

    open();
    robot.CloseInterface();
    EXPECT_EQ(library.calls(), (std::vector<LibraryCall>{{"rbCloseInterface", {1}}}));
    EXPECT_FALSE(robot.Opened);

    library.clearCalls();
    robot.CloseInterface();
    EXPECT_TRUE(library.calls().empty());
}

// Opened is cleared only after the library has confirmed the close, so a failed one can be tried
// again.
TEST_F(FakeConnection, FailedCloseKeepsTheConnectionOpen) {
    open();
    library.setResult("rbCloseInterface", KELVIO40_FAILURE);
    EXPECT_EQ(raisedMessage([&] { robot.CloseInterface(); }), "InterfaceProblem.CloseInterface");
    EXPECT_TRUE(robot.Opened);
}

TEST_F(FakeConnection, CheckInterfaceProbesWithoutRaising) {
    EXPECT_TRUE(robot.CheckInterface()); // works on a closed connection too
    library.setResult("rbGetInputs", KELVIO40_FAILURE);
    EXPECT_FALSE(robot.CheckInterface());
    EXPECT_EQ(library.functions(), (std::vector<std::string>{"rbGetInputs", "rbGetInputs"}));

    // A table whose file could not be loaded answers with the failure value, so the probe gives
    // false here too instead of raising.
    LoadedLibrary empty = loadLibrary("/nonexistent/libkelvio40.so");
    TKelvra unusable(empty, platform);
    EXPECT_FALSE(unusable.CheckInterface());
}

} // namespace

// Every operation checks Opened before it calls the library and turns the
// library's failure value into an exception named after the operation.
#include "tests/robot/fake_connection.h"

#include <functional>

namespace {

struct Operation {
    const char* label;
    const char* messageName;
    // A library call the operation makes, and whether the operation reports
    // its failure (ActDevice takes the device data as the library gives it).
    const char* failingFunction;
    bool reportsFailure;
    std::function<void(TKelvra&)> run;
};

const Operation kOperations[] = {
    {"ClearMotors", "ClearMotors", "rbSetMotors", true, [](TKelvra& k) { k.ClearMotors(); }},
    {"Outputs", "Outputs", "rbGetMotors", true, [](TKelvra& k) { k.Outputs(); }},
    {"GetCounter", "GetCounter", "rbGetCounter", true, [](TKelvra& k) { k.GetCounter(2); }},
    {"SetMotor", "SetMotor", "rbSetMotor", true, [](TKelvra& k) { k.SetMotor(1, 2); }},
    {"SetMotorCounted", "SetMotor", "rbRobMotor", true,
     [](TKelvra& k) { k.SetMotor(1, 2, 7, 10); }},
    {"Pause", "Pause", "rbGetInputs", true, [](TKelvra& k) { k.Pause(100); }},
    {"WaitForMotors", "WaitForMotors", "rbGetInputs", true,
     [](TKelvra& k) { k.WaitForMotors(0, 1); }},
    {"ActDevice", "ActDevice", "rbGetActDeviceSerialNr", false, [](TKelvra& k) { k.ActDevice(); }},
};

void PrintTo(const Operation& c, std::ostream* out) {
    *out << c.label;
}

class Operations : public FakeConnection, public ::testing::WithParamInterface<Operation> {};

TEST_P(Operations, ClosedConnectionRaisesKeinOpenAndCallsNothing) {
    robot.ProcessEvents = true;
    EXPECT_EQ(raisedMessage([&] { GetParam().run(robot); }),
              std::string("KeinOpen.") + GetParam().messageName);
    EXPECT_TRUE(library.calls().empty());
}

TEST_P(Operations, LibraryFailureRaisesInterfaceProblemIfChecked) {
    open();
    library.setResult("rbGetModeStatus", 1);
    library.setResult(GetParam().failingFunction, KELVIO40_FAILURE);

    EXPECT_EQ(raisedMessage([&] { GetParam().run(robot); }),
              GetParam().reportsFailure ? std::string("InterfaceProblem.") + GetParam().messageName
                                        : "(nothing raised)");
    EXPECT_TRUE(robot.Opened);
    EXPECT_EQ(robot.Handle, 1);
}

INSTANTIATE_TEST_SUITE_P(Connection, Operations, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.label); });

// Both SetMotor forms pump pending events before they look at Opened: an
// event may be the one that ends a jog.
TEST_F(FakeConnection, SetMotorPumpsEventsBeforeTheOpenedCheck) {
    robot.ProcessEvents = true;
    EXPECT_EQ(raisedMessage([&] { robot.SetMotor(1, 1); }), "KeinOpen.SetMotor");
    EXPECT_EQ(platform.pumps(), 1);
    EXPECT_EQ(raisedMessage([&] { robot.SetMotor(1, 1, 7, 5); }), "KeinOpen.SetMotor");
    EXPECT_EQ(platform.pumps(), 2);

    open();
    robot.ProcessEvents = false;
    robot.SetMotor(1, 1);
    robot.SetMotor(2, 2, 7, 5);
    EXPECT_EQ(platform.pumps(), 2);
    EXPECT_EQ(library.calls(), (std::vector<LibraryCall>{{"rbSetMotor", {1, 1, 1}},
                                                         {"rbRobMotor", {1, 2, 2, 7, 5}}}));
}

TEST_F(FakeConnection, ResultsArePassedOn) {
    open();
    library.setResult("rbGetMotors", 0x21);
    library.setResult("rbGetCounter", 17);
    library.setResult("rbSetMotors", 3);
    library.setResult("rbRobMotor", 4);
    EXPECT_EQ(robot.Outputs(), 0x21);
    EXPECT_EQ(robot.GetCounter(6), 17);
    EXPECT_EQ(robot.ClearMotors(), 3);
    EXPECT_EQ(robot.SetMotor(3, 1, 7, 12), 4);
    EXPECT_EQ(library.callsTo("rbGetCounter"),
              (std::vector<LibraryCall>{{"rbGetCounter", {1, 6}}}));
}

} // namespace

// Which open calls succeed, which handles are answered, and the pulled cable.
#include "tests/sim/sim_test_fixture.h"

#include <array>
#include <functional>

namespace {

// One row of the table of open calls. `deviceType` also picks the branch of the test: with 0 the
// call has to fail and `reason` is looked for inside the failure text; with any other value the
// open has to succeed and `reason` stays unread, hence the empty strings.
struct OpenCase {
    const char* label;
    std::function<int32_t(sim::ObservedSimInterface&)> open;
    int32_t deviceType; // 0: the open fails
    const char* reason; // what the failure names
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `OpenCase`; a failing case is then printed by its label.
void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.label;
}

class OpenCalls : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenCalls, OpenOnlyTheKnownForms) {
    VirtualPlatform clock;
    // Declared after the clock, so that it is destroyed before it.
    sim::ObservedSimInterface sim({}, clock);
    ::testing::internal::CaptureStderr();
    // Only the open runs while standard error is captured, so the text compared below comes from
    // this one call.
    const int32_t h = GetParam().open(sim);
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    if (GetParam().deviceType == 0) {
        EXPECT_EQ(h, KELVIO40_FAILURE);
        EXPECT_FALSE(sim.isOpen());
        EXPECT_NE(sim.lastFailure().find(GetParam().reason), std::string::npos)
            << sim.lastFailure();
        // Said on standard error too, for a program started without a terminal.
        EXPECT_NE(stderrText.find(sim.lastFailure()), std::string::npos) << stderrText;
        // And handed out by the optional rbGetLastErrorText, cut to the buffer.
        std::array<char, 32> text{};
        // The return value is the length of the whole text, not of the part copied: a longer text
        // still returns its full size while the buffer takes 31 characters and the closing zero.
        EXPECT_EQ(sim.rbGetLastErrorText(text.data(), 32),
                  static_cast<int32_t>(sim.lastFailure().size()));
        // `substr(0, 31)` gives the whole text when it is shorter, so the comparison holds for cut
        // and uncut texts alike.
        EXPECT_EQ(std::string(text.data()), sim.lastFailure().substr(0, 31));
        return;
    }
    EXPECT_EQ(sim.lastFailure(), "");
    // A null buffer of size 0 asks for the length alone; 0 means that there is no failure to
    // report.
    EXPECT_EQ(sim.rbGetLastErrorText(nullptr, 0), 0);
    EXPECT_EQ(stderrText, "");
    // Fatal, unlike the checks around it, because the calls below need a valid handle.
    ASSERT_NE(h, KELVIO40_FAILURE);
    EXPECT_TRUE(sim.isOpen());
    EXPECT_EQ(sim.rbGetActDeviceType(h), GetParam().deviceType);
    EXPECT_GT(sim.rbGetActDeviceSerialNr(h), 0);
    // The major version sits in the top byte, so the smallest value that passes is 0x01000000.
    EXPECT_GT(sim.rbGetActDeviceFirmwareNr(h), 0x00FFFFFF); // major version at least 1
}

using sim::ObservedSimInterface;
// The ports are tried at both edges: 1 and 4 open, 0 and 5 do not. The last argument makes each
// label part of the test's name, so labels must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Sim, OpenCalls,
    ::testing::Values(
        OpenCase{"UsbFirst", [](ObservedSimInterface& s) { return s.rbOpenInterfaceUSB(0, 0); }, 60,
                 ""},
        OpenCase{"UsbType1", [](ObservedSimInterface& s) { return s.rbOpenInterfaceUSB(1, 0); }, 0,
                 "not type 1, device 0"},
        OpenCase{"UsbDevice1", [](ObservedSimInterface& s) { return s.rbOpenInterfaceUSB(0, 1); },
                 0, "not type 0, device 1"},
        OpenCase{"Com1", [](ObservedSimInterface& s) { return s.rbOpenInterfaceCOM(10, 1, 999); },
                 10, ""},
        OpenCase{"Com4", [](ObservedSimInterface& s) { return s.rbOpenInterfaceCOM(10, 4, 999); },
                 10, ""},
        OpenCase{"Com0", [](ObservedSimInterface& s) { return s.rbOpenInterfaceCOM(10, 0, 999); },
                 0, "no port COM0"},
        OpenCase{"Com5", [](ObservedSimInterface& s) { return s.rbOpenInterfaceCOM(10, 5, 999); },
                 0, "no port COM5"},
        OpenCase{"ComType60",
                 [](ObservedSimInterface& s) { return s.rbOpenInterfaceCOM(60, 1, 999); }, 0,
                 "not type 60"}),
    [](const auto& info) { return std::string(info.param.label); });

// Every call that takes a handle, with plausible arguments.
const std::pair<const char*, std::function<int32_t(ObservedSimInterface&, int32_t)>>
    kHandleCalls[] = {
        {"rbGetInputs", [](ObservedSimInterface& s, int32_t h) { return s.rbGetInputs(h); }},
        {"rbSetMotor", [](ObservedSimInterface& s, int32_t h) { return s.rbSetMotor(h, 1, 2); }},
        {"rbSetMotors", [](ObservedSimInterface& s, int32_t h) { return s.rbSetMotors(h, 0); }},
        {"rbGetMotors", [](ObservedSimInterface& s, int32_t h) { return s.rbGetMotors(h); }},
        {"rbRobMotor",
         [](ObservedSimInterface& s, int32_t h) { return s.rbRobMotor(h, 1, 2, 7, 5); }},
        {"rbGetModeStatus",
         [](ObservedSimInterface& s, int32_t h) { return s.rbGetModeStatus(h, 1); }},
        {"rbGetCounter", [](ObservedSimInterface& s, int32_t h) { return s.rbGetCounter(h, 2); }},
        {"rbGetActDeviceType",
         [](ObservedSimInterface& s, int32_t h) { return s.rbGetActDeviceType(h); }},
        {"rbGetActDeviceSerialNr",
         [](ObservedSimInterface& s, int32_t h) { return s.rbGetActDeviceSerialNr(h); }},
        {"rbGetActDeviceFirmwareNr",
         [](ObservedSimInterface& s, int32_t h) { return s.rbGetActDeviceFirmwareNr(h); }},
        {"rbCloseInterface",
         [](ObservedSimInterface& s, int32_t h) { return s.rbCloseInterface(h); }},
};

TEST_F(OpenSim, CallsWithAWrongHandleOrAfterCloseFail) {
    ::testing::internal::CaptureStderr();
    for (const auto& [name, call] : kHandleCalls)
        EXPECT_EQ(call(sim, h + 1), KELVIO40_FAILURE) << name << " with a wrong handle";
    // Eleven calls have failed by now, yet exactly one line is expected: the same failure repeated
    // is not printed again.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "libkelvio40 (simulated interface): the interface is not open under handle " +
                  std::to_string(h + 1) + "\n")
        << "said once, as rbGetLastErrorText hands it out";
    EXPECT_EQ(sim.lastFailure(), "the interface is not open under handle " + std::to_string(h + 1));
    // The failure value used as a handle, as by a program that did not check its open.
    for (const auto& [name, call] : kHandleCalls)
        EXPECT_EQ(call(sim, KELVIO40_FAILURE), KELVIO40_FAILURE) << name << " with the failure";
    // Both loops above end with `rbCloseInterface`; under a wrong handle it must not have closed
    // the interface.
    ASSERT_TRUE(sim.isOpen());
    ASSERT_EQ(sim.rbCloseInterface(h), 0);
    // The last entry makes this a second close of the same handle, which has to fail too.
    for (const auto& [name, call] : kHandleCalls)
        EXPECT_EQ(call(sim, h), KELVIO40_FAILURE) << name << " after close";
}

TEST_F(OpenSim, OneOpenAtATimeAndCloseStopsTheMotors) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sim.rbOpenInterfaceCOM(10, 1, 999), KELVIO40_FAILURE);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(sim.lastFailure(), "the interface is open already");
    // `h` is still good here: the refused second open must leave the first one as it was.
    sim.rbSetMotor(h, 2, 2);
    sim.rbCloseInterface(h);
    EXPECT_EQ(sim.motorDirection(2), 0);
    const int32_t again = sim.rbOpenInterfaceCOM(10, 2, 999);
    EXPECT_NE(again, KELVIO40_FAILURE);
    // A new open gives a new handle, so one kept from before the close cannot reach the new
    // session.
    EXPECT_NE(again, h);
    EXPECT_EQ(sim.rbGetActDeviceType(again), 10);
}

// The handle is valid throughout, so each failure is due to an argument: motors 0 and 5, for
// example, lie just outside 1 to 4.
TEST_F(OpenSim, BadArgumentsFail) {
    EXPECT_EQ(sim.rbSetMotor(h, 0, 1), KELVIO40_FAILURE);
    EXPECT_EQ(sim.rbSetMotor(h, 5, 1), KELVIO40_FAILURE);
    EXPECT_EQ(sim.rbSetMotor(h, 1, 3), KELVIO40_FAILURE);
    EXPECT_EQ(sim.rbRobMotor(h, 1, 0, 7, 5), KELVIO40_FAILURE);
    EXPECT_EQ(sim.rbGetModeStatus(h, 9), KELVIO40_FAILURE);
    EXPECT_EQ(sim.rbGetCounter(h, 3), KELVIO40_FAILURE);
    EXPECT_EQ(sim.rbGetCounter(h, 10), KELVIO40_FAILURE);
    EXPECT_EQ(sim.rbGetMotors(h), 0); // nothing was switched on
}

class PulledCable : public OpenSim {
protected:
    PulledCable() : OpenSim({.failAfterMs = 100}) {}
};

// The whole line with its prefix and line end; since the tests compare for equality, a second copy
// in the output fails them.
constexpr const char* kCablePulledLine =
    "libkelvio40 (simulated interface): the interface does not answer: its cable is pulled\n";

TEST_F(PulledCable, EveryCallFailsFromTheFaultOnAndTheMotorsStop) {
    sim.rbSetMotor(h, 1, 2);
    advanceMs(99);
    EXPECT_NE(sim.rbGetMotors(h), KELVIO40_FAILURE);
    // The fault falls exactly here: 99 ms still answers, 100 ms does not.
    advanceMs(1);
    ::testing::internal::CaptureStderr();
    for (const auto& [name, call] : kHandleCalls) {
        EXPECT_EQ(call(sim, h), KELVIO40_FAILURE) << name;
        EXPECT_EQ(sim.lastFailure(), "the interface does not answer: its cable is pulled") << name;
    }
    // The reason in the log as in the box's details, once for the fault.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), kCablePulledLine);
    advanceMs(1000);
    EXPECT_EQ(sim.motorDirection(1), 0);
    // From 30 the axis makes a pulse every 40 ms; the third would come at 120 ms, after the fault,
    // so it stays at 32 through the further 1000 ms.
    EXPECT_EQ(sim.truePosition(1), 30 + 2); // pulses at 40 and 80 ms
}

} // namespace

namespace {

TEST_F(OpenSim, ACablePluggedBackAnswersAgainWithTheMotorsOff) {
    sim.rbSetMotor(h, 1, 2);
    advanceMs(40);
    ::testing::internal::CaptureStderr();
    sim.setCablePulled(true);
    // This includes `rbCloseInterface`, which fails while the cable is out and so leaves `h` open
    // for the calls after replugging.
    for (const auto& [name, call] : kHandleCalls)
        EXPECT_EQ(call(sim, h), KELVIO40_FAILURE) << name;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), kCablePulledLine);
    advanceMs(1000);
    EXPECT_EQ(sim.motorDirection(1), 0);
    // The one pulse at 40 ms and no more: a motor still running would have added 25 in the 1000 ms
    // since.
    EXPECT_EQ(sim.truePosition(1), 30 + 1);

    sim.setCablePulled(false);
    // The motor switched on before the pull does not resume; it takes a new command to move the
    // axis.
    EXPECT_EQ(sim.rbGetMotors(h), 0);
    EXPECT_NE(sim.rbGetInputs(h), KELVIO40_FAILURE);
    EXPECT_EQ(sim.rbRobMotor(h, 1, 1, 7, 5), 0);
    advanceMs(1000);
    // Five pulses towards home need about 200 ms of the 1000, so 26 also shows that the motor
    // stopped by itself at its count.
    EXPECT_EQ(sim.truePosition(1), 30 + 1 - 5);

    // Pulled again: said again.
    ::testing::internal::CaptureStderr();
    sim.setCablePulled(true);
    EXPECT_EQ(sim.rbGetInputs(h), KELVIO40_FAILURE);
    // The second failing call adds nothing to the captured text: one line for each pull, not for
    // each call.
    EXPECT_EQ(sim.rbGetInputs(h), KELVIO40_FAILURE);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), kCablePulledLine);
}

} // namespace

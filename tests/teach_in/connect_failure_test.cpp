// Switching on fails: the box says what failed in the program's words, and
// why in the library's (or the loader's) as its details, for a user who
// started the program without a terminal that would show standard error.
#include "robot/library_loader.h"
#include "tests/teach_in/session_fixture.h"

#include <functional>

namespace {

struct FailureCase {
    const char* label;
    const char* interfaceName;
    int32_t interfaceTyp;
    int32_t interfaceNr;
    // The library the session is opened on; empty: the in-process simulator.
    std::function<kelvio40::HardwareLibrary&(RecordingLibrary& fake, LoadedLibrary& loaded)>
        library;
    const char* detailsStart; // the details begin with this; empty: no details
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.label;
}

class ConnectFailureTest : public SessionTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    LoadedLibrary loaded;
};

TEST_P(ConnectFailureTest, TheBoxKeepsItsTextAndGivesTheReasonAsDetails) {
    const FailureCase& c = GetParam();
    TeachInSession& session = c.library ? openOn(c.library(fake(), loaded)) : open();
    AppState& state = stateOf(session);
    state.InterfaceName = QString::fromUtf8(c.interfaceName);
    state.InterfaceTyp = c.interfaceTyp;
    state.InterfaceNr = c.interfaceNr;
    ::testing::internal::CaptureStderr();
    session.switchOn();
    ::testing::internal::GetCapturedStderr();

    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Fehler");
    EXPECT_EQ(boxes[0].text, QStringLiteral("Inpterfaceproblem mit : ") + c.interfaceName);
    EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
    EXPECT_EQ(boxes[0].buttons, QStringList({"OK"}));
    if (*c.detailsStart == '\0')
        EXPECT_EQ(boxes[0].details, "");
    else
        EXPECT_TRUE(boxes[0].details.startsWith(QString::fromUtf8(c.detailsStart)))
            << boxes[0].details.toStdString();
    EXPECT_TRUE(session.ended());
    EXPECT_EQ(view.closeRequests, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, ConnectFailureTest,
    ::testing::Values(
        // The settings name a type the simulated interface is not.
        FailureCase{"SimulatorRefusesTheType",
                    "ROBO IF USB",
                    60,
                    0,
                    {},
                    "on USB only \"ROBO first USB\" (type 0, device 0) is simulated, not type 60"},
        FailureCase{
            "NoSuchPort", "Intelligent IF", 10, -1, {}, "there is no port COM-1; COM1 to COM4 are"},
        FailureCase{"LibraryFileMissing", "Intelligent IF", 10, 1,
                    [](RecordingLibrary&, LoadedLibrary& loaded) -> kelvio40::HardwareLibrary& {
                        return loaded = loadLibrary("/nonexistent/libkelvio40.so");
                    },
                    "Hardware library not usable, missing: library /nonexistent/libkelvio40.so ("},
        // A library that does not offer its reason: the box as it always was.
        FailureCase{"LibraryWithoutTheReason", "ROBO first USB", 0, 0,
                    [](RecordingLibrary& fake, LoadedLibrary&) -> kelvio40::HardwareLibrary& {
                        fake.setResult("rbOpenInterfaceUSB", KELVIO40_FAILURE);
                        return fake;
                    },
                    ""}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace

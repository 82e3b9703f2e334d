// The interface dialog: which stored type codes and ports the lists can show,
// the interface choice and what OK stores.
#include "dialogs/interface_dialog.h"
#include "state/app_state.h"
#include "tests/dialogs/dialog_test_helpers.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Both texts start as a marker that no list entry uses, so a test can tell whether the dialog has
// written to the state.
AppState stateWith(int32_t typ, int32_t nr) {
    AppState state;
    state.InterfaceName = QStringLiteral("vorher");
    state.InterfacePort = QStringLiteral("vorher");
    state.InterfaceTyp = typ;
    state.InterfaceNr = nr;
    return state;
}

// Spells out the sign, because a minus is not allowed in a GoogleTest name: 7 becomes Nr7 and -1
// becomes NrMinus1.
std::string numberName(const char* prefix, int32_t number) {
    return prefix + (number < 0 ? "Minus" + std::to_string(-number) : std::to_string(number));
}

// A shownInterface of -1 means that the list has no selection.
struct StoredTypeCase {
    int32_t typ;
    int shownInterface;
    bool portEnabled;
};

void PrintTo(const StoredTypeCase& c, std::ostream* os) {
    *os << c.typ;
}

class StoredTypeTest : public ::testing::TestWithParam<StoredTypeCase> {};

// Only positions the list holds can show; the port list follows what it shows.
TEST_P(StoredTypeTest, ShowsTheInterfaceTheListHolds) {
    // The port number is 1 in each case, so only the type code can account for a difference.
    AppState state = stateWith(GetParam().typ, 1);
    TfrmSchnitt dialog(state, quietDialogs());
    EXPECT_EQ(dialog.cboInterface->currentIndex(), GetParam().shownInterface);
    EXPECT_EQ(dialog.cboPort->isEnabled(), GetParam().portEnabled);
}

// Code 20 has position 2 in the full table behind interfacePositionFor and counts as serial there,
// yet this list has no such entry. It therefore shows nothing, and the port list stays disabled.
INSTANTIATE_TEST_SUITE_P(
    TypeCodes, StoredTypeTest,
    ::testing::Values(StoredTypeCase{0, 0, false}, StoredTypeCase{10, 1, true},
                      StoredTypeCase{20, -1, false}, StoredTypeCase{50, -1, false},
                      StoredTypeCase{60, -1, false}, StoredTypeCase{70, -1, false},
                      StoredTypeCase{110, -1, false}, StoredTypeCase{33, -1, false},
                      StoredTypeCase{-1, -1, false}));

// Each pair holds the stored port number and the list index expected for it.
class StoredPortTest : public ::testing::TestWithParam<std::pair<int32_t, int>> {};

TEST_P(StoredPortTest, SelectsThePortAtItsPosition) {
    // Type 10 is the one that enables the port list.
    AppState state = stateWith(10, GetParam().first);
    TfrmSchnitt dialog(state, quietDialogs());
    EXPECT_EQ(dialog.cboPort->currentIndex(), GetParam().second);
}

// Numbers 0 to 4 are their own index. Outside that range, as with 7 or -1, nothing is selected.
INSTANTIATE_TEST_SUITE_P(PortNumbers, StoredPortTest,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2},
                                           std::pair{3, 3}, std::pair{4, 4}, std::pair{7, -1},
                                           std::pair{-1, -1}),
                         [](const auto& info) { return numberName("Nr", info.param.first); });

// Starts at USB and goes to the serial interface and back, so both directions are real changes.
TEST(TfrmSchnittTest, ChoosingTheInterfaceSetsThePortList) {
    AppState state = stateWith(0, 0);
    TfrmSchnitt dialog(state, quietDialogs());
    userChooses(dialog.cboInterface, 1);
    EXPECT_EQ(dialog.cboPort->currentText(), QStringLiteral("COM1"));
    EXPECT_TRUE(dialog.cboPort->isEnabled());
    userChooses(dialog.cboInterface, 0);
    EXPECT_EQ(dialog.cboPort->currentText(), QStringLiteral("USB"));
    EXPECT_FALSE(dialog.cboPort->isEnabled());
}

TEST(TfrmSchnittTest, SelectingFromCodeRunsNoClickHandler) {
    AppState state = stateWith(0, 0);
    TfrmSchnitt dialog(state, quietDialogs());
    // setCurrentIndex does not emit activated(), the signal userChooses adds by hand. The port
    // list therefore keeps its USB entry and stays disabled even though the interface list has
    // moved.
    dialog.cboInterface->setCurrentIndex(1);
    EXPECT_EQ(dialog.cboPort->currentIndex(), 0);
    EXPECT_FALSE(dialog.cboPort->isEnabled());
}

TEST(TfrmSchnittTest, TakingTheShownInterfaceAgainKeepsThePort) {
    AppState state = stateWith(10, 3);
    TfrmSchnitt dialog(state, quietDialogs());
    dialog.show();
    auto* interfaces = dialog.findChild<QComboBox*>("cboInterface");
    // Entry 1 is already current, so no arrow key is sent and Enter alone takes it. If this
    // counted as a change, the port would fall back to COM1.
    userPicksFromDropDown(interfaces, 1);
    EXPECT_EQ(dialog.findChild<QComboBox*>("cboPort")->currentText(), QStringLiteral("COM3"));
    // Another interface is a change, made with the same keys.
    userPicksFromDropDown(interfaces, 0);
    EXPECT_EQ(dialog.findChild<QComboBox*>("cboPort")->currentText(), QStringLiteral("USB"));
    // The return to entry 1 resets the port to COM1, the next call moves it to COM3, and taking
    // entry 1 once more must not undo that before OK stores it.
    userPicksFromDropDown(interfaces, 1);
    userPicksFromDropDown(dialog.findChild<QComboBox*>("cboPort"), 3);
    userPicksFromDropDown(interfaces, 1);
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(state.InterfaceTyp, 10);
    EXPECT_EQ(state.InterfaceNr, 3);
    EXPECT_EQ(state.InterfacePort, QStringLiteral("COM3"));
}

// The state before, one user action, and the four stored values expected after OK.
struct OkCase {
    const char* what;
    int32_t typ, nr;
    // Runs on the visible dialog just before OK; an empty action shows what OK does to a state the
    // user has not touched.
    std::function<void(TfrmSchnitt&)> userAction;
    const char* name;
    const char* port;
    int32_t typAfter, nrAfter;
};

void PrintTo(const OkCase& c, std::ostream* os) {
    *os << c.what;
}

class OkTest : public ::testing::TestWithParam<OkCase> {};

// Checks all four stored values in each case, so a value that should stay the same is covered as
// well as one that should change.
TEST_P(OkTest, StoresWhatTheListsShow) {
    const OkCase& c = GetParam();
    AppState state = stateWith(c.typ, c.nr);
    TfrmSchnitt dialog(state, quietDialogs());
    dialog.show();
    c.userAction(dialog);
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(state.InterfaceName, QString::fromUtf8(c.name));
    EXPECT_EQ(state.InterfacePort, QString::fromUtf8(c.port));
    EXPECT_EQ(state.InterfaceTyp, c.typAfter);
    EXPECT_EQ(state.InterfaceNr, c.nrAfter);
}

// The last two rows show that OK can alter the state without any choice by the user. Port number 7
// selects nothing, so the port text is stored empty and the number as -1, while type 60 keeps its
// code and loses only its name.
INSTANTIATE_TEST_SUITE_P(
    Choices, OkTest,
    ::testing::Values(
        OkCase{"intelligent", 0, 0, [](TfrmSchnitt& d) { userChooses(d.cboInterface, 1); },
               "Intelligent IF", "COM1", 10, 1},
        OkCase{"usb", 10, 3, [](TfrmSchnitt& d) { userChooses(d.cboInterface, 0); },
               "ROBO first USB", "USB", 0, 0},
        OkCase{"otherComPort", 10, 1, [](TfrmSchnitt& d) { userChooses(d.cboPort, 4); },
               "Intelligent IF", "COM4", 10, 4},
        // A type the list does not show: the name empties, the type code stays.
        OkCase{"unlistedType", 60, 0, [](TfrmSchnitt&) {}, "", "USB", 60, 0},
        // A port the list does not hold.
        OkCase{"unlistedPort", 10, 7, [](TfrmSchnitt&) {}, "Intelligent IF", "", 10, -1}),
    [](const auto& info) { return std::string(info.param.what); });

// The dialog object outlives its closing, and showing it again does not reload the state: the list
// is still at entry 1 although the stored type is 0.
TEST(TfrmSchnittTest, AbbrechenStoresNothingAndTheListsKeepTheChoice) {
    AppState state = stateWith(0, 0);
    TfrmSchnitt dialog(state, quietDialogs());
    dialog.show();
    userChooses(dialog.cboInterface, 1);
    QTest::mouseClick(dialog.cmdEnde, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(state.InterfaceTyp, 0);
    // The marker from stateWith is still there, so nothing was written.
    EXPECT_EQ(state.InterfaceName, QStringLiteral("vorher"));
    dialog.show();
    EXPECT_EQ(dialog.cboInterface->currentIndex(), 1);
    EXPECT_EQ(dialog.cboPort->currentText(), QStringLiteral("COM1"));
}

} // namespace

// The interface dialog as the session's view: it shows the lists as the
// session's choice holds them, hands on each of the user's acts with what
// the lists show, and closes. What the choice decides is tested on the
// session (tests/teach_in/interface_choice_test.cpp).
#include "tests/dialogs/configuration_dialog_fixture.h"
#include "tests/dialogs/dialog_test_helpers.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

class InterfaceDialogTest : public SchnittDialogTest {
protected:
    TfrmSchnitt& madeWith(int32_t typ, int32_t nr) {
        state.InterfaceName = QStringLiteral("vorher");
        state.InterfacePort = QStringLiteral("vorher");
        state.InterfaceTyp = typ;
        state.InterfaceNr = nr;
        return interfaceDialog();
    }
};

TEST_F(InterfaceDialogTest, ShowsTheListsAndTheStoredChoice) {
    TfrmSchnitt& dialog = madeWith(10, 3);
    ASSERT_EQ(dialog.cboInterface->count(), 2);
    EXPECT_EQ(dialog.cboInterface->itemText(0), QStringLiteral("ROBO first USB"));
    EXPECT_EQ(dialog.cboInterface->itemText(1), QStringLiteral("Intelligent IF"));
    ASSERT_EQ(dialog.cboPort->count(), 5);
    EXPECT_EQ(dialog.cboPort->itemText(0), QStringLiteral("USB"));
    EXPECT_EQ(dialog.cboPort->itemText(4), QStringLiteral("COM4"));
    EXPECT_EQ(dialog.cboInterface->currentIndex(), 1);
    EXPECT_EQ(dialog.cboPort->currentText(), QStringLiteral("COM3"));
    EXPECT_TRUE(dialog.cboPort->isEnabled());
}

// A type code the list does not hold shows no interface and a disabled port list.
TEST_F(InterfaceDialogTest, AnUnlistedTypeShowsNoInterface) {
    TfrmSchnitt& dialog = madeWith(60, 7);
    EXPECT_EQ(dialog.cboInterface->currentIndex(), -1);
    EXPECT_EQ(dialog.cboPort->currentIndex(), -1);
    EXPECT_FALSE(dialog.cboPort->isEnabled());
}

TEST_F(InterfaceDialogTest, ChoosingTheInterfaceSetsThePortList) {
    TfrmSchnitt& dialog = madeWith(0, 0);
    userChooses(dialog.cboInterface, 1);
    EXPECT_EQ(dialog.cboPort->currentText(), QStringLiteral("COM1"));
    EXPECT_TRUE(dialog.cboPort->isEnabled());
    userChooses(dialog.cboInterface, 0);
    EXPECT_EQ(dialog.cboPort->currentText(), QStringLiteral("USB"));
    EXPECT_FALSE(dialog.cboPort->isEnabled());
}

TEST_F(InterfaceDialogTest, SelectingFromCodeRunsNoClickHandler) {
    TfrmSchnitt& dialog = madeWith(0, 0);
    dialog.cboInterface->setCurrentIndex(1);
    EXPECT_EQ(dialog.cboPort->currentIndex(), 0);
    EXPECT_FALSE(dialog.cboPort->isEnabled());
}

TEST_F(InterfaceDialogTest, TakingTheShownInterfaceAgainKeepsThePortAndOkStoresWhatIsShown) {
    TfrmSchnitt& dialog = madeWith(10, 3);
    dialog.show();
    auto* interfaces = dialog.findChild<QComboBox*>("cboInterface");
    userPicksFromDropDown(interfaces, 1);
    EXPECT_EQ(dialog.findChild<QComboBox*>("cboPort")->currentText(), QStringLiteral("COM3"));
    // Another interface is a change, made with the same keys.
    userPicksFromDropDown(interfaces, 0);
    EXPECT_EQ(dialog.findChild<QComboBox*>("cboPort")->currentText(), QStringLiteral("USB"));
    userPicksFromDropDown(interfaces, 1);
    userPicksFromDropDown(dialog.findChild<QComboBox*>("cboPort"), 3);
    userPicksFromDropDown(interfaces, 1);
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(state.InterfaceName, QStringLiteral("Intelligent IF"));
    EXPECT_EQ(state.InterfaceTyp, 10);
    EXPECT_EQ(state.InterfaceNr, 3);
    EXPECT_EQ(state.InterfacePort, QStringLiteral("COM3"));
}

// "Abbrechen" and the window's close button store nothing; the lists keep
// the choice for the next showing.
TEST_F(InterfaceDialogTest, AbbrechenAndTheCloseButtonStoreNothingAndTheListsKeepTheChoice) {
    TfrmSchnitt& dialog = madeWith(0, 0);
    for (const bool closeButton : {false, true}) {
        dialog.show();
        userChooses(dialog.cboInterface, 1);
        userChooses(dialog.cboPort, 2);
        if (closeButton)
            EXPECT_TRUE(dialog.close());
        else
            QTest::mouseClick(dialog.cmdEnde, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(state.InterfaceTyp, 0);
        EXPECT_EQ(state.InterfaceName, QStringLiteral("vorher"));
        EXPECT_EQ(interfaceChoice.fields().port, 2);
    }
    dialog.show();
    EXPECT_EQ(dialog.cboInterface->currentIndex(), 1);
    EXPECT_EQ(dialog.cboPort->currentText(), QStringLiteral("COM2"));
}

} // namespace

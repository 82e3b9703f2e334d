// The "Optionen" and "About" commands show their dialogs modally; the model
// and interface dialogs are followed by a fresh model data display.
#include "app/view_window.h"
#include "tests/app/main_window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Closes `dialog` as soon as its modal event loop runs.
void closeWhenShown(QDialog& dialog) {
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
}

} // namespace

TEST_F(MainWindowTest, DialogCommandsShowTheirDialogAndRefreshTheModelData) {
    ProgramWindows& windows = openProgram();
    TfrmMain& window = windows.frmMain;

    struct Case {
        QAction* command;
        QDialog* dialog;
        QPoint gap; // from the main window's lower right corner
        bool refreshes;
    };
    for (const Case& c : {Case{&ui<QAction>("mnuModell"), &windows.frmModell, {20, 16}, true},
                          Case{&ui<QAction>("mnuSchnitt"), &windows.frmSchnitt, {20, 16}, true},
                          Case{&ui<QAction>("mnuHilfe"), &windows.frmAbout, {32, 20}, false}}) {
        SCOPED_TRACE(c.command->objectName().toStdString());
        stateOf(session()).RobText = "geändert";
        ui<QLabel>("lblTitel").setText("alt");
        bool shownModal = false;
        QPoint shownAt;
        QTimer::singleShot(0, c.dialog, [&] {
            shownModal = c.dialog->isModal();
            shownAt = c.dialog->frameGeometry().topLeft();
        });
        closeWhenShown(*c.dialog);
        c.command->trigger();
        EXPECT_TRUE(shownModal);
        const QRect main = window.frameGeometry();
        const QSize size = c.dialog->frameGeometry().size();
        EXPECT_EQ(shownAt, QPoint(main.right() + 1 - size.width() - c.gap.x(),
                                  main.bottom() + 1 - size.height() - c.gap.y()));
        EXPECT_FALSE(c.dialog->isVisible());
        EXPECT_EQ(ui<QLabel>("lblTitel").text(), c.refreshes ? "Rob3 : geändert" : "alt");
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

// "Sprache / Language ..." asks the session, which keeps the choice in the
// settings file at once and says that it shows from the next start.
TEST_F(MainWindowTest, TheLanguageCommandKeepsTheChoice) {
    open();
    dialogs.answerMessage(1); // "&English"
    ui<QAction>("mnuSprache").trigger();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].title, "Sprache / Language");
    EXPECT_EQ(folder.readIni(), "[Sprache]\r\nCode=en\r\n");
}

// The model dialog is a view of the session: what its OK takes is the
// session's, and the model data and the window "Ansicht" show it.
TEST_F(MainWindowTest, TheModelDialogsChoiceReachesTheModelDataAndTheRobotPicture) {
    ProgramWindows& windows = openProgram();
    TfrmModell& modell = windows.frmModell;
    QTimer::singleShot(0, &modell, [&modell] {
        modell.cboRob->setCurrentIndex(3);
        emit modell.cboRob->activated(3); // "Rob4", as the user picks it
        modell.cmdOK->click();
    });
    ui<QAction>("mnuModell").trigger();
    EXPECT_FALSE(modell.isVisible());
    EXPECT_EQ(ui<QLabel>("lblTitel").text(), "Rob4 : Knickarm-Roboter");
    EXPECT_TRUE(dataLines().contains("ArmV : 112"));
    const TfrmAnsicht& ansicht = control<TfrmAnsicht>(windows.frmMain, "frmAnsicht");
    EXPECT_EQ(ansicht.robot().limits, (robot_view::AxisValues{240, 160, 112, 28}));
    EXPECT_TRUE(dialogs.shown().empty());
}

// The settings file: what start-up reads, what the shutdown writes.
#include "tests/app/fresh_settings.h"
#include "tests/app/main_window_fixture.h"

#include <QAction>
#include <QLabel>

namespace {

// Returns the limits by value, so a later write to AxisLimit() leaves an array taken earlier as it
// was. Axes count from 1 and array elements from 0: element 3 is axis 4, the one the key Greifer
// sets.
std::array<int32_t, 4> limits(TfrmMain& frm) {
    return {frm.robot().AxisLimit(1), frm.robot().AxisLimit(2), frm.robot().AxisLimit(3),
            frm.robot().AxisLimit(4)};
}

} // namespace

// No settings file exists when the window opens, so the values checked here are the built-in ones.
// The script extension follows from the model: "Rob3" ends in 3, which gives "RB3".
TEST_F(MainWindowTest, StartsWithDefaultsAndWritesThemBackExactly) {
    TfrmMain& window = open();
    const AppState& s = window.state();
    EXPECT_EQ(s.RobModel, "Rob3");
    EXPECT_EQ(s.RobType, "G");
    EXPECT_EQ(s.RobText, "Säulenroboter");
    EXPECT_EQ(s.ScriptExt, "RB3");
    EXPECT_EQ(s.InterfaceName, "ROBO first USB");
    EXPECT_EQ(s.InterfacePort, "USB");
    EXPECT_EQ(s.InterfaceTyp, 0);
    EXPECT_EQ(s.InterfaceNr, 0);
    EXPECT_EQ(s.ProgramDir, folder.path() + "/");
    EXPECT_EQ(limits(window), (std::array<int32_t, 4>{240, 160, 150, 28}));
    EXPECT_EQ(window.pos(), QPoint(50, 50));
    // Has to stand before close(), because the shutdown creates the file.
    EXPECT_EQ(readIni(), "<missing>") << "start-up writes nothing";

    window.close();

    ASSERT_TRUE(programEnded());
    // Compares the whole file byte for byte, so key order, blank lines and CR LF count as much as
    // the values.
    EXPECT_EQ(readIni(), kFreshSettings);
    EXPECT_TRUE(dialogs->shown().empty());
}

// Only exactly "G" is a gripper: any other kind, a lower-case "g" included,
// is an auxiliary motor.
class AuxiliaryKindTest : public MainWindowTest,
                          public ::testing::WithParamInterface<const char*> {};

// The file gives Greifer=77, yet axis 4 must come out at 24: for a kind other than "G" the key is
// passed over on reading and on writing.
TEST_P(AuxiliaryKindTest, KeepsGripperLimitAndNeverWritesIt) {
    // The text starts as a QByteArray because two plain literals cannot be joined with + to a
    // const char* parameter. The escapes are Windows-1252 bytes. A hex escape swallows the hex
    // digits that follow it, so \xe4 works here because "u" is not one.
    writeIni(QByteArray("[Common]\r\nRobModel=Rob2\r\n\r\n"
                        "[Rob2]\r\nRobType=") +
             GetParam() +
             "\r\nRobText=Schwei\xdf-Roboter\r\n"
             "S\xe4ule=210\r\nArmH=160\r\nArmV=80\r\nGreifer=77\r\n\r\n"
             "[Rob5]\r\nRobType=G\r\n");
    TfrmMain& window = open();
    EXPECT_EQ(window.state().RobType, GetParam());
    EXPECT_EQ(window.state().RobText, "Schweiß-Roboter");
    EXPECT_EQ(limits(window), (std::array<int32_t, 4>{210, 160, 80, 24}));
    // Joining the lines lets one contains() search the whole data display.
    EXPECT_FALSE(dataLines().join('|').contains("Greifer"));

    // A limit that differs from both 24 and 77 makes a wrong write visible: it would leave
    // Greifer=55 in the file.
    window.robot().AxisLimit(4) = 55;
    window.close();

    ASSERT_TRUE(programEnded());
    const QByteArray written = readIni();
    // The old Greifer line stays as it was; no new one is written.
    EXPECT_EQ(written.count("Greifer="), 1);
    EXPECT_TRUE(written.contains("Greifer=77\r\n"));
    EXPECT_TRUE(written.contains("[Rob5]\r\nRobType=G\r\n")) << "other sections stay";
}

INSTANTIATE_TEST_SUITE_P(Kinds, AuxiliaryKindTest, ::testing::Values("Z", "g"),
                         [](const auto& info) {
                             // The parameter is a const char*, so it is made a std::string to
                             // compare the characters and not the pointers. That also gives both
                             // branches one type, the std::string the generator returns.
                             return std::string(info.param) == "g" ? "LowerCaseG"
                                                                   : std::string(info.param);
                         });

// With no RobModel in the file the model is Rob3, so [Rob3] is the section read. Left=abc falls
// back to 50, and 12a falls back to 240 instead of giving 12. $20 is a hexadecimal integer, 2 * 16
// = 32, and the blank before 3 does no harm. -5 is an integer too and is taken without a range
// check.
TEST_F(MainWindowTest, ValuesThatAreNotIntegersGiveTheDefaults) {
    writeIni("[Common]\r\nLeft=abc\r\nTop=$20\r\n[Interface]\r\nTyp=\r\nNr= 3\r\n"
             "[Rob3]\r\nS\xe4ule=12a\r\nArmH=-5\r\nArmV=\r\nGreifer=x\r\n");
    TfrmMain& window = open();
    EXPECT_EQ(window.pos(), QPoint(50, 32));
    EXPECT_EQ(window.state().InterfaceTyp, 0);
    EXPECT_EQ(window.state().InterfaceNr, 3);
    EXPECT_EQ(limits(window), (std::array<int32_t, 4>{240, -5, 150, 28}));
}

// The key for the first limit is spelt with \xc4 here and with \xe4 in the other tests, so
// ignoring letter case has to cover the umlaut as well as A to Z. RobType is "G", so Greifer=30
// counts.
TEST_F(MainWindowTest, ReadsAFileWrittenOnWindows) {
    // CR LF, Windows-1252, keys and sections in other letter case.
    writeIni("[COMMON]\r\nleft=120\r\nTOP=80\r\nrobmodel=Rob4\r\n\r\n"
             "[interface]\r\nNAME=Intelligent IF\r\nport=COM2\r\ntyp=10\r\nNR=2\r\n\r\n"
             "[ROB4]\r\nrobtype=G\r\nROBTEXT=Knickarm-Roboter \xfc\xe4\xf6\r\n"
             "S\xc4ULE=240\r\narmh=160\r\nARMV=112\r\ngreifer=30\r\n");
    TfrmMain& window = open();
    const AppState& s = window.state();
    EXPECT_EQ(window.pos(), QPoint(120, 80));
    EXPECT_EQ(s.RobModel, "Rob4");
    EXPECT_EQ(s.ScriptExt, "RB4");
    EXPECT_EQ(s.InterfaceName, "Intelligent IF");
    EXPECT_EQ(s.InterfacePort, "COM2");
    EXPECT_EQ(s.InterfaceTyp, 10);
    EXPECT_EQ(s.InterfaceNr, 2);
    EXPECT_EQ(s.RobText, "Knickarm-Roboter üäö");
    EXPECT_EQ(limits(window), (std::array<int32_t, 4>{240, 160, 112, 30}));
    EXPECT_EQ(ui.lblTitel->text(), "Rob4 : Knickarm-Roboter üäö");
}

// The model is changed in the state alone, without loading anything for it. The values of the
// model loaded at start-up, such as RobType=G, are therefore written under [Rob7]. Greifer is the
// last key of that section and so ends the file.
TEST_F(MainWindowTest, SavesTheWindowPositionAndChangedValuesUnderTheCurrentModel) {
    TfrmMain& window = open();
    window.move(210, 140);
    window.state().RobModel = "Rob7";
    window.state().InterfaceName = "Intelligent IF";
    window.state().InterfaceTyp = 10;
    window.robot().AxisLimit(4) = 31;

    window.close();

    ASSERT_TRUE(programEnded());
    const QByteArray written = readIni();
    EXPECT_TRUE(written.startsWith("[Common]\r\nLeft=210\r\nTop=140\r\nRobModel=Rob7\r\n"));
    EXPECT_TRUE(written.contains("Name=Intelligent IF\r\nPort=USB\r\nTyp=10\r\n"));
    EXPECT_TRUE(written.contains("[Rob7]\r\nRobType=G\r\n"));
    EXPECT_TRUE(written.endsWith("Greifer=31\r\n"));
}

// Model names a hand-edited file may hold: they name the section and come
// back unchanged; the script extension takes their last character.
struct OddModel {
    // Goes into the file after "RobModel=" as it stands.
    const char* model;
    // "RB" followed by the model's last character: "Rob0" gives "RB0", and "7" gives "RB7".
    const char* scriptExt;
};

class OddModelTest : public MainWindowTest, public ::testing::WithParamInterface<OddModel> {};

// Takes one model name through a whole cycle: start, title and data lines, file dialog, shutdown
// and a second start from the file the first one wrote.
TEST_P(OddModelTest, StartsShowsSavesAndSetsUpTheFileDialogs) {
    const OddModel odd = GetParam();
    writeIni(QByteArray("[Common]\r\nRobModel=") + odd.model + "\r\n");
    TfrmMain& window = open();
    EXPECT_EQ(window.state().RobModel, odd.model);
    EXPECT_EQ(window.state().ScriptExt, odd.scriptExt);
    EXPECT_EQ(ui.lblTitel->text(), QString(odd.model) + " : Säulenroboter");
    EXPECT_EQ(dataLines().first(), QString("Modell : ") + odd.model);

    ui.mnuOffnen->trigger(); // the dialog is cancelled
    // Stops the test here if no dialog came, since the next line reads element 0.
    ASSERT_EQ(dialogs->shown().size(), 1u);
    const FileDialogRequest request = dialogs->shown()[0].file;
    EXPECT_EQ(request.filter, QString("Rob Script|*.") + odd.scriptExt);
    EXPECT_EQ(request.defaultSuffix, odd.scriptExt);
    EXPECT_EQ(request.initialDir, folder.path() + "/");

    // Emptied so that the check after close() sees just what the shutdown itself would show.
    dialogs->clear();
    window.close();

    ASSERT_TRUE(programEnded());
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_TRUE(readIni().contains(QByteArray("RobModel=") + odd.model + "\r\n"));

    // The next start reads back the same model and its limits.
    frm.reset();
    // Destroying the old form leaves the reference "window" dangling, so the second start gets a
    // reference of its own.
    TfrmMain& again = open();
    EXPECT_EQ(again.state().RobModel, odd.model);
    EXPECT_EQ(limits(again), (std::array<int32_t, 4>{240, 160, 150, 28}));
}

// Without a name generator the cases are told apart by their index, 0 to 3, in the order given
// here.
INSTANTIATE_TEST_SUITE_P(HandEdited, OddModelTest,
                         ::testing::Values(OddModel{"", "RB"}, OddModel{"RobX", "RBX"},
                                           OddModel{"Rob0", "RB0"}, OddModel{"7", "RB7"}));

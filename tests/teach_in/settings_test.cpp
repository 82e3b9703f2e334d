// The settings file: what start-up reads, what the shutdown writes.
#include "tests/app/fresh_settings.h"
#include "tests/teach_in/session_fixture.h"

namespace {

// Gives the four axis limits as the robot holds them, in the order of the keys Säule, ArmH, ArmV
// and Greifer.
Positions limits(TeachInSession& s) {
    return robotOf(s).limits();
}

TEST_F(SessionTest, StartsWithDefaultsAndWritesThemBackExactly) {
    TeachInSession& s = open();
    const AppState& state = stateOf(s);
    EXPECT_EQ(state.RobModel, "Rob3");
    EXPECT_EQ(state.RobType, "G");
    EXPECT_EQ(state.RobText, "Säulenroboter");
    EXPECT_EQ(state.ScriptExt, "RB3");
    EXPECT_EQ(state.InterfaceName, "ROBO first USB");
    EXPECT_EQ(state.InterfacePort, "USB");
    EXPECT_EQ(state.InterfaceTyp, 0);
    EXPECT_EQ(state.InterfaceNr, 0);
    EXPECT_EQ(state.ProgramDir, folder.path() + "/");
    // With no settings file there is nothing to read, so these are the built-in limits. Later
    // tests expect the same numbers wherever a key is absent or unusable.
    EXPECT_EQ(limits(s), (Positions{240, 160, 150, 28}));
    EXPECT_EQ(view.position, QPoint(50, 50));
    EXPECT_EQ(folder.readIni(), "<missing>") << "start-up writes nothing";

    s.ShutDown();

    ASSERT_TRUE(s.ended());
    // The whole file is compared byte for byte, so a change in key order, a default or a line
    // ending shows up here.
    EXPECT_EQ(folder.readIni(), kFreshSettings);
    EXPECT_TRUE(dialogs.shown().empty());
}

// Only exactly "G" is a gripper: any other kind, a lower-case "g" included,
// is an auxiliary motor.
class AuxiliaryKindTest : public SessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AuxiliaryKindTest, KeepsGripperLimitAndNeverWritesIt) {
    // The bytes are Windows-1252: \xdf is ß and \xe4 is ä. A hex escape runs on through every hex
    // digit after it; here "-" and "u" end it, but a letter from a to f would be swallowed.
    folder.writeIni(QByteArray("[Common]\r\nRobModel=Rob2\r\n\r\n"
                               "[Rob2]\r\nRobType=") +
                    GetParam() +
                    "\r\nRobText=Schwei\xdf-Roboter\r\n"
                    "S\xe4ule=210\r\nArmH=160\r\nArmV=80\r\nGreifer=77\r\n\r\n"
                    "[Rob5]\r\nRobType=G\r\n");
    TeachInSession& s = open();
    EXPECT_EQ(stateOf(s).RobType, GetParam());
    EXPECT_EQ(stateOf(s).RobText, "Schweiß-Roboter");
    // The first three limits come from the file, the fourth does not: Greifer=77 is ignored for an
    // auxiliary motor and the limit is 24.
    EXPECT_EQ(limits(s), (Positions{210, 160, 80, 24}));
    EXPECT_FALSE(view.modelData.join('|').contains("Greifer"));

    // A limit of 55 differs from both the file's 77 and the 24 from start-up, so if the shutdown
    // wrote the limit, the line Greifer=77 would be gone.
    robotOf(s).AxisLimit(4) = 55;
    s.ShutDown();

    const QByteArray written = folder.readIni();
    // The old Greifer line stays as it was; no new one is written.
    EXPECT_EQ(written.count("Greifer="), 1);
    EXPECT_TRUE(written.contains("Greifer=77\r\n"));
    EXPECT_TRUE(written.contains("[Rob5]\r\nRobType=G\r\n")) << "other sections stay";
}

INSTANTIATE_TEST_SUITE_P(Kinds, AuxiliaryKindTest, ::testing::Values("Z", "g"),
                         [](const auto& info) {
                             // The parameter is a const char*, so it goes through std::string to
                             // compare the text and not the pointers.
                             return std::string(info.param) == "g" ? "LowerCaseG"
                                                                   : std::string(info.param);
                         });

TEST_F(SessionTest, ValuesThatAreNotIntegersGiveTheDefaults) {
    folder.writeIni("[Common]\r\nLeft=abc\r\nTop=$20\r\n[Interface]\r\nTyp=\r\nNr= 3\r\n"
                    "[Rob3]\r\nS\xe4ule=12a\r\nArmH=-5\r\nArmV=\r\nGreifer=x\r\n");
    TeachInSession& s = open();
    // "abc" is no number and gives the default 50, while "$20" counts as hexadecimal and gives 2 *
    // 16 = 32.
    EXPECT_EQ(view.position, QPoint(50, 32));
    EXPECT_EQ(stateOf(s).InterfaceTyp, 0);
    // The blank before the 3 does no harm; the empty Typ above falls back to 0.
    EXPECT_EQ(stateOf(s).InterfaceNr, 3);
    // "12a" is refused as a whole, not read as 12, and gives 240. The -5 is an integer and is
    // taken as it stands, with no check of its range. The empty ArmV and the "x" give 150 and 28.
    EXPECT_EQ(limits(s), (Positions{240, -5, 150, 28}));
}

TEST_F(SessionTest, ReadsAFileWrittenOnWindows) {
    // CR LF, Windows-1252, keys and sections in other letter case.
    folder.writeIni("[COMMON]\r\nleft=120\r\nTOP=80\r\nrobmodel=Rob4\r\n\r\n"
                    "[interface]\r\nNAME=Intelligent IF\r\nport=COM2\r\ntyp=10\r\nNR=2\r\n\r\n"
                    "[ROB4]\r\nrobtype=G\r\nROBTEXT=Knickarm-Roboter \xfc\xe4\xf6\r\n"
                    "S\xc4ULE=240\r\narmh=160\r\nARMV=112\r\ngreifer=30\r\n");
    // Finding Säule under "S\xc4ULE" needs a letter-case rule that covers Ä and ä too, not just
    // the ASCII letters.
    TeachInSession& s = open();
    const AppState& state = stateOf(s);
    EXPECT_EQ(view.position, QPoint(120, 80));
    EXPECT_EQ(state.RobModel, "Rob4");
    // No key holds the extension: it is made from the model's last character, so Rob4 gives RB4.
    EXPECT_EQ(state.ScriptExt, "RB4");
    EXPECT_EQ(state.InterfaceName, "Intelligent IF");
    EXPECT_EQ(state.InterfacePort, "COM2");
    EXPECT_EQ(state.InterfaceTyp, 10);
    EXPECT_EQ(state.InterfaceNr, 2);
    EXPECT_EQ(state.RobText, "Knickarm-Roboter üäö");
    EXPECT_EQ(limits(s), (Positions{240, 160, 112, 30}));
    EXPECT_EQ(view.title, "Rob4 : Knickarm-Roboter üäö");
}

TEST_F(SessionTest, SavesTheWindowPositionAndChangedValuesUnderTheCurrentModel) {
    TeachInSession& s = open();
    view.position = QPoint(210, 140);
    // The model is changed after start-up, so the shutdown has to take the section name from the
    // current state, not from the name it read.
    stateOf(s).RobModel = "Rob7";
    stateOf(s).InterfaceName = "Intelligent IF";
    stateOf(s).InterfaceTyp = 10;
    robotOf(s).AxisLimit(4) = 31;

    s.ShutDown();

    const QByteArray written = folder.readIni();
    EXPECT_TRUE(written.startsWith("[Common]\r\nLeft=210\r\nTop=140\r\nRobModel=Rob7\r\n"));
    // Port was not changed and keeps its default, although the name and type beside it are new.
    EXPECT_TRUE(written.contains("Name=Intelligent IF\r\nPort=USB\r\nTyp=10\r\n"));
    EXPECT_TRUE(written.contains("[Rob7]\r\nRobType=G\r\n"));
    // The kind is still the default "G", so the gripper limit is written, as the last line of a
    // file that did not exist before.
    EXPECT_TRUE(written.endsWith("Greifer=31\r\n"));
}

// A description with "=" in it comes back as it was, start after start, and
// the file keeps one line for it.
TEST_F(SessionTest, ADescriptionWithEqualsSignsComesBackAndIsWrittenOnce) {
    // The text holds two equals signs and starts with the name of a real key, so the value must be
    // everything after the first "=" of its line.
    const QString description = QStringLiteral("Greifer = Zange, Arm=lang");
    TeachInSession& first = open();
    stateOf(first).RobText = description;
    first.ShutDown();
    // The first pass reads what the initial shutdown wrote, the second what was written after a
    // read, so a loss or a doubled line that builds up would show.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        TeachInSession& s = open();
        EXPECT_EQ(stateOf(s).RobText, description);
        EXPECT_EQ(view.title, "Rob3 : " + description);
        s.ShutDown();
        EXPECT_EQ(folder.readIni().count("RobText="), 1);
    }
}

// Model names a hand-edited file may hold: they name the section and come
// back unchanged; the script extension takes their last character.
struct OddModel {
    // Goes into the file as it is. An empty name stays empty and is not replaced by the default
    // Rob3.
    const char* model;
    // "RB" and the model's last character: RobX gives RBX, 7 gives RB7, and an empty name leaves
    // just RB.
    const char* scriptExt;
};

class OddModelTest : public SessionTest, public ::testing::WithParamInterface<OddModel> {};

TEST_P(OddModelTest, StartsShowsSavesAndSetsUpTheFileDialogs) {
    const OddModel odd = GetParam();
    folder.writeIni(QByteArray("[Common]\r\nRobModel=") + odd.model + "\r\n");
    TeachInSession& s = open();
    EXPECT_EQ(stateOf(s).RobModel, odd.model);
    EXPECT_EQ(stateOf(s).ScriptExt, odd.scriptExt);
    // For the empty model the title begins with the separator, " : Säulenroboter".
    EXPECT_EQ(view.title, QString(odd.model) + " : Säulenroboter");
    EXPECT_EQ(view.modelData.first(), QString("Modell : ") + odd.model);

    s.openScript(); // the dialog is cancelled
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const FileDialogRequest request = dialogs.shown()[0].file;
    EXPECT_EQ(request.filter, QString("Rob Script|*.") + odd.scriptExt);
    EXPECT_EQ(request.defaultSuffix, odd.scriptExt);
    EXPECT_EQ(request.initialDir, folder.path() + "/");

    // Forgets the file dialog above, so that the check after the shutdown sees only what the
    // shutdown itself shows.
    dialogs.clear();
    s.ShutDown();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(folder.readIni().contains(QByteArray("RobModel=") + odd.model + "\r\n"));

    // The next start reads back the same model and its limits.
    session.reset();
    TeachInSession& again = open();
    EXPECT_EQ(stateOf(again).RobModel, odd.model);
    EXPECT_EQ(limits(again), (Positions{240, 160, 150, 28}));
}

INSTANTIATE_TEST_SUITE_P(HandEdited, OddModelTest,
                         ::testing::Values(OddModel{"", "RB"}, OddModel{"RobX", "RBX"},
                                           OddModel{"Rob0", "RB0"}, OddModel{"7", "RB7"}));

} // namespace

// The line dialog's side in the session: the values it starts with, what it
// lets through (the text-to-integer rule and the workspace limits), and what
// each of its buttons does to the script and the robot.
#include "state/script_line.h"
#include "tests/teach_in/session_fixture.h"
#include "textio/str_to_int.h"

#include <functional>
#include <optional>

namespace {

// The dialog as the test sees it: what it was filled with, and the answer
// to the presses the test makes.
struct Shown {
    QString caption;
    QString title;
    std::array<LineValueField, 4> fields;
    bool replaceOffered = false;
    // One answer for each press made, in order; the last one is the answer that closed the dialog.
    std::vector<LineDialogAnswer> answers;
};

// Stands in for the user at the line dialog. A test lays down the presses first, then calls
// editLine or typePosition, which hands the form to the callback, and afterwards reads in `shown`
// what the form held and how each press was answered.
class LineValuesTest : public SessionTest {
protected:
    // The user presses each of `presses` in turn until one closes the dialog.
    void willPress(std::vector<std::pair<LineDialogButton, LineValueTexts>> presses) {
        // The presses are captured by copy because the callback runs after willPress has returned.
        // It stays installed, so a later dialog gets the same presses unless willPress is called
        // again.
        view.onLineValues = [this, presses](LineValuesForm& form) {
            // Filled anew for each dialog, before the first press, so it describes the last dialog
            // opened and its answers start empty.
            shown = Shown{form.caption(), form.title(), form.fields(), form.replaceOffered(), {}};
            for (const auto& [button, texts] : presses) {
                shown->answers.push_back(form.press(button, texts));
                // An accepted press ends the dialog, so the presses after it are not made. Tests
                // use this to put a Cancel last that counts only when the press before it was
                // refused.
                if (shown->answers.back().close)
                    return;
            }
            // Reached when every press was refused or the list was empty. The failure is recorded
            // without leaving the callback, so that Cancel can still be pressed.
            ADD_FAILURE() << "the dialog was left open";
            form.press(LineDialogButton::Cancel, {});
        };
    }

    // Empty until a dialog has opened; hence the ASSERT_TRUE(shown) before a test looks inside.
    std::optional<Shown> shown;
};

// Four right-aligned fields of six characters: column 30, horizontal arm 20, vertical arm 10,
// gripper 0. All lie within the limits, so a test can spoil one value and know the others are not
// the cause.
const QString kLine = "    30    20    10     0";

// `field` counts in the dialog's order: 0 Säule, 1 Arm horizontal, 2 Arm vertikal, 3 Greifer.
struct ValueCase {
    int field;
    const char* text;
    const char* error; // nullptr: allowed
};

// Limits 240, 160 and 150 (a fresh settings file); the gripper value 0 or 1.
const ValueCase kValueCases[] = {
    {0, "240", nullptr},
    {0, "0", nullptr},
    {0, "  12", nullptr}, // leading blanks, as a line's fields have
    {0, "+5", nullptr},
    {0, "$F0", nullptr}, // 240
    {0, "0x10", nullptr},
    {0, "241", "Fehlerhafter Wert für Säule: erlaubt sind 0 bis 240"},
    {0, "-1", "Fehlerhafter Wert für Säule: erlaubt sind 0 bis 240"},
    {0, "abc", "Fehlerhafter Wert für Säule: erlaubt sind 0 bis 240"},
    {0, "", "Fehlerhafter Wert für Säule: erlaubt sind 0 bis 240"},
    {0, "12 ", "Fehlerhafter Wert für Säule: erlaubt sind 0 bis 240"}, // nothing may follow
    {0, "1.5", "Fehlerhafter Wert für Säule: erlaubt sind 0 bis 240"},
    {0, "99999999999", "Fehlerhafter Wert für Säule: erlaubt sind 0 bis 240"},
    // 999 leaves the axis where it is, as in a script line; nothing else
    // beyond the limit.
    {0, "999", nullptr},
    {0, "$3E7", nullptr},
    {0, "998", "Fehlerhafter Wert für Säule: erlaubt sind 0 bis 240"},
    {0, "1000", "Fehlerhafter Wert für Säule: erlaubt sind 0 bis 240"},
    {0, "-999", "Fehlerhafter Wert für Säule: erlaubt sind 0 bis 240"},
    {1, "160", nullptr},
    {1, "161", "Fehlerhafter Wert für Arm horizontal: erlaubt sind 0 bis 160"},
    {1, "999", nullptr},
    {2, "150", nullptr},
    {2, "151", "Fehlerhafter Wert für Arm vertikal: erlaubt sind 0 bis 150"},
    {2, "x", "Fehlerhafter Wert für Arm vertikal: erlaubt sind 0 bis 150"},
    {2, "999", nullptr},
    {3, "1", nullptr},
    {3, "0", nullptr},
    {3, "2", "Fehlerhafter Wert für Greifer: erlaubt sind 0 und 1"},
    {3, "-1", "Fehlerhafter Wert für Greifer: erlaubt sind 0 und 1"},
    {3, " ", "Fehlerhafter Wert für Greifer: erlaubt sind 0 und 1"},
    {3, "999", "Fehlerhafter Wert für Greifer: erlaubt sind 0 und 1"}, // the gripper is no axis
};

// All cases share one session. Each starts from a script set afresh and emptied dialog records; a
// refused case expects ScriptModified to be false even when it follows an accepted one that set
// it.
TEST_F(LineValuesTest, EachValueIsJudgedByTheIntegerRuleAndItsLimit) {
    TeachInSession& s = ready();
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(std::to_string(c.field) + " '" + c.text + "'");
        setScript({kLine});
        dialogs.clear();
        LineValueTexts texts{"30", "20", "10", "0"};
        texts[static_cast<size_t>(c.field)] = QString::fromUtf8(c.text);
        // Cancel is pressed only if OK was refused; an accepted value closes the dialog at the
        // first press.
        willPress({{LineDialogButton::Ok, texts}, {LineDialogButton::Cancel, {}}});
        s.editLine(0);

        ASSERT_TRUE(shown);
        const LineDialogAnswer& first = shown->answers.front();
        if (c.error == nullptr) {
            EXPECT_TRUE(first.close);
            EXPECT_TRUE(dialogs.messages().empty());
            Positions stored{};
            parseScriptLine(s.script().lines().front(), stored);
            // The line is read back and compared as a number, since the text may change form:
            // "$F0" has to come back as 240 and "$3E7" as 999.
            EXPECT_EQ(stored[static_cast<size_t>(c.field)], tryStrToInt(texts[c.field]));
            EXPECT_TRUE(stateOf(s).ScriptModified);
            continue;
        }
        EXPECT_FALSE(first.close) << "the dialog stays open";
        EXPECT_EQ(first.wrongField, c.field);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].title, "Fehler");
        EXPECT_EQ(dialogs.messages()[0].text, QString::fromUtf8(c.error));
        EXPECT_EQ(s.script().lines(), QStringList({kLine}));
        EXPECT_FALSE(stateOf(s).ScriptModified);
    }
}

// Checks that the fields are judged in order and one press reports one fault. The first press has
// three wrong values (161, "abc" and 5) and names field 1; each following press mends the field
// just named, which brings up field 2, then field 3.
TEST_F(LineValuesTest, TheFirstWrongValueIsNamed) {
    TeachInSession& s = ready();
    setScript({kLine});
    willPress({{LineDialogButton::Drive, {"30", "161", "abc", "5"}},
               {LineDialogButton::Drive, {"30", "20", "abc", "5"}},
               {LineDialogButton::Drive, {"30", "20", "10", "5"}},
               {LineDialogButton::Cancel, {}}});
    s.editLine(0);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->answers.size(), 4u);
    EXPECT_EQ(shown->answers[0].wrongField, 1);
    EXPECT_EQ(shown->answers[1].wrongField, 2);
    EXPECT_EQ(shown->answers[2].wrongField, 3);
    // One message for each refused Drive, none for Cancel.
    EXPECT_EQ(dialogs.messageTexts().size(), 3u);
    EXPECT_EQ(truth(), (Positions{0, 0, 0, 0})) << "nothing driven";
}

TEST_F(LineValuesTest, ItStartsWithTheLinesFields) {
    TeachInSession& s = ready("Z");
    // The second line is only 18 characters long: three fields of six and no fourth. Its gripper
    // text is therefore expected to be empty.
    setScript({kLine, "   -20   abc     7"});
    willPress({{LineDialogButton::Cancel, {}}});
    s.editLine(0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->caption, "Armilo : Scriptzeile");
    EXPECT_EQ(shown->title, "Scriptzeile 1");
    EXPECT_TRUE(shown->replaceOffered);
    const std::array<QString, 4> names{"Säule", "Arm horizontal", "Arm vertikal", "Greifer"};
    const std::array<QString, 4> texts{"30", "20", "10", "0"};
    const std::array<QString, 4> ranges{"0 - 240 Impulse", "0 - 160 Impulse", "0 - 150 Impulse",
                                        "1 = an, 0 = aus"};
    // The gripper has no hint because 999 is accepted for the three axes only.
    const std::array<QString, 4> hints{"0 bis 240 Impulse, oder 999: die Achse bleibt, wo sie ist",
                                       "0 bis 160 Impulse, oder 999: die Achse bleibt, wo sie ist",
                                       "0 bis 150 Impulse, oder 999: die Achse bleibt, wo sie ist",
                                       ""};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shown->fields[i].name, names[i]);
        EXPECT_EQ(shown->fields[i].text, texts[i]);
        EXPECT_EQ(shown->fields[i].range, ranges[i]);
        EXPECT_EQ(shown->fields[i].hint, hints[i]);
    }

    // A line that does not read shows what it holds, to be mended.
    s.editLine(1);
    // The same Cancel answers this second dialog, and `shown` now describes it instead of the
    // first.
    EXPECT_EQ(shown->title, "Scriptzeile 2");
    EXPECT_EQ(shown->fields[0].text, "-20");
    EXPECT_EQ(shown->fields[1].text, "abc");
    EXPECT_EQ(shown->fields[2].text, "7");
    EXPECT_EQ(shown->fields[3].text, "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(LineValuesTest, OkReplacesTheLine) {
    TeachInSession& s = ready();
    setScript({kLine, kLine}, 0);
    willPress({{LineDialogButton::Ok, {"100", " 50", "$20", "1"}}});
    s.editLine(1);
    // The values are stored as decimal numbers in the six-character layout, not as typed: " 50"
    // becomes 50 and "$20" becomes 32.
    EXPECT_EQ(s.script().lines(), QStringList({kLine, "   100    50    32     1"}));
    EXPECT_EQ(s.script().selectedRow(), 1);
    EXPECT_TRUE(stateOf(s).ScriptModified);
    EXPECT_EQ(truth(), (Positions{0, 0, 0, 0})) << "nothing driven";
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

TEST_F(LineValuesTest, AnfahrenDrivesThereAsPostionAnfahrenDoes) {
    TeachInSession& s = ready("G");
    setScript({kLine});
    // Any value but Run serves here: if the timer never fired during the motion, the check below
    // would fail.
    OperatingMode modeDuring = OperatingMode::Creating;
    platform().after(100, [&] { modeDuring = s.mode(); });
    willPress({{LineDialogButton::Drive, {"40", "30", "20", "0"}}});
    s.editLine(0);
    EXPECT_EQ(modeDuring, OperatingMode::Run);
    // Gripper value 0 ends at position 28, the gripper's limit in the default settings, while
    // LineValues below keeps the 0 that was typed.
    EXPECT_EQ(truth(), (Positions{40, 30, 20, 28}));
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(stateOf(s).LineValues, (Positions{40, 30, 20, 0}));
    EXPECT_EQ(s.script().lines(), QStringList({kLine})) << "the line stays";
    EXPECT_FALSE(stateOf(s).ScriptModified);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

TEST_F(LineValuesTest, AbbrechenLeavesEverything) {
    TeachInSession& s = ready();
    setScript({kLine});
    // The values are valid and differ from the line's, so a Cancel that stored or drove them would
    // show.
    willPress({{LineDialogButton::Cancel, {"1", "2", "3", "1"}}});
    s.editLine(0);
    EXPECT_EQ(s.script().lines(), QStringList({kLine}));
    EXPECT_FALSE(stateOf(s).ScriptModified);
    EXPECT_EQ(truth(), (Positions{0, 0, 0, 0}));
    EXPECT_EQ(view.undoText, QString("Öffnen test.RB3"));
}

TEST_F(LineValuesTest, OnlyInModesTwoAndThreeAndNotOverAMotion) {
    TeachInSession& s = open();
    setScript({kLine, line(0, 0, 0, 0)});
    s.editLine(0); // mode 1
    EXPECT_EQ(view.lineDialogs, 0);
    connect();
    // Mode 2, before the first home run, as "Postion Anfahren".
    willPress({{LineDialogButton::Drive, {"0", "0", "0", "1"}}});
    s.editLine(0);
    EXPECT_EQ(view.lineDialogs, 1);
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    // The script has two lines, so 2 is the first row past the end.
    s.editLine(2); // no such line
    s.editLine(-1);
    EXPECT_EQ(view.lineDialogs, 1);

    // Timers have to be set before the motion starts, because runScript and jog return only when
    // it is over. The calls at 100 ms thus fall inside the motion, and the dialog count must stay
    // at 1.
    platform().after(100, [&] {
        s.editLine(0);
        s.typePosition();
    });
    s.runScript(); // mode 4
    platform().after(100, [&] {
        s.editLine(0);
        s.typePosition();
    });
    // The jog lasts until this release, so the attempt at 100 ms meets it still moving.
    platform().after(200, [&] { s.jogRelease(); });
    s.jog(ColumnAxis, AxisDirection::TowardsLimit); // a jog, in mode 3
    EXPECT_EQ(view.lineDialogs, 1);
}

TEST_F(LineValuesTest, TypedValuesStartFromTheBookedPositionAndAreDrivenTo) {
    TeachInSession& s = ready("G");
    // Three different axis values, so fields filled in the wrong order would show; NoMove leaves
    // the gripper to the Close command, which the dialog then shows as 1.
    robotOf(s).MoveTo(12, 34, 56, NoMove);
    s.gripper(GripperCommand::Close);
    willPress({{LineDialogButton::Ok, {"1", "2", "3", "0"}},
               {LineDialogButton::Drive, {"20", "10", "161", "0"}},
               {LineDialogButton::Drive, {"20", "10", "0", "0"}}});
    s.typePosition();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->caption, "Armilo : Position");
    EXPECT_EQ(shown->title, "Position anfahren");
    EXPECT_FALSE(shown->replaceOffered);
    const std::array<QString, 4> texts{"12", "34", "56", "1"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(shown->fields[i].text, texts[i]);
    ASSERT_EQ(shown->answers.size(), 3u);
    EXPECT_FALSE(shown->answers[0].close) << "no line to replace";
    // OK is refused here though no value is wrong, so no field is named and no message appears;
    // the single message below comes from the 161 in the second press.
    EXPECT_EQ(shown->answers[0].wrongField, -1);
    EXPECT_EQ(shown->answers[1].wrongField, 2);
    EXPECT_EQ(dialogs.messageTexts(),
              std::vector<QString>{"Fehlerhafter Wert für Arm vertikal: erlaubt sind 0 bis 150"});
    EXPECT_EQ(truth(), (Positions{20, 10, 0, 28}));
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(s.script().lines(), QStringList({"     0     0     0     0"}));
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
}

// A line that leaves an axis (999) is kept as it stands, and driven to as
// "Postion Anfahren" drives it: that axis stays where it is.
TEST_F(LineValuesTest, ALineThatLeavesAnAxisIsKeptAndDrivenAsItStands) {
    TeachInSession& s = ready();
    // Starting away from zero tells an axis that stays from one driven to 0.
    robotOf(s).MoveTo(40, 30, 20, NoMove);
    const QString leaves = line(999, 50, 50, 1);
    setScript({leaves, kLine});
    willPress({{LineDialogButton::Ok, {"999", "50", "50", "1"}}});
    s.editLine(0);
    EXPECT_TRUE(dialogs.messages().empty());
    // The 999 is stored itself, not replaced by the column's present position of 40.
    EXPECT_EQ(s.script().lines(), QStringList({leaves, kLine}));

    willPress({{LineDialogButton::Drive, {"999", "50", "999", "1"}}});
    s.editLine(1);
    EXPECT_TRUE(dialogs.messages().empty());
    // Column and vertical arm keep 40 and 20, the horizontal arm goes from 30 to 50, and gripper
    // value 1 means position 0.
    EXPECT_EQ(truth(), (Positions{40, 50, 20, 0}));
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(s.script().lines(), QStringList({leaves, kLine})) << "the line stays";

    // Typed values with 999 too.
    willPress({{LineDialogButton::Drive, {"10", "999", "999", "0"}}});
    s.typePosition();
    EXPECT_TRUE(dialogs.messages().empty());
    // Only the column moves among the axes, from 40 to 10; 50 and 20 remain from the drive before,
    // and gripper value 0 gives 28.
    EXPECT_EQ(truth(), (Positions{10, 50, 20, 28}));
    EXPECT_EQ(booked(), truth());
}

} // namespace

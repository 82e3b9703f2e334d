// Stepping: "&<", "&>" and "Postion Anfahren" drive to the line before,
// after or at the selected one; at either end the selection stays.
#include "tests/app/driving_fixture.h"
#include "ui/shape_widget.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

using Positions = std::array<int32_t, 4>;

// Three lines; a gripper value 1 closes the gripper (0), 0 opens it (28).
const Positions kLines[] = {{30, 10, 5, 0}, {60, 20, 15, 1}, {90, 30, 25, 0}};

Positions gripperPosition(const Positions& line) {
    return {line[0], line[1], line[2], line[3] == 1 ? 0 : 28};
}

} // namespace

struct StepCase {
    const char* name;
    int tag;
    int startRow;
    int endRow;
};

class StepTest : public DrivingTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, SelectsAndDrivesTheLine) {
    const StepCase c = GetParam();
    TfrmMain& window = ready("G");
    QStringList lines;
    for (const Positions& l : kLines)
        lines << line(l[0], l[1], l[2], l[3]);
    setScript(lines, c.startRow);
    QPushButton* button = c.tag == 1 ? ui.cmdZuruck : c.tag == 2 ? ui.cmdVor : ui.cmdAufPosition;
    uint8_t modeDuring = 0;
    platform().after(100, [&] { modeDuring = window.state().Mode; });
    button->click();

    EXPECT_EQ(ui.lstScript->currentRow(), c.endRow);
    EXPECT_EQ(truth(), gripperPosition(kLines[c.endRow]));
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(window.state().LineValues, kLines[c.endRow]);
    EXPECT_EQ(modeDuring, 4);
    EXPECT_EQ(window.state().Mode, 3);
    EXPECT_EQ(window.motionDepth(), 0);
    EXPECT_TRUE(dialogs->shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, StepTest,
                         ::testing::Values(StepCase{"BackAtTheFirstLineStays", 1, 0, 0},
                                           StepCase{"BackFromTheLast", 1, 2, 1},
                                           StepCase{"ForwardFromTheFirst", 2, 0, 1},
                                           StepCase{"ForwardAtTheLastLineStays", 2, 2, 2},
                                           StepCase{"DriveToTheSelected", 3, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrivingTest, MotionCommandsDuringAJogAreIgnored) {
    // A jog leaves the mode at 3, so the other commands stay usable by key
    // while the mouse is held; they must not start a second move.
    TfrmMain& window = ready("G");
    setScript({line(30, 30, 30, 0)});
    uint8_t modeAfterCommands = 0;
    platform().after(400, [&] {
        ui.cmdAufPosition->click();
        ui.cmdScriptStarten->click();
        ui.cmdAction->click(); // "HOME"
        // Last: its release also ends the jog, at the jog's next poll.
        QTest::mouseClick(ui.lblM4Auf, Qt::LeftButton);
        modeAfterCommands = window.state().Mode;
    });
    platform().after(800, [&] { releaseMouseOn(&window); });
    pressMouseOn(ui.shpM1R);

    EXPECT_EQ(modeAfterCommands, 3);
    EXPECT_EQ(truth()[1], 0);
    EXPECT_EQ(truth()[3], 0);
    EXPECT_GT(truth()[0], 0);
    EXPECT_EQ(booked(), truth());
    EXPECT_EQ(window.state().LineValues[3], 0);
}

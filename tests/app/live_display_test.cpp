// What the window shows of its session: the model data and the new script
// at the start, the interface lamp, the positions and motor colours, and the
// sign while the positions are not sure.
#include "tests/app/main_window_fixture.h"
#include "ui/colours.h"
#include "ui/panel.h"
#include "ui/shape_widget.h"
#include "ui/warning_sign.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

TEST_F(MainWindowTest, OpensWithTheModelDataAndANewScriptShown) {
    TfrmMain& window = open();
    EXPECT_EQ(ui<QLabel>("lblTitel").text(), "Rob3 : Säulenroboter");
    EXPECT_EQ(dataLines(),
              QStringList({"Modell : Rob3", "Arbeitsraum", "Säule : 240", "ArmH : 160",
                           "ArmV : 150", "Greifer : 28", "Interface : ", "ROBO first USB"}));
    EXPECT_EQ(window.windowTitle(), "Armilo für Industry Robots [Neu]");
    EXPECT_EQ(listLines(), QStringList{"     0     0     0     0"});
    const auto& list = ui<QListView>("lstScript");
    EXPECT_EQ(list.currentIndex().row(), 0);
    EXPECT_TRUE(list.selectionModel()->isRowSelected(0));
    EXPECT_FALSE(ui<QTimer>("tmrI").isActive());

    connect();
    EXPECT_EQ(dataLines().mid(8), QStringList({"Typ : 60", "Version 1.75.0.3"}));
    EXPECT_TRUE(ui<QTimer>("tmrI").isActive());
    EXPECT_EQ(ui<QTimer>("tmrI").interval(), 300);
}

TEST_F(MainWindowTest, WatchdogLampTurnsRedAndLimeAgain) {
    TfrmMain& window = openOn(fake());
    connect();
    ui<QTimer>("tmrI").stop(); // ticks are run by hand below
    auto& lamp = ui<ShapeWidget>("shpInterface");
    auto& prgModus = ui<QLabel>("lblPrgModus");
    EXPECT_EQ(lamp.brushColor(), colours::midGrey);

    tick();
    EXPECT_EQ(lamp.brushColor(), colours::lime);
    EXPECT_EQ(prgModus.text(), "Home anfahren");

    fake().setResult("rbGetInputs", KELVIO40_FAILURE);
    for (int failing = 0; failing < 2; ++failing) {
        ui<QListView>("lstScript").setFocus();
        tick();
        EXPECT_EQ(lamp.brushColor(), colours::red);
        EXPECT_EQ(prgModus.text(), "Interface defekt");
        EXPECT_EQ(window.focusWidget(), &ui<QPushButton>("cmdAction"));
    }

    fake().setResult("rbGetInputs", 0);
    tick();
    EXPECT_EQ(lamp.brushColor(), colours::lime);
    EXPECT_EQ(prgModus.text(), "Interface defekt") << "kept until the next mode";
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(MainWindowTest, PositionsAndMotorColoursFollowAMove) {
    open();
    connect();
    driveHome();
    QColor columnWhileMoving;
    QString labelWhileMoving;
    platform().after(400, [&] {
        columnWhileMoving = ui<ShapeWidget>("shpSaule").brushColor();
        labelWhileMoving = ui<QLabel>("lblM1Pos").text();
    });
    robotOf(session()).MoveTo(40, 30, 20, NoMove);

    EXPECT_EQ(columnWhileMoving, colours::lime);
    EXPECT_GT(labelWhileMoving.toInt(), 0);
    EXPECT_LT(labelWhileMoving.toInt(), 40);
    EXPECT_EQ(ui<QLabel>("lblM1Pos").text(), "40");
    EXPECT_EQ(ui<QLabel>("lblM2Pos").text(), "30");
    EXPECT_EQ(ui<QLabel>("lblM3Pos").text(), "20");
    for (const char* body : {"shpSaule", "shpArmH", "shpArmV", "shpZusatz"})
        EXPECT_EQ(ui<ShapeWidget>(body).brushColor(), colours::white) << body;
}

TEST_F(MainWindowTest, EachBodyShapeShowsItsOwnMotor) {
    openOn(fake());
    connect();
    const std::pair<int32_t, const char*> motors[] = {
        {0x01, "shpSaule"}, {0x08, "shpArmH"}, {0x10, "shpArmV"}, {0x80, "shpZusatz"}};
    for (const auto& [outputs, lit] : motors) {
        SCOPED_TRACE(lit);
        fake().setResult("rbGetMotors", outputs);
        robotOf(session()).OnPosition(robotOf(session()), 12, -3, 80, 5);
        for (const char* body : {"shpSaule", "shpArmH", "shpArmV", "shpZusatz"})
            EXPECT_EQ(ui<ShapeWidget>(body).brushColor(),
                      std::string(body) == lit ? colours::lime : colours::white)
                << body;
    }
    EXPECT_EQ(ui<QLabel>("lblM1Pos").text(), "12");
    EXPECT_EQ(ui<QLabel>("lblM2Pos").text(), "-3");
    EXPECT_EQ(ui<QLabel>("lblM3Pos").text(), "80");
}

TEST_F(MainWindowTest, GripperLabelsFollowThePanelColour) {
    open();
    connect();
    // Mode 4 while the home run is under way, mode 3 once it has returned.
    OperatingMode modeDuring = OperatingMode::Creating;
    QColor labelDuring, panelDuring;
    platform().after(100, [&] {
        modeDuring = session().mode();
        labelDuring = ui<QLabel>("lblM4Zu").palette().color(QPalette::Window);
        panelDuring = ui<BevelPanel>("pnlFahren").color();
    });
    driveHome();
    EXPECT_EQ(modeDuring, OperatingMode::Run);
    EXPECT_EQ(labelDuring, panelDuring);
    ASSERT_EQ(session().mode(), OperatingMode::TeachIn);
    EXPECT_EQ(ui<QLabel>("lblM4Zu").palette().color(QPalette::Window),
              ui<BevelPanel>("pnlFahren").color());
}

// The sign that the positions are not sure: there from the start, gone once
// a home run has completed, back after a halted one; it stays readable on
// the disabled panel of modes 1, 2 and 4 as on the grey one of mode 3.
TEST_F(MainWindowTest, TheSignShowsWhileThePositionsAreNotSure) {
    TfrmMain& window = open();
    auto& sign = ui<WarningSign>("lblPositionsNotSure");
    EXPECT_TRUE(sign.isVisibleTo(&window)) << "mode 1";
    EXPECT_EQ(sign.text(), "Positionen unsicher: Home anfahren");
    connect();
    EXPECT_TRUE(sign.isVisibleTo(&window)) << "mode 2";
    bool shownInTheRun = false;
    platform().after(100, [&] { shownInTheRun = sign.isVisibleTo(&window); });
    driveHome();
    EXPECT_TRUE(shownInTheRun) << "until the home run has completed";
    EXPECT_FALSE(sign.isVisibleTo(&window)) << "after it";

    robotOf(session()).MoveTo(40, 30, 20, NoMove);
    platform().after(100, [&] { ui<QPushButton>("cmdAction").click(); }); // "HALT"
    driveHome();
    EXPECT_TRUE(sign.isVisibleTo(&window)) << "after a halted home run";
    EXPECT_EQ(sign.parentWidget(), &ui<QWidget>("client"))
        << "not on the driving panel, which greys what is on it when disabled";
    EXPECT_TRUE(ui<BevelPanel>("pnlFahren").geometry().contains(sign.geometry()))
        << "over the robot picture";
    for (const char* control : {"shpZusatz", "shpArmH", "lblM4Zu", "lblM2Pos"}) {
        const QRect place = ui<QWidget>(control).geometry().translated(
            ui<BevelPanel>("pnlFahren").geometry().topLeft());
        EXPECT_FALSE(place.intersects(sign.geometry())) << control;
    }
}

// A fault in a move: the box gives the library's reason behind its details,
// and once it is answered the motors show as they are (the interface has
// stopped them), the labels show the booked positions, and the sign is there.
TEST_F(MainWindowTest, AfterAFaultInAMoveTheMotorsShowStoppedAndTheSignIsThere) {
    TfrmMain& window = open();
    connect();
    driveHome();
    ui<QTimer>("tmrI").stop(); // the watchdog has tests of its own
    auto& column = ui<ShapeWidget>("shpSaule");
    QColor columnWhileMoving;
    platform().after(400, [&] {
        columnWhileMoving = column.brushColor();
        sim().setCablePulled(true);
    });
    QTest::mousePress(&ui<ShapeWidget>("shpM1R"), Qt::LeftButton);

    EXPECT_EQ(columnWhileMoving, colours::lime);
    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "InterfaceProblem.WaitForMotors.");
    EXPECT_EQ(boxes[0].details, "the interface does not answer: its cable is pulled");
    for (const char* body : {"shpSaule", "shpArmH", "shpArmV", "shpZusatz"})
        EXPECT_EQ(ui<ShapeWidget>(body).brushColor(), colours::white) << body;
    EXPECT_EQ(ui<QLabel>("lblM1Pos").text(), "0") << "the jog was never booked";
    EXPECT_TRUE(ui<WarningSign>("lblPositionsNotSure").isVisibleTo(&window));
}

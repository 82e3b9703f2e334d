/*
 * Brings the main window to a known start state and gives the driving tests their input and their
 * readings. A test calls ready() first, since the other helpers use the window and simulator it
 * sets up. Mouse events are sent synchronously, so a press that starts a jog returns only when the
 * jog ends, and its release has to be scheduled beforehand. Positions can be read from the
 * simulator or from the robot's own books, and comparing the two shows whether a stopped move was
 * booked correctly.
 */
#include "tests/app/driving_fixture.h"

#include "state/script_line.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

TfrmMain& DrivingTest::ready(const char* robType) {
    TfrmMain& window = open();
    // The kind is set before connecting and driving home, so both already run with it.
    window.state().RobType = QString::fromLatin1(robType);
    connect();
    driveHome();
    EXPECT_EQ(window.state().Mode, 3);
    EXPECT_EQ(truth(), (std::array<int32_t, 4>{0, 0, 0, 0}));
    return window;
}

void DrivingTest::setScript(const QStringList& lines, int selected) {
    ui.lstScript->clear();
    ui.lstScript->addItems(lines);
    ui.lstScript->setCurrentRow(selected);
}

QString DrivingTest::line(int32_t axis1, int32_t axis2, int32_t axis3, int32_t gripper) {
    return formatScriptLine(axis1, axis2, axis3, gripper);
}

std::array<int32_t, 4> DrivingTest::truth() {
    return {sim().truePosition(1), sim().truePosition(2), sim().truePosition(3),
            sim().truePosition(4)};
}

std::array<int32_t, 4> DrivingTest::booked() {
    TKelvRobot& robot = frm->robot();
    return {robot.AxisPos(1), robot.AxisPos(2), robot.AxisPos(3), robot.AxisPos(4)};
}

void DrivingTest::clickHalt() {
    // The same button also carries other commands, so its text is checked before the click. A
    // failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_EQ(ui.cmdAction->text(), QStringLiteral("HALT"));
    ui.cmdAction->click();
}

namespace {

void sendMouse(QEvent::Type type, QWidget* target, Qt::MouseButton button) {
    const QPointF local = QRectF(target->rect()).center();
    // Qt's convention: the buttons held include the one just pressed, but no longer the one just
    // released.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
    QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

void DrivingTest::releaseMouseOn(QWidget* target, Qt::MouseButton button) {
    sendMouse(QEvent::MouseButtonRelease, target, button);
}

void DrivingTest::pressMouseOn(QWidget* target, Qt::MouseButton button) {
    sendMouse(QEvent::MouseButtonPress, target, button);
}

void DrivingTest::recordSelections() {
    selections.clear();
    // With the window as context object, the connection ends when the window is destroyed. The
    // position is read inside the signal, before the newly selected line is driven.
    QObject::connect(ui.lstScript, &QListWidget::currentRowChanged, frm.get(), [this](int row) {
        selections.push_back({row, truth()});
    });
}

std::vector<int> DrivingTest::selectedRows() const {
    std::vector<int> rows;
    for (const Selection& selection : selections)
        if (selection.row >= 0)
            rows.push_back(selection.row);
    return rows;
}

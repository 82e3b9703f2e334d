// TfrmAnsicht: the window "Ansicht", a live picture of the robot beside the
// main window. From above it shows the column's turn and the arm's reach,
// from the side the arm's reach and height and the gripper or the auxiliary
// motor; running motors in the main window's colour; the script's lines as a
// path of numbered points, the selected line and the line under way marked.
// A click on a point selects that line in the script.
//
// It never takes the focus: the keys and the mouse button that drive the
// robot stay with the main window, also when it opens or is clicked during
// a motion. It follows every report the main window gets, also while
// hidden, and repaints only while shown and only when the picture changes:
// at most once per report.
#pragma once

#include "app/robot_view/picture_layout.h"
#include "app/robot_view/picture_painter.h"
#include "app/robot_view/robot_drawing.h"
#include "app/teach_in/teach_in_view.h"
#include "app/teach_in/view_window_place.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

class ScriptModel;

class TfrmAnsicht : public QWidget {
    Q_OBJECT
public:
    // Beside `mainWindow`, which owns it; hidden until opened.
    explicit TfrmAnsicht(QWidget& mainWindow);

    // What it shows.
    void showScript(ScriptModel& script);
    void showMotion(const MotionReport& report);
    void showModel(const robot_view::AxisValues& limits, bool gripper);
    void setPositionsSure(bool sure);
    const robot_view::RobotState& robot() const { return drawing_.robot(); }

    // Shows it at its place and raises it, without taking the focus.
    void open();
    // Where it opens, as the settings file keeps it; if it was open when
    // the program last ended, it opens with the main window.
    void restorePlace(const std::optional<ViewWindowPlace>& place);
    // Its place to keep; nothing while it has never been shown.
    std::optional<ViewWindowPlace> place() const;

    // The picture's layout at the window's present size.
    const robot_view::PictureLayout& layout() const { return layout_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scriptChanged();
    void showRobot(const robot_view::RobotState& robot);
    void repaintIfShown();
    void fitTheWords();
    // The script's points, and their labels beside them.
    const std::vector<robot_view::PlacedPoint>& placedPath();
    QPoint frameTopLeftFor(QSize frame) const;
    robot_view::ScriptMarks marks() const;

    QWidget& mainWindow_;
    QPointer<ScriptModel> script_;
    robot_view::PictureStyle style_;
    robot_view::PictureLayout layout_;
    // The robot as it is drawn now.
    robot_view::RobotDrawing drawing_;

    // Kept until the script, the limits or the size change.
    std::vector<robot_view::ScriptPoint> path_;
    std::vector<robot_view::PlacedPoint> placed_;
    std::vector<robot_view::PointLabel> labels_;
    bool pathStale_ = true;
    bool placedStale_ = true;
    QPixmap backdrop_;
    bool backdropStale_ = true;

    std::optional<QPoint> savedFrameTopLeft_;
    bool openWithMainWindow_ = false;
    bool shown_ = false;
};

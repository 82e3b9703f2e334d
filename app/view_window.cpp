#include "app/view_window.h"

#include "app/teach_in/robot_view_feed.h"
#include "app/teach_in/script_model.h"
#include "ui/colours.h"
#include "ui/fonts.h"
#include "ui/frame_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr QSize kDefaultSize{560, 300};
// Or as wide as the picture's words need.
constexpr QSize kSmallestSize{360, 200};
// Between the main window's frame and this window's, side by side.
constexpr int kGapBesideMainWindow = 8;

robot_view::PictureStyle pictureStyle() {
    robot_view::PictureStyle style;
    style.background = buttonFaceColour();
    style.workspace = colours::grey;
    style.running = colours::lime;
    style.stopped = colours::white;
    style.underWay = colours::aqua;
    style.ink = Qt::black;
    style.path = colours::midGrey;
    style.font = arialFont(11);
    return style;
}

// Tests a single point: a frame whose top left corner is on a screen passes, even if the rest
// hangs over the edge.
bool onAScreen(QPoint point) {
    return QGuiApplication::screenAt(point) != nullptr;
}

} // namespace

TfrmAnsicht::TfrmAnsicht(QWidget& mainWindow, ScriptModel& script, RobotViewFeed& session)
    : QWidget(&mainWindow, Qt::Window | Qt::WindowDoesNotAcceptFocus), mainWindow_(mainWindow),
      session_(session), style_(pictureStyle()), layout_(robot_view::layoutFor(kDefaultSize)),
      drawing_(layout_, {}) {
    setObjectName(QStringLiteral("frmAnsicht"));
    setWindowTitle(tr("Armilo : Ansicht"));
    // Named by its caption; what it draws, said to a screen reader.
    setAccessibleDescription(
        tr("Der Roboter von oben und von der Seite, das Script als Punkte seiner Zeilen"));
    setFont(style_.font);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing it ends nothing.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Whatever it repaints it draws whole, from the kept backdrop up.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitTheWords();
    resize(kDefaultSize.expandedTo(minimumSize()));
    mainWindow_.installEventFilter(this);
    showScript(script);
    // Told at once where things stand: its place, the model, the trust in
    // the positions and the last motion.
    session_.attach(*this);
}

TfrmAnsicht::~TfrmAnsicht() {
    session_.detach(*this);
}

void TfrmAnsicht::showScript(ScriptModel& script) {
    script_ = &script;
    connect(&script, &QAbstractItemModel::modelReset, this, &TfrmAnsicht::scriptChanged);
    connect(&script, &QAbstractItemModel::layoutChanged, this, &TfrmAnsicht::scriptChanged);
    connect(&script, &QAbstractItemModel::rowsInserted, this, &TfrmAnsicht::scriptChanged);
    connect(&script, &QAbstractItemModel::rowsRemoved, this, &TfrmAnsicht::scriptChanged);
    connect(&script, &QAbstractItemModel::dataChanged, this, &TfrmAnsicht::scriptChanged);
    // The marks are read afresh at each paint, so moving them leaves path and backdrop valid and
    // needs only a repaint.
    connect(&script.selection(), &QItemSelectionModel::currentChanged, this,
            &TfrmAnsicht::repaintIfShown);
    connect(&script, &ScriptModel::lineUnderWayChanged, this, &TfrmAnsicht::repaintIfShown);
    scriptChanged();
}

void TfrmAnsicht::showMotion(const MotionReport& report) {
    robot_view::RobotState next = robot();
    next.positions = report.positions;
    next.motorsOn = report.motorRuns;
    showRobot(next);
}

void TfrmAnsicht::showRobotModel(const AxisValues& limits, bool gripper) {
    if (limits != robot().limits || gripper != robot().gripper) {
        // Where the lines lie depends on the limits.
        pathStale_ = true;
        backdropStale_ = true;
    }
    robot_view::RobotState next = robot();
    next.limits = limits;
    next.gripper = gripper;
    showRobot(next);
    fitTheWords();
}

void TfrmAnsicht::fitTheWords() {
    // Never so narrow that a word of the picture is cut or drawn over
    // another: in English, or with limits of many digits, that is wider.
    const int words = static_cast<int>(
        std::ceil(robot_view::pictureWidthFor(robot_view::wordsWidth(style_.font, robot()))));
    setMinimumSize(kSmallestSize.expandedTo(QSize(words, 0)));
}

void TfrmAnsicht::showPositionsSure(bool sure) {
    robot_view::RobotState next = robot();
    next.positionsSure = sure;
    showRobot(next);
}

void TfrmAnsicht::showRobot(const robot_view::RobotState& robot) {
    // Only what changed is repainted; a report that changes nothing drawn
    // costs no repaint.
    robot_view::RobotDrawing next(layout_, robot);
    const std::vector<QRectF> changed = next.changedFrom(drawing_);
    // Stored even while hidden: the next report builds on robot(), and the first paint after
    // opening must show the latest state.
    drawing_ = std::move(next);
    if (!isVisible())
        return;
    for (const QRectF& area : changed)
        update(area.toAlignedRect());
}

void TfrmAnsicht::scriptChanged() {
    pathStale_ = true;
    backdropStale_ = true;
    repaintIfShown();
}

void TfrmAnsicht::repaintIfShown() {
    // Qt joins every request before the next paint into one.
    if (isVisible())
        update();
}

const std::vector<robot_view::PlacedPoint>& TfrmAnsicht::placedPath() {
    // Read only when drawn: a long script opened while the window is hidden
    // costs nothing here.
    if (pathStale_) {
        path_ = robot_view::scriptPath(script_ ? script_->lines() : QStringList(), robot().limits);
        pathStale_ = false;
        placedStale_ = true;
    }
    if (placedStale_) {
        placed_ = robot_view::placePath(layout_, path_, robot().limits);
        labels_ = robot_view::placeLabels(layout_, placed_, style_.font);
        placedStale_ = false;
    }
    return placed_;
}

robot_view::ScriptMarks TfrmAnsicht::marks() const {
    if (!script_)
        return {};
    return {script_->selectedRow(), script_->lineUnderWay()};
}

void TfrmAnsicht::paintEvent(QPaintEvent* event) {
    const std::vector<robot_view::PlacedPoint>& path = placedPath();
    const qreal ratio = devicePixelRatioF();
    if (backdropStale_ || backdrop_.size() != size() * ratio) {
        backdrop_ = QPixmap(size() * ratio);
        backdrop_.setDevicePixelRatio(ratio);
        QPainter backdrop(&backdrop_);
        robot_view::paintBackdrop(backdrop, layout_, path, robot().gripper, style_);
        backdropStale_ = false;
    }
    QPainter painter(this);
    // Rectangle by rectangle: a copy, where the whole pixmap through a clip
    // region costs many times more.
    for (const QRect& rect : event->region())
        painter.drawPixmap(rect, backdrop_,
                           QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
    drawing_.paint(painter, path, labels_, marks(), style_, event->region());
}

void TfrmAnsicht::resizeEvent(QResizeEvent* event) {
    layout_ = robot_view::layoutFor(size());
    // The new drawing is built from the old one's state before it replaces it, so the robot's
    // values survive the resize. Qt sends a paint event afterwards, hence no update() here.
    drawing_ = robot_view::RobotDrawing(layout_, robot());
    placedStale_ = true;
    backdropStale_ = true;
    QWidget::resizeEvent(event);
}

void TfrmAnsicht::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !script_)
        return;
    const int row = robot_view::lineAt(placedPath(), event->position(), script_->selectedRow());
    if (row >= 0)
        script_->select(row);
}

bool TfrmAnsicht::eventFilter(QObject* watched, QEvent* event) {
    // A window open when the program last ended opens with the main window.
    if (watched == &mainWindow_ && event->type() == QEvent::Show && openWithMainWindow_) {
        // Cleared first, so that hiding and showing the main window later does not open this
        // window again.
        openWithMainWindow_ = false;
        open();
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmAnsicht::restorePlace(const std::optional<ViewWindowPlace>& place) {
    if (!place)
        return;
    savedFrameTopLeft_ = place->frameTopLeft;
    if (place->size.isValid()) {
        QSize inner = place->size.expandedTo(minimumSize());
        // A size from a larger screen than there is now.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            inner = inner.boundedTo(screen->availableSize()).expandedTo(minimumSize());
        resize(inner);
    }
    openWithMainWindow_ = place->open;
}

std::optional<ViewWindowPlace> TfrmAnsicht::place() const {
    if (!shown_)
        return std::nullopt;
    return ViewWindowPlace{pos(), size(), isVisible()};
}

QPoint TfrmAnsicht::frameTopLeftFor(QSize frame) const {
    // Where it was, unless that is on no screen any more.
    if (savedFrameTopLeft_ && onAScreen(*savedFrameTopLeft_))
        return *savedFrameTopLeft_;
    const QRect main = mainWindow_.frameGeometry();
    // QRect::right() is the last column inside, hence the + 1: a main window at 700, 1000 wide,
    // gives 1708. If a 576 wide frame must fit a room from 0 to 1919, x drops to 1344 and the
    // windows overlap. A frame wider than the room starts at its left edge.
    QPoint beside(main.right() + 1 + kGapBesideMainWindow, main.top());
    if (const QScreen* screen = mainWindow_.screen()) {
        const QRect room = screen->availableGeometry();
        beside.setX(std::max(room.left(), std::min(beside.x(), room.right() + 1 - frame.width())));
    }
    return beside;
}

void TfrmAnsicht::open() {
    if (isVisible()) {
        raise();
        return;
    }
    // Once shown, the window's own position replaces the one from the settings, so reopening
    // returns it to where the user left it.
    if (shown_)
        savedFrameTopLeft_ = pos();
    placeFrame(*this, [this](QSize frame) { return frameTopLeftFor(frame); });
    show();
    shown_ = true;
}

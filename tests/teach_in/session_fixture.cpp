/*
 * Builds a teach-in session for a test and takes it to the mode the test needs. The constructor
 * makes a simulator, which supplies both the hardware library and the clock; open() or openOn()
 * then puts a session over it, connect() leads from SwitchOn to Home and driveHome() on to
 * TeachIn. ready() does all of this in order. Results are read from the simulator, from the
 * robot's own booking, or from the recorded selections.
 */
#include "tests/teach_in/session_fixture.h"

#include "state/script_line.h"

SessionTest::SessionTest() {
    configureSimulator({});
    // As the window does: a close request runs the shutdown unless refused.
    view.onCloseRequest = [this] {
        if (session->mayShutDown())
            run([this] { session->ShutDown(); });
    };
}

SessionTest::~SessionTest() {
    // Before the program folder goes.
    session.reset();
}

// The old simulator is destroyed before the new one is built, so two never exist side by side.
void SessionTest::configureSimulator(const sim::SimConfig& config) {
    simulator_.reset();
    simulator_ = std::make_unique<InProcessSimulator>(config);
}

TeachInSession& SessionTest::open() {
    return openOn(simulator_->sim);
}

TeachInSession& SessionTest::openOn(kelvio40::HardwareLibrary& library) {
    session = std::make_unique<TeachInSession>(library, platform(), dialogs, view, folder.path());
    session->robotView().attach(robotView);
    return *session;
}

// The fake gets the clock of the simulator in place at the first call, so configureSimulator()
// belongs before it.
RecordingLibrary& SessionTest::fake() {
    if (!fake_)
        fake_ = std::make_unique<RecordingLibrary>(&platform());
    return *fake_;
}

void SessionTest::connect() {
    ASSERT_EQ(session->mode(), OperatingMode::SwitchOn);
    session->switchOn();
    ASSERT_EQ(session->mode(), OperatingMode::Home);
}

void SessionTest::driveHome() {
    run([this] { session->homeRun(); });
}

// The checks are EXPECT because gtest's ASSERT needs a function returning void.
TeachInSession& SessionTest::ready(const char* robType) {
    TeachInSession& s = open();
    stateOf(s).RobType = QString::fromLatin1(robType);
    connect();
    driveHome();
    EXPECT_EQ(s.mode(), OperatingMode::TeachIn);
    EXPECT_EQ(truth(), (Positions{0, 0, 0, 0}));
    return s;
}

void SessionTest::halt() {
    ASSERT_EQ(session->mode(), OperatingMode::Run);
    session->halt();
}

// Takes the lines in as a file's content, which leaves the script unmodified, though nothing is
// written to disk.
void SessionTest::setScript(const QStringList& lines, int selected) {
    session->script().takeFileLines(lines, inProgramFolder(QStringLiteral("test.RB3")));
    session->script().select(selected);
}

QString SessionTest::line(int32_t axis1, int32_t axis2, int32_t axis3, int32_t gripper) {
    return formatScriptLine({axis1, axis2, axis3, gripper});
}

Positions SessionTest::truth() {
    Positions truths{};
    for (const int axis : AllAxes)
        truths[axisIndex(axis)] = sim().truePosition(axis);
    return truths;
}

Positions SessionTest::booked() {
    return robotOf(*session).positions();
}

void SessionTest::recordSelections() {
    selections.clear();
    QObject::connect(&session->script().selection(), &QItemSelectionModel::currentRowChanged,
                     [this](const QModelIndex& current) {
                         selections.push_back({current.row(), truth()});
                     });
}

// Rows 0, 1, -1, 0 come back as 0, 1, 0.
std::vector<int> SessionTest::selectedRows() const {
    std::vector<int> rows;
    for (const Selection& selection : selections)
        if (selection.row >= 0)
            rows.push_back(selection.row);
    return rows;
}

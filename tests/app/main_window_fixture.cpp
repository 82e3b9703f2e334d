/*
 * Builds the real main window over the simulator or the recording fake and moves it through its
 * modes by clicking its own buttons. Controls and session are reached through window_, which is
 * set as a window is shown, so a test opens one first, then connects, then drives home. The
 * simulator and the fake share one virtual platform, whose pump hook lets Qt handle events while a
 * motion keeps the test's call waiting.
 */
#include "tests/app/main_window_fixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

MainWindowTest::MainWindowTest() {
    configureSimulator({});
}

void MainWindowTest::configureSimulator(const sim::SimConfig& config) {
    // Reset first, or the new simulator would be built while the old one still exists. The
    // platform goes with it, so the hook is set anew.
    simulator_.reset();
    simulator_ = std::make_unique<InProcessSimulator>(config);
    platform().pumpHook = [] { QCoreApplication::processEvents(); };
}

// Members are destroyed in reverse order of declaration: without these resets the simulator and
// the fake would go before the windows built over them.
MainWindowTest::~MainWindowTest() {
    // Before the program folder goes.
    frm.reset();
    program.reset();
}

TfrmMain& MainWindowTest::open() {
    return openOn(simulator_->sim);
}

TfrmMain& MainWindowTest::openOn(kelvio40::HardwareLibrary& library) {
    frm = std::make_unique<TfrmMain>(library, platform(), dialogs, folder.path());
    show(*frm);
    return *frm;
}

ProgramWindows& MainWindowTest::openProgram() {
    program = std::make_unique<ProgramWindows>(simulator_->sim, platform(), dialogs, folder.path());
    show(program->frmMain);
    return *program;
}

void MainWindowTest::show(TfrmMain& window) {
    window_ = &window;
    window.show();
    QApplication::processEvents();
}

RecordingLibrary& MainWindowTest::fake() {
    // Made on first use with the current platform's address, so configureSimulator must come
    // before it.
    if (!fake_)
        fake_ = std::make_unique<RecordingLibrary>(&platform());
    return *fake_;
}

QStringList MainWindowTest::dataLines() {
    return ui<QPlainTextEdit>("memDaten").toPlainText().split(QLatin1Char('\n'));
}

QStringList MainWindowTest::listLines() {
    const QAbstractItemModel* model = ui<QListView>("lstScript").model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row, 0).data().toString();
    return lines;
}

void MainWindowTest::connect() {
    auto& action = ui<QPushButton>("cmdAction");
    ASSERT_EQ(action.text(), QStringLiteral("EIN"));
    action.click();
    ASSERT_EQ(session().mode(), OperatingMode::Home);
}

void MainWindowTest::driveHome() {
    ui<QPushButton>("cmdAction").click();
}

TfrmMain& MainWindowTest::teachIn() {
    TfrmMain& window = open();
    connect();
    driveHome();
    EXPECT_EQ(session().mode(), OperatingMode::TeachIn);
    return window;
}

void MainWindowTest::inEveryMode(const QStringList& run,
                                 const std::function<void(const char* mode)>& check) {
    check("mode 1");
    connect();
    check("mode 2");
    driveHome();
    check("mode 3");
    session().script().takeFileLines(run, folder.filePath("lauf.RB3"));
    bool checked = false;
    // Scheduled before the click, which returns only once the run has ended; `checked` catches a
    // run that never got this far.
    platform().after(1000, [&] {
        ASSERT_EQ(session().mode(), OperatingMode::Run);
        check("mode 4, a script running");
        checked = true;
    });
    ui<QPushButton>("cmdScriptStarten").click();
    EXPECT_TRUE(checked);
    EXPECT_EQ(session().mode(), OperatingMode::TeachIn);
}

void MainWindowTest::setScript(const QStringList& lines, int selected) {
    session().script().takeFileLines(lines, folder.filePath("test.RB3"));
    session().script().select(selected);
}

void MainWindowTest::tick() {
    // Emits the signal itself, so it works with the timer stopped, and directly connected slots
    // have finished on return.
    QMetaObject::invokeMethod(&ui<QTimer>("tmrI"), "timeout", Qt::DirectConnection);
}

bool MainWindowTest::programEnded() {
    return !window_->isVisible() && session().ended();
}

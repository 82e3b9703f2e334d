#include "tests/app/main_window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

MainWindowTest::MainWindowTest() : previousCurrentFolder_(QDir::currentPath()) {
    EXPECT_TRUE(folder.isValid());
    configureSimulator({});
}

void MainWindowTest::configureSimulator(const sim::SimConfig& config) {
    simulator_.reset();
    simulator_ = std::make_unique<InProcessSimulator>(config);
    platform().pumpHook = [] { QCoreApplication::processEvents(); };
}

MainWindowTest::~MainWindowTest() {
    frm.reset();
    program.reset();
    // The window made the program folder current.
    QDir::setCurrent(previousCurrentFolder_);
}

TfrmMain& MainWindowTest::open() {
    return openOn(simulator_->table);
}

TfrmMain& MainWindowTest::openOn(const LibraryTable& table) {
    show(std::make_unique<TfrmMain>(table, platform(), folder.path()));
    return *frm;
}

ProgramWindows& MainWindowTest::openProgram() {
    program = std::make_unique<ProgramWindows>(simulator_->table, platform(), folder.path());
    ui = MainWindowControls(program->frmMain);
    program->frmMain.show();
    QApplication::processEvents();
    return *program;
}

void MainWindowTest::show(std::unique_ptr<TfrmMain> window) {
    frm = std::move(window);
    ui = MainWindowControls(*frm);
    frm->show();
    QApplication::processEvents();
}

RecordingLibrary& MainWindowTest::fake() {
    if (!fake_)
        fake_ = std::make_unique<RecordingLibrary>(&platform());
    return *fake_;
}

QString MainWindowTest::iniPath() const {
    return folder.filePath(QStringLiteral("Armilo.INI"));
}

void MainWindowTest::writeIni(const QByteArray& bytes) const {
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray MainWindowTest::readIni() const {
    QFile file(iniPath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

QStringList MainWindowTest::dataLines() const {
    return ui.memDaten->toPlainText().split(QLatin1Char('\n'));
}

void MainWindowTest::connect() {
    ASSERT_EQ(ui.cmdAction->text(), QStringLiteral("EIN"));
    ui.cmdAction->click();
    ASSERT_EQ(frm->state().Mode, 2);
}

void MainWindowTest::driveHome() {
    ui.cmdAction->click();
}

bool MainWindowTest::programEnded() const {
    return !frm->isVisible() && !frm->robotAlive();
}

// The real program, started from a fresh program folder of its own (a copy
// of build/armilo and the simulated interface beside it, so that its settings
// file is written there), on the test's X server, and found on the screen by
// its caption.
#pragma once

#include "tests/e2e/x_input.h"

#include <QByteArray>
#include <QMap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ArmiloUnderTest {
public:
    ArmiloUnderTest();
    ~ArmiloUnderTest();

    ArmiloUnderTest(const ArmiloUnderTest&) = delete;
    ArmiloUnderTest& operator=(const ArmiloUnderTest&) = delete;

    // Starts the program with these simulator variables (KELVIO40_SIM_...),
    // on a desktop whose language is English, and waits until its main
    // window is shown, found by `caption` (the German one with a new
    // script when empty). Throws when it is not.
    void start(const QMap<QString, QString>& simulator, const QString& caption = {});

    // Reads the main window's place on the screen again, after a window
    // manager has moved it.
    void updatePlace();

    // Before start: the hardware library from this path of the build folder
    // instead of the simulated one, and a file of the program folder.
    void useLibrary(const QString& buildPath);
    void writeFile(const QString& name, const QByteArray& bytes);
    // Before start: started as the desktop's menu starts an installed
    // program, through the start script beside it, which keeps standard
    // error in armilo.log there (errorOutput() then has nothing).
    void useLauncher();
    // Before start: more variables for the program's environment.
    void addEnvironment(const QMap<QString, QString>& variables);
    // Before start: what the program is started with (a script to open).
    void useArguments(const QStringList& arguments) { arguments_ = arguments; }

    // The same program started once more with `arguments`, as a second
    // double-click starts it, once that start has ended.
    struct LaterStart {
        bool ended = false; // within the time
        int exitCode = -1;
        QString errors; // what it wrote on standard error
    };
    LaterStart startAgain(const QStringList& arguments);

    QString filePath(const QString& name) const;
    // The file's bytes, or "<missing>".
    QByteArray readFile(const QString& name) const;

    // The main window's client area below the menu bar, on the screen.
    QRect clientArea() const { return clientArea_; }
    // A point given in client coordinates of the layout, on the screen.
    QPoint at(QPoint client) const { return clientArea_.topLeft() + client; }
    // The middle of a control given by its layout rectangle (nested
    // rectangles are added up by the caller), on the screen.
    QPoint centreOf(const QRect& client) const { return at(client.center()); }
    // A point on the menu bar, `x` pixels from its left end.
    QPoint menuBar(int x) const;

    // The main window with its menu bar, on the screen.
    QRect windowRect() const { return windowRect_; }

    // The caption of the main window as the X server has it.
    QString caption() const;
    xinput::WindowId mainWindow() const { return window_; }

    bool running() const;
    qint64 processId() const { return process_.processId(); }
    // Waits for the program to end; false when it does not within the time.
    bool waitForExit(int timeoutMs);
    int exitCode() const { return process_.exitCode(); }
    // What the program wrote on standard error so far.
    QString errorOutput();

private:
    QTemporaryDir folder_;
    bool throughLauncher_ = false;
    QMap<QString, QString> environment_;
    QStringList arguments_;
    QProcess process_;
    QString errors_;
    xinput::WindowId window_ = 0;
    QRect windowRect_;
    QRect clientArea_;
};

// The caption regular expressions of the program's windows (byte-wise; "."
// stands for the two bytes of "ü").
namespace captions {
// The main window: the application title and the script name in brackets.
QString mainWindow(const QString& scriptName = {});
// A message box of the default exception handler: the application title alone.
QString exceptionBox();
// The main window when English is chosen, with a new script.
QString mainWindowInEnglish();
} // namespace captions

// The main window built in-process on the test's X server exactly as the
// program builds it (on a recording fake library, in a folder of its own),
// to compare what the program shows with what the same code draws here.
#pragma once

#include "app/main_window.h"
#include "tests/support/recording_library.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/virtual_platform.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTemporaryDir>
#include <memory>

class TwinWindow {
public:
    // Shows the window with its top-left corner at `topLeft` on the screen.
    explicit TwinWindow(QPoint topLeft);
    ~TwinWindow();

    TfrmMain& window() { return *frm_; }
    // The client area below the menu bar, on the screen.
    QRect clientArea() const;
    // What the screen shows of `area` (client coordinates) once the window
    // has painted its latest changes.
    QImage grabClient(const QRect& area);

private:
    QTemporaryDir folder_;
    VirtualPlatform platform_;
    RecordingLibrary library_{&platform_};
    ScriptedDialogs dialogs_;
    QString previousFolder_;
    std::unique_ptr<TfrmMain> frm_;
};

// Pixels in which two pictures of the same size differ.
int differingPixels(const QImage& a, const QImage& b);

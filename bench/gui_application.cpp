#include "bench/gui_application.h"

#include "app/program_windows.h"

#include <QApplication>
#include <QInputDevice>

QApplication& guiApplication() {
    static int argc = 1;
    static char name[] = "armilo_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt makes its default keyboard at the first key event sent, and keeps it
    // in a list of its own made then: made after the application, the list
    // is gone when the application, a static too, frees the keyboard at the
    // exit. Made first, it outlives the application.
    QInputDevice::primaryKeyboard();
    static QApplication app(argc, argv);
    setUpApplication();
    return app;
}

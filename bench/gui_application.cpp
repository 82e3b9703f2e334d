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
    // Qt's list of input devices is made on first use and goes at exit in
    // the reverse order. The application object, a static here too, deletes
    // the devices it owns (the mouse, made once a window is entered) and
    // takes them off that list; the default keyboard, made at the first key
    // event sent, is kept in it. Both are made first, so the list outlives
    // the application.
    QInputDevice::devices();
    QInputDevice::primaryKeyboard();
    static QApplication app(argc, argv);
    setUpApplication();
    return app;
}

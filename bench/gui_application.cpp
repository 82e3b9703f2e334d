#include "bench/gui_application.h"

#include "app/program_windows.h"

#include <QApplication>

QApplication& guiApplication() {
    static int argc = 1;
    static char name[] = "armilo_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    setUpApplication();
    return app;
}

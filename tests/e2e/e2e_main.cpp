// Entry of the end-to-end tests: a virtual X server of their own, xdotool
// checked, then one QApplication on that server (the xcb platform), through
// which the tests grab the screen and show in-process twins of the windows.
// Each test runs in a process of its own under ctest, so each gets its own
// server. Listing the tests needs no server.
#include "tests/e2e/screen.h"
#include "tests/e2e/x_input.h"
#include "tests/e2e/xvfb_server.h"

#include <QApplication>
#include <cstdio>
#include <exception>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    std::unique_ptr<XvfbServer> server;
    try {
        server = std::make_unique<XvfbServer>(QStringLiteral("1600x1200x24"),
                                              screen::artifactFolder() +
                                                  QStringLiteral("/xvfb-%1.log").arg(getpid()));
        qputenv("DISPLAY", server->display().toLocal8Bit());
        xinput::xdotool({QStringLiteral("version")});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "end-to-end tests cannot run: %s\n", error.what());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}

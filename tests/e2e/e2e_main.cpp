// Entry of the end-to-end tests: a virtual X server of their own, xdotool
// checked, then one QApplication on that server (the xcb platform), through
// which the tests grab the screen and show in-process twins of the windows.
// Under ctest each test runs in a process of its own with a server of its
// own; run as one process, the tests share the server, so each starts from
// the same desk. Listing the tests needs no server.
#include "tests/e2e/screen.h"
#include "tests/e2e/x_input.h"
#include "tests/e2e/xvfb_server.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <exception>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

// What a test leaves on the shared server must not reach the next one: the
// pointer, left over a button, has the style draw that button hovered; the
// keyboard, given to a window, stays there. Each test starts with the
// pointer in the screen's far corner, where no window opens, and the
// keyboard following it.
class SameDeskForEveryTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        xinput::moveMouse(QGuiApplication::primaryScreen()->geometry().bottomRight());
        xinput::focusFollowsPointer();
    }
};

} // namespace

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
        testing::UnitTest::GetInstance()->listeners().Append(new SameDeskForEveryTest);
        result = RUN_ALL_TESTS();
    }
    return result;
}

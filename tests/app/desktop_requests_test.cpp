// What the desktop asks of the running program: the file it was started
// with, or one a later start handed over, opens as "&Öffnen" opens it, at
// once when the "Datei" commands may run, else once they may again; a later
// request replaces a waiting one; a request without a file only shows the
// window.
#include "tests/app/main_window_fixture.h"
#include "ui/shape_widget.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// Hands takeDesktopRequest a path or nullopt while the window is idle, jogging or running a
// script, and reads the window caption to tell which file is open. Requests during a motion come
// from platform().after callbacks, which run while the press or click that started the motion has
// not yet returned.
class DesktopRequestsTest : public MainWindowTest {
protected:
    // Writes a script of two position lines into the test's folder and returns its path; the list
    // size of 2 checked below comes from here.
    QString script(const QString& name) {
        return folder.writeFile(name, "    10     0     0     0\r\n    20     0     0     0\r\n");
    }
    QString caption() { return frm->windowTitle(); }
    static QString captionOf(const QString& name) {
        return QStringLiteral("Armilo für Industry Robots [%1]").arg(name);
    }
};

TEST_F(DesktopRequestsTest, AFileOpensAtOnceWhenTheDateiCommandsMayRun) {
    TfrmMain& window = open();
    window.takeDesktopRequest(script("lektion.RB3"));
    EXPECT_EQ(caption(), captionOf("lektion.RB3"));
    EXPECT_EQ(listLines().size(), 2);
    EXPECT_EQ(stateOf(session()).ScriptPath, folder.filePath("lektion.RB3"));

    window.takeDesktopRequest(std::nullopt);
    EXPECT_EQ(caption(), captionOf("lektion.RB3")) << "only shown";
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(DesktopRequestsTest, DuringAJogItWaitsAndTheLaterRequestOpensWhenTheJogHasEnded) {
    TfrmMain& window = teachIn();
    const QString before = caption();
    const QString first = script("erste.RB3");
    const QString second = script("zweite.RB3");
    QString duringJog;
    auto& symbol = ui<ShapeWidget>("shpM1R");
    // Scheduled before the press, because mousePress returns only once the jog has ended.
    platform().after(300, [&] {
        window.takeDesktopRequest(first);
        window.takeDesktopRequest(second);
        // The caption is captured while the jog still runs; after the press returns it would be
        // too late to see that nothing opened.
        duringJog = caption();
        QTest::mouseRelease(&symbol, Qt::LeftButton);
    });
    QTest::mousePress(&symbol, Qt::LeftButton);
    EXPECT_EQ(duringJog, before) << "not over the jog";
    QCoreApplication::processEvents();
    EXPECT_EQ(caption(), captionOf("zweite.RB3"));
    // The caption alone would also read zweite.RB3 if both files had opened in turn; the history
    // would then hold two steps.
    EXPECT_EQ(session().script().history().count(), 1) << "one step, for the later file";
}

TEST_F(DesktopRequestsTest, InModeFourItWaitsForHalt) {
    TfrmMain& window = teachIn();
    setScript({"   100     0     0     0"});
    platform().after(300, [&] {
        window.takeDesktopRequest(script("lektion.RB3"));
        // Turns the event loop while the script still runs, so the waiting request meets mode four
        // before HALT ends it.
        QCoreApplication::processEvents();
        ui<QPushButton>("cmdAction").click(); // HALT
    });
    ui<QPushButton>("cmdScriptStarten").click();
    QCoreApplication::processEvents();
    EXPECT_EQ(caption(), captionOf("lektion.RB3"));
}

TEST_F(DesktopRequestsTest, AFileThatCannotBeReadHasTheBoxOfOeffnen) {
    // Permission bits do not stop root from reading, so no box would appear to compare.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TfrmMain& window = open();
    const QString path = script("gesperrt.RB3");
    // Leaves the file in place but takes away the right to read it, so opening fails on access,
    // not on a missing file.
    QFile(path).setPermissions(QFileDevice::WriteOwner);
    window.takeDesktopRequest(path);
    // The answer must be queued before the trigger; the same path makes both attempts fail on the
    // same file.
    dialogs.answerFile(path);
    ui<QAction>("mnuOffnen").trigger();
    const auto boxes = dialogs.messages();
    // Stops the test here unless both boxes exist, since the lines below index them.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, boxes[1].text);
    EXPECT_EQ(boxes[0].title, boxes[1].title);
}

} // namespace

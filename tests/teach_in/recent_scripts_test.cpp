// "Zuletzt geöffnet": the last eight scripts opened or saved, newest first,
// kept in the settings file in a section of their own, written after every
// other key; one opened from the list opens as "&Öffnen" opens it, and one
// that is gone is named and taken from the list.
#include "app/teach_in/application_title.h"
#include "tests/teach_in/script_files_fixture.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

namespace {

const QByteArray kLines = "    10     0     0     0\r\n    20     0     0     0\r\n";

class RecentScriptsTest : public ScriptFilesTest {
protected:
    // A script file in the program folder; its path.
    QString script(const QString& name) {
        const QString path = inProgramFolder(name);
        writeBytes(path, kLines);
        return path;
    }
    // Ends the session as ENDE does and starts it again on the same folder.
    void restart() {
        session->ShutDown();
        session.reset();
        open();
    }
};

TEST_F(RecentScriptsTest, OpenedAndSavedScriptsComeFirstOnceAndAtMostEight) {
    TeachInSession& s = open();
    EXPECT_TRUE(view.recentScripts.isEmpty());
    QStringList expected;
    for (int i = 1; i <= 9; ++i) {
        const QString path = script(QStringLiteral("s%1.RB3").arg(i));
        openFile(path);
        expected.prepend(path);
    }
    expected.removeLast(); // the first of nine went
    EXPECT_EQ(view.recentScripts, expected);

    // Opened again, a script moves to the front and is not listed twice.
    openFile(expected[3]);
    expected.move(3, 0);
    EXPECT_EQ(view.recentScripts, expected);

    // Saved under a new name, and saved again.
    dialogs.answerFile(inProgramFolder("neu"));
    s.saveScriptAs();
    expected.prepend(inProgramFolder("neu.RB3"));
    expected.removeLast();
    EXPECT_EQ(view.recentScripts, expected);
    openFile(expected[2]);
    s.saveScript();
    expected.move(2, 0);
    EXPECT_EQ(view.recentScripts, expected);
    // A cancelled dialog remembers nothing.
    dialogs.cancelFile();
    s.openScript();
    EXPECT_EQ(view.recentScripts, expected);
}

TEST_F(RecentScriptsTest, KeptInASectionOfTheirOwnAfterEveryOtherKey) {
    open();
    restart(); // the settings as the program writes them without the list
    const QByteArray withoutList = folder.readIni();
    const QString first = script("erstes.RB3");
    const QString second = script("zweites.RB3");
    openFile(first);
    openFile(second);
    restart();
    EXPECT_EQ(view.recentScripts, QStringList({second, first})) << "read back in their order";

    const QByteArray ini = folder.readIni();
    ASSERT_TRUE(ini.startsWith(withoutList)) << "no other key changed, and the list comes last:\n"
                                             << ini.toStdString();
    const QByteArray section = ini.mid(withoutList.size());
    EXPECT_TRUE(section.startsWith("\r\n[Zuletzt]\r\nScript1=file://")) << section.toStdString();
    EXPECT_TRUE(section.contains("Script8=\r\n")) << section.toStdString();
}

TEST_F(RecentScriptsTest, AnyPathSurvivesTheSettingsFilesCodePage) {
    open();
    QDir(folder.path()).mkpath(QString::fromUtf8("Übungen ½ 日本 & Co"));
    const QString path = script(QString::fromUtf8("Übungen ½ 日本 & Co/Lektion 1 – €.RB3"));
    openFile(path);
    restart();
    ASSERT_EQ(view.recentScripts, QStringList({path}));
    errors.clear();
    run([&] { session->openRecentScript(0); });
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(stateOf(*session).ScriptPath, path);
}

TEST_F(RecentScriptsTest, OneOpenedFromTheListOpensAsOeffnenDoes) {
    TeachInSession& s = open();
    const QString path = script("lektion.RB3");
    openFile(path);
    const ScriptSnapshot byDialog = snapshot();
    s.newScript();
    s.openRecentScript(0);
    EXPECT_EQ(snapshot(), byDialog);
    EXPECT_EQ(view.caption, applicationTitle() + " [lektion.RB3]");
    // A step of the history, as "&Öffnen" is.
    s.undo();
    EXPECT_EQ(s.script().lines(), QStringList({"     0     0     0     0"}));

    // A file that is there but cannot be read gives "&Öffnen"'s box (root
    // reads it all the same).
    if (geteuid() == 0)
        return;
    QFile(path).setPermissions(QFileDevice::WriteOwner);
    const ScriptSnapshot before = snapshot();
    run([&] { s.openRecentScript(0); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(snapshot(), before);
    dialogs.answerFile(path);
    run([&] { s.openScript(); });
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], errors[0]);
}

TEST_F(RecentScriptsTest, AScriptThatIsGoneIsNamedAndTakenFromTheList) {
    TeachInSession& s = open();
    const QString kept = script("bleibt.RB3");
    const QString gone = script("weg.RB3");
    openFile(kept);
    openFile(gone);
    QFile::remove(gone);
    const ScriptSnapshot before = snapshot();
    dialogs.clear();
    s.openRecentScript(0);

    const auto boxes = dialogs.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Fehler");
    EXPECT_TRUE(boxes[0].text.contains(QDir::toNativeSeparators(gone)))
        << boxes[0].text.toStdString();
    EXPECT_EQ(snapshot(), before) << "nothing else changed";
    EXPECT_EQ(view.recentScripts, QStringList({kept}));
    restart();
    EXPECT_EQ(view.recentScripts, QStringList({kept})) << "nor does it come back";
}

TEST_F(RecentScriptsTest, WhatTheSectionHoldsBeyondFileUrlsIsLeftOut) {
    folder.writeIni("[Zuletzt]\r\n"
                    "Script1=http://example.org/x.RB3\r\n"
                    "Script2=relativ/x.RB3\r\n"
                    "Script3=/home/schule/hand.RB3\r\n"
                    "Script4=file:///home/schule/url.RB3\r\n"
                    "Script5=file:///home/schule/url.RB3\r\n"
                    "Script6=%%%\r\n"
                    "Script9=file:///home/schule/neun.RB3\r\n");
    open();
    EXPECT_EQ(view.recentScripts, QStringList({"/home/schule/hand.RB3", "/home/schule/url.RB3"}));
}

TEST_F(RecentScriptsTest, NotWhileAMotionRuns) {
    TeachInSession& s = ready();
    const QString path = script("lektion.RB3");
    openFile(path);
    s.newScript();
    const QStringList lines = s.script().lines();
    bool opened = true;
    platform().after(300, [&] {
        s.openRecentScript(0);
        opened = s.openScriptFile(path);
        s.jogRelease();
    });
    s.jog(ColumnAxis, AxisDirection::TowardsLimit);
    EXPECT_FALSE(opened);
    EXPECT_EQ(s.script().lines(), lines);
    EXPECT_TRUE(s.openScriptFile(path)) << "once it has ended";
    EXPECT_EQ(stateOf(s).ScriptPath, path);
}

TEST_F(RecentScriptsTest, NotWhileTheShutdownAsksWhetherToSave) {
    TeachInSession& s = open();
    const QString path = script("lektion.RB3");
    s.appendPosition();
    bool opened = true;
    dialogs.whileShown = [&] { opened = s.openScriptFile(path); };
    dialogs.answerMessage(1); // "&Nein"
    s.ShutDown();
    EXPECT_FALSE(opened) << "the script asked about stays";
    EXPECT_TRUE(s.ended());
}

} // namespace

// "Zuletzt geöffnet" at the end of the "Datei" menu: after "Beenden", off
// while empty, an entry per recent script, newest first, each opening its
// script.
#include "app/recent_scripts_menu.h"
#include "tests/app/main_window_fixture.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {

// Opens scripts through the session and reads back the submenu's actions, whose texts are compared
// with what the caption function gives for a position and a path. The first test covers place,
// order and reopening; the second pins the caption's wording with literal strings, which the first
// leaves open.
class RecentScriptsMenuTest : public MainWindowTest {
protected:
    QString script(const QString& name) {
        return folder.writeFile(name, "    10     0     0     0\r\n");
    }
    QMenu& recent() { return ui<QMenu>("mnuZuletzt"); }
};

TEST_F(RecentScriptsMenuTest, ComesLastInDateiAndOpensTheScriptChosen) {
    TfrmMain& window = open();
    const QList<QAction*> items = ui<QMenu>("mnuDatei").actions();
    // The checks below reach back to size - 3, so a shorter menu has to stop the test here.
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[items.size() - 3]->objectName(), "mnuEnde");
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    EXPECT_EQ(items.last()->menu(), &recent());
    EXPECT_EQ(items.last()->text(), "Zuletzt geöffnet");
    EXPECT_FALSE(recent().isEnabled()) << "nothing opened yet";

    const QString first = script("erste.RB3");
    const QString second = script("zweite & dritte.RB3");
    ASSERT_TRUE(session().openScriptFile(first));
    ASSERT_TRUE(session().openScriptFile(second));
    ASSERT_TRUE(recent().isEnabled());
    ASSERT_EQ(recent().actions().size(), 2);
    EXPECT_EQ(recent().actions()[0]->text(), RecentScriptsMenu::captionFor(0, second));
    EXPECT_EQ(recent().actions()[1]->text(), RecentScriptsMenu::captionFor(1, first));

    // Choosing the older entry opens its script and moves it to the front, so its caption goes
    // from index 1 to index 0.
    recent().actions()[1]->trigger();
    EXPECT_EQ(window.windowTitle(), "Armilo für Industry Robots [erste.RB3]");
    EXPECT_EQ(recent().actions()[0]->text(), RecentScriptsMenu::captionFor(0, first));
}

TEST(RecentScriptsMenuCaption, NumberNameAndFolderWithTheHomeShort) {
    const QString home = QDir::homePath();
    const struct {
        // Counted from zero, while the caption counts from one: index 7 gives "&8". The "&" before
        // the number marks the access key, so one in a file's name is doubled.
        int index;
        QString path;
        QString caption;
    } cases[] = {
        {0, home + "/Armilo/lektion.RB3", "&1 lektion.RB3 (~/Armilo)"},
        {7, home + "/a.RB3", "&8 a.RB3 (~)"},
        {2, "/srv/schule/R & D.RB3", "&3 R && D.RB3 (/srv/schule)"},
        // Only the home folder itself is shortened, not a name that starts like it.
        {1, home + "x/b.RB3", "&2 b.RB3 (" + home + "x)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecentScriptsMenu::captionFor(c.index, c.path), c.caption)
            << c.path.toStdString();
}

} // namespace

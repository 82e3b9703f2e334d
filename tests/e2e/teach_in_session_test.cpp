// A first session as a user has it, on the real program: switch on, home,
// jog the column by holding the mouse on its symbol and letting go away from
// it, record the position, and end without saving.
#include "app/teach_in/teach_in_session.h"
#include "tests/app/fresh_settings.h"
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/layout_places.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/twin_window.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"
#include "tests/support/qt_printers.h"
#include "tests/support_qt/find_control.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The column position recorded in a script line, or -1.
int columnOf(const QByteArray& line) {
    static const QRegularExpression fields(QStringLiteral("^ {0,5}(\\d{1,6})     0     0     0$"));
    const auto match = fields.match(QString::fromLatin1(line));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

TEST(TeachInSession, JogRecordAndEndWithoutSaving) {
    ArmiloUnderTest armilo;
    // Homing from the default start positions takes a fraction of a second.
    armilo.start({{QStringLiteral("KELVIO40_SIM_SPEED"), QStringLiteral("100")}});
    ASSERT_EQ(armilo.readFile(QStringLiteral("Armilo.INI")), "<missing>");
    UserSteps user(armilo);
    const QRect label = clientRect("lblM1Pos");
    const QImage labelAtStart = user.grabClient(label);

    user.switchOn();
    user.driveHome();
    // About half a second at 100 pulses a second: far from the limit of 240.
    user.jog("shpM1R", 500);
    ASSERT_TRUE(user.waitForColour(insideOf("shpSaule", {14, 21}), colour::white, 5000))
        << "the column motor stops when the mouse is let go";
    settle(300);
    const QImage labelAfterJog = user.grabClient(label);
    screen::keep(user.grabClient({0, 0, 613, 432}), QStringLiteral("session-after-jog"));

    user.click("cmdPosAnfugen");
    // Saving under a name shows the recorded line; one more line then makes
    // the script changed again for the question at the end.
    user.saveAs(QStringLiteral("session"), QStringLiteral("session.RB3"));
    user.click("cmdPosAnfugen");
    user.click("cmdEnde");
    user.waitForWindow(QStringLiteral("^Information$"));
    screen::keep(screen::grab(armilo.windowRect()), QStringLiteral("session-save-question"));
    xinput::key(QStringLiteral("n")); // "&Nein"
    ASSERT_TRUE(armilo.waitForExit(10000)) << "the program ends after the answer";
    EXPECT_EQ(armilo.exitCode(), 0) << armilo.errorOutput().toStdString();

    // Every key at its default, and the script saved under "Zuletzt geöffnet".
    const QByteArray ini = armilo.readFile(QStringLiteral("Armilo.INI"));
    ASSERT_TRUE(ini.startsWith(kFreshSettings)) << ini.toStdString();
    QByteArray recent =
        "\r\n[Zuletzt]\r\nScript1=" +
        QUrl::fromLocalFile(
            QFileInfo(armilo.filePath(QStringLiteral("session.RB3"))).canonicalFilePath())
            .toEncoded() +
        "\r\n";
    for (int place = 2; place <= 8; ++place)
        recent += "Script" + QByteArray::number(place) + "=\r\n";
    EXPECT_EQ(ini.mid(kFreshSettings.size()), recent);

    const QList<QByteArray> lines = armilo.readFile(QStringLiteral("session.RB3")).split('\n');
    ASSERT_EQ(lines.size(), 3) << "two lines, each ended by CR LF; the third was not saved";
    EXPECT_EQ(lines[0], "     0     0     0     0\r");
    EXPECT_TRUE(lines[1].endsWith('\r'));
    const int column = columnOf(lines[1].chopped(1));
    EXPECT_GT(column, 0) << "the column moved: " << lines[1].toStdString();
    EXPECT_LT(column, 240) << "and stopped at the release, before its limit";
    EXPECT_TRUE(lines[2].isEmpty());

    // The position label showed the booked position: the program's label
    // looks exactly like the same label drawn here, in the same mode, with
    // that number, and unlike the "0" it showed before.
    TwinWindow twin({armilo.clientArea().right() + 40, 40});
    TfrmMain& same = twin.window();
    EXPECT_EQ(differingPixels(labelAtStart, twin.grabClient(label)), 0) << "mode 1, \"0\"";
    // Mode 3 as the program reaches it; the twin's fake library ends the
    // home run at once.
    auto& action = control<QPushButton>(same, "cmdAction");
    action.click(); // "EIN"
    action.click(); // "STARTEN"
    ASSERT_EQ(same.session().mode(), OperatingMode::TeachIn);
    const QImage zero = twin.grabClient(label);
    control<QLabel>(same, "lblM1Pos").setText(QString::number(column));
    EXPECT_EQ(differingPixels(labelAfterJog, twin.grabClient(label)), 0);
    EXPECT_GT(differingPixels(labelAfterJog, zero), 0);
}

} // namespace

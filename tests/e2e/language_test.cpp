// The program in English and in German, on the real program. In English no
// window shows a German text of the program: the texts are read from the
// same windows built here with the program's translation (and the main
// window and the window "Ansicht" the program draws are those to the pixel),
// the captions of the program's own windows from the X server, Qt's own
// texts by a file dialog's title. In German, with the translation beside it,
// the program draws its windows exactly as without one.
#include "app/robot_view/picture_painter.h"
#include "app/robot_view/robot_drawing.h"
#include "app/robot_view/script_path.h"
#include "app/teach_in/teach_in_session.h"
#include "app/view_window.h"
#include "dialogs/about_dialog.h"
#include "dialogs/interface_dialog.h"
#include "dialogs/model_dialog.h"
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/twin_window.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/translation_file.h"
#include "tests/support_qt/find_control.h"
#include "tests/support_qt/painted_texts.h"
#include "tests/support_qt/visible_texts.h"
#include "tests/support_qt/when_modal_shows.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// The program's English texts, in this process while it builds its windows.
class EnglishTexts {
public:
    EnglishTexts() {
        const QString folder = QCoreApplication::applicationDirPath();
        if (!translator_.load(QStringLiteral("armilo_en.qm"), folder))
            throw std::runtime_error("no armilo_en.qm in " + folder.toStdString());
        QCoreApplication::installTranslator(&translator_);
    }
    ~EnglishTexts() { QCoreApplication::removeTranslator(&translator_); }

private:
    QTranslator translator_;
};

// The translation file's German texts that English words differently.
QStringList germanTexts() {
    QStringList german;
    for (const TranslationEntry& entry :
         translationEntries(QStringLiteral(ARMILO_SOURCE_DIR "/translations/armilo_en.ts")))
        if (entry.english != entry.german)
            german << entry.german;
    return german;
}

// What the window shows, and what it tells a screen reader: its controls'
// accessible names and descriptions.
QStringList shownAndSpoken(QWidget& window) {
    QStringList texts = visibleTexts(window);
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets << &window;
    for (QWidget* widget : widgets)
        for (const QString& text : {widget->accessibleName(), widget->accessibleDescription()})
            if (!text.trimmed().isEmpty())
                texts << text;
    texts.removeDuplicates();
    return texts;
}

// The texts that hold a German text of the program, or any umlaut, one a
// line. The model's description (`data`) is the user's, kept in the settings
// file as typed, and left out.
std::string germanIn(const QStringList& texts, const QString& data) {
    static const QStringList german = germanTexts();
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QStringList found;
    for (QString text : texts) {
        text.remove(data);
        bool isGerman = text.contains(QRegularExpression(QStringLiteral("[äöüÄÖÜß]")));
        for (const QString& source : german)
            for (const QString& part : withoutAccessKeys(source).split(placeholder))
                if (part.trimmed().size() >= 3 &&
                    part.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))) &&
                    text.contains(part.trimmed()))
                    isGerman = true;
        if (isGerman)
            found << text;
    }
    return found.join(QLatin1Char('\n')).toStdString();
}

const QRect kClient(0, 0, 613, 432);

// What the window "Ansicht" paints, painted here as the window paints it:
// the views' titles, the figures below them, the sign of positions not sure
// and the lines' numbers.
QStringList paintedTexts(const TfrmAnsicht& view, const ScriptModel& script) {
    PaintedTexts device(view.size());
    QPainter painter(&device);
    const robot_view::PictureLayout& layout = view.layout();
    const robot_view::RobotState& robot = view.robot();
    const std::vector<robot_view::PlacedPoint> path = robot_view::placePath(
        layout, robot_view::scriptPath(script.lines(), robot.limits), robot.limits);
    robot_view::PictureStyle style;
    style.font = view.font();
    robot_view::paintBackdrop(painter, layout, path, robot.gripper, style);
    robot_view::RobotDrawing(layout, robot)
        .paint(painter, path, robot_view::placeLabels(layout, path, style.font), {}, style,
               QRegion(view.rect()));
    painter.end();
    return device.texts();
}

// The program's window "Ansicht", opened by F3, draws what the twin's draws,
// to the pixel; both are closed again.
void expectViewAsTwins(ArmiloUnderTest& armilo, UserSteps& user, TfrmAnsicht& twin,
                       const QString& caption, const QString& artifact) {
    SCOPED_TRACE(caption.toStdString());
    // The twin took the keyboard when it was shown.
    xinput::focus(armilo.mainWindow());
    settle(100);
    xinput::key(QStringLiteral("F3"));
    const xinput::WindowId window = user.waitForWindow(caption);
    twin.open();
    // Below the twin's main window, clear of the program's windows.
    twin.move(twin.parentWidget()->window()->frameGeometry().bottomLeft() + QPoint(0, 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&twin));
    settle(300);
    const QImage program = screen::grab(xinput::geometry(window));
    screen::keep(program, artifact);
    twin.repaint();
    settle(200);
    const QImage drawn = screen::grab(QRect(twin.mapToGlobal(QPoint(0, 0)), twin.size()));
    EXPECT_EQ(differingPixels(program, drawn), 0)
        << "see " << artifact.toStdString() << ".png in " << screen::artifactFolder().toStdString();
    twin.close();
    xinput::closeWindow(window);
    EXPECT_TRUE(user.waitForWindowGone(caption));
}

const QString kDescription = QStringLiteral("Säulenroboter");

struct ProgramDialog {
    const char* caption;
    QStringList keys;   // after opening the first menu
    QPoint closeButton; // middle of its closing button, in the dialog
    const char* artifact;
};

void openCloseDialog(UserSteps& user, const ProgramDialog& dialog) {
    SCOPED_TRACE(dialog.caption);
    const QString caption = QString::fromUtf8(dialog.caption);
    const xinput::WindowId window = user.waitForWindow(caption);
    settle(300);
    const QRect place = xinput::geometry(window);
    screen::keep(screen::grab(place), QString::fromLatin1(dialog.artifact));
    xinput::click(place.topLeft() + dialog.closeButton);
    EXPECT_TRUE(user.waitForWindowGone(caption)) << "its button closes it";
}

void typeInFirstMenu(UserSteps& user, const QStringList& keys) {
    user.openFileMenu();
    for (const QString& key : keys) {
        xinput::key(key);
        settle(100);
    }
}

void fromFirstMenu(UserSteps& user, const ProgramDialog& dialog) {
    typeInFirstMenu(user, dialog.keys);
    openCloseDialog(user, dialog);
}

// A box or file dialog the keys open from the first menu, by its caption,
// left with Escape.
void escapeFromFirstMenu(UserSteps& user, const QStringList& keys, const QString& caption) {
    SCOPED_TRACE(caption.toStdString());
    typeInFirstMenu(user, keys);
    user.waitForWindow(caption);
    settle(300);
    xinput::key(QStringLiteral("Escape"));
    EXPECT_TRUE(user.waitForWindowGone(caption));
}

TEST(Language, InEnglishNoWindowShowsAGermanText) {
    ArmiloUnderTest armilo;
    armilo.writeFile(QStringLiteral("Armilo.INI"), "[Sprache]\r\nCode=en\r\n");
    armilo.start({{QStringLiteral("KELVIO40_SIM_SPEED"), QStringLiteral("200")}},
                 captions::mainWindowInEnglish());
    UserSteps user(armilo);
    const EnglishTexts english;

    // The main window: its texts, and the program draws it to the pixel.
    TwinWindow twin({armilo.clientArea().right() + 40, 40});
    TfrmMain& main = twin.window();
    const QStringList mainTexts = shownAndSpoken(main);
    EXPECT_TRUE(mainTexts.contains(QStringLiteral("Drive to Position")));
    EXPECT_TRUE(mainTexts.contains(QStringLiteral("Sprache / Language ...")));
    EXPECT_EQ(germanIn(mainTexts, kDescription), "");
    const QImage program = user.grabClient(kClient);
    screen::keep(screen::grab(armilo.windowRect()), QStringLiteral("english-main"));
    EXPECT_EQ(differingPixels(program, twin.grabClient(kClient)), 0)
        << "see english-main.png in " << screen::artifactFolder().toStdString();

    // The window "Ansicht": what it paints, and the program paints it so.
    TfrmAnsicht& twinView = control<TfrmAnsicht>(main, "frmAnsicht");
    const QStringList viewTexts = paintedTexts(twinView, main.session().script());
    for (const char* english : {"From above", "From the side", "Positions not sure"})
        EXPECT_TRUE(viewTexts.contains(QString::fromUtf8(english)))
            << english << " in " << viewTexts.join(u'|').toStdString();
    EXPECT_EQ(germanIn(viewTexts, kDescription), "");
    expectViewAsTwins(armilo, user, twinView, QStringLiteral("^Armilo : View$"),
                      QStringLiteral("english-view"));

    // The dialogs, built here on the twin's session as the program builds them.
    ScriptedDialogs dialogs;
    TeachInSession& session = main.session();
    TfrmSchnitt schnitt(session.interfaceChoice(), dialogs);
    TfrmModell modell(session.modelChoice(), dialogs);
    TfrmAbout about(dialogs);
    for (QWidget* dialog : std::initializer_list<QWidget*>{&schnitt, &modell, &about}) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        const QStringList texts = shownAndSpoken(*dialog);
        EXPECT_GT(texts.size(), 3);
        EXPECT_EQ(germanIn(texts, kDescription), "");
    }
    // ... and the program's own, each by its English caption.
    fromFirstMenu(
        user,
        {"^Armilo : Interface$", {"Right", "Return"}, {159 + 44, 143 + 12}, "english-interface"});
    fromFirstMenu(
        user,
        {"^Armilo : Models$", {"Right", "Down", "Return"}, {304 + 44, 275 + 12}, "english-models"});
    user.clickAbout();
    openCloseDialog(user, {"^Armilo : About$", {}, {280 + 40, 192 + 12}, "english-about"});
    // The language box speaks both; Escape leaves it.
    escapeFromFirstMenu(user, {"Right", "Down", "Down", "Return"},
                        QStringLiteral("^Sprache / Language$"));
    // Qt's own texts in English: the save dialog's title.
    escapeFromFirstMenu(user, {"a"}, QStringLiteral("^Save As$")); // "Save &as"

    // Mode 3, and the line dialog, here and in the program.
    auto& action = control<QPushButton>(main, "cmdAction");
    action.click(); // "ON"
    action.click(); // "START"
    ASSERT_EQ(session.mode(), OperatingMode::TeachIn);
    EXPECT_EQ(germanIn(shownAndSpoken(main), kDescription), "");
    QStringList lineTexts;
    whenModalShows([&](QWidget* dialog) {
        lineTexts = shownAndSpoken(*dialog);
        dialog->close();
    });
    session.editLine(0);
    EXPECT_TRUE(lineTexts.contains(QStringLiteral("0 - 240 pulses")))
        << lineTexts.join(u'|').toStdString();
    EXPECT_EQ(germanIn(lineTexts, kDescription), "");

    user.switchOn();
    user.driveHome();
    screen::keep(screen::grab(armilo.windowRect()), QStringLiteral("english-main-mode3"));
    xinput::doubleClick(armilo.at({16 + 60, 72 + 10}));
    openCloseDialog(user, {"^Armilo : Script line$", {}, {212 + 44, 192 + 12}, "english-line"});

    user.click("cmdEnde"); // "END"
    ASSERT_TRUE(armilo.waitForExit(10000));
    EXPECT_EQ(armilo.exitCode(), 0) << armilo.errorOutput().toStdString();
    EXPECT_TRUE(
        armilo.readFile(QStringLiteral("Armilo.INI")).startsWith("[Sprache]\r\nCode=en\r\n"))
        << "the language stays chosen";
}

TEST(Language, InGermanTheProgramIsAsWithoutATranslation) {
    ArmiloUnderTest armilo;
    armilo.writeFile(QStringLiteral("Armilo.INI"), "[Sprache]\r\nCode=de\r\n");
    armilo.start({});
    UserSteps user(armilo);

    TwinWindow twin({armilo.clientArea().right() + 40, 40});
    const QStringList texts = visibleTexts(twin.window());
    EXPECT_TRUE(texts.contains(QStringLiteral("Postion Anfahren")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Sprache / Language ...")));
    EXPECT_EQ(differingPixels(user.grabClient(kClient), twin.grabClient(kClient)), 0)
        << "the program draws its German window";
    TfrmAnsicht& twinView = control<TfrmAnsicht>(twin.window(), "frmAnsicht");
    const QStringList viewTexts = paintedTexts(twinView, twin.window().session().script());
    for (const char* german :
         {"Von oben", "Von der Seite", "Positionen nicht sicher",
          "Säule 0 bis 240    ArmH 0 bis 160", "ArmV 0 bis 150    Greifer 0 bis 28"})
        EXPECT_TRUE(viewTexts.contains(QString::fromUtf8(german)))
            << german << " in " << viewTexts.join(u'|').toStdString();
    expectViewAsTwins(armilo, user, twinView, QStringLiteral("^Armilo : Ansicht$"),
                      QStringLiteral("german-view"));
    // The dialogs, built here on the twin's session as the program builds
    // them, hold the German texts exactly.
    ScriptedDialogs dialogs;
    TeachInSession& session = twin.window().session();
    TfrmSchnitt schnitt(session.interfaceChoice(), dialogs);
    TfrmModell modell(session.modelChoice(), dialogs);
    TfrmAbout about(dialogs);
    const std::vector<std::pair<QWidget*, QStringList>> exact{
        {&schnitt,
         {"Armilo : Schnittstelle", "Schnittstellendaten", "ROBO first USB", "Intelligent IF",
          "USB", "COM1", "COM4", "OK", "Abbrechen"}},
        {&modell,
         {"Armilo : Modelle", "Modelldaten", "Rob1", "Rob9", "G - Greifer", "Z - Zusatz",
          "Arbeitsraum", "Säule", "Arm vertikal", "Arm horizontal", "Greifer", "0 - ",
          "Impulse nach rechts", "Impulse nach vorn", "Impulse nach unten", "Impulse zum Schließen",
          "OK", "Abbrechen"}},
        {&about,
         {"Armilo : About", "ArmiloIn", "fischertechnik Industry Robots I + II : TeachIn", "OK"}}};
    const auto expectTexts = [](QWidget& dialog, const QStringList& texts) {
        SCOPED_TRACE(dialog.windowTitle().toStdString());
        const QStringList shown = visibleTexts(dialog);
        for (const QString& text : texts)
            EXPECT_TRUE(shown.contains(text))
                << text.toStdString() << " in " << shown.join(u'|').toStdString();
    };
    for (const auto& [dialog, texts] : exact)
        expectTexts(*dialog, texts);
    // The line dialog, from mode 3.
    auto& action = control<QPushButton>(twin.window(), "cmdAction");
    action.click(); // "EIN"
    action.click(); // "STARTEN"
    ASSERT_EQ(session.mode(), OperatingMode::TeachIn);
    bool lineDialogShown = false;
    whenModalShows([&](QWidget* dialog) {
        lineDialogShown = true;
        expectTexts(*dialog, {"Armilo : Scriptzeile", "Scriptzeile 1", "Säule", "Arm horizontal",
                              "Arm vertikal", "Greifer", "0 - 240 Impulse", "0 - 160 Impulse",
                              "1 = zu, 0 = auf", "OK", "Anfahren", "Abbrechen"});
        dialog->close();
    });
    session.editLine(0);
    EXPECT_TRUE(lineDialogShown);
    fromFirstMenu(user, {"^Armilo : Schnittstelle$",
                         {"Right", "Return"},
                         {159 + 44, 143 + 12},
                         "german-interface"});
    fromFirstMenu(
        user,
        {"^Armilo : Modelle$", {"Right", "Down", "Return"}, {304 + 44, 275 + 12}, "german-models"});
    escapeFromFirstMenu(user, {"u"}, QStringLiteral("^Speichern unter$")); // "Speichern &unter"

    user.click("cmdEnde"); // "Abbrechen"
    ASSERT_TRUE(armilo.waitForExit(10000));
    EXPECT_EQ(armilo.exitCode(), 0) << armilo.errorOutput().toStdString();
}

} // namespace

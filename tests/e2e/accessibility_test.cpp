// What a screen reader meets in the real program, read from its AT-SPI tree
// and events on a desktop's accessibility bus, as a screen reader reads them:
// every control of the main window named, in German and in English; the jog
// symbols named by their direction and described by their keys; the lamp's
// name following its state; the position labels' number as their value; and
// the sign of positions not sure announced when it appears.
#include "tests/e2e/accessibility_bus.h"
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/layout_places.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"
#include "tests/support/qt_printers.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Every object needs a name but those that only hold others and say nothing
// themselves (the client area and a text box's viewport, the menu bar and
// the menus' popups, whose items are named, separators), the scroll bars Qt
// adds to a text box or a list, which a screen reader names by their role,
// and a drop-down's list of entries, which is the drop-down's own.
bool needsName(const AccessibleObject& object) {
    static const QStringList unnamed{QStringLiteral("filler"), QStringLiteral("menu bar"),
                                     QStringLiteral("popup menu"), QStringLiteral("separator"),
                                     QStringLiteral("scroll bar")};
    return !unnamed.contains(object.role);
}

// A window's objects, by its caption: those after it, deeper than it.
std::vector<AccessibleObject> windowIn(const std::vector<AccessibleObject>& tree,
                                       const QString& caption) {
    std::vector<AccessibleObject> window;
    int frameDepth = -1;
    for (const AccessibleObject& object : tree) {
        if (frameDepth < 0) {
            if ((object.role == QStringLiteral("frame") ||
                 object.role == QStringLiteral("dialog")) &&
                object.name == caption)
                frameDepth = object.depth;
            continue;
        }
        if (object.depth <= frameDepth)
            break;
        window.push_back(object);
    }
    return window;
}

std::string namelessIn(const std::vector<AccessibleObject>& objects) {
    QStringList nameless;
    int dropDownDepth = -1;
    for (const AccessibleObject& object : objects) {
        if (dropDownDepth >= 0 && object.depth > dropDownDepth)
            continue;
        dropDownDepth = object.role == QStringLiteral("combo box") ? object.depth : -1;
        if (needsName(object) && object.name.trimmed().isEmpty())
            nameless << QStringLiteral("%1 at %2,%3 %4x%5")
                            .arg(object.role)
                            .arg(object.extents.x())
                            .arg(object.extents.y())
                            .arg(object.extents.width())
                            .arg(object.extents.height());
    }
    return nameless.join(QLatin1Char('\n')).toStdString();
}

// The object the AT-SPI tree has where the layout puts `control`; one of
// `objects`, which must outlive it.
const AccessibleObject* at(const std::vector<AccessibleObject>& objects,
                           const ArmiloUnderTest& armilo, const char* control) {
    const QRect place = clientRect(control).translated(armilo.clientArea().topLeft());
    const AccessibleObject* found = nullptr;
    for (const AccessibleObject& object : objects)
        if (object.extents == place)
            found = &object; // the deepest: a panel's child, not the panel
    return found;
}

struct Expected {
    const char* control; // the layout's name, found by its place on the screen
    const char* role;
    const char* german;
    const char* english;
    const char* germanDescription; // nullptr: not checked
    const char* englishDescription;
};

const Expected kMainWindow[] = {
    {"shpM1L", "push button", "Säule links", "Column left",
     "Strg+Links, Ziffernblock 4 (mit Umschalt: ein Impuls)",
     "Ctrl+Left, keypad 4 (with Shift: one pulse)"},
    {"shpM1R", "push button", "Säule rechts", "Column right",
     "Strg+Rechts, Ziffernblock 6 (mit Umschalt: ein Impuls)",
     "Ctrl+Right, keypad 6 (with Shift: one pulse)"},
    {"shpM2L", "push button", "Arm zurück", "Arm back",
     "Strg+Herunter, Ziffernblock 2 (mit Umschalt: ein Impuls)",
     "Ctrl+Down, keypad 2 (with Shift: one pulse)"},
    {"sphM2R", "push button", "Arm vor", "Arm forward",
     "Strg+Hoch, Ziffernblock 8 (mit Umschalt: ein Impuls)",
     "Ctrl+Up, keypad 8 (with Shift: one pulse)"},
    {"shpM3L", "push button", "Arm auf", "Arm up",
     "Strg+Bild aufwärts, Ziffernblock 9 (mit Umschalt: ein Impuls)",
     "Ctrl+PgUp, keypad 9 (with Shift: one pulse)"},
    {"shpM3R", "push button", "Arm ab", "Arm down",
     "Strg+Bild abwärts, Ziffernblock 3 (mit Umschalt: ein Impuls)",
     "Ctrl+PgDown, keypad 3 (with Shift: one pulse)"},
    {"lblM4Zu", "push button", "Greifer schließen, Zusatz an",
     "Shut the gripper, auxiliary motor on", "Strg++, Ziffernblock +", "Ctrl++, keypad +"},
    {"lblM4Auf", "push button", "Greifer öffnen, Zusatz aus",
     "Open the gripper, auxiliary motor off", "Strg+-, Ziffernblock -", "Ctrl+-, keypad -"},
    {"lblM1Pos", "label", "Position Säule", "Position column", nullptr, nullptr},
    {"lblM2Pos", "label", "Position Arm horizontal", "Position arm horizontal", nullptr, nullptr},
    {"lblM3Pos", "label", "Position Arm vertikal", "Position arm vertical", nullptr, nullptr},
    {"shpSaule", "image", "Säule, Motor steht", "Column, motor stopped", nullptr, nullptr},
    {"shpZusatz", "image", "Greifer, Motor steht", "Gripper, motor stopped", nullptr, nullptr},
    {"shpInterface", "image", "Interface: nicht eingeschaltet", "Interface: not switched on",
     nullptr, nullptr},
    {"lblPositionsNotSure", "notification", "Positionen unsicher: Home anfahren",
     "Positions not sure: drive home", nullptr, nullptr},
    {"cmdZuruck", "push button", "Vorige Zeile anfahren", "Drive to the previous line", nullptr,
     nullptr},
    {"cmdVor", "push button", "Nächste Zeile anfahren", "Drive to the next line", nullptr, nullptr},
    {"lstScript", "list", "Script", "Script", nullptr, nullptr},
    {"memDaten", "text", "Modelldaten", "Model data", nullptr, nullptr},
    {"pnlFahren", "panel", "Fahren des Robots", "Driving the robot", nullptr, nullptr},
};

// The objects of `role` in `objects`: by name, or by name and description
// ("name | description").
QStringList namedIn(const std::vector<AccessibleObject>& objects, const char* role,
                    bool described) {
    QStringList found;
    for (const AccessibleObject& object : objects)
        if (object.role == QString::fromUtf8(role))
            found << (described ? object.name + QStringLiteral(" | ") + object.description
                                : object.name);
    return found;
}

struct Language {
    bool english;
    const char* lampAnswers;
    // The model dialog: its caption, and its drop-downs as "name | description".
    const char* modelDialog;
    QStringList dropDowns;
    // The line dialog: its caption, and its fields' names.
    const char* lineDialog;
    QStringList fields;
};

// The dialog that `open` opens, by its caption: every control named, the
// objects of `role` named (and described, where `described` has " | ") as
// `described` says; closed again by a click on
// `cancel` (in the dialog's frame).
void expectDialogNamed(UserSteps& user, const AccessibilityBus& bus, qint64 pid,
                       const char* caption, const std::function<void()>& open, QPoint cancel,
                       const char* role, const QStringList& described) {
    SCOPED_TRACE(caption);
    const QString name = QString::fromUtf8(caption);
    open();
    const xinput::WindowId window =
        user.waitForWindow(QLatin1Char('^') + QRegularExpression::escape(name) + QLatin1Char('$'));
    std::vector<AccessibleObject> dialog;
    // The window is on the X server a moment before the accessibility bus has it.
    waitUntil([&] { return !(dialog = windowIn(bus.tree(pid), name)).empty(); }, 10000);
    ASSERT_GT(dialog.size(), 5u);
    EXPECT_EQ(namelessIn(dialog), "");
    EXPECT_EQ(namedIn(dialog, role, described.constFirst().contains(QStringLiteral(" | "))),
              described);
    xinput::click(xinput::geometry(window).topLeft() + cancel);
    EXPECT_TRUE(user.waitForWindowGone(QLatin1Char('^') + QRegularExpression::escape(name) +
                                       QLatin1Char('$')));
}

void expectEveryControlNamed(const Language& language) {
    AccessibilityBus bus;
    ArmiloUnderTest armilo;
    if (language.english)
        armilo.writeFile(QStringLiteral("Armilo.INI"), "[Sprache]\r\nCode=en\r\n");
    armilo.addEnvironment(bus.programEnvironment());
    armilo.start({}, language.english ? captions::mainWindowInEnglish() : QString());
    const QString caption = armilo.caption();

    const std::vector<AccessibleObject> window = windowIn(bus.tree(armilo.processId()), caption);
    ASSERT_GT(window.size(), 40u) << "the main window " << caption.toStdString();
    EXPECT_EQ(namelessIn(window), "");
    for (const Expected& expected : kMainWindow) {
        SCOPED_TRACE(expected.control);
        const AccessibleObject* object = at(window, armilo, expected.control);
        ASSERT_NE(object, nullptr) << "nothing at its place";
        EXPECT_EQ(object->role, QString::fromUtf8(expected.role));
        EXPECT_EQ(object->name,
                  QString::fromUtf8(language.english ? expected.english : expected.german));
        const char* description =
            language.english ? expected.englishDescription : expected.germanDescription;
        if (description != nullptr) {
            EXPECT_EQ(object->description, QString::fromUtf8(description));
        }
    }
    const AccessibleObject* column = at(window, armilo, "lblM1Pos");
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->value, 0.0) << "the number the label shows";

    // "Optionen", "Modelle ...".
    UserSteps user(armilo);
    expectDialogNamed(
        user, bus, armilo.processId(), language.modelDialog,
        [&] {
            user.openFileMenu();
            for (const char* key : {"Right", "Down", "Return"})
                xinput::key(QString::fromLatin1(key));
        },
        {304 + 44, 275 + 12}, "combo box", language.dropDowns);

    // "EIN": the lamp's name says what its colour shows.
    user.switchOn();
    const std::vector<AccessibleObject> switchedOn =
        windowIn(bus.tree(armilo.processId()), armilo.caption());
    const AccessibleObject* lamp = at(switchedOn, armilo, "shpInterface");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->name, QString::fromUtf8(language.lampAnswers));

    // Mode 3, and the line dialog from a double-click on the first line.
    user.driveHome();
    expectDialogNamed(
        user, bus, armilo.processId(), language.lineDialog,
        [&] {
            xinput::doubleClick(armilo.at(insideOf("lstScript", {60, 10})));
        },
        {212 + 44, 192 + 12}, "text", language.fields);

    user.click("cmdEnde");
    ASSERT_TRUE(armilo.waitForExit(10000));
    EXPECT_EQ(armilo.exitCode(), 0) << armilo.errorOutput().toStdString();
}

bool isSign(const AccessibleEvent& event, int shown) {
    return event.type == QStringLiteral("object:state-changed:showing") && event.detail1 == shown &&
           event.role == QStringLiteral("notification") &&
           event.name == QStringLiteral("Positionen unsicher: Home anfahren");
}

} // namespace

TEST(AtSpi, TheTreeNamesEveryControlInGerman) {
    expectEveryControlNamed({false,
                             "Interface: antwortet",
                             "Armilo : Modelle",
                             {"Rob3 | Modell", "G - Greifer | Motor 4: Greifer oder Zusatz"},
                             "Armilo : Scriptzeile",
                             {"Säule", "Arm horizontal", "Arm vertikal", "Greifer"}});
}

TEST(AtSpi, TheTreeNamesEveryControlInEnglish) {
    expectEveryControlNamed({true,
                             "Interface: answers",
                             "Armilo : Models",
                             {"Rob3 | Model", "G - Grip | Motor 4: gripper or auxiliary motor"},
                             "Armilo : Script line",
                             {"Column", "Arm horizontal", "Arm vertical", "Gripper"}});
}

// What a screen reader hears: the lamp once when it turns lime (not at each
// of the watchdog's ticks), the position changing during a jog, and the sign
// appearing again after a home run stopped by HALT, as a notification, which
// a screen reader speaks when it shows.
TEST(AtSpi, TheSignsAppearingAndTheLampsChangeAreAnnounced) {
    AccessibilityBus bus;
    ArmiloUnderTest armilo;
    armilo.addEnvironment(bus.programEnvironment());
    // Near home: the first home run takes a second.
    armilo.start({{QStringLiteral("KELVIO40_SIM_START"), QStringLiteral("20,20,10,0")}});
    AccessibilityBus::Listener listener(bus, armilo.processId());
    UserSteps user(armilo);

    user.switchOn();
    const auto lampAnswers = [](const AccessibleEvent& event) {
        return event.type == QStringLiteral("object:property-change:accessible-name") &&
               event.role == QStringLiteral("image") &&
               event.name == QStringLiteral("Interface: antwortet");
    };
    EXPECT_TRUE(listener.waitFor(lampAnswers, 5000));
    user.driveHome();
    ASSERT_TRUE(
        listener.waitFor([](const AccessibleEvent& event) { return isSign(event, 0); }, 5000))
        << "the sign goes once the home run has completed";

    // Away from home, then "HOME" and at once HALT (X delivers the two clicks
    // in order; the run takes a second).
    user.jog("shpM1R", 1200);
    ASSERT_TRUE(user.waitForColour(insideOf("shpSaule", {14, 21}), colour::white, 10000));
    EXPECT_TRUE(listener.waitFor(
        [](const AccessibleEvent& event) {
            return event.type == QStringLiteral("object:property-change:accessible-value") &&
                   event.name == QStringLiteral("Position Säule");
        },
        5000))
        << "the column's position changed during the jog";
    user.click("cmdAction"); // "HOME"
    user.click("cmdAction"); // "HALT"
    ASSERT_TRUE(waitUntil([&] { return user.inTeachIn(); }, 10000));
    EXPECT_TRUE(
        listener.waitFor([](const AccessibleEvent& event) { return isSign(event, 1); }, 5000))
        << "the sign's appearing after the halted home run";
    EXPECT_TRUE(user.positionsSignShown());

    int lampNamed = 0;
    for (const AccessibleEvent& event : listener.heard())
        lampNamed += lampAnswers(event) ? 1 : 0;
    EXPECT_EQ(lampNamed, 1) << "once, although the watchdog ticked all along";

    user.click("cmdEnde");
    ASSERT_TRUE(armilo.waitForExit(10000));
    EXPECT_EQ(armilo.exitCode(), 0) << armilo.errorOutput().toStdString();
}

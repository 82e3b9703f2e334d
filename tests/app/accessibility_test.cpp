// What a screen reader is told of the program's windows, through Qt's
// accessibility interfaces as its AT-SPI bridge reads them: every control
// named, the drawn ones in a role of their own, the jog symbols and the
// gripper labels described by the keys that do the same, the lamp and the
// motors named by their state, the position labels' number as their value.
// Offscreen, Qt sends no accessibility events: that they reach a screen
// reader (the lamp's change, the sign's showing) is checked on the AT-SPI
// tree of the real program, in tests/e2e/accessibility_test.cpp.
#include "app/help_window.h"
#include "app/teaching_input/control_tags.h"
#include "app/teaching_input/teach_keys.h"
#include "app/view_window.h"
#include "dialogs/limited_line_edit.h"
#include "dialogs/line_dialog.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support_qt/when_modal_shows.h"
#include "ui/shape_widget.h"
#include "ui/tag.h"
#include "ui/warning_sign.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <vector>

namespace {

// Which objects must have a name: every object of a window's accessible
// tree that a user reaches or reads (the window, its controls, the groups
// they sit in, the menus and their items, the script's lines), whether
// visible now or not. Not those that only hold others and say nothing
// themselves: the client area below the menu bar and a text box's or list's
// viewport (both "Client"), the menu bar and a menu's popup, whose items are
// named, and separators; nor the scroll bars Qt adds to a list or a text
// box, which a screen reader names by their role. A drop-down is named, on
// Linux, by the entry it shows (Qt's rule there; what it is for is its
// description), and its list of entries is its own.
bool needsName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Client:
    case QAccessible::MenuBar:
    case QAccessible::PopupMenu:
    case QAccessible::Separator:
    case QAccessible::ScrollBar:
        return false;
    default:
        return true;
    }
}

void collectNameless(QAccessibleInterface* object, const QString& path, QStringList& found) {
    if (object == nullptr || !object->isValid())
        return;
    const QString here =
        path + QLatin1Char('/') +
        (object->object() != nullptr ? object->object()->objectName() : QString()) +
        QStringLiteral("(role %1)").arg(object->role());
    if (needsName(object->role()) && object->text(QAccessible::Name).trimmed().isEmpty())
        found << here;
    // A scroll bar's parts are Qt's, and so is a drop-down's list, whose
    // entries are the drop-down's.
    if (object->role() == QAccessible::ScrollBar || object->role() == QAccessible::ComboBox)
        return;
    for (int index = 0; index < object->childCount(); ++index)
        collectNameless(object->child(index), here, found);
}

// Every object of `window`'s tree that should have a name and has none, by
// its path of object names and roles.
std::string namelessIn(QWidget& window) {
    QStringList found;
    collectNameless(QAccessible::queryAccessibleInterface(&window), QString(), found);
    return found.join(QLatin1Char('\n')).toStdString();
}

QAccessibleInterface& accessible(QObject& object) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&object);
    if (found == nullptr)
        throw std::logic_error("no accessible interface for " + object.objectName().toStdString());
    return *found;
}

QString nameOf(QObject& object) {
    return accessible(object).text(QAccessible::Name);
}

QString descriptionOf(QObject& object) {
    return accessible(object).text(QAccessible::Description);
}

struct JogSymbol {
    const char* name;
    const char* direction; // its hint
};

const JogSymbol kJogSymbols[] = {
    {"shpM1L", "Säule links"}, {"shpM1R", "Säule rechts"}, {"shpM2L", "Arm zurück"},
    {"sphM2R", "Arm vor"},     {"shpM3L", "Arm auf"},      {"shpM3R", "Arm ab"},
};

// The teaching keys a description names: "<key with Ctrl>, Ziffernblock
// <keypad key>", and what follows; each as the session takes it.
std::vector<std::optional<TeachKey>> keysNamedIn(const QString& description) {
    static const QRegularExpression named(
        QStringLiteral("^(.+), Ziffernblock (\\S+)( \\(.*\\))?$"));
    const QRegularExpressionMatch match = named.match(description);
    if (!match.hasMatch())
        return {};
    const QKeyCombination withControl =
        QKeySequence::fromString(match.captured(1), QKeySequence::NativeText)[0];
    const QKeyCombination onKeypad =
        QKeySequence::fromString(match.captured(2), QKeySequence::NativeText)[0];
    return {teachKeyFor(withControl.key(), withControl.keyboardModifiers()),
            teachKeyFor(onKeypad.key(), onKeypad.keyboardModifiers() | Qt::KeypadModifier)};
}

} // namespace

TEST_F(MainWindowTest, EveryControlOfEveryWindowHasAName) {
    ProgramWindows& windows = openProgram();
    EXPECT_EQ(namelessIn(windows.frmMain), "") << "mode 1";
    for (QWidget* dialog :
         std::initializer_list<QWidget*>{&windows.frmModell, &windows.frmSchnitt, &windows.frmAbout,
                                         &control<TfrmAnsicht>(windows.frmMain, "frmAnsicht")}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        EXPECT_FALSE(nameOf(*dialog).isEmpty());
        EXPECT_EQ(namelessIn(*dialog), "");
    }
    EXPECT_FALSE(descriptionOf(control<TfrmAnsicht>(windows.frmMain, "frmAnsicht")).isEmpty());
    ui<QAction>("mnuAnleitung").trigger();
    auto& guide = control<TfrmAnleitung>(windows.frmMain, "frmAnleitung");
    EXPECT_EQ(namelessIn(guide), "") << "the user guide";
    guide.close();

    connect();
    driveHome();
    EXPECT_EQ(namelessIn(windows.frmMain), "") << "mode 3, the sign hidden";
    std::string inLineDialog = "<not shown>";
    whenModalShows([&](QWidget* dialog) {
        inLineDialog = namelessIn(*dialog);
        dialog->close();
    });
    session().editLine(0);
    EXPECT_EQ(inLineDialog, "");
}

// The fields without a label of their own say what they are for; those with
// one are named by its text, also when the line dialog's rows are named anew.
TEST_F(MainWindowTest, DialogFieldsSayWhatTheyHold) {
    ProgramWindows& windows = openProgram();
    EXPECT_EQ(nameOf(*windows.frmModell.cboRob), "Rob3") << "the entry it shows";
    EXPECT_EQ(descriptionOf(*windows.frmModell.cboRob), "Modell");
    EXPECT_EQ(descriptionOf(*windows.frmModell.cboZusatz), "Motor 4: Greifer oder Zusatz");
    EXPECT_EQ(nameOf(*windows.frmModell.txtBeschreibung), "Beschreibung");
    EXPECT_EQ(nameOf(*windows.frmModell.txtArmV), "Arm vertikal");
    EXPECT_EQ(nameOf(*windows.frmModell.txtGreifer), "Greifer");
    EXPECT_EQ(descriptionOf(*windows.frmSchnitt.cboInterface), "Interface-Typ");
    EXPECT_EQ(descriptionOf(*windows.frmSchnitt.cboPort), "Anschluss");

    connect();
    driveHome();
    QStringList fieldNames;
    whenModalShows([&](QWidget* dialog) {
        for (LimitedLineEdit* field : static_cast<TfrmZeile*>(dialog)->fields)
            fieldNames << nameOf(*field);
        dialog->close();
    });
    session().editLine(0);
    EXPECT_EQ(fieldNames, QStringList({"Säule", "Arm horizontal", "Arm vertikal", "Greifer"}));
}

// Each jog symbol is a button named by its direction, described by the keys
// that drive the same axis the same way: the keys its description names are
// those the session takes as that jog. Likewise the gripper labels.
TEST_F(MainWindowTest, JogSymbolsNameTheirDirectionAndTheKeysThatDoTheSame) {
    open();
    for (const JogSymbol& symbol : kJogSymbols) {
        SCOPED_TRACE(symbol.name);
        auto& shape = ui<ShapeWidget>(symbol.name);
        EXPECT_EQ(accessible(shape).role(), QAccessible::Button);
        EXPECT_EQ(nameOf(shape), QString::fromUtf8(symbol.direction));
        const QString description = descriptionOf(shape);
        EXPECT_TRUE(description.endsWith(QStringLiteral(" (mit Umschalt: ein Impuls)")))
            << description.toStdString();
        const std::optional<AxisJog> jog = jogForTag(shape.tag());
        ASSERT_TRUE(jog);
        const auto keys = keysNamedIn(description);
        ASSERT_EQ(keys.size(), 2u) << description.toStdString();
        for (const std::optional<TeachKey>& key : keys) {
            ASSERT_TRUE(key) << description.toStdString();
            EXPECT_EQ(key->action, TeachKeyAction::Jog);
            EXPECT_EQ(key->axis, jog->axis);
            EXPECT_EQ(key->direction, jog->direction);
        }
    }
    struct Gripper {
        const char* name;
        const char* says;
    };
    for (const Gripper& gripper : {Gripper{"lblM4Zu", "Greifer schließen, Zusatz an"},
                                   Gripper{"lblM4Auf", "Greifer öffnen, Zusatz aus"}}) {
        SCOPED_TRACE(gripper.name);
        auto& label = ui<QLabel>(gripper.name);
        EXPECT_EQ(accessible(label).role(), QAccessible::Button);
        EXPECT_EQ(nameOf(label), QString::fromUtf8(gripper.says));
        EXPECT_EQ(label.text().size(), 1) << "shows its sign as before";
        const auto keys = keysNamedIn(descriptionOf(label));
        ASSERT_EQ(keys.size(), 2u) << descriptionOf(label).toStdString();
        for (const std::optional<TeachKey>& key : keys) {
            ASSERT_TRUE(key);
            EXPECT_EQ(key->action, TeachKeyAction::Gripper);
            EXPECT_EQ(key->gripper, gripperForTag(tagOf(&label)));
        }
    }
}

// The lamp's name says what its colour shows.
TEST_F(MainWindowTest, TheLampIsNamedByItsState) {
    open();
    auto& lamp = ui<ShapeWidget>("shpInterface");
    EXPECT_EQ(nameOf(lamp), "Interface: nicht eingeschaltet");
    connect();
    tick();
    EXPECT_EQ(nameOf(lamp), "Interface: antwortet");
    sim().setCablePulled(true);
    tick();
    tick();
    EXPECT_EQ(nameOf(lamp), "Interface: antwortet nicht");
    sim().setCablePulled(false);
    tick();
    EXPECT_EQ(nameOf(lamp), "Interface: antwortet");
}

// The position labels are named by their axis and hold their number as
// their value; the body shapes are named by whether their motor runs.
TEST_F(MainWindowTest, PositionLabelsHoldTheirNumberAndTheMotorsTheirState) {
    teachIn();
    auto& label = ui<QLabel>("lblM1Pos");
    auto& column = ui<ShapeWidget>("shpSaule");
    EXPECT_EQ(nameOf(label), "Position Säule");
    EXPECT_EQ(nameOf(ui<QLabel>("lblM2Pos")), "Position Arm horizontal");
    EXPECT_EQ(nameOf(ui<QLabel>("lblM3Pos")), "Position Arm vertikal");
    QAccessibleValueInterface* value = accessible(label).valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 0);
    EXPECT_EQ(nameOf(column), "Säule, Motor steht");

    QString whileRunning;
    platform().after(400, [&] { whileRunning = nameOf(column); });
    platform().after(500, [&] { QTest::mouseRelease(&ui<ShapeWidget>("shpM1R"), Qt::LeftButton); });
    QTest::mousePress(&ui<ShapeWidget>("shpM1R"), Qt::LeftButton);
    EXPECT_EQ(whileRunning, "Säule, Motor läuft");
    EXPECT_EQ(nameOf(column), "Säule, Motor steht");
    ASSERT_NE(label.text(), "0");
    EXPECT_EQ(value->currentValue().toInt(), label.text().toInt());
    EXPECT_EQ(accessible(label).text(QAccessible::Value), label.text());
    EXPECT_EQ(nameOf(label), "Position Säule") << "the name stays its axis";
}

// The sign is a notification, which a screen reader says when it shows,
// named by its text.
TEST_F(MainWindowTest, TheSignIsANotificationNamedByItsText) {
    open();
    auto& sign = ui<WarningSign>("lblPositionsNotSure");
    EXPECT_EQ(accessible(sign).role(), QAccessible::Notification);
    EXPECT_EQ(nameOf(sign), sign.text());
    EXPECT_EQ(descriptionOf(sign),
              "Die Positionen stimmen erst nach einer vollständigen Home-Fahrt");
}

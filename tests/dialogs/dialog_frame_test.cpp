// What the three configuration dialogs share: caption, outer size, frame,
// font, icon, tab order, the first focus, and keys that must not close them.
#include "dialogs/about_dialog.h"
#include "dialogs/interface_dialog.h"
#include "tests/dialogs/configuration_dialog_fixture.h"
#include "tests/dialogs/dialog_test_helpers.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// What one dialog must look like. `name` picks the dialog in create() and ends the test's name, so
// it must be unique and free of spaces. `tabOrder` needs at least one button: its first entry gets
// the first focus, its last button closes the dialog.
struct FrameCase {
    const char* name;
    const char* caption;
    // Compared with frameGeometry(), so it includes the title bar and borders that the platform
    // adds.
    QSize outerSize;
    std::vector<const char*> tabOrder; // every control that takes the focus
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogFrameTest : public ConfigurationDialogTest,
                        public ::testing::WithParamInterface<FrameCase> {
protected:
    // A name other than the first two falls through to the About dialog. Call it once in a test: a
    // second call for About replaces the object to which the first reference points.
    QDialog& create() {
        const std::string name = GetParam().name;
        if (name == "Modell")
            return dialog();
        if (name == "Schnitt") {
            // The Intelligent Interface, so that the port list takes the focus too.
            state.InterfaceTyp = 10;
            state.InterfaceNr = 1;
            return interfaceDialog();
        }
        other = std::make_unique<TfrmAbout>(quietDialogs());
        return *other;
    }

    QWidget* control(QDialog& d, const char* name) {
        auto* found = d.findChild<QWidget*>(QString::fromUtf8(name));
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. A
        // wrong name is reported here, then the caller gets null.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Holds the About dialog; stays empty for the two dialogs that the fixture owns.
    std::unique_ptr<QDialog> other;
};

TEST_P(DialogFrameTest, WindowLooksAsLaidOut) {
    QDialog& d = create();
    d.show();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(d.frameGeometry().size(), GetParam().outerSize);
    EXPECT_EQ(d.font().pixelSize(), 11);
    EXPECT_FALSE(d.windowIcon().isNull());
    const Qt::WindowFlags flags = d.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    // Resizable, and the controls keep their places.
    EXPECT_LT(d.minimumWidth(), d.width());
    auto* firstButton = control(d, GetParam().tabOrder.front());
    const QRect placed = firstButton->geometry();
    d.resize(d.size() + QSize(100, 50));
    EXPECT_EQ(firstButton->geometry(), placed);
}

TEST_P(DialogFrameTest, TabOrderStartsAtTheFirstButtonWhichHasTheFocus) {
    QDialog& d = create();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    const std::vector<const char*>& order = GetParam().tabOrder;
    EXPECT_EQ(d.focusWidget(), control(d, order.front()));
    // The count runs one past the last index, so the final Tab must wrap to the start: with four
    // controls, i = 4 gives 4 % 4 = 0. With the single button of About, Tab must stay where it is.
    for (size_t i = 1; i <= order.size(); ++i) {
        QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(d.focusWidget(), control(d, order[i % order.size()])) << order[i % order.size()];
    }
}

TEST_P(DialogFrameTest, NoButtonIsADefaultButton) {
    QDialog& d = create();
    d.show();
    for (QPushButton* button : d.findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        // Qt turns autoDefault on for push buttons inside a dialog, so it has to be switched off
        // explicitly, or Enter in a field could press a button.
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
}

TEST_P(DialogFrameTest, EscapeAndEnterOutsideAButtonDoNotClose) {
    QDialog& d = create();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    // Sent to the dialog itself as well, so the result does not rest on what the focused control
    // does with the key.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    // The last control in the tab order is not a button (About has only one).
    QWidget* last = control(d, GetParam().tabOrder.back());
    if (qobject_cast<QPushButton*>(last) == nullptr) {
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
    }
}

TEST_P(DialogFrameTest, EnterActsOnTheFocusedButtonAndTheCloseButtonCloses) {
    QDialog& d = create();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // The last button in the tab order closes without storing.
    QWidget* closing = nullptr;
    // There is no break, so the last match wins: for "Modell" first cmdOK, then cmdEnde.
    for (const char* name : GetParam().tabOrder)
        if (auto* button = qobject_cast<QPushButton*>(control(d, name)))
            closing = button;
    closing->setFocus();
    QTest::keyClick(closing, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());

    // The same dialog can be shown again after its button closed it, and the window's own close
    // must be accepted too.
    d.show();
    EXPECT_TRUE(d.close());
    EXPECT_FALSE(d.isVisible());
}

TEST_P(DialogFrameTest, EveryCaptionFitsItsLabel) {
    QDialog& d = create();
    for (QLabel* label : d.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        // Measures the text as a single line; a caption that wraps would need another measure.
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_LE(needed, label->contentsRect().width()) << label->objectName().toStdString();
        // The font's line height may exceed the label by up to two pixels.
        EXPECT_LE(label->fontMetrics().height(), label->contentsRect().height() + 2)
            << label->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogFrameTest,
    ::testing::Values(FrameCase{"Modell",
                                "Armilo : Modelle",
                                {418, 343},
                                {"cmdOK", "cmdEnde", "cboRob", "cboZusatz", "txtBeschreibung",
                                 "txtSaule", "txtArmV", "txtArmH", "txtGreifer"}},
                      FrameCase{"Schnitt",
                                "Armilo : Schnittstelle",
                                {279, 218},
                                {"cmdOK", "cmdEnde", "cboInterface", "cboPort"}},
                      FrameCase{"About", "Armilo : About", {385, 253}, {"cmdEnde"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

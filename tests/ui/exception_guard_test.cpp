/*
 * Checks what becomes of an exception that leaves an action run through guarded: it is caught and
 * shown as an error box under the application's display name, with a full stop added to its text
 * where exceptionBoxText wants one. ScriptedDialogs records the boxes, so title, text and details
 * can be compared afterwards. The last test makes the dialog service itself throw while the error
 * is being shown.
 */
#include "state/detailed_error.h"
#include "tests/support/scripted_dialogs.h"
#include "textio/errors.h"
#include "ui/exception_guard.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// The full stop is added when the last character sorts after ".": "/" (0x2F) gets one, "-" (0x2D)
// does not, and "ä" (U+00E4) does. An empty message stays empty.
TEST(ExceptionBoxText, AddsAFullStopUnlessTheMessageEndsInOne) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"KeinOpen.SetMotor", "KeinOpen.SetMotor."},
        {"Fertig.", "Fertig."},
        {"", ""},
        {"Frage?", "Frage?."},
        {"Ende ", "Ende "}, // a blank sorts before "."
        {"a,", "a,"},       // so does ","
        {"a-", "a-"},
        {"a/", "a/."}, // "/" sorts after "."
        {"Säule", "Säule."},
        {"Gerät ä", "Gerät ä."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exceptionBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown))
            << c.message;
}

TEST(DefaultExceptionHandler, ShowsEscapedErrorsUnderTheApplicationTitle) {
    ScriptedDialogs dialogs;
    // The display name is global to the process; it is put back before the first check, so a
    // failed ASSERT cannot leave it changed for later tests.
    const QString oldTitle = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Armilo für Industry Robots"));
    guarded(dialogs, [] { throw ArmiloError(QStringLiteral("InterfaceProblem.WaitForMotors")); });
    // An int carries no message, so a fixed text is shown for it.
    guarded(dialogs, [] { throw 42; });
    guarded(dialogs, [] {
        throw DetailedError("InterfaceProblem.WaitForMotors",
                            "COM1: keine Antwort f\xc3\xbcr 47 ms");
    });
    bool ran = false;
    guarded(dialogs, [&] { ran = true; });
    QGuiApplication::setApplicationDisplayName(oldTitle);

    EXPECT_TRUE(ran);
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Armilo für Industry Robots"));
    EXPECT_EQ(messages[0].text, "InterfaceProblem.WaitForMotors.");
    EXPECT_EQ(messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages[0].buttons, QStringList{"OK"});
    EXPECT_EQ(messages[0].details, QString());
    EXPECT_EQ(messages[1].text, "Unbekannter Fehler.");
    // The same box, with the reason behind its details button.
    EXPECT_EQ(messages[2].title, messages[0].title);
    EXPECT_EQ(messages[2].text, messages[0].text);
    EXPECT_EQ(messages[2].buttons, messages[0].buttons);
    EXPECT_EQ(messages[2].details, QStringLiteral("COM1: keine Antwort für 47 ms"));
}

// A dialog service that fails while showing the error.
class ThrowingDialogs : public ScriptedDialogs {
public:
    int calls = 0;

protected:
    int showBox(const MessageBoxRequest&) override {
        ++calls;
        throw std::bad_alloc();
    }
};

TEST(DefaultExceptionHandler, NeverThrowsItself) {
    ThrowingDialogs throwing;
    guarded(throwing, [] { throw ArmiloError(QStringLiteral("x")); });
    // There is no exception to report here, so no box is tried and the count stays at 1 from the
    // call above.
    handleEscapedException(throwing, nullptr);
    // An exception escaping the noexcept handler would have ended the program.
    EXPECT_EQ(throwing.calls, 1);
}

} // namespace

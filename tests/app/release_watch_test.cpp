// The mouse-release watch runs the program's code from inside the event loop,
// like a control's handler.
#include "app/release_watch.h"
#include "tests/support/scripted_dialogs.h"
#include "textio/errors.h"
#include "ui/shape_widget.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// An error in its handler is shown, and the release still reaches the control
// it was meant for.
TEST(ReleaseWatch, AnErrorInItsHandlerIsShownAndTheReleaseGoesOn) {
    ScriptedDialogs dialogs;
    ShapeWidget target(ShapeWidget::Kind::Square);
    int released = 0;
    QObject::connect(&target, &ShapeWidget::mouseReleased, [&] { ++released; });
    int handled = 0;
    {
        ReleaseWatch watch(dialogs, [&] {
            ++handled;
            throw ArmiloError(QStringLiteral("kaputt"));
        });
        QTest::mouseClick(&target, Qt::LeftButton);
    }
    // Gone with the watch.
    QTest::mouseClick(&target, Qt::LeftButton);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(released, 2);
    EXPECT_EQ(dialogs.messageTexts(), std::vector<QString>{"kaputt."});
}

} // namespace

// A stop always stops, in the real windows: while a jog runs, neither
// "About", nor a context menu, nor a jog symbol's step menu opens over it;
// a box the program must show stops the motion first; and a key jog's
// release ends it wherever it is sent, a popup opened meanwhile included.
#include "tests/app/main_window_fixture.h"
#include "textio/errors.h"
#include "ui/exception_guard.h"
#include "ui/shape_widget.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

class NothingOverMotion : public MainWindowTest {
protected:
    QListView& list() { return ui<QListView>("lstScript"); }

    // Holds Ctrl+Right (the column jogs, from the list, which has the
    // focus); `during` runs 300 ms in, and the keys are let go 200 ms later.
    void duringKeyJog(const std::function<void()>& during) {
        list().setFocus();
        platform().after(300, [&] {
            watched(during);
            platform().after(200, [&] {
                atRelease = sim().truePosition(1);
                QTest::keyRelease(&list(), Qt::Key_Right, Qt::ControlModifier);
            });
        });
        QTest::keyPress(&list(), Qt::Key_Right, Qt::ControlModifier);
    }
    // The left button held on "Säule rechts", let go 500 ms in.
    void duringMouseJog(const std::function<void()>& during) {
        auto& symbol = ui<ShapeWidget>("shpM1R");
        platform().after(300, [&] {
            watched(during);
            platform().after(200, [&] {
                atRelease = sim().truePosition(1);
                QTest::mouseRelease(&symbol, Qt::LeftButton);
            });
        });
        QTest::mousePress(&symbol, Qt::LeftButton);
    }
    // Runs `opener`; what opened over the motion is noted and closed after
    // a real second, so that it fails the test rather than hang it.
    void watched(const std::function<void()>& opener) {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this] { closeWhatOpened(); });
        guard.start(1000);
        opener();
        closeWhatOpened();
    }
    void closeWhatOpened() {
        for (QWidget* opened :
             {QApplication::activePopupWidget(), QApplication::activeModalWidget()})
            if (opened) {
                openedOverMotion = true;
                opened->close();
            }
    }
    void contextMenuOn(QWidget* widget) {
        const QPoint at = widget->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &request);
    }
    // The column stopped where it was let go: at 25 pulses a second the
    // next pulse is 40 ms away, longer than a poll.
    void expectStoppedAtRelease() {
        EXPECT_EQ(sim().motorDirection(1), 0);
        EXPECT_EQ(sim().truePosition(1), atRelease);
        EXPECT_EQ(robotOf(session()).AxisPos(1), atRelease);
        EXPECT_NEAR(atRelease, 12, 1) << "half a second at 25 pulses a second";
    }

    bool openedOverMotion = false;
    int32_t atRelease = -1;
};

enum class Opener { About, ListsContextMenu, DataBoxsContextMenu, StepMenu };

std::string nameOf(Opener opener) {
    switch (opener) {
    case Opener::About:
        return "About";
    case Opener::ListsContextMenu:
        return "ListsContextMenu";
    case Opener::DataBoxsContextMenu:
        return "DataBoxsContextMenu";
    case Opener::StepMenu:
        return "StepMenu";
    }
    return {};
}

class OpenerOverJog : public NothingOverMotion,
                      public ::testing::WithParamInterface<std::tuple<Opener, bool>> {
protected:
    void open(Opener opener) {
        switch (opener) {
        case Opener::About:
            ui<QAction>("mnuHilfe").trigger();
            break;
        case Opener::ListsContextMenu:
            contextMenuOn(list().viewport());
            break;
        case Opener::DataBoxsContextMenu:
            contextMenuOn(ui<QPlainTextEdit>("memDaten").viewport());
            break;
        case Opener::StepMenu:
            QTest::mousePress(&ui<ShapeWidget>("shpM2L"), Qt::RightButton);
            break;
        }
    }
};

TEST_P(OpenerOverJog, DoesNotOpenAndTheReleaseStopsTheColumn) {
    const auto& [opener, byKey] = GetParam();
    openProgram();
    connect();
    driveHome();
    const auto during = [&] { open(opener); };
    if (byKey)
        duringKeyJog(during);
    else
        duringMouseJog(during);
    EXPECT_FALSE(openedOverMotion);
    expectStoppedAtRelease();
    EXPECT_EQ(sim().truePosition(2), 0) << "no step either";
}

INSTANTIATE_TEST_SUITE_P(
    Openers, OpenerOverJog,
    ::testing::Combine(::testing::Values(Opener::About, Opener::ListsContextMenu,
                                         Opener::DataBoxsContextMenu, Opener::StepMenu),
                       ::testing::Bool()),
    [](const auto& info) {
        return nameOf(std::get<0>(info.param)) +
               (std::get<1>(info.param) ? "DuringAKeyJog" : "DuringAMouseJog");
    });

TEST_F(NothingOverMotion, OnceTheJogHasEndedTheyOpenAgain) {
    teachIn();
    bool popup = false;
    QTimer::singleShot(0, [&] {
        popup = QApplication::activePopupWidget() != nullptr;
        closeWhatOpened();
    });
    contextMenuOn(list().viewport());
    EXPECT_TRUE(popup) << "the list's context menu";
}

TEST_F(NothingOverMotion, AKeyJogsReleaseSentToAPopupOpenedMeanwhileStopsIt) {
    teachIn();
    list().setFocus();
    // The menu bar's own popup, which opens without a loop of its own and
    // takes the keyboard: the release goes to it.
    auto& datei = ui<QMenu>("mnuDatei");
    platform().after(300, [&] {
        datei.popup(datei.mapToGlobal(QPoint(0, 0)));
        platform().after(200, [&] {
            atRelease = sim().truePosition(1);
            QTest::keyRelease(&datei, Qt::Key_Right, Qt::ControlModifier);
        });
    });
    QTest::keyPress(&list(), Qt::Key_Right, Qt::ControlModifier);
    datei.close();
    expectStoppedAtRelease();
}

TEST_F(NothingOverMotion, AnErrorBoxDuringAMouseJogStopsItFirst) {
    teachIn();
    int motorsUnderBox = -1;
    dialogs.whileShown = [&] {
        motorsUnderBox = 0;
        for (int motor = 1; motor <= AxisCount; ++motor)
            motorsUnderBox += sim().motorDirection(motor) != 0;
    };
    int32_t atBox = -1;
    duringMouseJog([&] {
        atBox = sim().truePosition(1);
        // A handler that fails inside the motion's event pump.
        guarded(dialogs, [] { throw ArmiloError(QStringLiteral("Fehler im Ereignis")); });
    });
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(motorsUnderBox, 0);
    EXPECT_EQ(sim().truePosition(1), atBox);
    EXPECT_EQ(robotOf(session()).AxisPos(1), atBox);
}

} // namespace

// The panels' colours across mode changes. The style caches what it draws
// under keys that name the palette, so a window that made a new palette at
// every mode change would hand the cache new keys for as long as it runs.
#include "tests/app/main_window_fixture.h"
#include "ui/colours.h"
#include "ui/panel.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <set>

namespace {

// The palettes of the window and everything on it, by the key the style
// caches its drawings under.
std::set<qint64> paletteKeys(const QWidget& window) {
    std::set<qint64> keys{window.palette().cacheKey()};
    for (const QWidget* widget : window.findChildren<QWidget*>())
        keys.insert(widget->palette().cacheKey());
    return keys;
}

class PanelPalettesTest : public MainWindowTest {
protected:
    // "HOME": mode 4 while the home run goes on, mode 3 afterwards. The keys
    // are also taken inside the run.
    void home(std::set<qint64>& keys) {
        platform().pumpHook = [&] {
            keys.merge(paletteKeys(*frm));
            QCoreApplication::processEvents();
        };
        ui<QPushButton>("cmdAction").click();
        platform().pumpHook = [] { QCoreApplication::processEvents(); };
        ASSERT_EQ(session().mode(), OperatingMode::TeachIn);
        keys.merge(paletteKeys(*frm));
    }
};

TEST_F(PanelPalettesTest, ModesShownBeforeMakeNoNewPalettes) {
    open();
    std::set<qint64> seen = paletteKeys(*frm);
    connect();
    seen.merge(paletteKeys(*frm));
    driveHome();
    seen.merge(paletteKeys(*frm));
    home(seen); // every mode the window can still reach: 4, then 3

    for (int round = 1; round <= 5; ++round) {
        std::set<qint64> keys;
        home(keys);
        for (qint64 key : keys)
            EXPECT_TRUE(seen.count(key)) << "round " << round << ": a new palette";
    }
}

// What each mode shows is what a panel coloured with one colour for every
// state shows: the colour of the panel and of the buttons' outlines, which
// the style takes from the colour behind them.
TEST_F(PanelPalettesTest, EveryModeDrawsThePanelsInTheirColours) {
    open();
    const auto expectPanelsAsColouredPlainly = [&](const char* step) {
        SCOPED_TRACE(step);
        for (const char* name : {"pnlFahren", "pnlPosition", "pnlRun"}) {
            BevelPanel* panel = &ui<BevelPanel>(name);
            SCOPED_TRACE(panel->objectName().toStdString());
            const QImage shown = panel->grab().toImage();
            const QPalette palette = panel->palette();
            panel->setColor(panel->color());
            EXPECT_EQ(shown, panel->grab().toImage());
            panel->setPalette(palette);
        }
    };
    expectPanelsAsColouredPlainly("mode 1");
    connect();
    expectPanelsAsColouredPlainly("mode 2");
    driveHome();
    expectPanelsAsColouredPlainly("mode 3");
    for (int round = 1; round <= 2; ++round) {
        bool checked = false;
        platform().pumpHook = [&] {
            if (session().mode() == OperatingMode::Run && !checked) {
                checked = true;
                expectPanelsAsColouredPlainly("mode 4");
            }
            QCoreApplication::processEvents();
        };
        driveHome();
        expectPanelsAsColouredPlainly("mode 3 again");
    }
}

} // namespace

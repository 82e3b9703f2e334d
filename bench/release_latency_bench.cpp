// A jog's release, from the keyboard and from the mouse, side by side: the
// time from the release arriving in the program's event queue, as the window
// system hands it on, to every motor off, through the real main window
// (offscreen) and Qt's own event pump, on the simulated interface in real
// time at the robots' speed. A stop cannot come sooner than the interface's
// next data exchange (every millisecond here), as the halt latency shows.
#include "app/main_window.h"
#include "app/teach_in/teach_in_session.h"
#include "bench/benchmark.h"
#include "bench/gui_application.h"
#include "bench/statistics.h"
#include "bench/watched_simulator.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/session_probe.h"
#include "tests/support_qt/find_control.h"
#include "ui/qt_platform_services.h"
#include "ui/shape_widget.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int kReleases = 50;
// X11's key code of the Right and Left keys, as a real key event carries it.
constexpr quint32 kRightKeycode = 114;
constexpr quint32 kLeftKeycode = 113;

struct Latencies {
    std::vector<double> keyMs;
    std::vector<double> mouseMs;
};

class ReleaseBench {
public:
    ReleaseBench()
        : simulator_(sim::SimConfig{}), frm_(simulator_, platform_, dialogs_, folder_.path()) {
        frm_.show();
        QCoreApplication::processEvents();
        auto& action = control<QPushButton>(frm_, "cmdAction");
        action.click(); // "EIN"
        action.click(); // "STARTEN": home
        // The column in the middle of its way, to go right and left from.
        robotOf(frm_.session()).MoveTo(120, NoMove, NoMove, NoMove);
    }
    ~ReleaseBench() {
        robotOf(frm_.session()).CloseInterface();
        QDir::setCurrent(previousFolder_);
    }

    bool ready() { return frm_.session().mode() == OperatingMode::TeachIn; }

    // A key jog of the column, right or left, released after `holdMs`.
    double keyJog(bool right, int holdMs) {
        const int key = right ? Qt::Key_Right : Qt::Key_Left;
        const quint32 keycode = right ? kRightKeycode : kLeftKeycode;
        QWidget* list = &control<QListView>(frm_, "lstScript");
        return jog(
            holdMs,
            [&] {
                QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, keycode, 0, 0);
                QCoreApplication::sendEvent(list, &press);
            },
            [list, key, keycode] {
                QCoreApplication::postEvent(
                    list, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, keycode, 0, 0));
            });
    }

    // The same held on the column's symbol, let go over the script list.
    double mouseJog(bool right, int holdMs) {
        auto* symbol = &control<ShapeWidget>(frm_, right ? "shpM1R" : "shpM1L");
        QWidget* list = control<QListView>(frm_, "lstScript").viewport();
        return jog(
            holdMs,
            [&] {
                const QPointF at = QRectF(symbol->rect()).center();
                QMouseEvent press(QEvent::MouseButtonPress, at, symbol->mapToGlobal(at),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(symbol, &press);
            },
            [list] {
                const QPointF at(10, 10);
                QCoreApplication::postEvent(
                    list, new QMouseEvent(QEvent::MouseButtonRelease, at, list->mapToGlobal(at),
                                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
            });
    }

private:
    // Presses, and after `holdMs` puts the release into the event queue from
    // another thread, at a moment of its own, as the window system's
    // connection delivers it; the time from then to every motor off, or -1
    // when the jog had ended before.
    template <class Press, class Release> double jog(int holdMs, Press press, Release release) {
        std::atomic<uint64_t> releaseUs = 0;
        simulator_.allOffUs = 0;
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            releaseUs = WatchedSimulator::clock.nowUs();
            release();
        });
        press();
        releaser.join();
        // A release that came after the jog goes as well.
        QCoreApplication::processEvents();
        if (releaseUs == 0 || simulator_.allOffUs < releaseUs)
            return -1;
        return static_cast<double>(simulator_.allOffUs - releaseUs) / 1000.0;
    }

    QString previousFolder_ = QDir::currentPath();
    QTemporaryDir folder_;
    WatchedSimulator simulator_;
    QtPlatformServices platform_;
    ScriptedDialogs dialogs_;
    TfrmMain frm_;
};

std::vector<Figure> releaseLatency() {
    guiApplication();
    ReleaseBench bench;
    Latencies measured;
    std::mt19937 random(20240612);
    // Long enough for a few pulses at 25 a second; the column goes right and
    // back left in turn, so it stays within its limit.
    std::uniform_int_distribution<int> holdMs(150, 300);
    for (int i = 0; bench.ready() && i < kReleases; ++i) {
        const bool right = i % 2 == 0;
        if (const double ms = bench.keyJog(right, holdMs(random)); ms >= 0)
            measured.keyMs.push_back(ms);
        if (const double ms = bench.mouseJog(right, holdMs(random)); ms >= 0)
            measured.mouseMs.push_back(ms);
    }
    // The release waits for the next turn of the event pump (at most one
    // exchange), and the stop for the exchange after it.
    const auto figures = [](const char* name, const std::vector<double>& ms) {
        const double middle = median(ms);
        const double worst = percentile(ms, 1.0);
        const bool all = ms.size() == kReleases;
        const std::string prefix = name;
        return std::vector<Figure>{
            {prefix + "_release_to_off_ms_median", middle, "ms", "< 3", all && middle < 3},
            {prefix + "_release_to_off_ms_max", worst, "ms", "< 5", all && worst < 5},
            {prefix + "_releases_measured", static_cast<double>(ms.size()), "", "50", all},
        };
    };
    std::vector<Figure> result = figures("key", measured.keyMs);
    for (Figure& figure : figures("mouse", measured.mouseMs))
        result.push_back(std::move(figure));
    // Side by side: a key's release stops as soon as the mouse's.
    const double mouse = median(measured.mouseMs);
    const double ratio = mouse > 0 ? median(measured.keyMs) / mouse : 0;
    result.push_back({"key_to_mouse_median_ratio", ratio, "", "<= 1.2", ratio > 0 && ratio <= 1.2});
    return result;
}

const BenchmarkRegistration registration("jog release, key and mouse", releaseLatency);

} // namespace

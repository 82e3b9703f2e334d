// The boxes and Qt's file dialog on the real program under openbox, in
// German and in English: the frame of a box with a short text shows the
// box's whole caption, as the title bar of a window wide enough for it shows
// it, never shortened ("Armilo für I... stry Robots"); and the "&Öffnen"
// dialog opens wider than Qt makes it when its folder's entries need it
// (its picture is kept to be looked at).
#include "tests/e2e/armilo_under_test.h"
#include "tests/e2e/screen.h"
#include "tests/e2e/user_steps.h"
#include "tests/e2e/wait_until.h"
#include "tests/e2e/window_manager.h"
#include "tests/support/qt_printers.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

constexpr int kTimeoutMs = 10000;
// From the program's start to the pulled cable: time enough to switch on
// and start the home run, however slow the machine.
constexpr int kFaultAfterMs = 5000;
// Qt's own file dialog opens 624 pixels wide.
constexpr int kQtsFileDialogWidth = 624;

struct LanguageCase {
    const char* name;
    QByteArray settings;
    QString mainWindow;
    QString openDialog;
    QString boxCaption;
    QString boxPattern;
};

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.name;
}

const LanguageCase kLanguages[] = {
    {"German",
     {},
     {},
     QStringLiteral("^.+ffnen$"),
     QStringLiteral("Armilo für Industry Robots"),
     captions::exceptionBox()},
    {"English", "[Sprache]\r\nCode=en\r\n", captions::mainWindowInEnglish(),
     QStringLiteral("^Open$"), QStringLiteral("Armilo for Industry Robots"),
     QStringLiteral("^Armilo for Industry Robots$")},
};

// The band of the frame above the window: its title bar.
QImage titleBar(xinput::WindowId window) {
    const QRect frame = xinput::outerFrame(window);
    const QRect client = xinput::geometry(window);
    return screen::grab(
        QRect(frame.left(), frame.top(), frame.width(), client.top() - frame.top()));
}

bool differs(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) > 40 || std::abs(qGreen(a) - qGreen(b)) > 40 ||
           std::abs(qBlue(a) - qBlue(b)) > 40;
}

// The caption as a title bar much wider than it draws it, cut out between
// its first and its last column that differ from the bar's own colours: in a
// wide bar the caption stands in its middle, alone.
QImage captionAlone(const QImage& bar) {
    const int bare = bar.width() / 6; // between the icon and the caption
    int first = -1;
    int last = -1;
    for (int x = bare; x < bar.width() - bare; ++x)
        for (int y = 0; y < bar.height(); ++y)
            if (differs(bar.pixel(x, y), bar.pixel(bare, y))) {
                first = first < 0 ? x : first;
                last = x;
            }
    if (first < 0)
        return {};
    return bar.copy(first - 2, 0, last - first + 5, bar.height());
}

// The fewest pixels in which the caption differs from the bar at any place
// along it.
std::optional<int> bestMatch(const QImage& caption, const QImage& bar) {
    if (caption.isNull() || caption.height() != bar.height() || caption.width() > bar.width())
        return std::nullopt;
    int best = caption.width() * caption.height();
    for (int at = 0; at + caption.width() <= bar.width(); ++at) {
        int differing = 0;
        for (int y = 0; y < caption.height() && differing < best; ++y)
            for (int x = 0; x < caption.width(); ++x)
                differing += differs(caption.pixel(x, y), bar.pixel(at + x, y));
        best = std::min(best, differing);
    }
    return best;
}

// Shows the window until openbox has framed it. Openbox names itself on the
// root before it takes charge of new windows: one mapped in between stays
// without a frame until it is mapped again.
bool showFramed(QWidget& window) {
    const auto id = static_cast<xinput::WindowId>(window.winId());
    const auto framed = [&] {
        QApplication::processEvents();
        return xinput::outerFrame(id).height() > xinput::geometry(id).height();
    };
    for (int attempt = 0; attempt < kTimeoutMs / 500; ++attempt) {
        window.show();
        if (waitUntil(framed, 500))
            return true;
        window.hide();
        QApplication::processEvents();
    }
    return false;
}

class DialogWidth : public ::testing::TestWithParam<LanguageCase> {
protected:
    WindowManager openbox;
};

TEST_P(DialogWidth, ABoxShowsItsWholeCaptionAndTheFileDialogOpensWideEnough) {
    const LanguageCase& c = GetParam();
    // The caption as openbox draws it on a window of this test's own, three
    // times as wide as it, active as the box will be; gone before the
    // program starts.
    QImage caption;
    {
        QWidget wide;
        wide.setWindowTitle(c.boxCaption);
        wide.resize(900, 120);
        ASSERT_TRUE(showFramed(wide)) << "openbox does not frame a window";
        settle(300);
        QApplication::processEvents();
        const QImage bar = titleBar(static_cast<xinput::WindowId>(wide.winId()));
        screen::keep(bar, QStringLiteral("caption-wide-%1").arg(QString::fromLatin1(c.name)));
        caption = captionAlone(bar);
        ASSERT_FALSE(caption.isNull()) << "no caption in the wide window's title bar";
    }
    QApplication::processEvents();

    ArmiloUnderTest armilo;
    if (!c.settings.isEmpty())
        armilo.writeFile(QStringLiteral("Armilo.INI"), c.settings);
    armilo.writeFile(QStringLiteral("Lektion.RB3"),
                     "     0     0     0     0\r\n    69    63     0     1\r\n");
    armilo.writeFile(QStringLiteral("Eine Lektion mit einem recht langen Namen.RB3"),
                     QByteArray(2'600'000, ' '));
    // The cable pulled during the home run, which takes eight seconds from
    // there: the box of a fault in a move has the application's title as its
    // caption and a short text.
    armilo.start({{QStringLiteral("KELVIO40_SIM_START"), QStringLiteral("200,150,140,20")},
                  {QStringLiteral("KELVIO40_SIM_FAIL_AFTER_MS"), QString::number(kFaultAfterMs)}},
                 c.mainWindow);
    UserSteps user(armilo);
    user.switchOn();
    user.click("cmdAction"); // "STARTEN"
    const xinput::WindowId box = user.waitForWindow(c.boxPattern, kFaultAfterMs + kTimeoutMs);
    settle(300);
    const QString artifact = QStringLiteral("box-caption-%1").arg(QString::fromLatin1(c.name));
    screen::keep(screen::grab(xinput::outerFrame(box)), artifact);
    const QImage bar = titleBar(box);
    const std::optional<int> differing = bestMatch(caption, bar);
    ASSERT_TRUE(differing.has_value()) << "the box's title bar is narrower than its caption";
    EXPECT_LE(*differing, caption.width() * caption.height() / 100)
        << "its caption is not shown whole: see " << artifact.toStdString() << ".png in "
        << screen::artifactFolder().toStdString();
    xinput::key(QStringLiteral("Return")); // "OK"
    ASSERT_TRUE(user.waitForWindowGone(c.boxPattern));
    user.click("cmdAction"); // "HALT"
    ASSERT_TRUE(waitUntil([&] { return user.inTeachIn(); }, kTimeoutMs));

    xinput::key(QStringLiteral("ctrl+o"));
    const xinput::WindowId dialog = user.waitForWindow(c.openDialog, kTimeoutMs);
    settle(500); // Qt reads the folder in a thread of its own
    screen::keep(screen::grab(xinput::outerFrame(dialog)),
                 QStringLiteral("file-dialog-%1").arg(QString::fromLatin1(c.name)));
    EXPECT_GT(xinput::geometry(dialog).width(), kQtsFileDialogWidth)
        << "widened for the long name and the types";
    xinput::key(QStringLiteral("Escape"));
    EXPECT_TRUE(user.waitForWindowGone(c.openDialog));
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogWidth, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

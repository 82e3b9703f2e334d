/*
 * Puts a main window of the test process on the screen and reads its pixels back with
 * screen::grab, so that differingPixels() can compare them one by one with a picture of the
 * running program.
 */
#include "tests/e2e/twin_window.h"

#include "tests/e2e/screen.h"
#include "tests/e2e/wait_until.h"

#include <QDir>
#include <QTest>
#include <stdexcept>

TwinWindow::TwinWindow(QPoint topLeft) : previousFolder_(QDir::currentPath()) {
    frm_ = std::make_unique<TfrmMain>(library_, platform_, dialogs_, folder_.path());
    // The window made its program folder current, as the program does.
    QDir::setCurrent(previousFolder_);
    frm_->move(topLeft);
    frm_->show();
    if (!QTest::qWaitForWindowExposed(frm_.get()))
        throw std::runtime_error("the twin window is not shown");
    settle(300);
}

TwinWindow::~TwinWindow() = default;

QRect TwinWindow::clientArea() const {
    QWidget* client = frm_->centralWidget();
    return {client->mapToGlobal(QPoint(0, 0)), client->size()};
}

QImage TwinWindow::grabClient(const QRect& area) {
    // Painted at once, then a pause, because the grab reads the screen and not the widget.
    frm_->repaint();
    settle(200);
    return screen::grab(area.translated(clientArea().topLeft()));
}

int differingPixels(const QImage& a, const QImage& b) {
    // Unequal sizes count every pixel of both: 10x10 against 10x5 gives 150.
    if (a.size() != b.size())
        return a.width() * a.height() + b.width() * b.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++count;
    return count;
}

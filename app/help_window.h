// TfrmAnleitung: the user guide in a window of its own beside the main
// window, opened by "Hilfe" and F1 in every mode, also while the robot moves
// (it opens no event loop of its own and moves nothing). It shows the guide
// in the language the program speaks. It takes the keyboard, for reading
// and scrolling: a jog held by a key ends, as whenever the main window loses
// the keyboard; a jog held by the mouse goes on until its release.
//
// It follows only the guide's own links, to its headings; a link to another
// file or to the web is shown and not followed.
#pragma once

#include <QWidget>

class QTextBrowser;
class QUrl;

class TfrmAnleitung : public QWidget {
    Q_OBJECT
public:
    // Beside `mainWindow`, which owns it; hidden until opened.
    explicit TfrmAnleitung(QWidget& mainWindow);

    // Shows it, the first time beside the main window and afterwards where
    // it was, raises it and gives it the keyboard.
    void open();

    QTextBrowser& browser() { return *memAnleitung_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followLink(const QUrl& link);
    void fitPictures();

    QWidget& mainWindow_;
    QTextBrowser* memAnleitung_;
    bool shown_ = false;
};

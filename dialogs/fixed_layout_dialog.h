// The frame the configuration dialogs share: an ordinary resizable window with
// system menu, minimize and maximize buttons, whose controls sit at fixed
// places in Arial 11. No button is a default or cancel button: Enter acts only
// on the focused button, Escape does nothing, and the window's close button
// closes the dialog like "Abbrechen".
#pragma once

#include <QDialog>
#include <QPointer>
#include <QSize>

class FixedLayoutDialog : public QDialog {
    Q_OBJECT
public:
    // `outerSize` includes the window frame.
    FixedLayoutDialog(const QString& caption, QSize outerSize, QWidget* parent);

    // Gives the dialog its outer size, frame included, once, before its
    // first showing: whoever places the dialog by its frame calls it first.
    // The window it is opened from stands in for the frame a window manager
    // cannot say beforehand; none given: its parent, or the active window.
    void fitOuterSize(QWidget* opener = nullptr);

protected:
    // The control that has the focus when the dialog shows for the first time.
    void setFirstFocus(QWidget* control) { firstFocus_ = control; }

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QSize outerSize_;
    bool fitted_ = false;
    QPointer<QWidget> firstFocus_;
    bool shownBefore_ = false;
};

#include "dialogs/fixed_layout_dialog.h"

#include "ui/app_icon.h"
#include "ui/fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

FixedLayoutDialog::FixedLayoutDialog(const QString& caption, QSize outerSize, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      outerSize_(outerSize) {
    setWindowTitle(caption);
    setWindowIcon(armiloIcon());
    setFont(arialFont(11));
    setSizeGripEnabled(false);
    // Until the frame is known the whole outer size is client area; the
    // first showing takes the frame off (see fitOuterSize).
    resize(outerSize);
}

void FixedLayoutDialog::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    const bool plainEnter =
        (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) ||
        (event->key() == Qt::Key_Enter && (event->modifiers() & ~Qt::KeypadModifier) == 0);
    if (plainEnter) {
        // Buttons that are not auto-default leave Enter to the dialog.
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget());
            button && button->isEnabled()) {
            button->click();
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FixedLayoutDialog::showEvent(QShowEvent* event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        fitOuterSize();
        if (firstFocus_)
            firstFocus_->setFocus();
    }
    QDialog::showEvent(event);
}

// The window manager draws the frame only once the window is mapped. The
// window the dialog is opened from (its parent, or else the active one)
// already has a frame of the same kind, so its frame stands in for ours.
void FixedLayoutDialog::fitOuterSize() {
    QSize frame = frameGeometry().size() - size();
    if (frame.isNull()) {
        const QWidget* opener =
            parentWidget() != nullptr ? parentWidget()->window() : QApplication::activeWindow();
        if (opener != nullptr && opener != this)
            frame = opener->frameGeometry().size() - opener->size();
    }
    resize(outerSize_ - frame);
}

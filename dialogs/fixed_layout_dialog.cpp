#include "dialogs/fixed_layout_dialog.h"

#include "ui/app_icon.h"
#include "ui/fonts.h"
#include "ui/frame_margins.h"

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

// The window manager draws the frame only once the window is mapped, and
// says beforehand what it will be. One that cannot say has already framed
// the window the dialog is opened from, whose frame then stands in for ours.
void FixedLayoutDialog::fitOuterSize(QWidget* opener) {
    if (fitted_)
        return;
    fitted_ = true;
    if (opener == nullptr)
        opener =
            parentWidget() != nullptr ? parentWidget()->window() : QApplication::activeWindow();
    std::optional<QMargins> frame = frameMargins(*this);
    if (!frame && opener != nullptr && opener != this)
        frame = frameMargins(*opener);
    const QMargins sides = frame.value_or(QMargins());
    resize(outerSize_ - QSize(sides.left() + sides.right(), sides.top() + sides.bottom()));
}

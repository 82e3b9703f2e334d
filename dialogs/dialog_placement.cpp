#include "dialogs/dialog_placement.h"

#include "ui/frame_placement.h"

#include <QDialog>

QPoint dialogPosition(const QRect& mainFrame, QSize dialogFrame, int rightGap, int bottomGap) {
    return {mainFrame.left() + mainFrame.width() - dialogFrame.width() - rightGap,
            mainFrame.top() + mainFrame.height() - dialogFrame.height() - bottomGap};
}

void showModalAt(QDialog& dialog, const QWidget& mainWindow, int rightGap, int bottomGap) {
    const QRect mainFrame = mainWindow.frameGeometry();
    // The dialog's own frame is known only once it has been shown.
    placeFrame(dialog, [mainFrame, rightGap, bottomGap](QSize dialogFrame) {
        return dialogPosition(mainFrame, dialogFrame, rightGap, bottomGap);
    });
    dialog.exec();
}

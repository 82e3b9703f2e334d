#include "dialogs/dialog_placement.h"

#include <QDialog>

QPoint dialogPosition(const QRect& mainFrame, QSize dialogFrame, int rightGap, int bottomGap) {
    return {mainFrame.left() + mainFrame.width() - dialogFrame.width() - rightGap,
            mainFrame.top() + mainFrame.height() - dialogFrame.height() - bottomGap};
}

void showModalAt(QDialog& dialog, const QWidget& mainWindow, int rightGap, int bottomGap) {
    dialog.move(dialogPosition(mainWindow.frameGeometry(), dialog.frameGeometry().size(), rightGap,
                               bottomGap));
    dialog.exec();
}

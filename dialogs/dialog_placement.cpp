#include "dialogs/dialog_placement.h"

#include "dialogs/fixed_layout_dialog.h"
#include "ui/frame_margins.h"
#include "ui/frame_placement.h"

QPoint dialogPosition(const QRect& mainFrame, QSize dialogFrame, int rightGap, int bottomGap) {
    return {mainFrame.left() + mainFrame.width() - dialogFrame.width() - rightGap,
            mainFrame.top() + mainFrame.height() - dialogFrame.height() - bottomGap};
}

void showModalAt(FixedLayoutDialog& dialog, QWidget& mainWindow, int rightGap, int bottomGap) {
    // Where the main window's frame is, as the window system has it.
    const std::optional<ScreenPlace> main = screenPlace(mainWindow);
    const QRect mainFrame = main ? main->frame : mainWindow.frameGeometry();
    // Its place depends on its size.
    dialog.fitOuterSize(&mainWindow);
    placeFrame(dialog, [mainFrame, rightGap, bottomGap](QSize dialogFrame) {
        return dialogPosition(mainFrame, dialogFrame, rightGap, bottomGap);
    });
    dialog.exec();
}

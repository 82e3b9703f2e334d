#include "ui/qt_dialog_service.h"

#include "platform/error_line.h"
#include "ui/caption_width.h"
#include "ui/file_dialog_width.h"
#include "ui/file_filter.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <vector>

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        // None leaves the switch and gets NoIcon below; with no default case, a compiler can warn
        // when a new icon is not handled.
        break;
    }
    return QMessageBox::NoIcon;
}

// Qt sizes a box to its text and leaves its caption a fixed 50 pixels
// beside the text, too little for a window manager's title bar. A row of
// its grid as wide as the caption needs holds it wider; it has no height,
// and Qt keeps the box's grid while it shows (also with its details).
void atLeastAsWideAsItsCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    int width = widthForCaption(box.windowTitle());
    if (const QScreen* screen = box.screen())
        width = std::min(width, screen->availableSize().width());
    const QMargins margins = grid->contentsMargins();
    const int inside = width - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(inside, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

std::optional<QString> askFileName(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Saving replaces without a question; opening takes any name, and a
    // missing file fails when it is read.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(mode);
    dialog.setNameFilters(qtNameFilters(request.filter));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setDirectory(request.initialDir);
    openWideEnoughForItsColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return withDefaultSuffix(dialog.selectedFiles().constFirst(), request.defaultSuffix);
}

} // namespace

int QtDialogService::showBox(const MessageBoxRequest& request) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // No widgets to show it with (e.g. while the program ends): say it on stderr.
        platform::errorLine(request.title.toStdString(), request.text.toStdString());
        if (!request.details.isEmpty())
            platform::errorLine({}, request.details.toStdString());
        return request.escapeButton >= 0 ? request.escapeButton : request.defaultButton;
    }
    QMessageBox box(qtIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Texts carry names and paths from files and settings: never markup.
    box.setTextFormat(Qt::PlainText);
    // Qt adds the button that shows them ("Details einblenden...").
    if (!request.details.isEmpty())
        box.setDetailedText(request.details);
    std::vector<QAbstractButton*> buttons;
    // One role for all keeps them in the order given.
    for (const QString& caption : request.buttons)
        buttons.push_back(box.addButton(caption, QMessageBox::ActionRole));
    auto buttonAt = [&](int index) -> QPushButton* {
        if (index < 0 || index >= static_cast<int>(buttons.size()))
            return nullptr;
        return static_cast<QPushButton*>(buttons[static_cast<size_t>(index)]);
    };
    if (QPushButton* button = buttonAt(request.defaultButton))
        box.setDefaultButton(button);
    if (QPushButton* button = buttonAt(request.escapeButton))
        box.setEscapeButton(button);
    atLeastAsWideAsItsCaption(box);
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return static_cast<int>(i);
    return request.escapeButton >= 0 ? request.escapeButton : request.defaultButton;
}

std::optional<QString> QtDialogService::chooseFileToOpen(const FileDialogRequest& request) {
    return askFileName(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogService::chooseFileToSave(const FileDialogRequest& request) {
    return askFileName(request, QFileDialog::AcceptSave);
}

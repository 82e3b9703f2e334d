#include "ui/file_dialog_width.h"

#include <QDirIterator>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <algorithm>
#include <vector>

namespace {

// A folder with more entries shows these first, or others: the widest among
// them stands for the rest.
constexpr int kEntriesMeasured = 200;

enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn, ColumnCount };

// The width a cell of `list` needs for `text`, as its delegate lays it out;
// a name with its icon.
int cellWidth(const QTreeView& list, const QString& text, bool withIcon) {
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.fontMetrics = QFontMetrics(option.font);
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    int indentation = 0;
    if (withIcon) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        const int side = list.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &list);
        option.decorationSize = list.iconSize().isValid() ? list.iconSize() : QSize(side, side);
        option.decorationPosition = QStyleOptionViewItem::Left;
        indentation = list.rootIsDecorated() ? list.indentation() : 0;
    }
    return list.style()
               ->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &list)
               .width() +
           indentation;
}

// The texts the list shows for an entry, as Qt's file system model writes
// them: in the desktop's formats (and, should Qt take the program's
// language's, those too).
std::vector<QStringList> entryTexts(const QFileInfo& entry,
                                    const QAbstractFileIconProvider& icons) {
    std::vector<QStringList> texts(ColumnCount);
    texts[NameColumn] << entry.fileName();
    texts[TypeColumn] << icons.type(entry);
    for (const QLocale& locale : {QLocale::system(), QLocale()}) {
        if (!entry.isDir())
            texts[SizeColumn] << locale.formattedDataSize(entry.size());
        texts[DateColumn] << locale.toString(entry.lastModified(), QLocale::ShortFormat);
    }
    return texts;
}

// Widens the dialog as it shows, once its layout has given the list its
// width and before the window system puts it on the screen, so that the
// list is `width` wide, as far as the screen allows; the user may narrow it
// again. Qt lays the dialog out only then.
class WidenAtShowing : public QObject {
public:
    WidenAtShowing(QFileDialog& dialog, QTreeView& list, int width)
        : QObject(&dialog), dialog_(dialog), list_(list), width_(width) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (const int missing = width_ - list_.width(); missing > 0) {
                int width = dialog_.width() + missing;
                if (const QScreen* screen = dialog_.screen())
                    width = std::min(width, screen->availableSize().width());
                dialog_.resize(std::max(width, dialog_.width()), dialog_.height());
            }
            dialog_.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QFileDialog& dialog_;
    QTreeView& list_;
    int width_;
};

// The patterns of the name filter the dialog lists its files by: the one
// chosen, which without its details shown is named by its description alone.
QStringList listedPatterns(const QFileDialog& dialog) {
    const QString chosen = dialog.selectedNameFilter();
    for (const QString& filter : dialog.nameFilters()) {
        const qsizetype open = filter.lastIndexOf(u'(');
        const qsizetype close = filter.lastIndexOf(u')');
        if (open < 0 || close < open)
            continue;
        if (filter == chosen || filter.left(open).trimmed() == chosen)
            return filter.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts);
    }
    return {};
}

} // namespace

void openWideEnoughForItsColumns(QFileDialog& dialog) {
    // The list of Qt's own dialog; a dialog of another make has its own sizes.
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (list == nullptr || list->header()->count() < ColumnCount)
        return;
    QHeaderView& header = *list->header();
    std::vector<int> needs(ColumnCount);
    for (int column = 0; column < ColumnCount; ++column)
        needs[column] = header.sectionSizeHint(column);

    QFileIconProvider ownIcons;
    const auto* model = qobject_cast<const QFileSystemModel*>(list->model());
    const QAbstractFileIconProvider& icons =
        model != nullptr && model->iconProvider() != nullptr ? *model->iconProvider() : ownIcons;
    QDirIterator entries(dialog.directory().path(), listedPatterns(dialog),
                         QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    for (int measured = 0; measured < kEntriesMeasured && entries.hasNext(); ++measured) {
        const std::vector<QStringList> texts = entryTexts(entries.nextFileInfo(), icons);
        for (int column = 0; column < ColumnCount; ++column)
            for (const QString& text : texts[column])
                needs[column] =
                    std::max(needs[column], cellWidth(*list, text, column == NameColumn));
    }

    // As this folder needs, whatever the last dialog had: Qt keeps its
    // widths for the next one, and the larger of both would only grow.
    int columnsWidth = 0;
    for (int column = 0; column < ColumnCount; ++column) {
        header.resizeSection(column, needs[column]);
        columnsWidth += needs[column];
    }
    // The columns beside each other, with the list's frame and room for its
    // scroll bar.
    new WidenAtShowing(dialog, *list,
                       columnsWidth + 2 * list->frameWidth() +
                           list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
}

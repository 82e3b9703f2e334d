/*
 * Picks the guide's Markdown resource for a language and reworks a loaded QTextDocument for
 * display: link anchors and spacing for headings, padding for tables, pictures no wider than the
 * given width. prepareGuide walks the blocks already there, so the text must be loaded first.
 * fitGuidePictures can run again at every new width, because each picture's format remembers the
 * name of its full-size resource.
 */
#include "app/user_guide.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <vector>

namespace {

const QString kGuideFolder = QStringLiteral(":/guide/");

// The picture's own resource, where a picture shown smaller than it is
// names a copy made to its size.
constexpr int kOwnName = QTextFormat::UserProperty + 1;

// Room above a heading, by its level; the title at the very top needs none.
qreal roomAbove(int level) {
    return level <= 1 ? 0 : level == 2 ? 18 : 12;
}

// The picture as it is, decoded once and kept so.
QImage ownPicture(QTextDocument& document, const QString& name) {
    const QUrl url(name);
    const QVariant resource = document.resource(QTextDocument::ImageResource, url);
    if (resource.canConvert<QImage>())
        return resource.value<QImage>();
    if (resource.canConvert<QPixmap>())
        return resource.value<QPixmap>().toImage();
    // Anything else is taken as encoded bytes. Data that does not decode gives a null image, which
    // is not stored and which fitGuidePictures skips.
    const QImage decoded = QImage::fromData(resource.toByteArray());
    if (!decoded.isNull())
        document.addResource(QTextDocument::ImageResource, url, decoded);
    return decoded;
}

void giveTablesRoom(QTextFrame& frame) {
    for (QTextFrame* child : frame.childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            format.setCellPadding(3);
            format.setCellSpacing(0);
            format.setBorderCollapse(true);
            table->setFormat(format);
        }
        // childFrames lists direct children only; the recursion reaches tables nested in other
        // frames or in table cells.
        giveTablesRoom(*child);
    }
}

} // namespace

QUrl userGuideUrl(const QString& language) {
    QString file = QStringLiteral("user-guide.%1.md").arg(language);
    if (!QFile::exists(kGuideFolder + file))
        file = QStringLiteral("user-guide.de.md");
    // QFile knows the resource as ":/guide/...", a URL needs the scheme, giving "qrc:/guide/...".
    return QUrl(QStringLiteral("qrc") + kGuideFolder + file);
}

// Letters are lowered, each space becomes a hyphen and other punctuation is dropped: "Step 1:
// Home!" gives "step-1-home", "A & B" gives "a--b".
QString headingAnchor(const QString& heading) {
    QString anchor;
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            anchor += c;
        else if (c == u' ')
            anchor += u'-';
    }
    return anchor;
}

void prepareGuide(QTextDocument& document) {
    QSet<QString> taken;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0)
            continue;
        const QString base = headingAnchor(block.text());
        QString anchor = base;
        // Three headings "Home" become "home", "home-1" and "home-2". Suffixed names are checked
        // too, so a later "Home 1" becomes "home-1-1".
        for (int n = 1; taken.contains(anchor); ++n)
            anchor = base + QLatin1Char('-') + QString::number(n);
        taken.insert(anchor);

        cursor.setPosition(block.position());
        // A block's length counts its separator; minus one selects the heading's text alone.
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        QTextCharFormat named;
        named.setAnchor(true);
        named.setAnchorNames({anchor});
        cursor.mergeCharFormat(named);
        QTextBlockFormat room;
        room.setTopMargin(roomAbove(level));
        room.setBottomMargin(6);
        cursor.mergeBlockFormat(room);
    }
    giveTablesRoom(*document.rootFrame());
    cursor.endEditBlock();
}

void fitGuidePictures(QTextDocument& document, qreal width) {
    struct Picture {
        int position;
        QTextImageFormat format;
    };
    // Collected before any change, since setting formats alters the fragments being iterated. The
    // positions stay valid because no characters are added or removed.
    std::vector<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            // Pictures side by side of the same format share a fragment.
            for (int i = 0; i < fragment.length(); ++i)
                pictures.push_back(
                    {fragment.position() + i, fragment.charFormat().toImageFormat()});
        }
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (Picture& picture : pictures) {
        QTextImageFormat& format = picture.format;
        // After a first fitting the format may name the scaled copy; scaling from that would lose
        // detail at each resize.
        const QString own =
            format.hasProperty(kOwnName) ? format.stringProperty(kOwnName) : format.name();
        const QImage image = ownPicture(document, own);
        if (image.isNull())
            continue;
        // Never enlarged: an 800 pixel picture is shown at 600 for width 600.7 and at 800 for
        // width 1000. The floor of 1 covers a zero or negative width.
        const int shown = std::min(image.width(), std::max(static_cast<int>(width), 1));
        if (format.hasProperty(kOwnName) && format.width() == shown)
            continue;
        // Scaled here, smoothly: drawn scaled, its text would be jagged. One
        // copy per picture, replaced at every new width.
        QString name = own;
        if (shown < image.width()) {
            name = own + QStringLiteral("?fitted");
            document.addResource(QTextDocument::ImageResource, QUrl(name),
                                 image.scaledToWidth(shown, Qt::SmoothTransformation));
        }
        format.setName(name);
        format.setProperty(kOwnName, own);
        format.setWidth(shown);
        // The cast keeps the division from truncating: 800 by 401 shown at 600 gets height 300.75.
        format.setHeight(static_cast<qreal>(image.height()) * shown / image.width());
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();
}

#include "app/help_window.h"

#include "app/help_window_place.h"
#include "app/user_guide.h"
#include "ui/frame_placement.h"

#include <QEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The language the program's texts are in, as the guide's file names it:
// each translation names its own guide.
QString guideLanguage() {
    return TfrmAnleitung::tr("de", "the user guide shown: docs/user-guide.<this>.md");
}

// Room left and right of the text, that a picture does not take.
constexpr int kPictureMargin = 8;

} // namespace

TfrmAnleitung::TfrmAnleitung(QWidget& mainWindow)
    : QWidget(&mainWindow, Qt::Window), mainWindow_(mainWindow),
      memAnleitung_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("frmAnleitung"));
    setWindowTitle(tr("Armilo : Hilfe"));
    // Closing it ends nothing.
    setAttribute(Qt::WA_QuitOnClose, false);

    memAnleitung_->setObjectName(QStringLiteral("memAnleitung"));
    memAnleitung_->setAccessibleName(tr("Anleitung"));
    // Links are followed here, and only to the guide's own headings.
    memAnleitung_->setOpenLinks(false);
    memAnleitung_->setOpenExternalLinks(false);
    memAnleitung_->document()->setUndoRedoEnabled(false);
    // The guide is always longer than the window: its scroll bar never comes
    // and goes, and the text's width is the window's.
    memAnleitung_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memAnleitung_->setSource(userGuideUrl(guideLanguage()), QTextDocument::MarkdownResource);
    prepareGuide(*memAnleitung_->document());
    connect(memAnleitung_, &QTextBrowser::anchorClicked, this, &TfrmAnleitung::followLink);
    memAnleitung_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memAnleitung_);
    memAnleitung_->setFocus();
}

void TfrmAnleitung::open() {
    if (!isVisible()) {
        const QRect main = mainWindow_.frameGeometry();
        QRect room = main;
        if (const QScreen* screen = mainWindow_.screen())
            room = screen->availableGeometry();
        if (!shown_)
            resize(helpWindowSize(main, main.size() - mainWindow_.size(), room));
        // Where it was; the first time beside the main window.
        const QPoint was = pos();
        const bool first = !shown_;
        placeFrame(*this, [main, room, was, first](QSize frame) {
            return first ? helpWindowFrameTopLeft(main, frame, room) : was;
        });
        show();
        shown_ = true;
    }
    raise();
    activateWindow();
}

void TfrmAnleitung::followLink(const QUrl& link) {
    const QUrl guide = memAnleitung_->source();
    const bool inGuide =
        link.adjusted(QUrl::RemoveFragment).isEmpty() ||
        link.adjusted(QUrl::RemoveFragment) == guide.adjusted(QUrl::RemoveFragment);
    if (inGuide && link.hasFragment())
        memAnleitung_->scrollToAnchor(link.fragment(QUrl::FullyDecoded));
}

void TfrmAnleitung::fitPictures() {
    const qreal margin = memAnleitung_->document()->documentMargin();
    fitGuidePictures(*memAnleitung_->document(),
                     memAnleitung_->viewport()->width() - 2 * margin - kPictureMargin);
}

bool TfrmAnleitung::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memAnleitung_->viewport() && event->type() == QEvent::Resize)
        fitPictures();
    return QWidget::eventFilter(watched, event);
}

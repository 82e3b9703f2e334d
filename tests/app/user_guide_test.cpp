// The user guide, one text per language in docs/: both texts have the same
// sections, pictures and links in the same order; every link of a guide to
// a heading of its own resolves; the resources hold what docs/ holds; and
// every text a guide quotes from the program is one the program has, in
// that language: a renamed button, menu item or message breaks this test.
//
// The guides quote the program's German texts in German quotes („…“) and,
// in the English guide, its English texts in straight ones ("…"), each
// English text followed by the German one it translates where the guide
// names both: "Append Position" („Position Anfügen“).
#include "app/user_guide.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/translation_file.h"
#include "tests/support_qt/visible_texts.h"
#include "ui/german_qt_texts.h"

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTranslator>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

QString guideResource(const char* language) {
    return QStringLiteral(":/guide/user-guide.%1.md").arg(QLatin1String(language));
}

// A guide as the help window reads it.
std::unique_ptr<QTextDocument> guide(const char* language) {
    auto document = std::make_unique<QTextDocument>();
    document->setMarkdown(QString::fromUtf8(readFile(guideResource(language))));
    prepareGuide(*document);
    return document;
}

bool isCode(const QTextCharFormat& format) {
    return format.fontFixedPitch() ||
           format.fontFamilies().toStringList().contains(QStringLiteral("monospace"));
}

// What a guide is made of, in order.
struct Outline {
    std::vector<int> headingLevels;
    QStringList headingAnchors;
    QStringList pictures;
    // Each link to a heading: from the section it stands in, to the one it names.
    std::vector<std::pair<int, int>> links;
    // Links to anything but a heading of the guide.
    QStringList otherLinks;
    // Each paragraph's text without its code.
    QStringList paragraphs;
};

Outline outlineOf(const QTextDocument& document) {
    Outline outline;
    std::vector<QString> targets;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0) {
            outline.headingLevels.push_back(block.blockFormat().headingLevel());
            outline.headingAnchors << block.charFormat().anchorNames().value(0);
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (!it.fragment().charFormat().anchorNames().isEmpty())
                    outline.headingAnchors.last() = it.fragment().charFormat().anchorNames()[0];
        }
        QString text;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat())
                outline.pictures << format.toImageFormat().name();
            const QString href = format.anchorHref();
            if (!href.isEmpty() && href.startsWith(QLatin1Char('#')))
                targets.push_back(href.mid(1));
            else if (!href.isEmpty())
                outline.otherLinks << href;
            if (!href.isEmpty() && href.startsWith(QLatin1Char('#')))
                outline.links.emplace_back(static_cast<int>(outline.headingLevels.size()) - 1, -1);
            if (!isCode(format))
                text += fragment.text();
        }
        outline.paragraphs << text;
    }
    for (size_t i = 0; i < targets.size(); ++i)
        outline.links[i].second = static_cast<int>(outline.headingAnchors.indexOf(targets[i]));
    return outline;
}

TEST(UserGuide, BothLanguagesHaveTheSameSectionsPicturesAndLinks) {
    const Outline german = outlineOf(*guide("de"));
    const Outline english = outlineOf(*guide("en"));
    EXPECT_GT(german.headingLevels.size(), 20u);
    EXPECT_EQ(german.headingLevels, english.headingLevels);
    EXPECT_EQ(german.pictures, english.pictures);
    EXPECT_EQ(german.pictures, QStringList({"main-window.png", "line-dialog.png",
                                            "positions-not-sure.png", "view-window.png"}));
    EXPECT_EQ(german.links, english.links);
    EXPECT_GT(german.links.size(), 20u);
    for (const Outline* outline : {&german, &english}) {
        for (const auto& [from, to] : outline->links)
            EXPECT_GE(to, 0) << "a link to no heading, in section " << from;
        EXPECT_TRUE(outline->otherLinks.isEmpty()) << outline->otherLinks.join(' ').toStdString();
        EXPECT_EQ(
            QSet<QString>(outline->headingAnchors.begin(), outline->headingAnchors.end()).size(),
            outline->headingAnchors.size())
            << "every heading an anchor of its own";
    }
}

TEST(UserGuide, TheProgramShowsTheGuidesAndPicturesOfDocs) {
    for (const char* file : {"user-guide.de.md", "user-guide.en.md", "main-window.png",
                             "line-dialog.png", "positions-not-sure.png", "view-window.png"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(readFile(QStringLiteral(":/guide/") + QLatin1String(file)),
                  readFile(QStringLiteral(ARMILO_SOURCE_DIR "/docs/") + QLatin1String(file)));
    }
    EXPECT_EQ(userGuideUrl("de"), QUrl("qrc:/guide/user-guide.de.md"));
    EXPECT_EQ(userGuideUrl("en"), QUrl("qrc:/guide/user-guide.en.md"));
    EXPECT_EQ(userGuideUrl("xx"), QUrl("qrc:/guide/user-guide.de.md")) << "German otherwise";
}

TEST(UserGuide, AHeadingsAnchorIsTheOneMarkdownViewersGiveIt) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"Einschalten", "einschalten"},
        {"Das Fenster „Ansicht“", "das-fenster-ansicht"},
        {"Werte eintippen: der Zeilendialog", "werte-eintippen-der-zeilendialog"},
        {"Rückgängig und Wiederherstellen", "rückgängig-und-wiederherstellen"},
        {"Einen echten Roboter anschließen", "einen-echten-roboter-anschließen"},
        {"The window \"View\"", "the-window-view"},
        {"The settings file kelvio40-serial.conf", "the-settings-file-kelvio40-serialconf"},
        {"Language: Deutsch or English", "language-deutsch-or-english"},
    };
    for (const auto& [heading, anchor] : cases)
        EXPECT_EQ(headingAnchor(QString::fromUtf8(heading)), QString::fromUtf8(anchor)) << heading;

    // The second heading of a name gets "-1".
    QTextDocument twice;
    twice.setMarkdown("# A\n\n## Keys\n\ntext\n\n## Keys\n");
    prepareGuide(twice);
    EXPECT_EQ(outlineOf(twice).headingAnchors, QStringList({"a", "keys", "keys-1"}));
}

// ---- The program's texts ----

// A text as a user reads it: without access keys, one line at a time.
QStringList asRead(const QString& text) {
    QStringList lines;
    for (const QString& line : withoutAccessKeys(text).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

std::vector<TranslationEntry> translations() {
    return translationEntries(QStringLiteral(ARMILO_SOURCE_DIR "/translations/armilo_en.ts"));
}

// Qt's own texts the guides name: the button of a box with details.
TranslationEntry qtDetailsButton() {
    QTranslator* german = installGermanQtTexts();
    TranslationEntry button{QCoreApplication::translate("QMessageBox", "Show Details..."),
                            QStringLiteral("Show Details...")};
    QCoreApplication::removeTranslator(german);
    delete german;
    if (button.german == button.english)
        throw std::runtime_error("Qt's German translation is not there");
    return button;
}

// Every text a window shows, its fields' contents among them.
QStringList shownIn(QWidget& window) {
    QStringList texts = visibleTexts(window);
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isWindow())
            texts << withoutAccessKeys(widget->windowTitle());
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            texts << field->text();
    }
    return texts;
}

// Whether `quoted` is `text`: equal, `text`'s placeholders (%1) standing for
// anything, or `text` followed by another program text or a number.
bool quotes(const QString& quoted, const QString& text) {
    if (quoted == text)
        return true;
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    if (text.contains(placeholder)) {
        const QStringList literal = text.split(placeholder);
        if (literal.join(QString()).count(QRegularExpression(QStringLiteral("\\w"))) < 3)
            return false;
        QStringList escaped;
        for (const QString& part : literal)
            escaped << QRegularExpression::escape(part);
        const QRegularExpression pattern(QLatin1Char('^') + escaped.join(QStringLiteral(".+")) +
                                         QLatin1Char('$'));
        return pattern.match(quoted).hasMatch();
    }
    return false;
}

class ProgramTexts {
public:
    void add(const QString& text) {
        for (const QString& line : asRead(text))
            texts_.insert(line);
    }
    bool has(const QString& quoted) const {
        const QString q = quoted.trimmed();
        for (const QString& text : texts_) {
            if (quotes(q, text))
                return true;
            // "Inpterfaceproblem mit : " and the interface's name; "Version " and a number.
            if (text.size() >= 3 && q.startsWith(text) && q.size() > text.size()) {
                const QString rest = q.mid(text.size()).trimmed();
                if (texts_.count(rest) ||
                    QRegularExpression(QStringLiteral("^[\\d.]+$")).match(rest).hasMatch())
                    return true;
            }
        }
        return false;
    }

private:
    std::set<QString> texts_;
};

class GuideTexts : public MainWindowTest {
protected:
    // The texts of the program's windows and of the language box, shown here
    // in the language of the texts installed now.
    void addShown(ProgramTexts& texts) {
        ProgramWindows& windows = openProgram();
        for (QWidget* window : std::initializer_list<QWidget*>{
                 &windows.frmMain, &windows.frmModell, &windows.frmSchnitt, &windows.frmAbout})
            for (const QString& text : shownIn(*window))
                texts.add(text);
        session().chooseLanguage();
        for (const MessageBoxRequest& box : dialogs.messages()) {
            texts.add(box.title);
            texts.add(box.text);
            for (const QString& button : box.buttons)
                texts.add(button);
        }
        program.reset();
        dialogs.clear();
    }

    // Each quote in the paragraphs, between `open` and `close`, that is not
    // a program text of `texts`; and each paragraph whose quotes are unbalanced.
    static QStringList strayQuotes(const QStringList& paragraphs, QChar open, QChar close,
                                   const ProgramTexts& texts) {
        QStringList stray;
        for (const QString& paragraph : paragraphs) {
            if (open == close ? paragraph.count(open) % 2 != 0
                              : paragraph.count(open) != paragraph.count(close)) {
                stray << QStringLiteral("unbalanced: ") + paragraph;
                continue;
            }
            const QRegularExpression quote(
                QRegularExpression::escape(open) + QStringLiteral("([^") +
                QRegularExpression::escape(close) + QStringLiteral("]*)") +
                QRegularExpression::escape(close));
            for (auto it = quote.globalMatch(paragraph); it.hasNext();) {
                const QString quoted = it.next().captured(1);
                if (!texts.has(quoted))
                    stray << quoted;
            }
        }
        return stray;
    }
};

const QChar kGermanOpen(0x201E);  // „
const QChar kGermanClose(0x201C); // “

TEST_F(GuideTexts, EveryQuotedTextOfTheGermanGuideIsAGermanTextOfTheProgram) {
    ProgramTexts german;
    for (const TranslationEntry& entry : translations())
        german.add(entry.german);
    german.add(qtDetailsButton().german);
    addShown(german);

    const Outline outline = outlineOf(*guide("de"));
    EXPECT_EQ(strayQuotes(outline.paragraphs, kGermanOpen, kGermanClose, german).join('\n'), "");
    for (const QString& paragraph : outline.paragraphs)
        EXPECT_FALSE(paragraph.contains(QLatin1Char('"')) || paragraph.contains(QChar(0x201D)))
            << "quotes other than „…“: " << paragraph.toStdString();
}

TEST_F(GuideTexts, EveryQuotedTextOfTheEnglishGuideIsAnEnglishOrGermanTextOfTheProgram) {
    const std::vector<TranslationEntry> entries = translations();
    const TranslationEntry details = qtDetailsButton();
    ProgramTexts german;
    for (const TranslationEntry& entry : entries)
        german.add(entry.german);
    german.add(details.german);
    addShown(german);
    ProgramTexts english;
    for (const TranslationEntry& entry : entries)
        english.add(entry.english);
    english.add(details.english);
    QTranslator translation;
    ASSERT_TRUE(
        translation.load(QStringLiteral("armilo_en.qm"), QCoreApplication::applicationDirPath()));
    QCoreApplication::installTranslator(&translation);
    addShown(english);
    QCoreApplication::removeTranslator(&translation);

    const Outline outline = outlineOf(*guide("en"));
    EXPECT_EQ(
        strayQuotes(outline.paragraphs, QLatin1Char('"'), QLatin1Char('"'), english).join('\n'),
        "");
    EXPECT_EQ(strayQuotes(outline.paragraphs, kGermanOpen, kGermanClose, german).join('\n'), "");

    // "English" („German“): the German is what the English translates.
    std::vector<TranslationEntry> pairs = entries;
    pairs.push_back(details);
    const QRegularExpression named(QStringLiteral("\"([^\"]+)\" \\(„([^“]+)“"));
    int checked = 0;
    for (const QString& paragraph : outline.paragraphs)
        for (auto it = named.globalMatch(paragraph); it.hasNext();) {
            const auto match = it.next();
            const QString english = match.captured(1).trimmed();
            const QString german = match.captured(2).trimmed();
            bool translated = false;
            for (const TranslationEntry& pair : pairs)
                for (const QString& source : asRead(pair.german))
                    for (const QString& translation : asRead(pair.english))
                        translated =
                            translated || (quotes(german, source) && quotes(english, translation));
            EXPECT_TRUE(translated) << "\"" << english.toStdString() << "\" does not translate „"
                                    << german.toStdString() << "“";
            ++checked;
        }
    EXPECT_GT(checked, 40);
}

} // namespace

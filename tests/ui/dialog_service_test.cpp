/*
 * Drives the dialog helpers against two services: a scripted one that takes its answers from a
 * queue and records each request, and the Qt one, which opens real modal windows. A call into the
 * Qt service blocks until its window closes, so a test first hands whenModalShows a callback; the
 * callback inspects the window and closes it, and the call then returns the answer. The filter and
 * suffix conversions are tested in between as plain string functions.
 */
#include "state/dialog_service.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support_qt/language_for_a_test.h"
#include "tests/support_qt/when_modal_shows.h"
#include "ui/caption_width.h"
#include "ui/file_filter.h"
#include "ui/program_texts.h"
#include "ui/qt_dialog_service.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A queued answer is a button index: 0 is "&Ja" and makes askYesNo true, 1 is "&Nein" and makes it
// false. The third question finds the queue empty and gets the box's escapeButton, 1, so it is
// false as well.
TEST(MessageKinds, ErrorAndQuestionBoxes) {
    ScriptedDialogs dialogs;
    showErrorBox(dialogs, "kaputt");
    dialogs.answerMessage(0);
    EXPECT_TRUE(askYesNo(dialogs, "Script-Datei Speichern?"));
    dialogs.answerMessage(1);
    EXPECT_FALSE(askYesNo(dialogs, "Script-Datei Speichern?"));
    EXPECT_FALSE(askYesNo(dialogs, "unanswered: Escape")); // Escape answers "&Nein"

    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].title, "Fehler");
    EXPECT_EQ(messages[0].text, "kaputt");
    EXPECT_EQ(messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages[0].buttons, QStringList{"OK"});
    for (size_t i = 1; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].title, "Information");
        EXPECT_EQ(messages[i].icon, MessageIcon::Information);
        EXPECT_EQ(messages[i].buttons, (QStringList{"&Ja", "&Nein"}));
        EXPECT_EQ(messages[i].defaultButton, 0);
        EXPECT_EQ(messages[i].escapeButton, 1);
    }
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// Save and open requests draw on one queue, in order. "/data/test" has no extension and gains the
// request's suffix; "/data/x.rb3" keeps its own, in lower case.
TEST(ScriptedDialogs, FileDialogsAnswerFromTheQueue) {
    ScriptedDialogs dialogs;
    const FileDialogRequest request{"Rob Script|*.RB3", "RB3", "/prog/"};
    dialogs.answerFile("/data/test");
    dialogs.answerFile("/data/x.rb3");
    dialogs.cancelFile();
    EXPECT_EQ(dialogs.saveFileName(request), QString("/data/test.RB3"));
    EXPECT_EQ(dialogs.openFileName(request), QString("/data/x.rb3"));
    EXPECT_EQ(dialogs.openFileName(request), std::nullopt);
    EXPECT_EQ(dialogs.openFileName(request), std::nullopt); // nothing queued
    const auto& shown = dialogs.shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].kind, ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(shown[1].kind, ScriptedDialogs::Kind::OpenFile);
    EXPECT_EQ(shown[0].file.filter, "Rob Script|*.RB3");
    EXPECT_EQ(shown[0].file.initialDir, "/prog/");
    // The cancelled third dialog and the unscripted fourth both return nullopt; this flag records
    // that no answer had been queued for the fourth.
    EXPECT_FALSE(shown[3].queued);
}

// Letters become two-case bracket sets and digits stay, so RB3 turns into [Rr][Bb]3. Each pair of
// description and patterns becomes one entry, ";" between patterns becomes a blank, and "*.*" has
// no letters to change.
TEST(FileFilter, WindowsFormBecomesQtFormMatchingAnyCase) {
    EXPECT_EQ(qtNameFilters("Rob Script|*.RB3"), QStringList{"Rob Script (*.[Rr][Bb]3)"});
    EXPECT_EQ(qtNameFilters("Texte|*.txt;*.Md|Alle|*.*"),
              (QStringList{"Texte (*.[Tt][Xx][Tt] *.[Mm][Dd])", "Alle (*.*)"}));
    // Qt anchors the expression at both ends, which is why "a.RB3.bak" fails although it contains
    // a match; "RB3" fails for want of the dot.
    const QRegularExpression pattern(
        QRegularExpression::wildcardToRegularExpression("*.[Rr][Bb]3"));
    for (const char* name : {"a.RB3", "x.rb3", "y.Rb3"})
        EXPECT_TRUE(pattern.match(name).hasMatch()) << name;
    for (const char* name : {"a.RB4", "a.RB3.bak", "RB3"})
        EXPECT_FALSE(pattern.match(name).hasMatch()) << name;
}

// Only the last part of the path decides: the dot in "/d.x/test" belongs to the folder, so the
// suffix is still added. An empty suffix adds nothing, not even a dot.
TEST(FileFilter, DefaultSuffixOnlyForNamesWithoutExtension) {
    EXPECT_EQ(withDefaultSuffix("/d/test", "RB3"), "/d/test.RB3");
    EXPECT_EQ(withDefaultSuffix("/d/test.txt", "RB3"), "/d/test.txt");
    EXPECT_EQ(withDefaultSuffix("/d.x/test", "RB3"), "/d.x/test.RB3");
    EXPECT_EQ(withDefaultSuffix("/d/test", ""), "/d/test");
}

QtDialogService qtDialogs;

// The same request is answered twice: Escape returns 1, the index of the Escape button, and Return
// returns 0, the index of the default button.
TEST(QtDialogService, MessageBoxShowsTheRequestAndAnswersByButton) {
    const MessageBoxRequest request{
        "Information", "Speichern?", MessageIcon::Information, {"&Ja", "&Nein"}, 0, 1, {}};
    QStringList captions;
    QString defaultCaption;
    whenModalShows([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Information");
        EXPECT_EQ(box->text(), "Speichern?");
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        for (QAbstractButton* button : box->buttons())
            captions.append(button->text());
        defaultCaption = box->defaultButton()->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(qtDialogs.showMessage(request), 1);
    EXPECT_EQ(captions, (QStringList{"&Ja", "&Nein"}));
    EXPECT_EQ(defaultCaption, "&Ja");

    whenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
    EXPECT_EQ(qtDialogs.showMessage(request), 0);
}

// A box closed without a click on one of its buttons, by the program or by a
// window manager, answers as Escape would: for the exit question "&Nein",
// not the default "&Ja" that would open the save dialog.
TEST(QtDialogService, ABoxClosedWithoutAClickAnswersAsEscape) {
    // The first three rows expect 1 although button 0 is the default, so a service that falls back
    // to the default too early fails here. In the last row -1 means no Escape button, and 0 comes
    // back.
    const struct {
        const char* label;
        int escapeButton;
        int answer;
        std::function<void(QMessageBox*)> close;
    } cases[] = {
        {"rejected", 1, 1, [](QMessageBox* box) { box->reject(); }},
        {"hidden", 1, 1, [](QMessageBox* box) { box->hide(); }},
        {"closed", 1, 1, [](QMessageBox* box) { box->close(); }},
        // A box Escape cannot answer gives its default button.
        {"rejected, no Escape button", -1, 0, [](QMessageBox* box) { box->reject(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        whenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            c.close(box);
        });
        const MessageBoxRequest request{"Information",
                                        "Script-Datei Speichern?",
                                        MessageIcon::Information,
                                        {"&Ja", "&Nein"},
                                        0,
                                        c.escapeButton,
                                        {}};
        EXPECT_EQ(qtDialogs.showMessage(request), c.answer);
    }
}

// Runs once with details and once with an empty string, which must leave out the details button.
// The tags in the text must come back from detailedText unchanged.
TEST(QtDialogService, DetailsAreShownOnRequestAndOnlyWhenThereAreAny) {
    const QString details = "COM1 (/dev/ttyS0): no interface answers <b>x</b>";
    for (bool withDetails : {true, false}) {
        SCOPED_TRACE(withDetails);
        whenModalShows([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), "Inpterfaceproblem mit : Intelligent IF");
            EXPECT_EQ(box->detailedText(), withDetails ? details : QString());
            // OK, and the button Qt adds that shows the details.
            EXPECT_EQ(box->buttons().size(), withDetails ? 2 : 1);
            QTest::keyClick(box, Qt::Key_Return);
        });
        showErrorBox(qtDialogs, "Inpterfaceproblem mit : Intelligent IF",
                     withDetails ? details : QString());
    }
}

// A window manager shortens a caption its title bar has no room for: a box
// is at least as wide as its caption needs there, in German and in English,
// with a short text and with details too, and no higher for it.
TEST(QtDialogService, ABoxIsAsWideAsItsCaptionNeeds) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Opens a box, reads its size while it is on screen and closes it with Return. The text is one
    // short word, so a wide result comes from the caption or the details.
    const auto shownSize = [](const QString& title, const QString& details) {
        QSize shown;
        whenModalShows([&](QWidget* modal) {
            shown = modal->size();
            EXPECT_EQ(modal->minimumWidth(), shown.width()) << "Qt fixes a box's size";
            QTest::keyClick(modal, Qt::Key_Return);
        });
        showOkBox(qtDialogs, title, "kaputt", details);
        return shown;
    };
    const QString captions[] = {"Armilo für Industry Robots",
                                "Armilo for Industry Robots",
                                "Fehler",
                                "Error",
                                "Information",
                                "Sprache / Language"};
    for (const QString& caption : captions) {
        SCOPED_TRACE(caption.toStdString());
        // The caption in the application's font, bold, and beside it the
        // window's icon and three buttons, each at least a line high.
        const int needed = metrics.horizontalAdvance(caption) + 4 * metrics.height();
        // For a caption 180 pixels wide in a font 16 high, needed is 180 + 4 * 16 = 244. It is a
        // lower bound; widthForCaption may return more.
        EXPECT_GE(widthForCaption(caption), needed);
        for (const QString& details : {QString(), QString("COM1: no interface answers")}) {
            const QSize shown = shownSize(caption, details);
            EXPECT_GE(shown.width(), widthForCaption(caption));
            // The reference box differs in its caption alone, "x", so any difference in height
            // would come from the widening.
            EXPECT_EQ(shown.height(), shownSize("x", details).height());
        }
    }
    // The checks above would also pass for one large constant; this one demands that the width
    // follows the caption.
    EXPECT_GT(widthForCaption("Armilo für Industry Robots"), widthForCaption("Fehler"));
}

// By default a Qt label guesses the format and would render the tags and turn "&amp;" into "&".
// The label is looked up by Qt's internal object name because the box's own text would not tell
// how it is displayed.
TEST(QtDialogService, MessageTextIsShownLiterally) {
    const QString text = "Inpterfaceproblem mit : <b>ROBO</b> first USB &amp; x<b>y";
    whenModalShows([&](QWidget* modal) {
        auto* label = modal->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), text);
        QTest::keyClick(modal, Qt::Key_Return);
    });
    showErrorBox(qtDialogs, text);
}

// Of the settings checked, only the accept mode differs between saving and opening. AnyFile lets
// opening accept a name with no file behind it, and the default suffix turns the selected "test"
// into "test.RB3".
TEST(QtDialogService, FileDialogsAreSetUpAsAsked) {
    QTemporaryDir folder;
    const FileDialogRequest request{"Rob Script|*.RB3", "RB3", folder.path()};
    for (bool save : {true, false}) {
        whenModalShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
            EXPECT_EQ(dialog->acceptMode(),
                      save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            EXPECT_EQ(dialog->nameFilters(), QStringList{"Rob Script (*.[Rr][Bb]3)"});
            EXPECT_EQ(dialog->defaultSuffix(), "RB3");
            EXPECT_EQ(dialog->directory().path(), folder.path());
            // A name of a file that does not exist is taken.
            dialog->selectFile("test");
            // QFileDialog declares accept() protected; it is public in QDialog, and the virtual
            // call still runs QFileDialog's version.
            static_cast<QDialog*>(dialog)->accept();
        });
        const auto path = save ? qtDialogs.saveFileName(request) : qtDialogs.openFileName(request);
        EXPECT_EQ(path, folder.filePath("test.RB3")) << (save ? "save" : "open");
    }
    whenModalShows([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(qtDialogs.openFileName(request), std::nullopt);
}

// Qt's file dialog in German and in English, opened in a folder with a
// folder, a short script, one with a long name and a file its filter does
// not list: every heading and every listed entry's name, size, type and date
// has its column's room, and the columns have the list's, so nothing is cut.
class FileDialogColumns : public ::testing::TestWithParam<Language> {
protected:
    // Creates four entries of which three are listed: the folder and the two scripts. The row
    // counts in the test rely on that 3, so a further listed entry here changes them too.
    void SetUp() override {
        ASSERT_TRUE(QDir(folder.path()).mkdir("Unterordner"));
        write("Lektion.RB3", 208);
        write("Eine Lektion mit langem Namen.RB3", 2'600'000);
        write(kNotListed, 10);
    }
    void write(const QString& name, qsizetype bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, '0'));
    }

    QTemporaryDir folder;
    // Longer than the listed names, so a name column sized from the unfiltered folder would come
    // out too wide.
    const QString kNotListed =
        "Eine Notiz mit einem noch viel längeren Namen, die der Filter nicht zeigt.txt";

private:
    // As a member it is constructed before SetUp and destroyed after the test body, so the dialog
    // opens and closes within its lifetime.
    LanguageForATest language_{GetParam()};
};

// The checks run in the callback while the dialog is open. A callback that never ran would report
// nothing, hence looked, which is set after the last check.
TEST_P(FileDialogColumns, OpensWideEnoughForItsColumns) {
    bool looked = false;
    whenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(list, nullptr);
        auto* model = qobject_cast<QFileSystemModel*>(list->model());
        ASSERT_NE(model, nullptr);
        const QModelIndex root = model->index(folder.path());
        // The model reads the folder in a thread of its own.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            if (model->rowCount(root) != 3)
                return false;
            // Column 2 is the type, which may arrive after the names. The size column would not do
            // as a sign of readiness, since a folder has no size to show.
            for (int row = 0; row < 3; ++row)
                if (model->index(row, 2, root).data().toString().isEmpty())
                    return false;
            return true;
        }));
        const QSize opened = dialog->size();
        QHeaderView& header = *list->header();
        int columns = 0;
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(
                header.model()->headerData(column, Qt::Horizontal).toString().toStdString());
            EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column));
            for (int row = 0; row < 3; ++row) {
                const QModelIndex index = model->index(row, column, root);
                EXPECT_GE(header.sectionSize(column), list->sizeHintForIndex(index).width())
                    << index.data().toString().toStdString();
            }
            columns += header.sectionSize(column);
        }
        EXPECT_GE(list->viewport()->width(), columns) << "the columns beside each other";
        EXPECT_LT(header.sectionSize(0), list->fontMetrics().horizontalAdvance(kNotListed))
            << "as wide as what it lists needs";
        EXPECT_LE(dialog->width(), QGuiApplication::primaryScreen()->availableSize().width());
        // The width must be the size the dialog opens at, not a minimum: a hint as large as
        // opened.width() would keep the user from shrinking it.
        EXPECT_LT(dialog->minimumSizeHint().width(), opened.width()) << "it may be narrowed";
        looked = true;
        dialog->reject();
    });
    qtDialogs.openFileName({"Rob Script|*.RB3", "RB3", folder.path()});
    EXPECT_TRUE(looked);
}

INSTANTIATE_TEST_SUITE_P(Languages, FileDialogColumns,
                         ::testing::Values(Language::German, Language::English),
                         [](const auto& info) {
                             // GoogleTest ends the test's name with this instead of a bare index;
                             // it has to be unique.
                             return std::string(info.param == Language::German ? "German"
                                                                               : "English");
                         });

} // namespace

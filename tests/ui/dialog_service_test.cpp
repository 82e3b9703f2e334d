/*
 * Checks the dialogs from three sides: the helpers that build message requests and file filters,
 * the scripted service that answers from a queue, and the Qt service that opens real windows. A Qt
 * call does not return while its dialog is open, so those tests first register a callback with
 * whenModalShows. The callback inspects the dialog and closes it, and only then can the returned
 * answer be checked. The scripted service instead records what it was asked to show, for the test
 * to read afterwards.
 */
#include "state/dialog_service.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support_qt/when_modal_shows.h"
#include "ui/file_filter.h"
#include "ui/qt_dialog_service.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(MessageKinds, ErrorAndQuestionBoxes) {
    ScriptedDialogs dialogs;
    showErrorBox(dialogs, "kaputt");
    // Queued only after the error box, so that box cannot use up an answer meant for a question.
    // The numbers are button positions: 0 is "&Ja", 1 is "&Nein".
    dialogs.answerMessage(0);
    EXPECT_TRUE(askYesNo(dialogs, "Script-Datei Speichern?"));
    dialogs.answerMessage(1);
    EXPECT_FALSE(askYesNo(dialogs, "Script-Datei Speichern?"));
    EXPECT_FALSE(askYesNo(dialogs, "unanswered: Escape")); // Escape answers "&Nein"

    const auto messages = dialogs.messages();
    // Stops the test here if the count is wrong, since the lines below index into the list.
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

TEST(ScriptedDialogs, FileDialogsAnswerFromTheQueue) {
    ScriptedDialogs dialogs;
    const FileDialogRequest request{"Rob Script|*.RB3", "RB3", "/prog/"};
    dialogs.answerFile("/data/test");
    dialogs.answerFile("/data/x.rb3");
    dialogs.cancelFile();
    // The queued name has no extension, so the request's suffix is added: "/data/test" becomes
    // "/data/test.RB3". The next one, "x.rb3", has an extension and stays as it is.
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
    // A queued cancel and an empty queue both return no name. This flag tells them apart: the
    // fourth dialog was one the test had not prepared.
    EXPECT_FALSE(shown[3].queued);
}

TEST(FileFilter, WindowsFormBecomesQtFormMatchingAnyCase) {
    // Each letter turns into a pair of both cases, so "B" gives "[Bb]", while digits, dots and
    // stars stay. In the Windows form "|" separates names from patterns and ";" separates
    // patterns, which become blanks in the Qt form.
    EXPECT_EQ(qtNameFilters("Rob Script|*.RB3"), QStringList{"Rob Script (*.[Rr][Bb]3)"});
    EXPECT_EQ(qtNameFilters("Texte|*.txt;*.Md|Alle|*.*"),
              (QStringList{"Texte (*.[Tt][Xx][Tt] *.[Mm][Dd])", "Alle (*.*)"}));
    const QRegularExpression pattern(
        QRegularExpression::wildcardToRegularExpression("*.[Rr][Bb]3"));
    for (const char* name : {"a.RB3", "x.rb3", "y.Rb3"})
        EXPECT_TRUE(pattern.match(name).hasMatch()) << name;
    // The pattern has to cover the whole name: "a.RB3.bak" goes on after the match, and "RB3"
    // lacks the dot.
    for (const char* name : {"a.RB4", "a.RB3.bak", "RB3"})
        EXPECT_FALSE(pattern.match(name).hasMatch()) << name;
}

TEST(FileFilter, DefaultSuffixOnlyForNamesWithoutExtension) {
    EXPECT_EQ(withDefaultSuffix("/d/test", "RB3"), "/d/test.RB3");
    EXPECT_EQ(withDefaultSuffix("/d/test.txt", "RB3"), "/d/test.txt");
    // The dot belongs to the folder, not to the file name, so the suffix is still added.
    EXPECT_EQ(withDefaultSuffix("/d.x/test", "RB3"), "/d.x/test.RB3");
    // Without a suffix the name stays as it is and gets no trailing dot.
    EXPECT_EQ(withDefaultSuffix("/d/test", ""), "/d/test");
}

QtDialogService qtDialogs;

TEST(QtDialogService, MessageBoxShowsTheRequestAndAnswersByButton) {
    // After the buttons come the default button's position (0), the Escape button's position (1)
    // and the details, empty here.
    const MessageBoxRequest request{
        "Information", "Speichern?", MessageIcon::Information, {"&Ja", "&Nein"}, 0, 1, {}};
    QStringList captions;
    QString defaultCaption;
    whenModalShows([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // An ASSERT in a callback leaves only the callback. The dialog then stays open, and the
        // test function itself is not ended by it.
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

    // Return presses the default button, at position 0, where Escape above gave 1.
    whenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
    EXPECT_EQ(qtDialogs.showMessage(request), 0);
}

// A box closed without a click on one of its buttons, by the program or by a
// window manager, answers as Escape would: for the exit question "&Nein",
// not the default "&Ja" that would open the save dialog.
TEST(QtDialogService, ABoxClosedWithoutAClickAnswersAsEscape) {
    // escapeButton is a position in the button list, or -1 if Escape has no button. The ways of
    // closing differ inside Qt, and none of them clicks a button, so the answer has to come from
    // the request.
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

TEST(QtDialogService, DetailsAreShownOnRequestAndOnlyWhenThereAreAny) {
    const QString details = "COM1 (/dev/ttyS0): no interface answers <b>x</b>";
    // The second round checks that an empty text leaves no details button behind.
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

TEST(QtDialogService, MessageTextIsShownLiterally) {
    // Left to itself, Qt guesses whether a text is markup: the tags would vanish and "&amp;" would
    // show as "&". The text must reach the label unchanged, even with a tag left open.
    const QString text = "Inpterfaceproblem mit : <b>ROBO</b> first USB &amp; x<b>y";
    whenModalShows([&](QWidget* modal) {
        // This is the object name Qt gives the label inside its message box. It is no part of the
        // public interface, so another Qt release may need another name here.
        auto* label = modal->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), text);
        QTest::keyClick(modal, Qt::Key_Return);
    });
    showErrorBox(qtDialogs, text);
}

TEST(QtDialogService, FileDialogsAreSetUpAsAsked) {
    QTemporaryDir folder;
    const FileDialogRequest request{"Rob Script|*.RB3", "RB3", folder.path()};
    for (bool save : {true, false}) {
        whenModalShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // Qt's own dialog is made of widgets that the test can reach, which a dialog drawn by
            // the desktop would not offer.
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            // This holds for opening too. The mode for existing files would refuse the name typed
            // below, as no such file is in the folder.
            EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
            EXPECT_EQ(dialog->acceptMode(),
                      save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            EXPECT_EQ(dialog->nameFilters(), QStringList{"Rob Script (*.[Rr][Bb]3)"});
            EXPECT_EQ(dialog->defaultSuffix(), "RB3");
            EXPECT_EQ(dialog->directory().path(), folder.path());
            // A name of a file that does not exist is taken.
            dialog->selectFile("test");
            // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call
            // is virtual, so the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        const auto path = save ? qtDialogs.saveFileName(request) : qtDialogs.openFileName(request);
        // "test" comes back with folder and suffix, in both modes.
        EXPECT_EQ(path, folder.filePath("test.RB3")) << (save ? "save" : "open");
    }
    whenModalShows([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    // Cancelling gives no value at all, not an empty path.
    EXPECT_EQ(qtDialogs.openFileName(request), std::nullopt);
}

} // namespace

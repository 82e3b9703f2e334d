// The texts Qt writes itself are German like the program's own, whatever
// language the desktop (here: the test's environment) is set to.
#include "tests/support_qt/when_modal_shows.h"
#include "ui/german_qt_texts.h"
#include "ui/qt_dialog_service.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The translator and the default locale apply to the whole process, so whatever SetUp changes,
// TearDown has to take back.
class GermanQtTexts : public testing::Test {
protected:
    void SetUp() override {
        translator_ = installGermanQtTexts();
        // A failed ASSERT here skips the test body, but TearDown still runs, which is why it
        // checks for null.
        ASSERT_NE(translator_, nullptr) << "qtbase_de.qm: install qt6-translations-l10n";
    }
    // The other tests of this program see Qt as it was.
    void TearDown() override {
        if (translator_ != nullptr)
            QCoreApplication::removeTranslator(translator_);
        // The fixture owns the translator that the install call returned. It is taken out of the
        // application first, then deleted; deleting null does nothing.
        delete translator_;
        QLocale::setDefault(previousLocale_);
    }

private:
    // A default-constructed QLocale copies the default locale of that moment. The fixture is built
    // before SetUp runs, so this holds the setting from before the change.
    QLocale previousLocale_;
    QTranslator* translator_ = nullptr;
};

// A missing button gives a readable text instead of a null pointer, so the comparison fails with a
// clear message and the test does not crash.
QString buttonText(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    auto* box = dialog->findChild<QDialogButtonBox*>();
    QPushButton* button = box != nullptr ? box->button(which) : nullptr;
    return button != nullptr ? button->text() : QStringLiteral("<no button>");
}

// Finds the label by the object name Qt gives it inside its dialog, for instance "fileNameLabel".
QString labelText(QWidget* dialog, const char* name) {
    auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr ? label->text() : QStringLiteral("<no label>");
}

TEST_F(GermanQtTexts, TheFileDialogsAreGerman) {
    QTemporaryDir folder;
    const FileDialogRequest request{"Rob Script|*.RB3", "RB3", folder.path()};
    const struct {
        bool save;
        const char* title;
        const char* accept;
    } dialogs[] = {{true, "Speichern unter", "S&peichern"}, {false, "Öffnen", "&Öffnen"}};
    for (const auto& expected : dialogs) {
        SCOPED_TRACE(expected.title);
        whenModalShows([&](QWidget* modal) {
            EXPECT_EQ(modal->windowTitle(), QString::fromUtf8(expected.title));
            EXPECT_EQ(labelText(modal, "lookInLabel"), "Suchen in:");
            EXPECT_EQ(labelText(modal, "fileNameLabel"), "Datei&name:");
            EXPECT_EQ(labelText(modal, "fileTypeLabel"), "Dateien des Typs:");
            // The accepting button has a different role in each mode. Asking for Save in an open
            // dialog would find "<no button>".
            const QDialogButtonBox::StandardButton accept =
                expected.save ? QDialogButtonBox::Save : QDialogButtonBox::Open;
            EXPECT_EQ(buttonText(modal, accept), QString::fromUtf8(expected.accept));
            EXPECT_EQ(buttonText(modal, QDialogButtonBox::Cancel), "Abbrechen");
            qobject_cast<QDialog*>(modal)->reject();
        });
        QtDialogService qtDialogs;
        if (expected.save)
            qtDialogs.saveFileName(request);
        else
            qtDialogs.openFileName(request);
    }
}

TEST_F(GermanQtTexts, StandardButtonsAndMenusAreGerman) {
    QMessageBox box(QMessageBox::Critical, "Fehler", "Inpterfaceproblem mit : Intelligent IF");
    // The text is what makes Qt add its details button. The box is never shown; its captions can
    // be read without that.
    box.setDetailedText("no interface answers");
    QStringList captions;
    for (QAbstractButton* button : box.buttons())
        captions << button->text();
    EXPECT_TRUE(captions.contains("Details einblenden...")) << captions.join('|').toStdString();

    QLineEdit edit;
    // The caller owns the menu Qt creates here. Declared after the line edit, it is destroyed
    // before it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    // Qt may put the shortcut behind a tab in the action's text, as in "&Rückgängig\tCtrl+Z". Only
    // the part before the tab is compared.
    for (const QAction* action : menu->actions())
        items << action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(items.contains("&Rückgängig")) << items.join('|').toStdString();
    EXPECT_TRUE(items.contains("Alles auswählen")) << items.join('|').toStdString();
}

// A plain test without the fixture, so no German translator is active while it runs.
TEST(GermanQtTextsMissing, QtStaysEnglishAndTheLineNamesThePackage) {
    const QLocale previousLocale;
    // A folder with no translation file in it makes the install fail whether or not the package is
    // present on the machine.
    QTemporaryDir empty;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(installGermanQtTexts(empty.path()), nullptr);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Put back before the checks, so a failing one leaves the locale as it was for later tests.
    QLocale::setDefault(previousLocale);
    EXPECT_NE(said.find("qt6-translations-l10n"), std::string::npos) << said;
    // The message also has to name the folder that was searched.
    EXPECT_NE(said.find(empty.path().toStdString()), std::string::npos) << said;
    // Without a translator, translate() hands back the source text.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), "Save As");
}

} // namespace

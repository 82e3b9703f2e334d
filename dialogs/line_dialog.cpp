/*
 * Shows four named values with their ranges and lets a LineValuesForm judge what the user enters.
 * showForm() fills the rows and remembers the form; each button then goes through press(), which
 * sends the four texts to the form and either closes the dialog or puts the focus on the field the
 * form objects to. The form is borrowed, not owned, and is dropped as soon as it agrees to close,
 * so showForm() has to run before each new use.
 */
#include "dialogs/line_dialog.h"

#include "dialogs/limited_line_edit.h"
#include "ui/exception_guard.h"
#include "ui/fonts.h"
#include "ui/placed_controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// A script line's field is six characters wide.
constexpr int kTypingLimit = 6;

constexpr int kRowHeight = 24;
// Rows are 29 pixels apart, which leaves a gap of 5 below a row height of 24.
constexpr std::array<int, AxisCount> kRowTops{64, 93, 122, 151};

const std::array<const char*, AxisCount> kNameLabelIds{"Label1", "Label2", "Label3", "Label4"};
const std::array<const char*, AxisCount> kFieldIds{"txtSaule", "txtArmH", "txtArmV", "txtGreifer"};
const std::array<const char*, AxisCount> kRangeLabelIds{"lblBereich1", "lblBereich2", "lblBereich3",
                                                        "lblBereich4"};

// Fits the width to the new text but keeps the height, so that the label still fills its row;
// adjustSize() would change both.
void setSizedText(QLabel* label, const QString& text) {
    label->setText(text);
    label->resize(label->sizeHint().width(), label->height());
}

} // namespace

TfrmZeile::TfrmZeile(DialogService& dialogs, QWidget* parent)
    : FixedLayoutDialog(tr("Armilo : Scriptzeile"), QSize(330, 262), parent), dialogs_(dialogs) {
    buildLayout();
    connectGuarded(cmdOK, &QPushButton::clicked, this, dialogs_,
                   [this] { press(LineDialogButton::Ok); });
    connectGuarded(cmdAnfahren, &QPushButton::clicked, this, dialogs_,
                   [this] { press(LineDialogButton::Drive); });
    connectGuarded(cmdEnde, &QPushButton::clicked, this, dialogs_,
                   [this] { press(LineDialogButton::Cancel); });
}

// Names, ranges and the title stay empty here, since they come from the form in showForm().
void TfrmZeile::buildLayout() {
    lblTitel = addTitle(this, QString(), QRect(20, 16, 281, 33));
    const QFont rowFont = arialFont(13);
    for (size_t row = 0; row < fields.size(); ++row) {
        const int top = kRowTops[row];
        nameLabels[row] = addLabelSizedToText(this, kNameLabelIds[row], QString(), {20, top},
                                              kRowHeight, rowFont);
        fields[row] = placed(new LimitedLineEdit(kTypingLimit, this), kFieldIds[row],
                             {QRect(130, top, 60, kRowHeight), rowFont});
        fields[row]->setAlignment(Qt::AlignRight);
        // The row's name names the field to a screen reader.
        nameLabels[row]->setBuddy(fields[row]);
        // The range takes the dialog's own font, Arial 11, and so looks smaller than the name and
        // value in Arial 13.
        rangeLabels[row] = addLabelSizedToText(this, kRangeLabelIds[row], QString(), {198, top},
                                               kRowHeight, font());
    }
    cmdOK = addButton(this, "cmdOK", QStringLiteral("OK"), QRect(20, 192, 89, 24));
    cmdAnfahren = addButton(this, "cmdAnfahren", tr("Anfahren"), QRect(116, 192, 89, 24));
    cmdEnde = addButton(this, "cmdEnde", tr("Abbrechen"), QRect(212, 192, 89, 24));
    setTabChain({fields[0], fields[1], fields[2], fields[3], cmdOK, cmdAnfahren, cmdEnde});
}

// Keeps a pointer to `form`, which must therefore outlive the showing, until press() lets it go.
void TfrmZeile::showForm(LineValuesForm& form) {
    form_ = &form;
    setWindowTitle(form.caption());
    lblTitel->setText(form.title());
    const std::array<LineValueField, AxisCount> shown = form.fields();
    for (size_t row = 0; row < fields.size(); ++row) {
        setSizedText(nameLabels[row], shown[row].name);
        // Set by the program, the text is shown whole even when it is longer than the typing
        // limit.
        fields[row]->setText(shown[row].text);
        setSizedText(rangeLabels[row], shown[row].range);
        // The hint, on the field and on what it may hold.
        fields[row]->setToolTip(shown[row].hint);
        rangeLabels[row]->setToolTip(shown[row].hint);
    }
    cmdOK->setEnabled(form.replaceOffered());
}

void TfrmZeile::showEvent(QShowEvent* event) {
    FixedLayoutDialog::showEvent(event);
    // Every showing starts in the first field, ready to be typed over.
    focusField(0);
}

// Common path of the three buttons, Escape and the close button. With no form to ask, whichever it
// was just closes the dialog as cancelled.
void TfrmZeile::press(LineDialogButton button) {
    if (form_ == nullptr) {
        QDialog::reject();
        return;
    }
    LineValueTexts texts;
    for (size_t row = 0; row < fields.size(); ++row)
        texts[row] = fields[row]->text();
    const LineDialogAnswer answer = form_->press(button, texts);
    // The form may refuse any button, Cancel included; the dialog then stays open with its texts
    // untouched and the same form attached.
    if (!answer.close) {
        focusField(answer.wrongField);
        return;
    }
    // Dropped before closing, so that a later press or reject() cannot reach a form that may no
    // longer exist.
    form_ = nullptr;
    if (button == LineDialogButton::Cancel)
        QDialog::reject();
    else
        accept();
}

// Qt and keyPressEvent call this without going through connectGuarded, hence the guard here.
void TfrmZeile::reject() {
    guarded(dialogs_, [this] { press(LineDialogButton::Cancel); });
}

// Escape has to be caught before the base class sees it, because FixedLayoutDialog accepts that
// key and does nothing with it.
void TfrmZeile::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        reject();
        return;
    }
    FixedLayoutDialog::keyPressEvent(event);
}

// A number outside 0 to 3, such as -1, leaves the focus where it is. Otherwise the whole text is
// selected, so that typing replaces it.
void TfrmZeile::focusField(int field) {
    if (field < 0 || field >= static_cast<int>(fields.size()))
        return;
    LimitedLineEdit* edit = fields[static_cast<size_t>(field)];
    edit->setFocus();
    edit->selectAll();
}

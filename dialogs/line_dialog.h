// The line dialog: the four values of a script line, or of a position to
// drive to, in four fields, with "OK", "Anfahren" and "Abbrechen". It only
// shows the form it is given and hands every button, with what the fields
// hold, to that form, which decides whether the dialog closes. Escape and the
// window's close button are "Abbrechen". Created once and reused.
#pragma once

#include "contract/axes.h"
#include "dialogs/fixed_layout_dialog.h"
#include "state/line_values_form.h"

#include <array>

class DialogService;
class LimitedLineEdit;
class QLabel;
class QPushButton;

class TfrmZeile : public FixedLayoutDialog {
    Q_OBJECT
public:
    // `dialogs` shows what its handlers let escape.
    explicit TfrmZeile(DialogService& dialogs, QWidget* parent = nullptr);

    // Fills the dialog from `form`, which its buttons answer to until it closes.
    void showForm(LineValuesForm& form);

    // Forwards "Abbrechen", also for Escape and the close button.
    void reject() override;

    QLabel* lblTitel = nullptr;
    // One row per axis, in the order of a script line's fields.
    std::array<QLabel*, AxisCount> nameLabels{};      // Label1 to Label4
    std::array<LimitedLineEdit*, AxisCount> fields{}; // txtSaule, txtArmH, txtArmV, txtGreifer
    std::array<QLabel*, AxisCount> rangeLabels{};     // lblBereich1 to lblBereich4
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnfahren = nullptr;
    QPushButton* cmdEnde = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void press(LineDialogButton button);
    void focusField(int field);

    DialogService& dialogs_;
    LineValuesForm* form_ = nullptr;
};

// The session's side of the line dialog: the four values it starts with, and
// the judgement of what the user typed. Each value is read by the same
// text-to-integer rule as the model dialog's limits, and must lie within its
// axis's workspace, 0 up to the limit, or be 999, which leaves the axis where
// it is (NoMove), as a script line may; the gripper value is 0 or 1, as "-"
// and "+" record it. The first value that is not allowed is named in an error
// box and the dialog stays open.
#pragma once

#include "contract/axes.h"
#include "state/line_values_form.h"

#include <QCoreApplication>
#include <QString>
#include <array>
#include <cstdint>

class DialogService;

class LineValuesEditor : public LineValuesForm {
    Q_DECLARE_TR_FUNCTIONS(LineValuesEditor)

public:
    using Values = AxisValues;

    struct Setup {
        QString caption;
        QString title;
        LineValueTexts texts;                          // the fields as they start
        std::array<int32_t, JoggedAxisCount> limits{}; // of the jogged axes
        bool gripper = true;                           // otherwise an auxiliary motor
        bool replaceOffered = true;                    // "OK" replaces a line
    };

    LineValuesEditor(DialogService& dialogs, Setup setup);

    QString caption() const override { return setup_.caption; }
    QString title() const override { return setup_.title; }
    std::array<LineValueField, AxisCount> fields() const override;
    bool replaceOffered() const override { return setup_.replaceOffered; }
    LineDialogAnswer press(LineDialogButton button, const LineValueTexts& texts) override;

    // The button that closed the dialog ("Abbrechen" until one did), and the
    // values it was closed with.
    LineDialogButton chosen() const { return chosen_; }
    const Values& values() const { return values_; }

private:
    DialogService& dialogs_;
    Setup setup_;
    LineDialogButton chosen_ = LineDialogButton::Cancel;
    Values values_{};
};

// An axis's name as the line dialog's rows give it ("Säule", "Arm
// horizontal", ...), in the program's language; empty for no axis.
QString axisName(int axis);

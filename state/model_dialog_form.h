// What the model dialog shows and where its acts go, without widgets: the
// entries of its two lists, what each field holds, and the dialog's handlers.
// The teach-in session fills it, loads the presets and the model sections,
// and stores what OK takes; the dialog only shows the fields and hands each
// act on with what the user left in them.
#pragma once

#include "contract/axes.h"
#include "state/dialog_form.h"

#include <QString>
#include <QStringList>
#include <array>

struct ModelDialogFields {
    int model = -1;  // the entry of the model list shown selected, or -1
    int motor4 = -1; // 0 "G - Greifer", 1 "Z - Zusatz", or -1 for none
    QString description;
    // The workspace field of each axis, axis n at index n - 1, as text.
    std::array<QString, AxisCount> limits;
    bool gripperRowEnabled = true;
};

// The entries of the motor-4 list.
inline constexpr int Motor4Gripper = 0;
inline constexpr int Motor4Auxiliary = 1;

// FormCreate fills the fields from the application state and the axis
// limits; it throws ConversionError when the model's name does not end in a
// digit, leaving the fields as they were.
class ModelDialogForm : public DialogForm<ModelDialogFields> {
public:
    // "Rob1" to "Rob9", and the kinds of motor 4.
    virtual QStringList models() const = 0;
    virtual QStringList motor4Kinds() const = 0;

    virtual void cboRobClick(const ModelDialogFields& shown) = 0;
    virtual void cboZusatzClick(const ModelDialogFields& shown) = 0;
    // Whether the dialog closes: not when a limit is no number, which an
    // error box has said.
    virtual bool cmdOKClick(const ModelDialogFields& shown) = 0;
};

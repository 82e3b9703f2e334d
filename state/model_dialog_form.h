// What the model dialog shows and where its acts go, without widgets: the
// entries of its two lists, what each field holds, and the dialog's handlers.
// The teach-in session fills it, loads the presets and the model sections,
// and stores what OK takes; the dialog only shows the fields and hands each
// act on with what the user left in them.
#pragma once

#include "contract/axes.h"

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

class ModelDialogForm {
public:
    virtual ~ModelDialogForm() = default;

    // "Rob1" to "Rob9", and the kinds of motor 4.
    virtual QStringList models() const = 0;
    virtual QStringList motor4Kinds() const = 0;
    // What the dialog shows now.
    virtual ModelDialogFields fields() const = 0;

    // Once, when the dialog is made: the fields from the application state
    // and the axis limits. Throws ConversionError when the model's name does
    // not end in a digit, leaving the fields as they were.
    virtual void FormCreate() = 0;
    // The user's acts, each with the fields as the dialog shows them then.
    virtual void cboRobClick(const ModelDialogFields& shown) = 0;
    virtual void cboZusatzClick(const ModelDialogFields& shown) = 0;
    // Whether the dialog closes: not when a limit is no number, which an
    // error box has said.
    virtual bool cmdOKClick(const ModelDialogFields& shown) = 0;
    // "Abbrechen", and the window's close button: nothing is stored, and the
    // fields keep what the user left in them.
    virtual void cmdEndeClick(const ModelDialogFields& shown) = 0;
};

// What the line dialog shows and where its buttons go, without widgets: the
// four values of a script line (or of a position to drive to) as texts, and
// the answer to each button. The teach-in session fills it and judges the
// texts; the dialog only shows them and forwards what the user typed.
#pragma once

#include "contract/axes.h"

#include <QString>
#include <array>

// The dialog's buttons: "OK", "Anfahren", "Abbrechen".
enum class LineDialogButton { Ok, Drive, Cancel };

// One of the four rows: its name, the text in its field, what it may hold.
struct LineValueField {
    QString name;  // "Säule"
    QString text;  // the value as the field starts
    QString range; // "0 - 240 Impulse"
    QString hint;  // more on what it may hold, where there is more to say
};

using LineValueTexts = std::array<QString, AxisCount>;

// How a button press ended.
struct LineDialogAnswer {
    bool close = false;  // the dialog closes
    int wrongField = -1; // otherwise: the field to correct (0-3), or -1
};

class LineValuesForm {
public:
    virtual ~LineValuesForm() = default;

    virtual QString caption() const = 0;
    virtual QString title() const = 0;
    virtual std::array<LineValueField, AxisCount> fields() const = 0;
    // "OK" replaces a script line: there is none to replace when the values
    // are only driven to.
    virtual bool replaceOffered() const = 0;

    // The user pressed `button` with the fields holding `texts`. A value that
    // is not allowed has been reported to the user, and the dialog stays open.
    virtual LineDialogAnswer press(LineDialogButton button, const LineValueTexts& texts) = 0;
};

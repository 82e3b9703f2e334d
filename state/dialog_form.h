// What the session's dialogs share, without widgets: the fields a dialog
// shows as one value, made when the dialog is, and "Abbrechen". Each
// dialog's form adds its lists and its own acts; every act gets the fields
// as the dialog shows them when the user acts, so that the form holds what
// the user left in them.
#pragma once

template <class FieldValues> class DialogForm {
public:
    using Fields = FieldValues;

    virtual ~DialogForm() = default;

    // What the dialog shows now.
    virtual Fields fields() const = 0;
    // Once, when the dialog is made: the fields from what the session holds.
    virtual void FormCreate() = 0;
    // "Abbrechen", and the window's close button: nothing is stored, and the
    // fields keep what the user left in them.
    virtual void cmdEndeClick(const Fields& shown) = 0;
};

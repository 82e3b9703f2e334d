// What the interface dialog shows and where its acts go, without widgets:
// the entries of its two lists, which of them is shown selected, and the
// dialog's handlers. The teach-in session fills it and stores what OK takes;
// the dialog only shows the lists and hands each act on with what they show.
#pragma once

#include "state/dialog_form.h"

#include <QStringList>

struct InterfaceDialogFields {
    int interface = -1; // the entry of the interface list shown selected, or -1
    int port = -1;      // the entry of the port list shown selected, or -1
    bool portEnabled = false;
};

// FormCreate shows the interface and the port the application state holds.
class InterfaceDialogForm : public DialogForm<InterfaceDialogFields> {
public:
    // "ROBO first USB" and "Intelligent IF"; "USB" and "COM1" to "COM4".
    virtual QStringList interfaces() const = 0;
    virtual QStringList ports() const = 0;

    virtual void cboInterfaceClick(const InterfaceDialogFields& shown) = 0;
    // Stores the choice; the dialog then closes.
    virtual void cmdOKClick(const InterfaceDialogFields& shown) = 0;
};

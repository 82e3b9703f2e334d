// The place of the window "Ansicht" as the settings file keeps it, in a
// section of its own: where its frame was, how large it was inside, and
// whether it was open when the program ended. The section is written only
// once the window has been shown; the other sections never change for it.
#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

class IniFile;

struct ViewWindowPlace {
    std::optional<QPoint> frameTopLeft; // none: beside the main window
    QSize size;                         // not valid: the window's own size
    bool open = false;

    friend bool operator==(const ViewWindowPlace&, const ViewWindowPlace&) = default;
};

// Nothing when the section holds no key; a value that is not an integer is
// taken as missing.
std::optional<ViewWindowPlace> readViewWindowPlace(const IniFile& ini);
void writeViewWindowPlace(IniFile& ini, const ViewWindowPlace& place);

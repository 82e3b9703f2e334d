// Where the layout puts every control of the main window, relative to its
// parent ("client" is the area below the menu bar), with its hint.
#pragma once

#include <QRect>

// Holds the expected rectangles and hints of the main window's controls as a constant table, one
// row per control. A rectangle counts from its parent, so the place in the client area is the sum
// of two offsets: cmdVor at 76, 59 in pnlRun at 448, 72 lies at 524, 131. The table is an inline
// variable, so several sources can include the header and share one definition.
struct Place {
    // Occurs once in the table, so it can serve as the key of its row.
    const char* name;
    // Either "client" or a panel that has a row of its own; those panels sit directly on the
    // client area, so the nesting is one level deep.
    const char* parent;
    // For example, lstScript starts at 16 and is 265 wide, so it leaves 7 pixels before
    // pnlPosition at 288. QRect::right() gives 280 for it, one less than left plus width.
    QRect geometry;
    // Some texts hold umlauts; QString decodes a const char* as UTF-8, so the literals have to be
    // compiled as UTF-8 to compare equal.
    const char* hint;
};

// Left, top, width, height relative to the parent.
inline const Place kMainWindowPlaces[] = {
    {"lblTitel", "client", {16, 16, 577, 33}, "Titel : aktuelles Modell"},
    {"lstScript", "client", {16, 72, 265, 121}, "Script"},
    {"pnlPosition", "client", {288, 72, 145, 120}, "Script-Buttons"},
    {"pnlRun", "client", {448, 72, 145, 120}, "Fahraufträge"},
    {"memDaten", "client", {16, 208, 121, 200}, "Modelldaten"},
    {"pnlFahren", "client", {160, 208, 273, 200}, "Fahren des Robots"},
    {"shpInterface", "client", {458, 264, 20, 20}, "Interface-Status OK (grün)"},
    {"lblPrgModus", "client", {456, 288, 129, 20}, "Status-Hinweis"},
    {"cmdEnde", "client", {456, 320, 129, 33}, "Kommando : Programm beenden"},
    {"cmdAction",
     "client",
     {456, 368, 129, 33},
     "Kommando : Einschalten Interface, Anfahren Home, HALT"},
    {"shpSaule", "pnlFahren", {96, 144, 129, 41}, "Säule dreht(grün)"},
    {"shpArmV", "pnlFahren", {144, 80, 33, 81}, "Arm auf/ab(grün)"},
    {"shpArmH", "pnlFahren", {80, 48, 137, 25}, "Arm vor/zurück(grün)"},
    {"shpZusatz", "pnlFahren", {56, 32, 17, 57}, "Greifer auf/zu(grün)"},
    {"lblM4Zu", "pnlFahren", {59, 37, 9, 19}, "Greifer schließen, Zusatz an"},
    {"lblM4Auf", "pnlFahren", {58, 69, 12, 19}, "Greifer öffnen, Zusatz an"},
    {"sphM2R", "pnlFahren", {86, 52, 17, 17}, "Arm vor"},
    {"shpM2L", "pnlFahren", {196, 52, 17, 17}, "Arm zurück"},
    {"shpM3L", "pnlFahren", {152, 92, 17, 17}, "Arm auf"},
    {"shpM3R", "pnlFahren", {152, 140, 17, 17}, "Arm ab"},
    {"shpM1L", "pnlFahren", {118, 156, 17, 17}, "Säule links"},
    {"shpM1R", "pnlFahren", {190, 156, 17, 17}, "Säule rechts"},
    {"lblM2Pos", "pnlFahren", {144, 55, 30, 14}, "Positon Arm horizontal"},
    {"lblM3Pos", "pnlFahren", {146, 112, 30, 14}, "Position Arm vertikal"},
    {"lblM1Pos", "pnlFahren", {144, 168, 30, 14}, "Position Säule"},
    // Over the robot picture's top band, while the positions are not sure.
    {"lblPositionsNotSure",
     "client",
     {168, 213, 257, 20},
     "Die Positionen stimmen erst nach einer vollständigen Home-Fahrt"},
    {"cmdPosSpeichern",
     "pnlPosition",
     {8, 8, 130, 24},
     "aktuelle Position in markierte Sciptzeile speichern"},
    {"cmdPosEinfugen",
     "pnlPosition",
     {7, 35, 130, 24},
     "aktuelle Position vor markierte Scriptzeile speichern"},
    {"cmdPosAnfugen", "pnlPosition", {7, 61, 130, 24}, "aktuelle Position am Scriptende speichern"},
    {"cmdPosLoschen", "pnlPosition", {7, 88, 130, 24}, "markierte Scriptzeile löschen"},
    {"cmdScriptStarten",
     "pnlRun",
     {8, 8, 130, 24},
     "Script, beginnend bei Position 1 sequetiell abfahren"},
    {"chkWiederholen", "pnlRun", {16, 36, 113, 17}, "Sript endlos wiederholen, Ende durch HALT"},
    {"cmdZuruck",
     "pnlRun",
     {8, 59, 60, 24},
     "Anfahren der Position vor der markierten Scriptzeile"},
    {"cmdVor", "pnlRun", {76, 59, 60, 24}, "Anfahren der Position nach der markierten Scriptzeile"},
    {"cmdAufPosition", "pnlRun", {8, 88, 130, 24}, "Anfahren der markierten Scripzeile"},
};

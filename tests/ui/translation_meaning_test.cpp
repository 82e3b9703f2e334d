// What the English translation means, for the texts that name a direction or
// a command: each must be exactly the English word for its German source.
// The translation check sees that every text is translated; only this table
// sees a translation that says the opposite ("Arm up" for "Arm ab").
#include "ui/program_texts.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

struct Meaning {
    const char* context;
    const char* german;
    const char* english;
};

const Meaning kMeanings[] = {
    // The jog symbols' hints, which the key table names too.
    {"TfrmMain", "Säule links", "Column left"},
    {"TfrmMain", "Säule rechts", "Column right"},
    {"TfrmMain", "Arm vor", "Arm forward"},
    {"TfrmMain", "Arm zurück", "Arm back"},
    {"TfrmMain", "Arm auf", "Arm up"},
    {"TfrmMain", "Arm ab", "Arm down"},
    // The gripper's "+" and "-" (the German "-" says "an" where it switches off).
    {"TfrmMain", "Greifer schließen, Zusatz an", "Shut the gripper, auxiliary motor on"},
    {"TfrmMain", "Greifer öffnen, Zusatz an", "Open the gripper, auxiliary motor off"},
    // The robot's shapes, which show its motors running.
    {"TfrmMain", "Säule dreht(grün)", "Column turns (green)"},
    {"TfrmMain", "Arm auf/ab(grün)", "Arm up/down (green)"},
    {"TfrmMain", "Arm vor/zurück(grün)", "Arm forward/back (green)"},
    {"TfrmMain", "Greifer auf/zu(grün)", "Gripper open/shut (green)"},
    // The buttons and what they do.
    {"TfrmMain", "EINschalten", "Switch on"},
    {"TfrmMain", "EIN", "ON"},
    {"TfrmMain", "Home anfahren", "Drive home"},
    {"TfrmMain", "STARTEN", "START"},
    {"TfrmMain", "ENDE", "END"},
    {"TfrmMain", "Position &Speichern", "&Store Position"},
    {"TfrmMain", "Position &Einfügen", "&Insert Position"},
    {"TfrmMain", "aktuelle Position vor markierte Scriptzeile speichern",
     "store the current position before the selected script line"},
    {"TfrmMain", "Position &Anfügen", "&Append Position"},
    {"TfrmMain", "aktuelle Position am Scriptende speichern",
     "store the current position at the end of the script"},
    {"TfrmMain", "Position &Löschen", "&Delete Position"},
    {"TfrmMain", "Script Starten", "Start Script"},
    {"TfrmMain", "Wiederholen", "Repeat"},
    {"TfrmMain", "Anfahren der Position vor der markierten Scriptzeile",
     "drive to the position before the selected script line"},
    {"TfrmMain", "Anfahren der Position nach der markierten Scriptzeile",
     "drive to the position after the selected script line"},
    {"TfrmMain", "Postion Anfahren", "Drive to Position"},
    // The menu's items and the history.
    {"TfrmMain", "Neu", "New"},
    {"TfrmMain", "&Öffnen", "&Open"},
    {"TfrmMain", "&Speichern", "&Save"},
    {"TfrmMain", "Speichern &unter", "Save &as"},
    {"TfrmMain", "Beenden", "Exit"},
    {"TfrmMain", "Rückgängig", "Undo"},
    {"TfrmMain", "Wiederherstellen", "Redo"},
    {"ScriptModel", "Neu", "New"},
    {"ScriptModel", "Öffnen %1", "Open %1"},
    {"TeachInSession", "Position Speichern", "Store Position"},
    {"TeachInSession", "Position Einfügen", "Insert Position"},
    {"TeachInSession", "Position Anfügen", "Append Position"},
    {"TeachInSession", "Position Löschen", "Delete Position"},
    {"LineDialogCommands", "Position anfahren", "Drive to position"},
    // The step menu.
    {"JogStepMenu", "1 Impuls", "1 pulse"},
    {"JogStepMenu", "10 Impulse", "10 pulses"},
    // The directions the model dialog's limits count in.
    {"TfrmModell", "Impulse nach rechts", "pulses to the right"},
    {"TfrmModell", "Impulse nach vorn", "pulses forward"},
    {"TfrmModell", "Impulse nach unten", "pulses down"},
    {"TfrmModell", "Impulse zum Schließen", "pulses to shut"},
    // The line dialog.
    {"TfrmZeile", "Anfahren", "Drive to"},
    {"LineValuesEditor", "1 = zu, 0 = auf", "1 = shut, 0 = open"},
    {"LineValuesEditor", "1 = an, 0 = aus", "1 = on, 0 = off"},
    {"LineValuesEditor", "0 bis %1 Impulse, oder 999: die Achse bleibt, wo sie ist",
     "0 to %1 pulses, or 999: the axis stays where it is"},
    // The window "Ansicht".
    {"RobotPicture", "Von oben", "From above"},
    {"RobotPicture", "Von der Seite", "From the side"},
    {"RobotPicture", "%1 unter 0", "%1 below 0"},
    {"RobotPicture", "%1 über %2", "%1 above %2"},
    {"RobotPicture", "Zusatz an", "Auxiliary on"},
    {"RobotPicture", "Zusatz aus", "Auxiliary off"},
};

TEST(TranslationMeaning, DirectionsAndCommandsSayInEnglishWhatTheySayInGerman) {
    // The translation the program loads, built beside it.
    QTranslator english;
    ASSERT_TRUE(english.load(kEnglishTextsFile, QCoreApplication::applicationDirPath()));
    for (const Meaning& m : kMeanings) {
        SCOPED_TRACE(std::string(m.context) + ": " + m.german);
        EXPECT_EQ(english.translate(m.context, m.german).toStdString(), m.english);
    }
}

} // namespace

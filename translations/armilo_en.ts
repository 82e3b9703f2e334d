<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>ConversionError</name>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
</context>
<context>
    <name>DialogService</name>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>Driving</name>
    <message>
        <source>Listenindex überschreitet das Maximum (%1)</source>
        <translation>List index exceeds the maximum (%1)</translation>
    </message>
    <message>
        <source>Modell : </source>
        <translation>Model : </translation>
    </message>
    <message>
        <source>Arbeitsraum</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <source>Säule : </source>
        <translation>Column : </translation>
    </message>
    <message>
        <source>ArmH : </source>
        <translation>Arm H : </translation>
    </message>
    <message>
        <source>ArmV : </source>
        <translation>Arm V : </translation>
    </message>
    <message>
        <source>Greifer : </source>
        <translation>Gripper : </translation>
    </message>
    <message>
        <source>Interface : </source>
        <translation>Interface : </translation>
    </message>
</context>
<context>
    <name>ExceptionGuard</name>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>Datei %1 kann nicht geöffnet werden</source>
        <translation>File %1 cannot be opened</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht erstellt werden</source>
        <translation>File %1 cannot be created</translation>
    </message>
</context>
<context>
    <name>IniWriteError</name>
    <message>
        <source>nach %1 kann nicht geschrieben werden</source>
        <translation>cannot write to %1</translation>
    </message>
</context>
<context>
    <name>JogStepMenu</name>
    <message>
        <source>1 Impuls</source>
        <translation>1 pulse</translation>
    </message>
    <message>
        <source>10 Impulse</source>
        <translation>10 pulses</translation>
    </message>
</context>
<context>
    <name>LineDialogCommands</name>
    <message>
        <source>Armilo : Scriptzeile</source>
        <translation>Armilo : Script line</translation>
    </message>
    <message>
        <source>Scriptzeile %1</source>
        <translation>Script line %1</translation>
    </message>
    <message>
        <source>Werte eingeben</source>
        <translation>Enter values</translation>
    </message>
    <message>
        <source>Armilo : Position</source>
        <translation>Armilo : Position</translation>
    </message>
    <message>
        <source>Position anfahren</source>
        <translation>Drive to position</translation>
    </message>
</context>
<context>
    <name>LineValuesEditor</name>
    <message>
        <source>Säule</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Arm horizontal</source>
        <translation>Arm horizontal</translation>
    </message>
    <message>
        <source>Arm vertikal</source>
        <translation>Arm vertical</translation>
    </message>
    <message>
        <source>Greifer</source>
        <translation>Gripper</translation>
    </message>
    <message>
        <source>0 - %1 Impulse</source>
        <translation>0 - %1 pulses</translation>
    </message>
    <message>
        <source>1 = zu, 0 = auf</source>
        <translation>1 = shut, 0 = open</translation>
    </message>
    <message>
        <source>1 = an, 0 = aus</source>
        <translation>1 = on, 0 = off</translation>
    </message>
    <message>
        <source>Fehlerhafter Wert für %1: erlaubt sind 0 und 1</source>
        <translation>Wrong value for %1: 0 and 1 are allowed</translation>
    </message>
    <message>
        <source>Fehlerhafter Wert für %1: erlaubt sind 0 bis %2</source>
        <translation>Wrong value for %1: 0 to %2 are allowed</translation>
    </message>
    <message>
        <source>0 bis %1 Impulse, oder 999: die Achse bleibt, wo sie ist</source>
        <translation>0 to %1 pulses, or 999: the axis stays where it is</translation>
    </message>
</context>
<context>
    <name>ModelChoice</name>
    <message>
        <source>G - Greifer</source>
        <translation>G - Grip</translation>
    </message>
    <message>
        <source>Z - Zusatz</source>
        <translation>Z - Aux.</translation>
    </message>
    <message>
        <source>Fehlerhafte Werte für den Arbeitsraum</source>
        <translation>Wrong values for the workspace</translation>
    </message>
</context>
<context>
    <name>RecentScriptsMenu</name>
    <message>
        <source>Zuletzt geöffnet</source>
        <translation>Recent scripts</translation>
    </message>
</context>
<context>
    <name>RobotPicture</name>
    <message>
        <source>%1 unter 0</source>
        <translation>%1 below 0</translation>
    </message>
    <message>
        <source>%1 über %2</source>
        <translation>%1 above %2</translation>
    </message>
    <message>
        <source>%1 0 bis %2</source>
        <translation>%1 0 to %2</translation>
    </message>
    <message>
        <source>Säule</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>ArmH</source>
        <translation>Arm H</translation>
    </message>
    <message>
        <source>Greifer</source>
        <translation>Gripper</translation>
    </message>
    <message>
        <source>Zusatz an</source>
        <translation>Auxiliary on</translation>
    </message>
    <message>
        <source>Zusatz aus</source>
        <translation>Auxiliary off</translation>
    </message>
    <message>
        <source>ArmV</source>
        <translation>Arm V</translation>
    </message>
    <message>
        <source>Positionen nicht sicher</source>
        <translation>Positions not sure</translation>
    </message>
    <message>
        <source>Von oben</source>
        <translation>From above</translation>
    </message>
    <message>
        <source>Von der Seite</source>
        <translation>From the side</translation>
    </message>
</context>
<context>
    <name>ScriptFiles</name>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Die Datei %1 gibt es nicht mehr; sie ist aus „Zuletzt geöffnet“ genommen.</source>
        <translation>The file %1 no longer exists; it has been taken from “Recent scripts”.</translation>
    </message>
</context>
<context>
    <name>ScriptModel</name>
    <message>
        <source>%1 (Zeile %2)</source>
        <translation>%1 (line %2)</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Öffnen %1</source>
        <translation>Open %1</translation>
    </message>
</context>
<context>
    <name>SessionSettings</name>
    <message>
        <source>Sprache / Language</source>
        <translation>Sprache / Language</translation>
    </message>
    <message>
        <source>Sprache des Programms / The program&apos;s language:</source>
        <translation>Sprache des Programms / The program&apos;s language:</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Die Sprache wechselt beim nächsten Start des Programms.
The language changes when the program starts next.</source>
        <translation>Die Sprache wechselt beim nächsten Start des Programms.
The language changes when the program starts next.</translation>
    </message>
</context>
<context>
    <name>TeachInSession</name>
    <message>
        <source>Armilo für Industry Robots</source>
        <translation>Armilo for Industry Robots</translation>
    </message>
    <message>
        <source>Typ : </source>
        <translation>Type : </translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Inpterfaceproblem mit : </source>
        <translation>Interface problem with : </translation>
    </message>
    <message>
        <source>Position Speichern</source>
        <translation>Store Position</translation>
    </message>
    <message>
        <source>Position Einfügen</source>
        <translation>Insert Position</translation>
    </message>
    <message>
        <source>Position Anfügen</source>
        <translation>Append Position</translation>
    </message>
    <message>
        <source>Position Löschen</source>
        <translation>Delete Position</translation>
    </message>
    <message>
        <source>Script-Datei Speichern?</source>
        <translation>Save the script file?</translation>
    </message>
    <message>
        <source>Das Interface lässt sich nicht schließen; beim nächsten ENDE endet das Programm trotzdem.</source>
        <translation>The interface cannot be closed; the next END ends the program all the same.</translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>Armilo : About</source>
        <translation>Armilo : About</translation>
    </message>
    <message>
        <source>Kelvra40 für ROBO und Intelligent Interface</source>
        <translation>Kelvra40 for ROBO and Intelligent Interface</translation>
    </message>
    <message>
        <source>Kontakt: armilo@example.org</source>
        <translation>Contact: armilo@example.org</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Armilo-Entwicklerteam</source>
        <translation>Armilo developer team</translation>
    </message>
    <message>
        <source>Armilo-Symbol</source>
        <translation>Armilo icon</translation>
    </message>
</context>
<context>
    <name>TfrmAnleitung</name>
    <message>
        <source>de</source>
        <comment>the user guide shown: docs/user-guide.&lt;this&gt;.md</comment>
        <translation>en</translation>
    </message>
    <message>
        <source>Armilo : Hilfe</source>
        <translation>Armilo : Help</translation>
    </message>
    <message>
        <source>Anleitung</source>
        <translation>User guide</translation>
    </message>
</context>
<context>
    <name>TfrmAnsicht</name>
    <message>
        <source>Armilo : Ansicht</source>
        <translation>Armilo : View</translation>
    </message>
    <message>
        <source>Der Roboter von oben und von der Seite, das Script als Punkte seiner Zeilen</source>
        <translation>The robot from above and from the side, the script as the points of its lines</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Titel : aktuelles Modell</source>
        <translation>Title : current model</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>Script-Buttons</source>
        <translation>Script buttons</translation>
    </message>
    <message>
        <source>Fahraufträge</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>Modelldaten</source>
        <translation>Model data</translation>
    </message>
    <message>
        <source>Fahren des Robots</source>
        <translation>Driving the robot</translation>
    </message>
    <message>
        <source>Interface-Status OK (grün)</source>
        <translation>Interface status OK (green)</translation>
    </message>
    <message>
        <source>Status-Hinweis</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Kommando : Programm beenden</source>
        <translation>Command : end the program</translation>
    </message>
    <message>
        <source>EIN</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>Kommando : Einschalten Interface, Anfahren Home, HALT</source>
        <translation>Command : switch the interface on, drive home, HALT</translation>
    </message>
    <message>
        <source>Säule dreht(grün)</source>
        <translation>Column turns (green)</translation>
    </message>
    <message>
        <source>Arm auf/ab(grün)</source>
        <translation>Arm up/down (green)</translation>
    </message>
    <message>
        <source>Arm vor/zurück(grün)</source>
        <translation>Arm forward/back (green)</translation>
    </message>
    <message>
        <source>Greifer auf/zu(grün)</source>
        <translation>Gripper open/shut (green)</translation>
    </message>
    <message>
        <source>Greifer schließen, Zusatz an</source>
        <translation>Shut the gripper, auxiliary motor on</translation>
    </message>
    <message>
        <source>Greifer öffnen, Zusatz an</source>
        <translation>Open the gripper, auxiliary motor off</translation>
    </message>
    <message>
        <source>Arm vor</source>
        <translation>Arm forward</translation>
    </message>
    <message>
        <source>Arm zurück</source>
        <translation>Arm back</translation>
    </message>
    <message>
        <source>Arm auf</source>
        <translation>Arm up</translation>
    </message>
    <message>
        <source>Arm ab</source>
        <translation>Arm down</translation>
    </message>
    <message>
        <source>Säule links</source>
        <translation>Column left</translation>
    </message>
    <message>
        <source>Säule rechts</source>
        <translation>Column right</translation>
    </message>
    <message>
        <source>Positon Arm horizontal</source>
        <translation>Position arm horizontal</translation>
    </message>
    <message>
        <source>Position Arm vertikal</source>
        <translation>Position arm vertical</translation>
    </message>
    <message>
        <source>Position Säule</source>
        <translation>Position column</translation>
    </message>
    <message>
        <source>Positionen unsicher: Home anfahren</source>
        <translation>Positions not sure: drive home</translation>
    </message>
    <message>
        <source>Die Positionen stimmen erst nach einer vollständigen Home-Fahrt</source>
        <translation>The positions are right only after a complete home run</translation>
    </message>
    <message>
        <source>Position &amp;Speichern</source>
        <translation>&amp;Store Position</translation>
    </message>
    <message>
        <source>aktuelle Position in markierte Sciptzeile speichern</source>
        <translation>store the current position in the selected script line</translation>
    </message>
    <message>
        <source>Position &amp;Einfügen</source>
        <translation>&amp;Insert Position</translation>
    </message>
    <message>
        <source>aktuelle Position vor markierte Scriptzeile speichern</source>
        <translation>store the current position before the selected script line</translation>
    </message>
    <message>
        <source>Position &amp;Anfügen</source>
        <translation>&amp;Append Position</translation>
    </message>
    <message>
        <source>aktuelle Position am Scriptende speichern</source>
        <translation>store the current position at the end of the script</translation>
    </message>
    <message>
        <source>Position &amp;Löschen</source>
        <translation>&amp;Delete Position</translation>
    </message>
    <message>
        <source>markierte Scriptzeile löschen</source>
        <translation>delete the selected script line</translation>
    </message>
    <message>
        <source>Script Starten</source>
        <translation>Start Script</translation>
    </message>
    <message>
        <source>Script, beginnend bei Position 1 sequetiell abfahren</source>
        <translation>run the script line by line, starting at position 1</translation>
    </message>
    <message>
        <source>Wiederholen</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>Sript endlos wiederholen, Ende durch HALT</source>
        <translation>repeat the script endlessly, end with HALT</translation>
    </message>
    <message>
        <source>Anfahren der Position vor der markierten Scriptzeile</source>
        <translation>drive to the position before the selected script line</translation>
    </message>
    <message>
        <source>Anfahren der Position nach der markierten Scriptzeile</source>
        <translation>drive to the position after the selected script line</translation>
    </message>
    <message>
        <source>Postion Anfahren</source>
        <translation>Drive to Position</translation>
    </message>
    <message>
        <source>Anfahren der markierten Scripzeile</source>
        <translation>drive to the selected script line</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Anlengen eines neuen Scripts</source>
        <translation>create a new script</translation>
    </message>
    <message>
        <source>&amp;Öffnen</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Öffnen eines vorhandenen Scripts</source>
        <translation>open an existing script</translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Speichern des aktuellen Scripts</source>
        <translation>save the current script</translation>
    </message>
    <message>
        <source>Speichern &amp;unter</source>
        <translation>Save &amp;as</translation>
    </message>
    <message>
        <source>Speichern des aktuellen Scripts unter wählbaren Namen</source>
        <translation>save the current script under a name of your choice</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Beenden des Programms</source>
        <translation>end the program</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>&amp;Schnittstellen ...</source>
        <translation>&amp;Interfaces ...</translation>
    </message>
    <message>
        <source>Auswahl des Interface-Anschlusses</source>
        <translation>choose the interface connection</translation>
    </message>
    <message>
        <source>Modelle ...</source>
        <translation>Models ...</translation>
    </message>
    <message>
        <source>Auswahl des aktuellen Modells</source>
        <translation>choose the current model</translation>
    </message>
    <message>
        <source>Sprache / Language ...</source>
        <translation>Sprache / Language ...</translation>
    </message>
    <message>
        <source>Sprache des Programms / The program&apos;s language</source>
        <translation>Sprache des Programms / The program&apos;s language</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Ansicht des Roboters und des Scripts (F3)</source>
        <translation>view of the robot and the script (F3)</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Wiederherstellen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Werte eingeben</source>
        <translation>Enter values</translation>
    </message>
    <message>
        <source>Position anfahren</source>
        <translation>Drive to position</translation>
    </message>
    <message>
        <source>EINschalten</source>
        <translation>Switch on</translation>
    </message>
    <message>
        <source>Home anfahren</source>
        <translation>Drive home</translation>
    </message>
    <message>
        <source>STARTEN</source>
        <translation>START</translation>
    </message>
    <message>
        <source>ENDE</source>
        <translation>END</translation>
    </message>
    <message>
        <source>TeachIn</source>
        <translation>TeachIn</translation>
    </message>
    <message>
        <source>HOME</source>
        <translation>HOME</translation>
    </message>
    <message>
        <source>RUN</source>
        <translation>RUN</translation>
    </message>
    <message>
        <source>HALT</source>
        <translation>HALT</translation>
    </message>
    <message>
        <source>Interface defekt</source>
        <translation>Interface faulty</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Anleitung des Programms (F1)</source>
        <translation>the program&apos;s user guide (F1)</translation>
    </message>
    <message>
        <source>%1, Ziffernblock %2</source>
        <translation>%1, keypad %2</translation>
    </message>
    <message>
        <source>Interface: antwortet</source>
        <translation>Interface: answers</translation>
    </message>
    <message>
        <source>Interface: antwortet nicht</source>
        <translation>Interface: does not answer</translation>
    </message>
    <message>
        <source>Interface: nicht eingeschaltet</source>
        <translation>Interface: not switched on</translation>
    </message>
    <message>
        <source>%1, Motor läuft</source>
        <translation>%1, motor runs</translation>
    </message>
    <message>
        <source>%1, Motor steht</source>
        <translation>%1, motor stopped</translation>
    </message>
    <message>
        <source>%1 (mit Umschalt: ein Impuls)</source>
        <translation>%1 (with Shift: one pulse)</translation>
    </message>
    <message>
        <source>Greifer öffnen, Zusatz aus</source>
        <translation>Open the gripper, auxiliary motor off</translation>
    </message>
    <message>
        <source>Position Arm horizontal</source>
        <translation>Position arm horizontal</translation>
    </message>
    <message>
        <source>Vorige Zeile anfahren</source>
        <translation>Drive to the previous line</translation>
    </message>
    <message>
        <source>Nächste Zeile anfahren</source>
        <translation>Drive to the next line</translation>
    </message>
</context>
<context>
    <name>TfrmModell</name>
    <message>
        <source>Armilo : Modelle</source>
        <translation>Armilo : Models</translation>
    </message>
    <message>
        <source>Modelldaten</source>
        <translation>Model data</translation>
    </message>
    <message>
        <source>Arbeitsraum</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <source>Säule</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Impulse nach rechts</source>
        <translation>pulses to the right</translation>
    </message>
    <message>
        <source>Arm vertikal</source>
        <translation>Arm vertical</translation>
    </message>
    <message>
        <source>Impulse nach vorn</source>
        <translation>pulses forward</translation>
    </message>
    <message>
        <source>Arm horizontal</source>
        <translation>Arm horizontal</translation>
    </message>
    <message>
        <source>Impulse nach unten</source>
        <translation>pulses down</translation>
    </message>
    <message>
        <source>Greifer</source>
        <translation>Gripper</translation>
    </message>
    <message>
        <source>Impulse zum Schließen</source>
        <translation>pulses to shut</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Modell</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Motor 4: Greifer oder Zusatz</source>
        <translation>Motor 4: gripper or auxiliary motor</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>TfrmSchnitt</name>
    <message>
        <source>Armilo : Schnittstelle</source>
        <translation>Armilo : Interface</translation>
    </message>
    <message>
        <source>Schnittstellendaten</source>
        <translation>Interface data</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Interface-Typ</source>
        <translation>Interface type</translation>
    </message>
    <message>
        <source>Anschluss</source>
        <translation>Port</translation>
    </message>
</context>
<context>
    <name>TfrmZeile</name>
    <message>
        <source>Armilo : Scriptzeile</source>
        <translation>Armilo : Script line</translation>
    </message>
    <message>
        <source>Anfahren</source>
        <translation>Drive to</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>

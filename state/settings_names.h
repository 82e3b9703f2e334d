// The names the settings file Armilo.INI stores its values under, and the
// texts that stand for a value in it. The teach-in session reads and writes
// the file, the model sections for the model dialog's choice too.
#pragma once

#include <QString>

namespace settings {

// The file itself, in the program's folder.
inline const QString FileName = QStringLiteral("Armilo.INI");

inline const QString Common = QStringLiteral("Common");
inline const QString Left = QStringLiteral("Left");
inline const QString Top = QStringLiteral("Top");
inline const QString RobModel = QStringLiteral("RobModel");

inline const QString Interface = QStringLiteral("Interface");
inline const QString Name = QStringLiteral("Name");
inline const QString Port = QStringLiteral("Port");
inline const QString Typ = QStringLiteral("Typ");
inline const QString Nr = QStringLiteral("Nr");

// Keys of a model's own section, which is named after the model ("Rob3").
inline const QString RobType = QStringLiteral("RobType");
inline const QString RobText = QStringLiteral("RobText");
inline const QString Saule = QStringLiteral("Säule");
inline const QString ArmH = QStringLiteral("ArmH");
inline const QString ArmV = QStringLiteral("ArmV");
inline const QString Greifer = QStringLiteral("Greifer");
// Motor 4's kind, as RobType stores it: "G" a gripper on axis 4, "Z" an
// auxiliary motor.
inline const QString GripperKind = QStringLiteral("G");
inline const QString AuxiliaryKind = QStringLiteral("Z");

// The window "Ansicht" in a section of its own: its frame's top left (Left,
// Top), its inner size, and whether it was open at the end.
inline const QString ViewWindow = QStringLiteral("Ansicht");
inline const QString Width = QStringLiteral("Width");
inline const QString Height = QStringLiteral("Height");
inline const QString Open = QStringLiteral("Open");

// The scripts last opened or saved, newest first, in a section of their
// own: "Script1" to "Script8", each a file URL.
inline const QString RecentScriptsSection = QStringLiteral("Zuletzt");
inline const QString RecentScriptKey = QStringLiteral("Script");

// The language the program speaks, in a section of its own: "Code" is "de"
// or "en".
inline const QString LanguageSection = QStringLiteral("Sprache");
inline const QString LanguageCode = QStringLiteral("Code");
inline const QString GermanCode = QStringLiteral("de");
inline const QString EnglishCode = QStringLiteral("en");

// A workspace limit that is not there: a model section without it, and the
// gripper field of a model whose motor 4 is an auxiliary motor.
inline const QString NoLimit = QStringLiteral("9999");

} // namespace settings

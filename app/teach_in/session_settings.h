// SessionSettings: the settings file Armilo.INI, which it owns from the
// start-up until the session ends: window position, model with its
// workspace limits, interface, the place of the window "Ansicht" and the
// scripts last opened or saved, read once at start-up and written at every
// shutdown; and the language, read before the windows are made and written
// when the user chooses it.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <memory>

class DialogService;
class Driving;
class IniFile;
class RobotViewFeed;
class ScriptFiles;
class SessionMode;
class TeachInView;
struct AppState;

class SessionSettings {
    Q_DECLARE_TR_FUNCTIONS(SessionSettings)

public:
    SessionSettings(SessionMode& mode, Driving& driving, ScriptFiles& files, AppState& state,
                    TeachInView& view, RobotViewFeed& robotView, DialogService& dialogs);
    ~SessionSettings();

    SessionSettings(const SessionSettings&) = delete;
    SessionSettings& operator=(const SessionSettings&) = delete;

    // The file at `path`, read as far as it exists; until close.
    void open(const QString& path);
    void close();
    // Null before open and after close; the model dialog reads the model
    // sections here.
    IniFile* file() { return file_.get(); }
    const IniFile* file() const { return file_.get(); }

    // Both between open and the session's end.
    void LoadSettings();
    void SaveSettings();
    // "Sprache / Language ...": German or English for the next start, kept
    // in the settings file's section of its own.
    void chooseLanguage();

private:
    SessionMode& mode_;
    Driving& driving_;
    ScriptFiles& files_;
    AppState& state_;
    TeachInView& view_;
    RobotViewFeed& robotView_;
    DialogService& dialogs_;
    std::unique_ptr<IniFile> file_;
};

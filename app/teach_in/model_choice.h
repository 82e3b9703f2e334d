// The session's side of the model dialog: what its fields hold, the built-in
// presets and the model sections of the settings file they are filled from,
// and what OK stores in the application state and the axis limits.
#pragma once

#include "app/teach_in/dialog_choice.h"
#include "state/model_dialog_form.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

struct AppState;
class DialogService;
class Driving;
class IniFile;
class SessionSettings;

class ModelChoice : public DialogChoice<ModelDialogForm> {
    Q_DECLARE_TR_FUNCTIONS(ModelChoice)

public:
    // The model sections are read from `settings`, the limits kept in
    // `driving`'s robot: both gone once the session has ended, after which
    // OK stores nothing and no section is read.
    ModelChoice(AppState& state, const SessionSettings& settings, Driving& driving,
                DialogService& dialogs);

    QStringList models() const override;
    QStringList motor4Kinds() const override;

    void FormCreate() override;
    void cboRobClick(const ModelDialogFields& shown) override;
    void cboZusatzClick(const ModelDialogFields& shown) override;
    bool cmdOKClick(const ModelDialogFields& shown) override;

    // From the settings section `name` when it holds a key, else from the
    // built-in presets, else nothing changes.
    void LoadModelPreset(const QString& name);

private:
    // The model the list shows chosen, if any.
    std::optional<QString> chosenModel() const;
    void loadFromSection(const IniFile& ini, const QString& section);
    void showMotor4(bool gripper);

    AppState& state_;
    const SessionSettings& settings_;
    Driving& driving_;
    DialogService& dialogs_;
};

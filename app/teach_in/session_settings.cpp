// The settings file Armilo.INI: window position, model with its workspace
// limits, interface, the place of the window "Ansicht" and the scripts last
// opened or saved. Read once at
// start-up, written at every shutdown. The language is read before the
// windows are made and written when the user chooses it.
#include "app/teach_in/teach_in_session.h"
#include "app/teach_in/teach_in_view.h"
#include "app/teach_in/view_window_place.h"
#include "state/language_setting.h"
#include "state/settings_names.h"
#include "textio/ini_file.h"

using namespace settings;

void TeachInSession::LoadSettings() {
    const IniFile& ini = *settings_;
    // The frame position, which is what SaveSettings writes back.
    view_.placeWindow(QPoint(ini.readInteger(Common, Left, 50), ini.readInteger(Common, Top, 50)));
    // Kept as read even when it does not end in a model digit: it still names
    // the model's section, and the script extension then takes whatever its
    // last character is.
    state_.RobModel = ini.readString(Common, RobModel, QStringLiteral("Rob3"));
    state_.InterfaceName = ini.readString(Interface, Name, QStringLiteral("ROBO first USB"));
    state_.InterfacePort = ini.readString(Interface, Port, QStringLiteral("USB"));
    state_.InterfaceTyp = ini.readInteger(Interface, Typ, 0);
    state_.InterfaceNr = ini.readInteger(Interface, Nr, 0);
    const QString& model = state_.RobModel;
    state_.RobType = ini.readString(model, RobType, GripperKind);
    state_.RobText = ini.readString(model, RobText, QStringLiteral("Säulenroboter"));
    state_.ScriptExt = scriptExtFor(model);
    robot_->AxisLimit(ColumnAxis) = ini.readInteger(model, Saule, 240);
    robot_->AxisLimit(ArmHorizontalAxis) = ini.readInteger(model, ArmH, 160);
    robot_->AxisLimit(ArmVerticalAxis) = ini.readInteger(model, ArmV, 150);
    if (hasGripper(state_))
        robot_->AxisLimit(GripperAxis) = ini.readInteger(model, Greifer, 28);
    robotView_.restorePlace(readViewWindowPlace(ini));
    recent_.read(ini);
    view_.showRecentScripts(recent_.paths());
}

void TeachInSession::SaveSettings() {
    IniFile& ini = *settings_;
    const QPoint position = view_.windowPosition();
    ini.writeInteger(Common, Left, position.x());
    ini.writeInteger(Common, Top, position.y());
    ini.writeString(Common, RobModel, state_.RobModel);
    ini.writeString(Interface, Name, state_.InterfaceName);
    ini.writeString(Interface, Port, state_.InterfacePort);
    ini.writeInteger(Interface, Typ, state_.InterfaceTyp);
    ini.writeInteger(Interface, Nr, state_.InterfaceNr);
    const QString& model = state_.RobModel;
    ini.writeString(model, RobType, state_.RobType);
    ini.writeString(model, RobText, state_.RobText);
    ini.writeInteger(model, Saule, robot_->AxisLimit(ColumnAxis));
    ini.writeInteger(model, ArmH, robot_->AxisLimit(ArmHorizontalAxis));
    ini.writeInteger(model, ArmV, robot_->AxisLimit(ArmVerticalAxis));
    if (hasGripper(state_))
        ini.writeInteger(model, Greifer, robot_->AxisLimit(GripperAxis));
    if (const std::optional<ViewWindowPlace> place = robotView_.place())
        writeViewWindowPlace(ini, *place);
    recent_.write(ini);
}

void TeachInSession::chooseLanguage() {
    if (!motionAllowed())
        return;
    // The box speaks both languages: whoever opens it may not read the other.
    const Language current = readLanguage(*settings_);
    const QString title = tr("Sprache / Language");
    constexpr int kGerman = 0;
    constexpr int kEnglish = 1;
    const int answer = dialogs_.showMessage(
        {title,
         tr("Sprache des Programms / The program's language:"),
         MessageIcon::Question,
         {QStringLiteral("&Deutsch"), QStringLiteral("&English"), tr("Abbrechen")},
         current == Language::English ? kEnglish : kGerman,
         2,
         {}});
    if (answer != kGerman && answer != kEnglish)
        return;
    const Language chosen = answer == kEnglish ? Language::English : Language::German;
    if (chosen == current)
        return;
    writeLanguage(*settings_, chosen);
    dialogs_.showMessage({title,
                          tr("Die Sprache wechselt beim nächsten Start des Programms.\n"
                             "The language changes when the program starts next."),
                          MessageIcon::Information,
                          {QStringLiteral("OK")},
                          0,
                          0,
                          {}});
}

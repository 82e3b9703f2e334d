/*
 * Carries the program's lasting values between an INI file and the live objects: the state, the
 * robot's axis limits, the two windows' places and the list of recent scripts. One IniFile, held
 * from open to close, serves loading, saving and the language choice, which all dereference it
 * unchecked, so open has to come first. Loading and saving also need the robot that Driving holds.
 * Model values lie in a section named after the model itself, so the model name is settled before
 * anything else of the model is read or written.
 */
#include "app/teach_in/session_settings.h"

#include "app/teach_in/driving.h"
#include "app/teach_in/robot_view_feed.h"
#include "app/teach_in/script_files.h"
#include "app/teach_in/session_mode.h"
#include "app/teach_in/teach_in_view.h"
#include "app/teach_in/view_window_place.h"
#include "state/app_state.h"
#include "state/dialog_service.h"
#include "state/language_setting.h"
#include "state/settings_names.h"
#include "textio/ini_file.h"

using namespace settings;

SessionSettings::SessionSettings(SessionMode& mode, Driving& driving, ScriptFiles& files,
                                 AppState& state, TeachInView& view, RobotViewFeed& robotView,
                                 DialogService& dialogs)
    : mode_(mode), driving_(driving), files_(files), state_(state), view_(view),
      robotView_(robotView), dialogs_(dialogs) {}

// Defaulted here and not in the header, where IniFile is only declared: unique_ptr needs the
// complete type to delete it.
SessionSettings::~SessionSettings() = default;

void SessionSettings::open(const QString& path) {
    file_ = std::make_unique<IniFile>(path);
}

// Pointers handed out by file() dangle from here on; file() itself then returns null.
void SessionSettings::close() {
    file_.reset();
}

void SessionSettings::LoadSettings() {
    const IniFile& ini = *file_;
    TKelvRobot& robot = *driving_.robot();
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
    // AxisLimit yields a reference, so these assignments set the limits in the robot itself. The
    // last argument stands in for a missing entry: without a Saule entry the column gets 240.
    robot.AxisLimit(ColumnAxis) = ini.readInteger(model, Saule, 240);
    robot.AxisLimit(ArmHorizontalAxis) = ini.readInteger(model, ArmH, 160);
    robot.AxisLimit(ArmVerticalAxis) = ini.readInteger(model, ArmV, 150);
    // Asked only now, when the model and its type are in state_. Without a gripper the robot keeps
    // the limit it had.
    if (hasGripper(state_))
        robot.AxisLimit(GripperAxis) = ini.readInteger(model, Greifer, 28);
    robotView_.restorePlace(readViewWindowPlace(ini));
    files_.readRecentScripts(ini);
}

void SessionSettings::SaveSettings() {
    IniFile& ini = *file_;
    const TKelvRobot& robot = *driving_.robot();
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
    ini.writeInteger(model, Saule, robot.AxisLimit(ColumnAxis));
    ini.writeInteger(model, ArmH, robot.AxisLimit(ArmHorizontalAxis));
    ini.writeInteger(model, ArmV, robot.AxisLimit(ArmVerticalAxis));
    // Without a gripper the limit was not loaded either, so an entry already in the section is
    // left as it is.
    if (hasGripper(state_))
        ini.writeInteger(model, Greifer, robot.AxisLimit(GripperAxis));
    // Without a place to report, nothing is written for that window.
    if (const std::optional<ViewWindowPlace> place = robotView_.place())
        writeViewWindowPlace(ini, *place);
    files_.writeRecentScripts(ini);
}

void SessionSettings::chooseLanguage() {
    // False during a motion, whose polling the box's event loop would hold up, and after the
    // session's end, when file_ may be gone.
    if (!mode_.motionAllowed())
        return;
    // The box speaks both languages: whoever opens it may not read the other.
    const Language current = readLanguage(*file_);
    const QString title = tr("Sprache / Language");
    constexpr int kGerman = 0;
    constexpr int kEnglish = 1;
    // The answer is compared as an index into the button list, so the buttons must keep the order
    // of kGerman and kEnglish. With English current, button 1 is passed as the preselected one.
    const int answer = dialogs_.showMessage(
        {title,
         tr("Sprache des Programms / The program's language:"),
         MessageIcon::Question,
         {QStringLiteral("&Deutsch"), QStringLiteral("&English"), tr("Abbrechen")},
         current == Language::English ? kEnglish : kGerman,
         2,
         {}});
    // "Abbrechen" is index 2 and leaves here, as does any other value, before anything is written.
    if (answer != kGerman && answer != kEnglish)
        return;
    const Language chosen = answer == kEnglish ? Language::English : Language::German;
    // Choosing the language already set, such as answer 1 with English current, writes nothing and
    // announces no change.
    if (chosen == current)
        return;
    // Written before the notice, so that the change is announced only once the write has returned
    // without throwing.
    writeLanguage(*file_, chosen);
    dialogs_.showMessage({title,
                          tr("Die Sprache wechselt beim nächsten Start des Programms.\n"
                             "The language changes when the program starts next."),
                          MessageIcon::Information,
                          {QStringLiteral("OK")},
                          0,
                          0,
                          {}});
}

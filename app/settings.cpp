// The settings file Armilo.INI: window position, model with its workspace
// limits, and interface. Read once at start-up, written at every shutdown.
#include "app/tfrm_main.h"
#include "ui/frame_placement.h"
#include "ui/ini_file.h"

namespace {
const QString kCommon = QStringLiteral("Common");
const QString kInterface = QStringLiteral("Interface");
const QString kSaule = QStringLiteral("Säule");
const QString kArmH = QStringLiteral("ArmH");
const QString kArmV = QStringLiteral("ArmV");
const QString kGreifer = QStringLiteral("Greifer");
const QString kGripper = QStringLiteral("G");
} // namespace

void TfrmMain::LoadSettings() {
    const IniFile& ini = *settings_;
    // The frame position, which is what SaveSettings writes back.
    const QPoint frame(ini.readInteger(kCommon, QStringLiteral("Left"), 50),
                       ini.readInteger(kCommon, QStringLiteral("Top"), 50));
    placeFrame(*this, [frame](QSize) { return frame; });
    // Kept as read even when it does not end in a model digit: it still names
    // the model's section, and the script extension then takes whatever its
    // last character is.
    state_.RobModel = ini.readString(kCommon, QStringLiteral("RobModel"), QStringLiteral("Rob3"));
    state_.InterfaceName =
        ini.readString(kInterface, QStringLiteral("Name"), QStringLiteral("ROBO first USB"));
    state_.InterfacePort =
        ini.readString(kInterface, QStringLiteral("Port"), QStringLiteral("USB"));
    state_.InterfaceTyp = ini.readInteger(kInterface, QStringLiteral("Typ"), 0);
    state_.InterfaceNr = ini.readInteger(kInterface, QStringLiteral("Nr"), 0);
    const QString& model = state_.RobModel;
    state_.RobType = ini.readString(model, QStringLiteral("RobType"), kGripper);
    state_.RobText =
        ini.readString(model, QStringLiteral("RobText"), QStringLiteral("Säulenroboter"));
    state_.ScriptExt = scriptExtFor(model);
    robot_->AxisLimit(1) = ini.readInteger(model, kSaule, 240);
    robot_->AxisLimit(2) = ini.readInteger(model, kArmH, 160);
    robot_->AxisLimit(3) = ini.readInteger(model, kArmV, 150);
    if (state_.RobType == kGripper)
        robot_->AxisLimit(4) = ini.readInteger(model, kGreifer, 28);
}

void TfrmMain::SaveSettings() {
    IniFile& ini = *settings_;
    ini.writeInteger(kCommon, QStringLiteral("Left"), pos().x());
    ini.writeInteger(kCommon, QStringLiteral("Top"), pos().y());
    ini.writeString(kCommon, QStringLiteral("RobModel"), state_.RobModel);
    ini.writeString(kInterface, QStringLiteral("Name"), state_.InterfaceName);
    ini.writeString(kInterface, QStringLiteral("Port"), state_.InterfacePort);
    ini.writeInteger(kInterface, QStringLiteral("Typ"), state_.InterfaceTyp);
    ini.writeInteger(kInterface, QStringLiteral("Nr"), state_.InterfaceNr);
    const QString& model = state_.RobModel;
    ini.writeString(model, QStringLiteral("RobType"), state_.RobType);
    ini.writeString(model, QStringLiteral("RobText"), state_.RobText);
    ini.writeInteger(model, kSaule, robot_->AxisLimit(1));
    ini.writeInteger(model, kArmH, robot_->AxisLimit(2));
    ini.writeInteger(model, kArmV, robot_->AxisLimit(3));
    if (state_.RobType == kGripper)
        ini.writeInteger(model, kGreifer, robot_->AxisLimit(4));
}

// The configuration dialogs over the session's choices, with a robot
// without hardware and a settings file in a temporary folder; message boxes
// go to a scripted responder.
#pragma once

#include "app/teach_in/interface_choice.h"
#include "app/teach_in/model_choice.h"
#include "dialogs/interface_dialog.h"
#include "dialogs/model_dialog.h"
#include "robot/robot_axes.h"
#include "state/app_state.h"
#include "tests/support/recording_library.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/virtual_platform.h"
#include "textio/ini_file.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <memory>

class ConfigurationDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        useModel(QStringLiteral("Rob3"), QStringLiteral("G"));
        setLimits({240, 160, 150, 28});
    }

    void useModel(const QString& model, const QString& type) {
        state.RobModel = model;
        state.RobType = type;
        state.RobText = QStringLiteral("Säulenroboter");
        state.ScriptExt = scriptExtFor(model);
    }

    void setLimits(const AxisValues& limits) {
        for (const int axis : AllAxes)
            robot->AxisLimit(axis) = limits[axisIndex(axis)];
    }

    AxisValues limits() const { return robot->limits(); }

    // Made at the first call, which runs its FormCreate.
    TfrmModell& dialog() {
        if (!dialog_)
            dialog_ = std::make_unique<TfrmModell>(modelChoice, boxes);
        return *dialog_;
    }
    TfrmSchnitt& interfaceDialog() {
        if (!interfaceDialog_)
            interfaceDialog_ = std::make_unique<TfrmSchnitt>(interfaceChoice, boxes);
        return *interfaceDialog_;
    }

    QTemporaryDir folder;
    std::unique_ptr<IniFile> settings =
        std::make_unique<IniFile>(folder.filePath(QStringLiteral("Armilo.INI")));
    RecordingLibrary library;
    VirtualPlatform platform;
    std::unique_ptr<TKelvRobot> robot = std::make_unique<TKelvRobot>(library, platform);
    AppState state;
    ScriptedDialogs boxes;
    ModelChoice modelChoice{state, robot, settings, boxes};
    InterfaceChoice interfaceChoice{state};

private:
    std::unique_ptr<TfrmModell> dialog_;
    std::unique_ptr<TfrmSchnitt> interfaceDialog_;
};

// The test suites of each dialog.
using ModellDialogTest = ConfigurationDialogTest;
using SchnittDialogTest = ConfigurationDialogTest;

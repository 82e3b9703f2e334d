// The configuration dialogs over the choices of a session on a robot
// without hardware, with its settings file in a temporary program folder;
// message boxes go to a scripted responder.
#pragma once

#include "app/teach_in/teach_in_session.h"
#include "dialogs/interface_dialog.h"
#include "dialogs/model_dialog.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_library.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/session_probe.h"
#include "tests/support/virtual_platform.h"
#include "tests/teach_in/fake_view.h"
#include "textio/ini_file.h"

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

    ProgramFolder folder;
    RecordingLibrary library;
    VirtualPlatform platform;
    ScriptedDialogs boxes;
    FakeView view;
    TeachInSession session{library, platform, boxes, view, folder.path()};
    TKelvRobot* robot = &robotOf(session);
    IniFile* settings = &settingsOf(session);
    AppState& state = stateOf(session);
    ModelDialogForm& modelChoice = session.modelChoice();
    InterfaceDialogForm& interfaceChoice = session.interfaceChoice();

private:
    std::unique_ptr<TfrmModell> dialog_;
    std::unique_ptr<TfrmSchnitt> interfaceDialog_;
};

// The test suites of each dialog.
using ModellDialogTest = ConfigurationDialogTest;
using SchnittDialogTest = ConfigurationDialogTest;

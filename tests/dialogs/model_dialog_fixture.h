// A model dialog over a robot without hardware and a settings file in a
// temporary folder; message boxes go to a scripted responder.
#pragma once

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
#include <string>

// A test name from a model name ("" gives "empty").
inline std::string caseName(const char* model) {
    return *model ? std::string(model) : "empty";
}

// SetUp leaves a robot "Rob3" with a gripper and four different limits, so a limit stored under
// the wrong axis shows up in a comparison.
class ModellDialogTest : public ::testing::Test {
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

    void setLimits(const std::array<int32_t, 4>& limits) {
        // Axes count from 1 but the array from 0, so limits[0] goes to AxisLimit(1) and limits[3]
        // to AxisLimit(4).
        for (int axis = 1; axis <= 4; ++axis)
            robot.AxisLimit(axis) = limits[static_cast<size_t>(axis - 1)];
    }

    std::array<int32_t, 4> limits() const {
        return {robot.AxisLimit(1), robot.AxisLimit(2), robot.AxisLimit(3), robot.AxisLimit(4)};
    }

    // The dialog fills its fields while it is constructed, on the first call here. State and
    // limits must therefore be set before that call; later calls return the same dialog with its
    // edits.
    TfrmModell& dialog() {
        if (!dialog_)
            dialog_ = std::make_unique<TfrmModell>(state, robot, settings, boxes);
        return *dialog_;
    }

    QTemporaryDir folder;
    // Takes its path from folder, so folder must stay declared above it.
    IniFile settings{folder.filePath(QStringLiteral("Armilo.INI"))};
    RecordingLibrary library;
    VirtualPlatform platform;
    TKelvRobot robot{library, platform};
    AppState state;
    ScriptedDialogs boxes;

private:
    // Declared last and so destroyed first, while the state, robot, settings and boxes passed to
    // it still exist.
    std::unique_ptr<TfrmModell> dialog_;
};

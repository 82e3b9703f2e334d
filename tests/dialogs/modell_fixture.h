// A model dialog over a robot without hardware and a settings file in a
// temporary folder; message boxes go to a scripted responder.
#pragma once

#include "dialogs/tfrm_modell.h"
#include "robot/kelv_robot.h"
#include "robot/library_table.h"
#include "state/app_state.h"
#include "tests/support/virtual_platform.h"
#include "tests/support_qt/scripted_dialogs.h"
#include "textio/ini_file.h"

#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <memory>

// Member order matters here: settings needs folder, robot needs library and platform, and the
// dialog needs state, robot and settings.
class ModellDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        useModel(QStringLiteral("Rob3"), QStringLiteral("G"));
        setLimits({240, 160, 150, 28});
    }

    // Also resets the description to "Säulenroboter", so a test that wants another text must set
    // it after this call.
    void useModel(const QString& model, const QString& type) {
        state.RobModel = model;
        state.RobType = type;
        state.RobText = QStringLiteral("Säulenroboter");
        state.ScriptExt = scriptExtFor(model);
    }

    void setLimits(const std::array<int32_t, 4>& limits) {
        for (int axis = 1; axis <= 4; ++axis)
            robot.AxisLimit(axis) = limits[static_cast<size_t>(axis - 1)];
    }

    // Returns a copy in axis order, which can be compared as a whole with an expected array.
    std::array<int32_t, 4> limits() const {
        return {robot.AxisLimit(1), robot.AxisLimit(2), robot.AxisLimit(3), robot.AxisLimit(4)};
    }

    // Creates the dialog once, on the first call; model and limits must be in place by then.
    TfrmModell& dialog() {
        if (!dialog_)
            dialog_ = std::make_unique<TfrmModell>(state, robot, settings);
        return *dialog_;
    }

    QTemporaryDir folder;
    IniFile settings{folder.filePath(QStringLiteral("Armilo.INI"))};
    LibraryTable library;
    VirtualPlatform platform;
    TKelvRobot robot{library, platform};
    AppState state;
    // Not passed to the dialog. As a member it exists before the dialog is created and until after
    // it is destroyed.
    ScopedDialogs boxes;

private:
    // Stays the last member, so that the dialog is destroyed before the objects it was given.
    std::unique_ptr<TfrmModell> dialog_;
};

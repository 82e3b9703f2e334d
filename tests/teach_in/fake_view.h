// A view for the session without a window: it records what the session
// tells it, and answers its questions as the test sets them.
#pragma once

#include "app/teach_in/teach_in_view.h"
#include "state/line_values_form.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

class FakeView : public TeachInView {
public:
    void showCaption(const QString& text) override { caption = text; }
    void showMode(OperatingMode mode) override { modes.push_back(mode); }
    void showModelData(const QString& titleText, const QStringList& lines) override {
        title = titleText;
        modelData = lines;
    }
    void addModelDataLine(const QString& line) override { modelData << line; }
    void showMotion(const MotionReport& report) override { motions.push_back(report); }
    void showPositionsSure(bool sure) override { sureShown.push_back(sure); }
    void showInterfaceLamp(bool answers) override { lamps.push_back(answers); }
    void focusActionButton() override { ++focusRequests; }
    void setWatchdogRunning(bool running) override { watchdogRunning = running; }
    bool repeatChecked() const override {
        // A run that HALT did not end would go round for ever on the
        // virtual clock: it fails here instead.
        if (repeat && ++repeatPasses > kMostRepeatPasses) {
            ADD_FAILURE() << "the run is still repeating after " << kMostRepeatPasses
                          << " passes: did HALT not uncheck \"Wiederholen\"?";
            return false;
        }
        return repeat;
    }
    void uncheckRepeat() override { repeat = false; }
    void placeWindow(QPoint topLeft) override { position = topLeft; }
    QPoint windowPosition() const override { return position; }
    void requestClose() override {
        ++closeRequests;
        if (onCloseRequest)
            onCloseRequest();
    }
    void showHistory(const QString& undo, const QString& redo) override {
        undoText = undo;
        redoText = redo;
    }
    // Without a handler the line dialog is closed with "Abbrechen".
    void showLineValues(LineValuesForm& form) override {
        ++lineDialogs;
        if (onLineValues)
            onLineValues(form);
        else
            form.press(LineDialogButton::Cancel, {});
    }

    void showRecentScripts(const QStringList& paths) override { recentScripts = paths; }
    void showScriptCommandsAllowed(bool allowed) override {
        scriptCommandsShown.push_back(allowed);
    }

    QString caption;
    QStringList recentScripts;             // as last shown
    std::vector<bool> scriptCommandsShown; // every "Datei commands allowed" shown
    std::vector<OperatingMode> modes;      // every mode shown, in order
    QString title;
    QStringList modelData;
    std::vector<MotionReport> motions;
    std::vector<bool> sureShown; // every "positions sure" shown, in order
    std::vector<bool> lamps;     // every lamp shown: true lime, false red
    int focusRequests = 0;
    bool watchdogRunning = false;
    bool repeat = false; // "Wiederholen"
    // More passes than any test runs on purpose.
    static constexpr int kMostRepeatPasses = 100;
    mutable int repeatPasses = 0;
    QPoint position;
    int closeRequests = 0;
    // What the window does on a close request.
    std::function<void()> onCloseRequest;
    // What "Rückgängig" and "Wiederherstellen" offer.
    QString undoText;
    QString redoText;
    // What the user does in the line dialog: press its buttons until one closes it.
    std::function<void(LineValuesForm&)> onLineValues;
    int lineDialogs = 0;
};

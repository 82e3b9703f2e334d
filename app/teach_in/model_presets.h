// The models the model dialog knows without a settings section.
#pragma once

#include <QString>

struct ModelPreset {
    QString model;
    QString description;
    // Field texts, as the dialog shows them.
    QString saule;
    QString armH;
    QString armV;
    QString greifer;
    bool gripper; // motor 4 drives a gripper; otherwise an auxiliary motor
};

// The preset of `model`, or nullptr when there is none.
const ModelPreset* findModelPreset(const QString& model);

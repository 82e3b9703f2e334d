/*
 * Looks a model up by its exact name in a small fixed table.
 */
#include "app/teach_in/model_presets.h"

#include "state/settings_names.h"

#include <array>

const ModelPreset* findModelPreset(const QString& model) {
    // Static, so the pointer handed out stays valid after the return; the table is built once, on
    // the first call.
    static const std::array<ModelPreset, 2> presets{{
        {QStringLiteral("Rob2"), QStringLiteral("Schweiß-Roboter"), QStringLiteral("210"),
         QStringLiteral("160"), QStringLiteral("80"), settings::NoLimit, false},
        {QStringLiteral("Rob4"), QStringLiteral("Knickarm-Roboter"), QStringLiteral("240"),
         QStringLiteral("160"), QStringLiteral("112"), QStringLiteral("28"), true},
    }};
    for (const ModelPreset& preset : presets) {
        if (preset.model == model)
            return &preset;
    }
    return nullptr;
}

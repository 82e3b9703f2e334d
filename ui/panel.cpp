#include "ui/panel.h"

#include "ui/control_setup.h"

#include <QPalette>
#include <vector>

namespace {

// The palette groups the style draws a panel in: Active and Inactive (the
// window has the focus or not) while the panel is enabled, Disabled otherwise.
const std::vector<QPalette::ColorGroup>& groupsOf(bool enabled) {
    static const std::vector<QPalette::ColorGroup> enabledGroups{QPalette::Active,
                                                                 QPalette::Inactive};
    static const std::vector<QPalette::ColorGroup> disabledGroups{QPalette::Disabled};
    return enabled ? enabledGroups : disabledGroups;
}

} // namespace

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void BevelPanel::setColor(const QColor& color) {
    setBackgroundColour(this, color);
}

void BevelPanel::setState(bool enabled, const QColor& color) {
    bool shown = autoFillBackground();
    for (QPalette::ColorGroup group : groupsOf(enabled))
        shown = shown && palette().color(group, QPalette::Window) == color;
    if (!shown) {
        QPalette changed = palette();
        for (QPalette::ColorGroup group : groupsOf(enabled))
            changed.setColor(group, QPalette::Window, color);
        setPalette(changed);
        setAutoFillBackground(true);
    }
    setEnabled(enabled);
}

QColor BevelPanel::color() const {
    return palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Window);
}

/*
 * Converts between the settings section and an optional place. Reading leaves a member unset
 * unless both halves of its pair are usable, and writing skips an unset member, so that pair's old
 * keys stay untouched.
 */
#include "app/teach_in/view_window_place.h"

#include "state/settings_names.h"
#include "textio/ini_file.h"

#include <limits>

using namespace settings;

namespace {

// Coordinates may be zero or negative, so the marker is the lowest 32-bit value.
constexpr int32_t kMissing = std::numeric_limits<int32_t>::min();

} // namespace

std::optional<ViewWindowPlace> readViewWindowPlace(const IniFile& ini) {
    if (!ini.sectionHasKeys(ViewWindow))
        return std::nullopt;
    const auto value = [&](const QString& key) {
        return ini.readInteger(ViewWindow, key, kMissing);
    };
    ViewWindowPlace place;
    const int32_t left = value(Left);
    const int32_t top = value(Top);
    // Left 40 without Top gives no position at all, not (40, 0).
    if (left != kMissing && top != kMissing)
        place.frameTopLeft = QPoint(left, top);
    const int32_t width = value(Width);
    const int32_t height = value(Height);
    // kMissing is negative, so this test also rejects an absent key.
    if (width > 0 && height > 0)
        place.size = QSize(width, height);
    const int32_t open = value(Open);
    place.open = open != kMissing && open != 0;
    return place;
}

void writeViewWindowPlace(IniFile& ini, const ViewWindowPlace& place) {
    if (place.frameTopLeft) {
        ini.writeInteger(ViewWindow, Left, place.frameTopLeft->x());
        ini.writeInteger(ViewWindow, Top, place.frameTopLeft->y());
    }
    if (place.size.isValid()) {
        ini.writeInteger(ViewWindow, Width, place.size.width());
        ini.writeInteger(ViewWindow, Height, place.size.height());
    }
    ini.writeInteger(ViewWindow, Open, place.open ? 1 : 0);
}

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/window_placement_rules.h"

#include <algorithm>
#include <string>

namespace zn {

// Holds the window placement arithmetic, free of any widget. PlaceWithinArea shrinks and moves a
// rectangle into an area, PlacementOfWindow and GeometryOfPlacement convert between pixels and
// twips, and HasStoredWindowPosition tells the latter's caller whether the position came from the
// settings or from centring.
OnScreenPlace PlaceWithinArea(const PixelArea& free, const PixelArea& inner, const PixelArea& frame,
                              int minWidth, int minHeight)
{
    const int frameWidth = frame.width - inner.width;
    const int frameHeight = frame.height - inner.height;
    OnScreenPlace place;
    // With a free width of 1000, an inner width of 1100 and a frame of 1116, the frame takes 16
    // and the inner width becomes 984.
    place.width = std::max(minWidth, std::min(inner.width, free.width - frameWidth));
    place.height = std::max(minHeight, std::min(inner.height, free.height - frameHeight));
    const int outerWidth = place.width + frameWidth;
    const int outerHeight = place.height + frameHeight;
    const int freeRight = free.left + free.width - 1;
    const int freeBottom = free.top + free.height - 1;
    // The inner max keeps the upper bound from falling below the lower one, as std::clamp
    // requires; a window too large for the area lines up with its left edge.
    place.left = std::clamp(frame.left, free.left, std::max(free.left, freeRight + 1 - outerWidth));
    place.top = std::clamp(frame.top, free.top, std::max(free.top, freeBottom + 1 - outerHeight));
    return place;
}

FormPlacement PlacementOfWindow(int state, const PixelArea& normal)
{
    FormPlacement current;
    current.state = state;
    current.left = normal.left * kTwipsPerPixel;
    current.top = normal.top * kTwipsPerPixel;
    current.width = normal.width * kTwipsPerPixel;
    current.height = normal.height * kTwipsPerPixel;
    return current;
}

PixelArea GeometryOfPlacement(const FormPlacement& placed, bool storedPosition,
                              const PixelArea& free)
{
    // The casts drop any fraction of a pixel: 100 twips give 6.
    PixelArea geometry{static_cast<int>(placed.left / kTwipsPerPixel),
                       static_cast<int>(placed.top / kTwipsPerPixel),
                       static_cast<int>(placed.width / kTwipsPerPixel),
                       static_cast<int>(placed.height / kTwipsPerPixel)};
    // A centred position is counted within the owner's free area.
    if (!storedPosition) {
        geometry.left += free.left;
        geometry.top += free.top;
    }
    return geometry;
}

bool HasStoredWindowPosition(std::string_view form)
{
    const std::string section = "Form " + std::string(form);
    const std::string file = DesktopSettingsFile();
    // Returned for an absent key, so it must be a text that no stored position has. One of the two
    // keys is enough.
    constexpr std::string_view kMissing = "\x01";
    return ReadIniString(section, "Left", kMissing, file) != kMissing ||
           ReadIniString(section, "Top", kMissing, file) != kMissing;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/files/settings_access.h"

namespace zn {

// Placements are kept in twips, as the settings files have always held them.
constexpr double kTwipsPerPixel = 15; // 96 dots per inch

// A window's or a screen area's rectangle in pixels.
struct PixelArea {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PixelArea&) const = default;
};

// Where a window goes so that it lies wholly within `free`: shrunk to what
// the area holds with its frame (never below its least size), then moved in
// from the edges it crosses. `frame` is the window with its frame, `inner`
// without it; `width` and `height` are the inner size.
struct OnScreenPlace {
    int width = 0, height = 0, left = 0, top = 0;
};
OnScreenPlace PlaceWithinArea(const PixelArea& free, const PixelArea& inner, const PixelArea& frame,
                              int minWidth, int minHeight);

// The placement stored for a window in `state` (0 normal, 1 minimized, 2
// maximized) whose normal geometry is `normal`.
FormPlacement PlacementOfWindow(int state, const PixelArea& normal);

// The geometry a restored placement gives in pixels; without a stored
// position it is counted within `free`, where the centring put it.
PixelArea GeometryOfPlacement(const FormPlacement& placed, bool storedPosition,
                              const PixelArea& free);

// Whether the desktop settings hold where the window stood.
bool HasStoredWindowPosition(std::string_view form);

} // namespace zn

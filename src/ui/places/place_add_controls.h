// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <span>

#include "ui/common/control_table.h"

namespace zn {

// Where each control of the add-a-place window stands in its table (most
// have no object name: they are spoken by the caption beside them).
enum PlaceAddControl {
    pacPlacename,
    pacCountry,
    pacLatitude,
    pacLongitude,
    pacPlacenameTZ,
    pacTimezoneEntry,
    pacZone,
    pacAdd,
    pacCancel,
    pacFirstZoneChoice,
};

// The add-a-place window's controls in their keyboard order: the place
// (grid 0, the location frame), the zone boxes (grid 1, the zone frame),
// Add and Cancel (laid out by the window), the three zone choices and the
// captions.
std::span<const ControlCell> PlaceAddControls();

} // namespace zn

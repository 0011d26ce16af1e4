// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "pages/render/wheel_hit.h"

namespace zn {

class SecondClickWait;

// What a click on a wheel of a chart window means, without the window.

// What a press is judged with: the design files, the dial style and the
// house display as they stand now.
WheelMouseOptions WheelMouseOptionsNow();

// A press on a window's picture, in picture pixels.
struct WheelClickPoint {
    double x = 0;
    double y = 0;
};
// A press at `current` (with `pair`, a second press after one at
// `remembered`) interpreted: the item goes into InterpSelection and the
// Interpretations window shows it. False, nothing shown, for a press on no
// chart, or a pair whose second press is not on another point.
bool InterpretWheelClick(WheelMouseForm& form, int window, WheelClickPoint current,
                         WheelClickPoint remembered, bool pair, DialState& dial);

// A left press at `at` on a window's wheels that is not the second of a
// pair, at `now` (milliseconds): the press is judged (a dial pointer under
// it moves) and a press on a point arms `wait` for a second click.
struct WheelPress {
    // A dial pointer moved: it follows the mouse until the button is let go.
    bool pointerMoved = false;
    bool onPoint = false;
    int point = 0; // the point pressed on
};
WheelPress PressOnWheels(WheelMouseForm& form, int window, WheelClickPoint at, std::int64_t now,
                         SecondClickWait& wait, DialState& dial);

} // namespace zn

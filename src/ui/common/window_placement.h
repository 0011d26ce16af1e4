// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string_view>

class QWidget;

namespace zn {

// Placements are kept in twips, as the settings files have always held them.
constexpr double kTwipsPerPixel = 15; // 96 dots per inch

// Saves where a sizable window stands and whether it is minimized or
// maximized; a window that is not in its normal state saves the normal
// geometry it returns to.
void StoreWindowPlacement(const QWidget& window, std::string_view form);

// Moves a sizable window to its saved placement, kept on the screens there
// are now; a window saved minimized keeps its present geometry.
void RestoreWindowPlacement(QWidget& window, std::string_view form);

} // namespace zn

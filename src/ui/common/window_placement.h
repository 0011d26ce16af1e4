// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QSize>

#include <string_view>

#include "ui/common/window_placement_rules.h"

class QScreen;
class QWidget;

namespace zn {

// Saves where a sizable window stands and whether it is minimized or
// maximized; a window that is not in its normal state saves the normal
// geometry it returns to.
void StoreWindowPlacement(const QWidget& window, std::string_view form);

// Moves a sizable window to its saved placement. Without one it keeps the
// size it has (grown to what its layout needs), centred on its owner's
// screen, in `defaultState` (0 normal, 2 maximized). The window ends wholly
// on its owner's screen either way; a window saved minimized keeps its
// present geometry.
void RestoreWindowPlacement(QWidget& window, std::string_view form, int defaultState = 0);
// The same the first time a window is shown only; `placed` keeps that it
// was.
void RestoreWindowPlacementOnce(QWidget& window, std::string_view form, bool& placed);

// The screen a window belongs on: its owner's (`owner`, else its parent's
// window, else the program's main window), else the primary screen.
QScreen* OwnerScreen(const QWidget& window, const QWidget* owner = nullptr);

// Moves a top-level window, and shrinks it where it is larger, so that it
// lies wholly within the free area of its owner's screen (the area that
// panels leave). A maximized or full-screen window is left as it is.
void KeepOnOwnerScreen(QWidget& window, const QWidget* owner = nullptr);

// The size a window opens at when nothing is stored: `wanted` where the
// window has a size of its own, grown to what its layout needs to show its
// content, and never more than its owner's screen holds.
QSize OpeningSize(const QWidget& window, QSize wanted = {}, const QWidget* owner = nullptr);

// Once, for the whole program: every top-level window is kept on its
// owner's screen each time it is shown. `mainWindow` owns the windows that
// have no parent.
void KeepWindowsOnScreen(QWidget* mainWindow);

} // namespace zn

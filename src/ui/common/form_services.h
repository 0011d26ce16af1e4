// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "platform/process_runner.h"

class QScrollBar;
class QWidget;

namespace zn {

// Services the windows share for what the toolkit does not do by itself.

// Mouse wheel scrolling of a report-like window: whole notches of 120 move
// its "RepScroll" bar by three lines each, one notch towards the user three
// lines down; partial notches (touchpads, fine wheels) add up until they
// make a notch. The value is held within the bar's range.
struct WheelAccumulator {
    int remainder = 0;
    // Whole notches in this delta and those before it (positive: away from
    // the user).
    int Notches(int angleDelta);
};
int WheelScrollValue(int value, int minimum, int maximum, int notches);

// One window at a time scrolls its bar with the wheel; hooking another
// unhooks the first. The window unhooks itself when it is destroyed.
void HookMouseWheel(QWidget& form, QScrollBar& repScroll);
void UnhookMouseWheel();
// The hooked window (nullptr: none).
QWidget* HookedWheelWindow();

// The smallest and largest size of a sizable window in pixels; a largest
// width or height of 0 stands for the primary screen's.
struct MinMaxSize {
    int minWidth, minHeight, maxWidth, maxHeight;
};
MinMaxSize MinMaxLimits(int minWidth, int minHeight, int maxWidth, int maxHeight, int screenWidth,
                        int screenHeight);
void ApplyMinMaxInfo(QWidget& form, int minWidth, int minHeight, int maxWidth, int maxHeight);

// Whether a top-level window of this exact name (case-sensitive) is loaded;
// with `unload` it is closed and let go.
bool IsFormLoaded(const std::string& name, bool unload);
void UnloadFormByName(const std::string& name);
// Shows a hidden window, or restores and activates a visible one.
void ShowOrActivateForm(QWidget& form);
// Keeps the window above ordinary windows (or not), in place.
void SetFormTopmost(QWidget& form, bool on);
// The window at 192/255 opacity, or opaque again.
void SetFormTranslucent(QWidget& form, bool on);
// The window's client area as a picture on the clipboard.
void CopyWindowToClipboard(QWidget& form);
// True while the Shift (16), Control (17) or Alt (18) key is down.
bool IsKeyDown(int virtualKey);
// Bytes of the machine's memory, and of what this process may still map.
double TotalPhysicalMemory();
double AvailableVirtualMemory();

// Starts the program with its arguments; with `wait` returns only when it has
// ended, the windows kept live meanwhile. A program that cannot start
// returns at once.
void RunProcessAndWait(const ProcessRequest& request, bool wait);

} // namespace zn

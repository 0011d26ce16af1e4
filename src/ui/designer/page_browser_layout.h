// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// Smallest page browser window: 8100 x 6600 twips.
inline constexpr int kPageBrowserMinWidth = 540;
inline constexpr int kPageBrowserMinHeight = 440;
// The gap between the window's edge and its controls.
inline constexpr int kPageBrowserMargin = 8;

// A control's place in the page browser window, in pixels.
struct BrowserBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Where the page browser's controls sit in a window of `width` x `height`:
// the button panel along the bottom, the category list (under its label) in
// the left quarter, the grid of previews and its scroll bar of
// `scrollWidth` in the rest. No box is less than one pixel high or wide.
struct PageBrowserLayout {
    BrowserBox panel;
    BrowserBox label;
    BrowserBox list;
    BrowserBox grid;
    BrowserBox scroll;
};
PageBrowserLayout LayOutPageBrowser(int width, int height, int scrollWidth);

// The name the window's size and place are kept under: one per caller.
std::string PageBrowserPlacementName(const std::string& callerName);

} // namespace zn

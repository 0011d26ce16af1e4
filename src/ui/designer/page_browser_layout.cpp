// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/designer/page_browser_layout.h"

#include <algorithm>

namespace zn {

namespace {

// Turns the window's size into pixel boxes by integer arithmetic alone, taking the panel's height
// off the bottom first and then splitting the width into four column units.
constexpr int kBrowserPanelHeight = 40;
constexpr int kBrowserLabelHeight = 18;

} // namespace

PageBrowserLayout LayOutPageBrowser(int width, int height, int scrollWidth)
{
    PageBrowserLayout at;
    const int panelTop = height - kBrowserPanelHeight;
    at.panel = {0, panelTop, width, kBrowserPanelHeight};
    const int h = panelTop;
    const int q = (width - 32) / 4;
    const int gridTop = kPageBrowserMargin;
    at.label = {kPageBrowserMargin, kPageBrowserMargin - 4, q, kBrowserLabelHeight};
    const int listTop = kPageBrowserMargin - 4 + kBrowserLabelHeight;
    at.list = {kPageBrowserMargin, listTop, q, std::max(1, h - listTop)};
    const int gridLeft = kPageBrowserMargin + q + 6;
    // The scroll bar's width comes out of the grid's three units. At 540 wide with a bar of 16, q
    // is 127, the grid runs from 141 for 365 pixels and the bar starts at 506.
    const int gridWidth = std::max(1, 3 * q - scrollWidth);
    at.grid = {gridLeft, gridTop, gridWidth, std::max(1, h - gridTop)};
    at.scroll = {gridLeft + gridWidth, gridTop, scrollWidth, std::max(1, h - gridTop)};
    return at;
}

std::string PageBrowserPlacementName(const std::string& callerName)
{
    return "PageBrowser" + callerName;
}

} // namespace zn

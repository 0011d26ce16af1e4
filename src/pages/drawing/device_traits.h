// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// What a device does differently with a page, set once where its drawing
// context is made (a chart window's buffer, an image, the printer, a PDF, a
// metafile writer, a recorder in tests) and read by the painters, which never
// ask which device they draw on. A context made without saying otherwise is
// a chart window's.
struct DeviceTraits {
    // Texts take the user's screen fonts and the font strategy's small-size
    // bitmap twins; otherwise the printer fonts in their outline form.
    bool ScreenFonts = true;
    // The page answers the mouse: table links are drawn in link blue and
    // kept for clicks, the dial's panel moves out of the labels' way, drawn
    // objects are listed for hits and the window is refreshed object by
    // object.
    bool Interactive = true;
    // Glyph labels that the design marks bold are drawn bold (the glyphs of
    // point rings, the labels of an aspect grid); otherwise they stay
    // regular, as on paper and in copies.
    bool BoldGlyphs = true;
    // Caption and text-block sizes are points on paper and stand as they
    // are; otherwise they grow with the drawing scale, as the page does.
    bool PointSizedText = false;
    // Each row of a page table is clipped to its own height.
    bool ClipsTableRows = true;
    // A copy of the page: caption objects go in only when the copy options
    // ask for them, and metafile pictures are not played into it.
    bool PageCopy = false;
    // A wide pen keeps its dashes; a Windows metafile draws wide pens solid.
    bool WidePenPatterns = true;
    // Pens are one unit wide whatever the drawing scale (a saved metafile,
    // which its reader scales).
    bool FixedPenWidths = false;
    // The share of the drawing scale an aspect grid's lines are drawn with.
    float GridPenShare = 1.0f;
    // Drawing progress is told to the print status line.
    bool ShowsPrintProgress = false;
    bool operator==(const DeviceTraits&) const = default;
};

} // namespace zn

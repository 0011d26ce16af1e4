// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFontMetrics;
class QLabel;
class QLineEdit;
class QPainter;
class QPalette;
class QTreeWidget;
class QWidget;

namespace zn {

// Small helpers the windows share for their controls and their own drawing.
// Colours are RGB with red in the low byte; pixels unless said.

// The screen's twips per pixel (1440 / dots per inch), read once at start.
extern std::int32_t ScreenTwipsPerPixelX, ScreenTwipsPerPixelY;
void ReadTwipsPerPixel();

// Whether the screen background of the colour scheme is dark (no component
// above 128), and the colour that stands out on it: white on dark, else black.
extern bool DarkBackground;
extern std::int32_t ContrastColour;
void UpdateContrastColor();

// Prints the text beside the control: 0 left, 1 right, 2 above, 3 below (a
// gap of an eighth of a line); any other position prints nothing.
void PrintControlLabel(QPainter& painter, const QWidget& control, const std::string& text,
                       int position);

// A label with the text, named "lbl" and the text without its blanks.
QLabel* LabelAbove(const char* text, QWidget* parent);

// Selects the box's text without its trailing blanks.
void SelectAllText(QLineEdit& box);

// Enabled, and the background of a field: the window colour when enabled,
// the button face when not (check boxes and labels keep theirs).
void SetControlEnabled(QWidget& control, bool state);
void SetCheckBox(QCheckBox& box, bool state);

// One entry per value that is not -999: style 0 the general number, 1 signed
// degrees with marks, 2 a zodiac position.
void FillComboFromValueList(const std::vector<double>& values, QComboBox& box, int style);
// One entry per non-empty text, in order.
void FillComboFromTextList(const std::vector<std::string>& texts, QComboBox& box);
// Selects the first entry whose item data is the value; none: unchanged.
void SelectComboEntryByData(QComboBox& box, std::int32_t value);

// Column settings: the count, then per column a kind and a width.
struct ListColumnSettings {
    std::int32_t count = 0;
    std::vector<std::int32_t> kinds, widths; // 1..count at 0..count-1
};
void ReadListColumnWidths(const QTreeWidget& list, ListColumnSettings& settings);
std::int32_t CountSelectedListItems(const QTreeWidget& list);
float SelectedItemCount(const QTreeWidget& list);

// The text cut to fit the width with "..." after the characters kept; at
// least one character stays, so a text that never fits comes back as its
// first character and "..." (a one-character text unchanged).
std::string FitTextToWidth(const std::string& text, int width, const QFontMetrics& metrics);

// Clears a w x h box to the palette's button face and draws a size grip in
// its lower right corner.
void DrawSizeGrip(QPainter& painter, const QPalette& palette, int width, int height);

struct ShrinkRectangle {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ShrinkRectangle&) const = default;
};
// Moves each side in by the margin (a negative margin grows the rectangle).
ShrinkRectangle& ShrinkRect(ShrinkRectangle& r, std::int32_t margin);

// (2 ^ bits per pixel) ^ planes; 0 when either is unknown (below 1).
float DeviceColorCount(int bitsPerPixel, int planes);

} // namespace zn

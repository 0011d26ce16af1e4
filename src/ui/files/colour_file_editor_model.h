// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zn {

// The colour file editor: the items of one colour file as glyphs in a grid,
// filled column by column, top to bottom.

// Colour file sub-kinds.
enum ColourFileSubkind : int {
    cfkSigns = 0,
    cfkSignFills = 1,
    cfkPoints = 2,
    cfkAspects = 3,
    cfkNakshatras = 4,
    cfkNakshatraFills = 5,
};

// The items the editor shows: 13 signs (the 13th the retrograde colour), 12
// sign fills, pointCount points, 26 aspects, 27 nakshatras.
int ColourEditItemCount(int subkind, int pointCount);

// The entry count that decides a file's form: a file of at most twice this
// many bytes holds 16-bit palette numbers. It is the count the old files were
// written with (signs 14, sign fills 12, points 50, aspects 26), so a 4-byte
// file of 50 points still reads as colours when more points are in use.
// 0 for the nakshatra kinds, which have only the 4-byte form.
int ColourFileLegacyCount(int subkind);

struct ColourEditItem {
    std::string glyph; // glyph bytes
    std::string name;
};

struct ColourGrid {
    int columns = 1, rows = 1;
};
// columns = the whole part of the square root of n; rows enough for n.
ColourGrid ColourGridOf(int n);

class ColourFileEditModel {
  public:
    // The items and the file's bytes. paletteColour maps a palette number
    // 0..15 to its colour. Colours the bytes do not hold stay black (the
    // retrograde entry of the signs red).
    void Load(int subkind, std::vector<ColourEditItem> items, const std::string& bytes,
              std::int32_t (*paletteColour)(int));

    int Subkind() const { return subkind_; }
    int Count() const { return static_cast<int>(items_.size()); }
    const ColourEditItem& Item(int i) const { return items_.at(static_cast<std::size_t>(i - 1)); }
    std::int32_t Colour(int i) const { return colours_.at(static_cast<std::size_t>(i - 1)); }
    void SetColour(int i, std::int32_t colour);
    ColourGrid Grid() const { return ColourGridOf(Count()); }

    int Selected() const { return selected_; }
    // The selected item's colour as `choose` answers, given the colour and
    // the title "Select Color of " and the item's name, kept when it is
    // cancelled; false, with nothing asked, without a selected item or a
    // chooser.
    using ColourChooser = std::function<bool(std::int32_t& colour, const std::string& title)>;
    bool ChooseSelectedColour(const ColourChooser& choose);
    void Select(int i);

    // The item under a point of a box width x height; 0 for an empty cell.
    int ItemAt(double x, double y, double width, double height) const;
    // Left, Right, Up, Down: one column or one item; stays inside 1..n.
    enum class Key { Left, Right, Up, Down };
    void Move(Key key);
    // Press on one item and release on another: the second takes the
    // selected item's colour and becomes selected. False when nothing changed.
    bool Drop(int item);

    // The new file: every colour as 4 bytes (red low), then the bytes of the
    // old file beyond them.
    std::string SaveBytes(const std::string& old) const;

  private:
    int subkind_ = 0;
    std::vector<ColourEditItem> items_;
    std::vector<std::int32_t> colours_; // items, then colours kept unseen
    int selected_ = 1;
};

// The rows of a colour file of that kind: signs, points and aspects from
// the program's tables and the current aspect set, nakshatras from
// `nakshatra` (the set that draws them belongs to the window).
std::vector<ColourEditItem> ColourEditItemsFor(int subkind,
                                               const std::function<ColourEditItem(int)>& nakshatra);

// The glyphs and names of a colour file sub-kind's items, the nakshatras
// from the program's nakshatra set.
std::vector<ColourEditItem> ColourEditItemsOf(int subkind);

// Reads the colour file at path into the model with the items of its
// sub-kind, and makes the page device draw in colour for the preview; false,
// with the reason shown, when the file cannot be read.
bool OpenColourFile(ColourFileEditModel& model, const std::string& path, int subkind);

// Writes the colours over the colour file at path, keeping what the file
// holds beyond them; false, with the reason shown, when it cannot be written.
bool SaveColourFile(const ColourFileEditModel& model, const std::string& path);

} // namespace zn

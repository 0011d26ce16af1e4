// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/colour_file_editor_model.h"

#include <algorithm>
#include <cmath>

#include "calc/aspects/aspect_set.h"
#include "core/messages/messages.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/glyph_set.h"
#include "pages/fonts/nakshatra_set.h"
#include "platform/message_service.h"
#include "platform/record_io.h"

namespace zn {

// Holds the colours of one colour file as a grid of selectable items and converts them from and to
// the file's bytes. OpenColourFile reads the bytes, builds matching items and calls Load, which
// must come first because the item count fixes the grid, the valid selection and how many colours
// are kept. Item numbers start at 1 throughout, while the vectors behind them start at 0.
// SaveColourFile reads the old file again so that SaveBytes can carry over its tail.
int ColourEditItemCount(int subkind, int pointCount)
{
    switch (subkind) {
    case cfkSigns:
        return 13;
    case cfkSignFills:
        return 12;
    case cfkPoints:
        return pointCount;
    case cfkAspects:
        return 26;
    default:
        return 27;
    }
}

int ColourFileLegacyCount(int subkind)
{
    switch (subkind) {
    case cfkSigns:
        return 14;
    case cfkSignFills:
        return 12;
    case cfkPoints:
        return 50;
    case cfkAspects:
        return 26;
    default:
        return 0;
    }
}

ColourGrid ColourGridOf(int n)
{
    ColourGrid g;
    // Thirteen items give 3 columns, since the root is about 3.6, and 12 / 3 + 1 = 5 rows.
    // Treating n below 1 as 1 avoids a division by zero and gives a grid of one cell.
    g.columns = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(std::max(n, 1)))));
    g.rows = (std::max(n, 1) - 1) / g.columns + 1;
    return g;
}

void ColourFileEditModel::Load(int subkind, std::vector<ColourEditItem> items,
                               const std::string& bytes, std::int32_t (*paletteColour)(int))
{
    subkind_ = subkind;
    items_ = std::move(items);
    // The signs' file holds a 14th colour the grid does not show; it is kept
    // so that a 2-byte file saved in the 4-byte form loses nothing.
    const int stored = std::max(Count(), subkind == cfkSigns ? 14 : 0);
    // Zero is black, so entries a short file does not reach stay black.
    colours_.assign(static_cast<std::size_t>(stored), 0);
    // Index 12 is item 13. The red is only a default: a colour found in the file replaces it
    // below.
    if (subkind == cfkSigns && Count() >= 13)
        colours_[12] = 0x0000FF; // the retrograde entry starts red
    const int legacy = ColourFileLegacyCount(subkind);
    // Size alone decides the form. For signs the limit is 2 * 14 = 28 bytes, so a 28-byte file
    // holds palette numbers and a 56-byte one holds full colours. A legacy count of 0 rules the
    // 2-byte form out.
    const bool twoByte = legacy > 0 && bytes.size() <= 2 * static_cast<std::size_t>(legacy);
    const std::size_t width = twoByte ? 2 : 4;
    for (int i = 0; i < stored; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * width;
        // An incomplete last entry is ignored: with 4-byte entries and 54 bytes, the entry at 52
        // would need 56, so reading ends there.
        if (at + width > bytes.size())
            break;
        RecordReader in(bytes, at);
        if (twoByte) {
            const int number = in.Int16();
            // A number outside the palette leaves the entry at its default.
            if (number >= 0 && number <= 15)
                colours_[static_cast<std::size_t>(i)] = paletteColour(number);
        } else {
            colours_[static_cast<std::size_t>(i)] = in.Int32();
        }
    }
    selected_ = Count() >= 1 ? 1 : 0;
}

void ColourFileEditModel::SetColour(int i, std::int32_t colour)
{
    // The limit is the item count, not the number of stored colours, so the unseen 14th sign
    // colour cannot be changed here.
    if (i >= 1 && i <= Count())
        colours_.at(static_cast<std::size_t>(i - 1)) = colour;
}

void ColourFileEditModel::Select(int i)
{
    if (i >= 1 && i <= Count())
        selected_ = i;
}

bool ColourFileEditModel::ChooseSelectedColour(const ColourChooser& choose)
{
    const int s = selected_;
    if (s < 1 || !choose)
        return false;
    // The chooser edits a local copy, so a cancelled choice leaves the model alone. The method
    // still returns true then, because the question was asked.
    std::int32_t colour = Colour(s);
    if (choose(colour, "Select Color of " + Item(s).name))
        SetColour(s, colour);
    return true;
}

int ColourFileEditModel::ItemAt(double x, double y, double width, double height) const
{
    // The right and bottom edges are excluded: x equal to width would give a column one past the
    // last.
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const ColourGrid g = Grid();
    const int column = static_cast<int>(g.columns * x / width);
    const int row = static_cast<int>(g.rows * y / height);
    // Items run down the columns. With 13 items in 3 columns and 5 rows, a box of 300 x 500 and
    // the point (150, 120) give column 1, row 1 and item 1 * 5 + 1 + 1 = 7. The bottom right cell
    // would be 15, beyond 13, so it gives 0.
    const int item = column * g.rows + row + 1;
    return item >= 1 && item <= Count() ? item : 0;
}

void ColourFileEditModel::Move(Key key)
{
    const int rows = Grid().rows;
    int next = selected_;
    switch (key) {
    case Key::Left:
        if (selected_ > rows)
            next = selected_ - rows;
        break;
    case Key::Right:
        // Right does nothing when the next column has no item in that row: with 13 items and 5
        // rows, 9 stays at 9 because 14 does not exist.
        if (selected_ + rows <= Count())
            next = selected_ + rows;
        break;
    case Key::Up:
        next = selected_ - 1;
        break;
    case Key::Down:
        next = selected_ + 1;
        break;
    }
    // Up and Down need no test of their own: the clamp holds them at the ends, and between columns
    // they simply run on, from 5 to 6. With no items both bounds are 0, which keeps the clamp
    // valid.
    selected_ = std::clamp(next, std::min(1, Count()), Count());
}

bool ColourFileEditModel::Drop(int item)
{
    if (item < 1 || item > Count() || item == selected_)
        return false;
    // The colour must be copied before the selection moves, or the item would receive its own
    // colour.
    SetColour(item, Colour(selected_));
    selected_ = item;
    return true;
}

std::string ColourFileEditModel::SaveBytes(const std::string& old) const
{
    RecordWriter out;
    for (const std::int32_t colour : colours_)
        out.Int32(colour);
    std::string bytes = out.Take();
    // With 40 points the colours take 160 bytes, so the last 40 bytes of a 200-byte file are
    // carried over unchanged.
    if (old.size() > bytes.size())
        bytes += old.substr(bytes.size());
    return bytes;
}

std::vector<ColourEditItem> ColourEditItemsFor(int subkind,
                                               const std::function<ColourEditItem(int)>& nakshatra)
{
    std::vector<ColourEditItem> items;
    const int n = ColourEditItemCount(subkind, PointCount);
    for (int i = 1; i <= n; ++i) {
        ColourEditItem item;
        switch (subkind) {
        case cfkSigns:
        case cfkSignFills:
            // Only the signs kind reaches 13, since sign fills stop at 12. Without a glyph set
            // each item gets a blank but keeps its name.
            item.glyph = TheGlyphSet ? (i == 13 ? TheGlyphSet->Retrograde()
                                                : TheGlyphSet->Sign(static_cast<std::int16_t>(i)))
                                     : " ";
            item.name = SignNames.at(static_cast<std::size_t>(i));
            break;
        case cfkPoints:
            item.glyph = PointGlyphOrBlank(i);
            item.name = PointNames.at(static_cast<std::size_t>(i));
            break;
        case cfkAspects: {
            // Items 25 and 26 are the set's last two aspects, the parallels.
            const int count = CurrentAspectSet.Count;
            // With 30 aspects in the set, item 25 becomes 30 - 1 = 29 and item 26 becomes 30. A
            // small set can give a number below 1, which the next test sends to the standard
            // glyph, without a name.
            const int aspect = i <= 24 ? i : count - (26 - i);
            if (aspect >= 1 && aspect < static_cast<int>(CurrentAspectSet.Aspects.size())) {
                item.glyph = CurrentAspectSet.Record(aspect).Glyph;
                item.name = TrimBlanks(CurrentAspectSet.Record(aspect).Name);
            } else {
                item.glyph = StandardAspectGlyph(i);
            }
            break;
        }
        default:
            item = nakshatra(i);
            break;
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<ColourEditItem> ColourEditItemsOf(int subkind)
{
    return ColourEditItemsFor(subkind, [](int i) {
        ColourEditItem item;
        // Without a nakshatra set the item stays empty but is still returned, so the row count and
        // the colour positions do not shift.
        if (TheNakshatraMgr) {
            item.glyph = TheNakshatraMgr->Char(i);
            item.name = TheNakshatraMgr->Name(i);
        }
        return item;
    });
}

bool OpenColourFile(ColourFileEditModel& model, const std::string& path, int subkind)
{
    std::string bytes;
    // The model is touched only after a successful read, so a failure leaves its earlier contents
    // in place.
    if (!ReadWholeFile(path, bytes)) {
        ShowMessage("Unable to read color file " + path, msg::OKOnly | msg::Critical, "Error");
        return false;
    }
    model.Load(subkind, ColourEditItemsOf(subkind), bytes, PaletteColour);
    // The preview draws as a page in colour on its background.
    CurrentPageDevice.DeviceColourOutput = true;
    return true;
}

bool SaveColourFile(const ColourFileEditModel& model, const std::string& path)
{
    std::string old, error;
    // The old bytes have to be read before the write replaces them, because SaveBytes appends
    // whatever lies beyond the colours.
    ReadWholeFile(path, old);
    if (WriteFileAtomically(path, model.SaveBytes(old), &error))
        return true;
    ShowMessage("An error occurred whilst saving colors to file: \r\n\r\n" + error,
                msg::OKOnly | msg::Critical, "Save Error");
    return false;
}

} // namespace zn

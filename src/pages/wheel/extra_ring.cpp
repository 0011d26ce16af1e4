// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/extra_ring.h"

#include "calc/derived/extra_points.h"
#include "core/text/entry_text.h"
#include "core/text/text_cleaning.h"
#include "pages/fonts/glyph_set.h"
#include "platform/paths.h"
#include "reports/text/extra_point_files.h"
#include "reports/text/extra_point_sources.h"

namespace zn {

// Defined here and only declared in the header, so files that include the header need not see
// ExtraPointEntry; a shared_ptr member accepts the incomplete type.
struct ExtraRingPoints::Entry {
    ExtraPointEntry point;
};

namespace {

// The glyph set as the extra point files ask for it.
ExtraPointGlyphs GlyphsOfTheGlyphSet()
{
    // Without a glyph set the struct goes back as constructed, with no callback assigned.
    ExtraPointGlyphs g;
    if (!TheGlyphSet)
        return g;
    const GlyphSet& set = *TheGlyphSet;
    // The callbacks hold a reference to the glyph set, not a copy, so they must not be called once
    // that set is gone.
    g.point = [&set](std::int16_t p) { return set.Point(p); };
    g.midpoint = [&set](std::int16_t a, std::int16_t b) { return set.Midpoint(a, b); };
    g.extraChar = [&set](std::int16_t e) { return set.ExtraChar(e); };
    g.extraCharUpdate = [&set](std::string& glyph) { return set.ExtraCharUpdate(glyph); };
    g.spiritGlyph = set.SpiritGlyph();
    return g;
}

} // namespace

std::string ExtraRingFilePath(const std::string& genericFile, const std::string& defaultFile,
                              const std::string& folder)
{
    // The cut at the NUL comes before the trim: blanks that stood in front of the NUL are then at
    // the end and go too.
    const std::string own = TrimBlanks(StripAtNull(genericFile));
    const std::string name = own.empty() ? TrimBlanks(defaultFile) : own;
    // The two parts are joined without a separator, so `folder` must end with one.
    const std::string path = FolderOf(name).empty() ? folder + name : name;
    return path + ".pte";
}

ExtraRingPoints::ExtraRingPoints(const std::string& path)
{
    std::vector<ExtraPointRecord> records;
    std::int32_t count = 0;
    ReadExtraPointsFile(path, records, count, GlyphsOfTheGlyphSet());
    // Records count from 1, so element 0 is passed over; the size test guards against a count
    // larger than the list.
    for (int k = 1; k <= count && static_cast<size_t>(k) < records.size(); ++k) {
        const ExtraPointRecord& r = records[static_cast<size_t>(k)];
        RingPointLook look;
        look.kind = r.kind;
        look.number = r.firstNumber;
        look.abbreviation = r.shortName;
        look.glyph = r.glyph;
        look.glyphFont = r.glyphFont;
        look.colour = r.glyphColour;
        looks_.push_back(look);
        auto e = std::make_shared<Entry>();
        e->point = ExtraPointEntryOf(r);
        // Pushed in step with looks_, because In pairs the two lists by index.
        entries_.push_back(e);
    }
}

std::vector<std::pair<RingPointLook, PointRecord>>
ExtraRingPoints::In(int slot, const CalcSettings& options) const
{
    std::vector<std::pair<RingPointLook, PointRecord>> points;
    for (size_t k = 0; k < looks_.size(); ++k) {
        // A copy goes into the calculation, so nothing done to it carries over to the next call.
        ExtraPointEntry entry = entries_[k]->point;
        PointRecord position;
        CalcExtraPoints(slot, entry, position, options, &LoadedExtraPointFiles());
        points.emplace_back(looks_[k], position);
    }
    return points;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_file_images.h"

#include <algorithm>

#include "core/text/path_text.h"
#include "data/chartfiles/chart_comment_chain.h"
#include "platform/codepage.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// A text field as its fixed field holds it, in upper case: Windows-1252, cut
// or padded with blanks to the width; the accented letters of the code page
// are raised too, as the file's own upper-casing does.
std::string UpperField(const std::string& text, size_t width)
{
    // Converting first matters: the width counts code page bytes, one per character, while UTF-8
    // takes two or more for an accented letter. Cutting and padding then make "Ann" equal to "Ann"
    // with trailing blanks, and make texts that differ only beyond the field width equal.
    std::string bytes = Utf8ToCp1252(text);
    bytes.resize(width, ' ');
    for (char& c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // In Windows-1252 the capitals lie 0x20 below these small letters, so 0xE9 becomes 0xC9.
        // 0xF7 is the division sign and must stay as it is, or it would turn into the
        // multiplication sign at 0xD7. The letters handled in the branches below have their
        // capitals at other distances.
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
            c = static_cast<char>(u - 0x20);
        else if (u == 0x9A || u == 0x9C || u == 0x9E)
            c = static_cast<char>(u - 0x10);
        else if (u == 0xFF)
            c = static_cast<char>(0x9F);
    }
    return bytes;
}

// Leaves CalendarStyle out on purpose of sharing: DuplicateCharts uses this for both Details and
// BaseDetails and adds the calendar test for Details alone.
bool SamePlaceAndMoment(const ChartDetails& a, const ChartDetails& b)
{
    return UpperField(a.Name, ChartNameChars) == UpperField(b.Name, ChartNameChars) &&
           UpperField(a.Place, ChartPlaceChars) == UpperField(b.Place, ChartPlaceChars) &&
           UpperField(a.Country, ChartCountryChars) == UpperField(b.Country, ChartCountryChars) &&
           a.Longitude == b.Longitude && a.Latitude == b.Latitude &&
           a.DateTime.year == b.DateTime.year && a.DateTime.month == b.DateTime.month &&
           a.DateTime.day == b.DateTime.day && a.DateTime.hour == b.DateTime.hour &&
           a.DateTime.minute == b.DateTime.minute && a.DateTime.second == b.DateTime.second &&
           a.Zone.hours == b.Zone.hours &&
           UpperField(a.Zone.abbreviation, ZoneAbbreviationChars) ==
               UpperField(b.Zone.abbreviation, ZoneAbbreviationChars);
}

std::string CommentFileBeside(const std::string& path)
{
    return NameWithoutExtension(path) + ".chm";
}

} // namespace

// Works in two passes: records first, then for kinds 1 and 2 the comments, once all links are
// known. After a false return the entries may be partly filled and must not be used.
bool ReadChartFileEntries(int kind, int fileNumber, const std::string& path, std::int32_t count,
                          std::vector<HeldChartEntry>& entries)
{
    entries.clear();
    // A negative count would become a huge size here; it is taken as 0, and the loop below then
    // makes no turn.
    entries.reserve(static_cast<size_t>(std::max<std::int32_t>(count, 0)));
    for (std::int32_t r = 1; r <= count; ++r) {
        HeldChartEntry entry;
        if (!ReadChartFileRecord(kind, fileNumber, r, entry.Chart))
            return false;
        ReadChartEvents(kind, fileNumber, r, entry.Events);
        if (kind == ChartFileV67) {
            const HeldChartFile* held = HeldChartFileOf(fileNumber);
            if (!held || r > static_cast<std::int32_t>(held->Entries.size()))
                return false;
            // Record numbers start at 1 and the held entries at 0, so record 1 takes its comment
            // from entry 0.
            entry.Comment = held->Entries[static_cast<size_t>(r - 1)].Comment;
        }
        entries.push_back(std::move(entry));
    }
    if (kind != ChartFileV34 && kind != ChartFileV5)
        return true;
    // Kinds 1 and 2: every chain must read whole before any comment is used.
    std::vector<std::int32_t> links;
    // Only links above 1 lead to a comment. If no record has one, the comment file is not opened,
    // so its absence is no failure.
    bool anyLink = false;
    for (const HeldChartEntry& e : entries) {
        links.push_back(e.Chart.CommentLink);
        anyLink = anyLink || e.Chart.CommentLink > 1;
    }
    if (!anyLink)
        return true;
    std::string chains;
    if (!ReadWholeFile(CommentFileBeside(path), chains))
        return false;
    // One damaged chain refuses the whole file, because the caller writes back everything it was
    // given.
    if (SurveyCommentChains(chains, links).Damaged)
        return false;
    for (HeldChartEntry& e : entries)
        if (e.Chart.CommentLink > 1)
            e.Comment = ReadCommentChain(chains, e.Chart.CommentLink);
    return true;
}

// Comments take no part in the comparison; RemoveDuplicateCharts weighs them itself.
bool DuplicateCharts(const ChartRecord& a, const ChartRecord& b)
{
    const ChartDetails& d = a.Details;
    const ChartDetails& e = b.Details;
    return a.ChartClass == b.ChartClass && a.ChartType == b.ChartType && SamePlaceAndMoment(d, e) &&
           d.CalendarStyle == e.CalendarStyle && a.EventType == b.EventType &&
           UpperField(a.Rating, ChartRatingChars) == UpperField(b.Rating, ChartRatingChars) &&
           UpperField(a.Source, ChartSourceChars) == UpperField(b.Source, ChartSourceChars) &&
           a.HouseSystem == b.HouseSystem && a.Zodiac == b.Zodiac && a.UserSVP == b.UserSVP &&
           a.Coordinates == b.Coordinates && SamePlaceAndMoment(a.BaseDetails, b.BaseDetails);
}

// Each entry is compared with the later ones only, up to its first copy. With three copies
// commented "x", "" and "y", the first hands "x" to the second and is deleted, the second then
// differs from the third and stays, and the third stays as the last: two kept, one deleted, one
// differing.
DuplicateRemoval RemoveDuplicateCharts(std::vector<HeldChartEntry> entries)
{
    DuplicateRemoval result;
    const size_t n = entries.size();
    for (size_t a = 0; a < n; ++a) {
        size_t b = a + 1;
        while (b < n && !DuplicateCharts(entries[a].Chart, entries[b].Chart))
            ++b;
        bool keep = b == n;
        if (!keep) {
            const std::string& ca = entries[a].Comment;
            std::string& cb = entries[b].Comment;
            if (ca == cb || ca.empty()) {
                keep = false;
            } else if (!cb.empty()) {
                keep = true;
                ++result.DifferingComments;
            } else {
                // The comment must reach the later copy before the loop gets to that copy, or it
                // would be lost with this entry.
                cb = ca;
            }
        }
        if (keep)
            result.Kept.push_back(std::move(entries[a]));
        else
            ++result.Deleted;
    }
    return result;
}

HeldChartFile MakeChartFileImage(int kind, const std::string& title,
                                 std::vector<HeldChartEntry> entries)
{
    const bool commentFile = kind == ChartFileV34 || kind == ChartFileV5;
    HeldChartFile image;
    image.Header.Title = title;
    image.Entries = std::move(entries);
    // Counted from image.Entries, since the parameter has been moved from.
    image.Header.Count = static_cast<std::int32_t>(image.Entries.size());
    std::int32_t n = 0;
    for (HeldChartEntry& e : image.Entries) {
        ++n;
        // The condition covers both tests joined: for three entries of which the second has no
        // comment, kinds 1 and 2 get the links 1, 0, 3 and other kinds 1, 2, 3.
        e.Chart.CommentLink = commentFile && e.Comment.empty() ? 0 : n;
    }
    image.Changed = true;
    return image;
}

} // namespace zn

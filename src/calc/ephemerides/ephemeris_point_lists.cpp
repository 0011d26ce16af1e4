// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemerides/ephemeris_point_lists.h"

#include <stdexcept>

#include "calc/aspects/point_selection.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_events.h"
#include "calc/dynamic/dynamic_point_lists.h"
#include "calc/dynamic/extra_point_groups.h"
#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "platform/program_state.h"
#include "platform/record_io.h"

namespace zn {

// Turns the point selection and extra-point files into the lists of radix and moving points for a
// graphic ephemeris run. BuildEphemerisPointLists does the radix list first, then the transiting
// and the progressed points, which share one dynamic list in that order. Each list takes chart
// points, midpoints, fixed degrees where they apply, and then the groups named in the extra-point
// file. The selections read on the way stay in DynamicSelections and are changed here as well, so
// they can differ from the files afterwards.
DynamicSelectionState DynamicSelections;

void ResetDynamicSelections()
{
    DynamicSelections = DynamicSelectionState{};
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 23, DynamicSelections, ResetDynamicSelections);

namespace {

// The name comes back without folder or extension; the callers add both. A role outside the list
// of files throws from at().
std::string PointFile(const DynamicSettings& dynamic, DynamicPointFileRole role)
{
    return TrimBlanks(dynamic.DynamicPointFiles.at(static_cast<std::size_t>(PointFileIndex(role))));
}

std::string FullName(int p)
{
    return PointLongNames.at(static_cast<std::size_t>(p));
}

std::string Abbreviation(int p)
{
    return PointAbbreviations.at(static_cast<std::size_t>(p));
}

// Turns the index of the last entry into a count from `first` on, both ends included: last 12 and
// first 5 give 8, and a last index just below `first` gives 0. The range is tested in int, before
// the narrowing could change the value.
std::int16_t CountFrom(int count, int first)
{
    const int n = count + 1 - first;
    if (n < -32768 || n > 32767)
        throw VbError(VbError::Overflow);
    return static_cast<std::int16_t>(n);
}

// A degree has only a longitude, so the other coordinates and both point indexes stay 0. Its
// number n makes the short name: "f1", "f2" and so on.
void AddFixedDegree(DynamicPointSet& set, double degree, int n, bool isRadix)
{
    set.AddUserPoint(dpkFixedDegree, 0, 0, degree, 0, 0, 0, ZodiacDegMinSecText(degree),
                     ZodiacDegMinText(degree), "f" + std::to_string(n), isRadix);
}

// The groups an extra-point file names, in their order, each only when
// named; `count` is the list's count from `first` on, kept up to date.
void AddGroups(const ExtraPointFile& file, const std::string& folder, int slot,
               DynamicPointSet& set, bool isRadix, int first, int& count, const CalcSettings& calc,
               ExtraPointFiles* files)
{
    const ExtraPointsHeader& h = file.header;
    // All the groups share this target, and each gets the same `count` by reference, so a later
    // group carries on from where the one before it ended.
    const ExtraGroupTarget target{slot, &set, isRadix, first, &calc, files};
    // The stored name is cut at its first null character and trimmed. If nothing is left the path
    // is empty and that group is skipped, so no file named by its extension alone is looked for.
    auto named = [&](const std::string& name, const char* ext) {
        const std::string cut = TrimBlanks(StripAtNull(name));
        return cut.empty() ? std::string() : folder + cut + ext;
    };
    if (const std::string p = named(h.File1, ".fst"); !p.empty())
        AddFixedStarPoints(p, target, count);
    if (const std::string p = named(h.File2, ".arp"); !p.empty())
        AddArabicPartPoints(p, target, count);
    if (const std::string p = named(h.File3, ".ast"); !p.empty())
        AddAsteroidPoints(p, target, count);
    if (const std::string p = named(h.File4, ".dat"); !p.empty())
        AddBodyPoints(p, target, count);
    if (h.Flags[1] != 0)
        AddHouseCuspPoints(h.Flags, target, count);
}

// Writes the radix half of `entry`. Unlike the dynamic points, these get their positions here,
// from the radix position chart.
void BuildRadixList(const EphemerisPointListCharts& charts, const std::string& folder,
                    DynamicPointSet& set, DynamicRequestListEntry& entry,
                    const DynamicSettings& dynamic, const CalcSettings& calc,
                    ExtraPointFiles* files, const PointGlyphLookup& glyph)
{
    PointSelection& selection = DynamicSelections.Radix;
    DynamicSelections.RadixFile = PointFile(dynamic, DynamicPointFileRole::RadixPoints);
    std::int16_t result = 0;
    ReadPointFile(folder + DynamicSelections.RadixFile + ".pts", selection, true, result);

    const CalcChartSlot& chart = ChartSlot(charts.radixPositionSlot);
    const int column = charts.positionColumn;
    // A negative longitude marks a point the chart has no position for. Unselecting these comes
    // before the node test below, so a North Node without a position does not cost the South Node
    // its place.
    for (int p = 1; p <= PointCount; ++p)
        if (chart.Longitude.at(static_cast<std::size_t>(p)) < 0)
            selection.Select(p, column, false);
    // With both nodes selected only the North Node stays, so the pair gives one entry and not two.
    if (selection.Selected(ptNorthNode, column) && selection.Selected(ptSouthNode, column))
        selection.Select(ptSouthNode, column, false);

    const int first = entry.FirstRadixPoint;
    set.RadixAlloc(first, false);
    for (int p = 1; p <= PointCount; ++p) {
        const auto n = static_cast<std::size_t>(p);
        if (chart.Longitude[n] < 0 || !selection.Selected(p, column))
            continue;
        // Points with a negative longitude are already left out, which frees the sign to carry the
        // direction: 123.5 with a speed below 0 is stored as -123.5.
        const double fixed = chart.LongitudeSpeed[n] < 0 ? -chart.Longitude[n] : chart.Longitude[n];
        set.AddRadixUserPoint(dpkChartPoint, p, 0, fixed, chart.Latitude[n],
                              chart.RightAscension[n], chart.Declination[n], FullName(p),
                              Abbreviation(p), PointGlyphOf(glyph, p));
    }
    // Stored before the extra-point file is tried, because the function returns early when that
    // file cannot be read and the count must then already be right.
    entry.RadixPointCount = CountFrom(set.RadixPointCount(), first);

    ExtraPointFile file;
    const std::string path =
        folder + PointFile(dynamic, DynamicPointFileRole::RadixExtraPoints) + ".erp";
    if (!ReadExtraPointFile(path, file))
        return;
    for (const auto& [a, b] : file.midpoints) {
        const MidpointPosition m = MidpointPositions(a, b, charts.radixPositionSlot, calc);
        set.AddRadixUserPoint(dpkMidpoint, a, b, m.longitude, m.latitude, m.ra, m.decl,
                              FullName(a) + "/" + FullName(b),
                              Abbreviation(a) + "/" + Abbreviation(b),
                              PointGlyphOf(glyph, a) + "/" + PointGlyphOf(glyph, b));
    }
    int n = 0;
    for (double degree : file.degrees)
        AddFixedDegree(set, degree, ++n, true);
    // Counted again to take in the midpoints and degrees, since AddGroups continues from the count
    // it is given.
    entry.RadixPointCount = CountFrom(set.RadixPointCount(), first);
    int count = entry.RadixPointCount;
    AddGroups(file, folder, charts.radixPositionSlot, set, true, first, count, calc, files);
    entry.RadixPointCount = static_cast<std::int16_t>(count);
}

// The transiting or progressed points: chart points of the selection, then
// the extra-point file's midpoints (their components selected), its fixed
// degrees when `withDegrees`, and its groups. Returns NumDPs after them.
int AddDynamicKind(const EphemerisPointListCharts& charts, const std::string& folder,
                   DynamicPointSet& set, int first, PointSelection& selection,
                   const std::string& selectionPath, const std::string& extraPath, bool withDegrees,
                   const CalcSettings& calc, ExtraPointFiles* files, const PointGlyphLookup& glyph)
{
    // The read result is not looked at; the code goes on with whatever the selection then holds.
    std::int16_t result = 0;
    ReadPointFile(selectionPath, selection, true, result);
    const int column = charts.dynamicColumn;
    // The positions are entered as 0: a moving point has no single position for the whole run, so
    // only its identity, names and glyph are set here.
    for (int p = 1; p <= PointCount; ++p)
        if (selection.Selected(p, column))
            set.AddDynamicUserPoint(dpkChartPoint, p, 0, 0, 0, 0, 0, FullName(p), Abbreviation(p),
                                    PointGlyphOf(glyph, p));
    // DynPointCount covers the whole dynamic list, so for the progressed points this number
    // includes the transiting ones added before them. It is set before the early return below,
    // which hands it back.
    set.SetNumDPs(CountFrom(set.DynPointCount(), first));

    ExtraPointFile file;
    if (!ReadExtraPointFile(extraPath, file))
        return set.NumDPs();
    for (const auto& [a, b] : file.midpoints) {
        set.AddDynamicUserPoint(dpkMidpoint, a, b, 0, 0, 0, 0, FullName(a) + "/" + FullName(b),
                                Abbreviation(a) + "/" + Abbreviation(b),
                                PointGlyphOf(glyph, a) + "/" + PointGlyphOf(glyph, b));
        // The components are selected only after the loop over the chart points, so the chart will
        // calculate them but they get no entries of their own in the list.
        selection.Select(a, column, true);
        selection.Select(b, column, true);
    }
    if (withDegrees) {
        int n = 0;
        for (double degree : file.degrees)
            AddFixedDegree(set, degree, ++n, false);
    }
    // The groups start from this count, so it must include the midpoints and degrees just added.
    set.SetNumDPs(CountFrom(set.DynPointCount(), first));
    int count = set.NumDPs();
    AddGroups(file, folder, charts.radixDynamicSlot, set, false, first, count, calc, files);
    // The groups raise only the local count; it has to be written back for the set and the return
    // value to include them.
    set.SetNumDPs(count);
    return set.NumDPs();
}

} // namespace

// The two dynamic blocks must keep their order, because the progressed count is found by
// subtracting the transiting one.
void BuildEphemerisPointLists(const EphemerisPointListCharts& charts, const std::string& folder,
                              DynamicPointSet& set, DynamicRequestListEntry& entry,
                              const DynamicSettings& dynamic, const CalcSettings& calc,
                              ExtraPointFiles* files, const PointGlyphLookup& pointGlyph)
{
    if (dynamic.RunUsesRadix)
        BuildRadixList(charts, folder, set, entry, dynamic, calc, files, pointGlyph);

    const int first = entry.FirstDynamicPoint;
    // The count and the dynamic list are prepared once for both kinds; doing it again between them
    // would lose the place where the progressed points have to continue.
    set.SetNumDPs(0);
    set.DynAlloc(first, false);
    if (dynamic.RunUsesTransits) {
        DynamicSelections.TransitFile = PointFile(dynamic, DynamicPointFileRole::TransitPoints);
        const int n = AddDynamicKind(
            charts, folder, set, first, DynamicSelections.Transit,
            folder + DynamicSelections.TransitFile + ".trp",
            folder + PointFile(dynamic, DynamicPointFileRole::TransitExtraPoints) + ".etp", false,
            calc, files, pointGlyph);
        entry.TransitPointCount = static_cast<std::int16_t>(n);
    }
    if (dynamic.RunUsesDynamicCharts) {
        DynamicSelections.ProgressedFile =
            PointFile(dynamic, DynamicPointFileRole::ProgressedPoints);
        // n counts both kinds: with 10 transiting points and n = 18, the progressed count is 8.
        // When the run has no transits, TransitPointCount is not written here and is used as the
        // caller set it.
        const int n = AddDynamicKind(
            charts, folder, set, first, DynamicSelections.Progressed,
            folder + DynamicSelections.ProgressedFile + ".prp",
            folder + PointFile(dynamic, DynamicPointFileRole::ProgressedExtraPoints) + ".epp", true,
            calc, files, pointGlyph);
        // The progressed points follow the transiting ones in the list.
        entry.ProgressedPointCount = static_cast<std::int16_t>(n - entry.TransitPointCount);
    }
    // This is the index of the last dynamic point: first 5 with 10 transiting and 8 progressed
    // points gives 10 + 5 + 8 - 1 = 22.
    set.SetPositionCount(entry.TransitPointCount + first + entry.ProgressedPointCount - 1);
}

} // namespace zn

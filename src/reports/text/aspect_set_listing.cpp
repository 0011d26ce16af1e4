// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/aspect_set_listing.h"

#include <array>
#include <string>

#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_set.h"
#include "core/basic/vb.h"
#include "core/tables/colour_files.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "reports/buffer/report_line_buffer.h"

namespace zn {

namespace {

// Writes the block that names the aspect set in use and, when the header switch is on, tabulates
// its aspects and planet orb ratios. ReportAspectSetListing runs the steps in order: name, kind of
// aspects, aspect table, then the ratio blocks for sets whose orbs depend on the points. This test
// decides that last step, and it also changes the headings and cells of the table, so all of them
// have to use it alike. Everything is read from CurrentAspectSet and appended to a report buffer
// the caller has already opened.
bool PlanetRatioMode(const AspectSet& set)
{
    // The planet ratio modes are 1 and 5, so the lowest bit marks them; the by-sign mode is ruled
    // out by name.
    return set.OrbMode != omBySign && (set.OrbMode & 1) != 0;
}

std::string AspectKindText(const AspectSet& set, int coordinates, int noParallels)
{
    // By sign, the mode alone describes the aspects: the true-body, moiety and unidirectional
    // notes are left out.
    if (set.OrbMode == omBySign)
        return "Aspects By Sign";
    std::string text;
    if (set.TrueBody) {
        text = "3-D (True Body) Aspects";
    } else {
        text = "Aspects of Longitude";
        if (noParallels != -1)
            text += coordinates == 1 ? " and Declination" : " and Latitude";
    }
    // The moiety setting matters only where planet ratios are combined, so it is mentioned in
    // those modes alone.
    if (PlanetRatioMode(set) && set.UseMoieties)
        text += " - Moeities";
    if (set.Unidirectional)
        text += " - Unidirectional";
    return text;
}

// The x positions repeat those of the headings in WriteAspectTable and must move with them. In the
// ratio modes the luminary orbs stand as the base orbs, and the other pair reads "Varies" because
// it depends on the points.
void WriteAspectRow(const AspectRecord& a, int orbColumn, bool ratioMode)
{
    if (CurrentReportSwitches().glyphs)
        ReportAddText(true, a.Glyph.substr(0, 1), rfkGlyph, a.Colour, 0.01F);
    else
        ReportAddPlainText(true, a.Abbreviation.substr(0, 4), 0.01F, a.Colour);
    ReportAddPlainText(false, SignedAngleText(a.Angle, false), 0.10F);
    ReportAddPlainText(false, SignedAngleText(a.Orb(opApplying, okLuminary, orbColumn), false),
                       0.25F);
    ReportAddPlainText(false, SignedAngleText(a.Orb(opSeparating, okLuminary, orbColumn), false),
                       0.37F);
    ReportAddPlainText(
        false, ratioMode ? "Varies" : SignedAngleText(a.Orb(opApplying, okOther, orbColumn), false),
        0.51F);
    ReportAddPlainText(false,
                       ratioMode ? "Varies"
                                 : SignedAngleText(a.Orb(opSeparating, okOther, orbColumn), false),
                       0.63F);
    ReportAddPlainText(false, a.Name.substr(0, 20), 0.78F, a.Colour);
}

void WriteAspectTable(const AspectSet& set, int orbColumn, int noParallels)
{
    const bool ratioMode = PlanetRatioMode(set);
    ReportNewLine();
    ReportAddPlainText(true, "Aspect", 0.01F);
    ReportAddPlainText(false, ratioMode ? "Base Orb" : "Lumin Orb", 0.25F);
    ReportAddPlainText(false, ratioMode ? " Planet Orb" : " Other Orb", 0.51F);
    ReportAddPlainText(false, "Aspect", 0.78F);
    ReportAddPlainText(true, "Abbr", 0.01F);
    ReportAddPlainText(false, " Angle", 0.10F);
    ReportAddPlainText(false, " Apply", 0.25F);
    ReportAddPlainText(false, " Sep", 0.37F);
    ReportAddPlainText(false, " Apply", 0.51F);
    ReportAddPlainText(false, " Sep", 0.63F);
    ReportAddPlainText(false, "Name", 0.78F);
    ReportNewLine();

    // The 24 longitude aspects, then the parallel and contraparallel (the
    // set's last two records) when the report finds them.
    std::array<int, kStandardAspectCount> positions{};
    int n = 0;
    // Stops at the set's own count, so a set with fewer records lists what it has.
    for (int p = 1; p <= kStandardAspectSlots && p <= set.Count; ++p)
        positions[static_cast<std::size_t>(n++)] = p;
    // The pair is found from the end of the set: with 30 records it is 29 and 30, and records
    // between the standard slots and the pair are not listed. The size test keeps a short set from
    // listing one of its longitude aspects a second time.
    if (noParallels == 0 && !set.TrueBody && set.Count >= kStandardAspectCount) {
        positions[static_cast<std::size_t>(n++)] = set.Count - 1;
        positions[static_cast<std::size_t>(n++)] = set.Count;
    }
    for (int i = 0; i < n; ++i) {
        const int p = positions[static_cast<std::size_t>(i)];
        const AspectRecord& a = set.Record(p);
        if (!a.Enabled || (set.OrbMode == omBySign && !IsSignMultipleAspect(p)))
            continue;
        WriteAspectRow(a, orbColumn, ratioMode);
    }
}

// Points with the same ratio share a block: the ratio with an example of the
// conjunction's orbs, then the points, perLine further points to a line.
void WritePlanetOrbRatios(const AspectSet& set, int orbColumn, const PointSelection& selection)
{
    const int perLine = CurrentReportSwitches().glyphs ? 18 : 12;
    const AspectRecord& conjunction = set.Record(aspConjunction);
    ReportNewLine();
    ReportAddPlainText(true, "Planet Orb Ratios", 0.01F);
    // Marks points already written in an earlier point's block. The point that opens a block needs
    // no mark, since v only moves forward.
    std::array<bool, kMaxPoints + 1> listed{};
    for (int v = 1; v <= PointCount; ++v) {
        if (!selection.Selected(v, 1) || listed[static_cast<std::size_t>(v)])
            continue;
        const float ratio = set.PlanetOrbRatios[static_cast<std::size_t>(v)];
        ReportAddPlainText(true, "Ratio: " + Format(ratio, "0.000") + "   (eg. ", 0.01F);
        ReportAddSymbol(false, rscAspect, aspConjunction, rfkText, rfkGlyph, conjunction.Colour,
                        -1.0F);
        // The example scales the conjunction's base orbs: a ratio of 0.5 with an applying orb of 8
        // degrees shows 4.
        ReportAddPlainText(
            false,
            " App " +
                SignedAngleText(ratio * conjunction.Orb(opApplying, okLuminary, orbColumn), false) +
                "  Sep " +
                SignedAngleText(ratio * conjunction.Orb(opSeparating, okLuminary, orbColumn),
                                false) +
                ")",
            -1.0F);
        ReportAddSymbol(true, rscPoint, static_cast<std::int16_t>(v), rfkText, rfkGlyph,
                        PointColours[static_cast<std::size_t>(v)], 0.10F);
        int further = 0;
        for (int m = v + 1; m <= PointCount; ++m) {
            // Ratios are compared exactly, though three decimals are shown: 0.5 and 0.5001 both
            // print as 0.500 but get a block each.
            if (!selection.Selected(m, 1) ||
                set.PlanetOrbRatios[static_cast<std::size_t>(m)] != ratio)
                continue;
            listed[static_cast<std::size_t>(m)] = true;
            ++further;
            // With 12 to a line, the first line takes the opening point and 11 more; the twelfth
            // further point opens the next line, without a comma before it.
            if (further % perLine == 0)
                ReportAddPlainText(true, "", 0.1F);
            else
                ReportAddPlainText(false, ", ", -1.0F);
            ReportAddSymbol(false, rscPoint, static_cast<std::int16_t>(m), rfkText, rfkGlyph,
                            PointColours[static_cast<std::size_t>(m)], -1.0F);
        }
    }
}

} // namespace

void ReportAspectSetListing(int coordinates, int chartClass, int noParallels,
                            const PointSelection& selection)
{
    const AspectSet& set = CurrentAspectSet;
    ReportAddPlainText(true, "Aspect Set: " + TrimBlanks(set.Description), 0.01F);
    ReportAddPlainText(true, AspectKindText(set, coordinates, noParallels), 0.01F);
    // With the header switch off the block ends after the name and the kind.
    if (!CurrentReportSwitches().header)
        return;
    const int orbColumn = OrbColumnByChartClass(chartClass);
    WriteAspectTable(set, orbColumn, noParallels);
    if (PlanetRatioMode(set))
        WritePlanetOrbRatios(set, orbColumn, selection);
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/arabic_parts_report.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/extra_points.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/tables/colour_files.h"
#include "core/tables/rulers.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/arabic_part_calc.h"
#include "reports/text/arabic_parts_file.h"
#include "reports/text/aspect_set_listing.h"
#include "reports/text/report_charts.h"
#include "reports/text/report_headings.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Only the first 50 points are tested for aspects to a part.
constexpr int kLastAspectingPoint = 50;

// The Arabic parts aspect set while the report runs, the standard set again
// on every way out.
class PartsAspectSetScope {
  public:
    PartsAspectSetScope() { TheAspectManager.SetCurrentFileType(aftParts, true); }
    ~PartsAspectSetScope() { TheAspectManager.ResetAspectFile(true); }
    // A copy would have its own destructor and put the standard set back while the original still
    // needs the parts set.
    PartsAspectSetScope(const PartsAspectSetScope&) = delete;
    PartsAspectSetScope& operator=(const PartsAspectSetScope&) = delete;
};

// System numbers are 1-based, so 0 is refused along with anything past the table. The title then
// simply lacks a system name instead of reading outside the array.
std::string RulershipSystemTitle(int system)
{
    if (system < 1 || system >= static_cast<int>(RulershipSystemNames.size()))
        return {};
    return UpperCaseAscii(
        TrimTrailingBlanks(RulershipSystemNames[static_cast<std::size_t>(system)]));
}

// Synastry writes two headings, chart A and then the aspected chart under the CHART B label.
// Otherwise the aspected chart's heading stands alone, without a label.
void WriteTitleAndHeadings(const ReportAspectCharts& c, int system, const ReportSettings& settings)
{
    ReportAddPlainText(true,
                       "*** " + std::string(c.synastry ? "SYNASTRY " : "") + "ARABIC PARTS - " +
                           RulershipSystemTitle(system) + " RULERSHIPS ***",
                       0.01F);
    ReportNewLine();
    if (c.synastry) {
        ReportAddPlainText(true, "CHART A", 0.01F);
        WriteReportHeading(c.chartA, false, settings);
        ReportNewLine();
        ReportAddPlainText(true, "CHART B", 0.01F);
    }
    WriteReportHeading(c.aspected, false, settings);
    ReportNewLine();
}

// Longitudes grow from the Ascendant down below the horizon, so a Sun less than 180 degrees behind
// the Ascendant is above it. With the Ascendant at 100 and the Sun at 40 the difference is 60, a
// day chart; with the Ascendant at 300 and the same Sun it is 260, a night chart. A Sun exactly on
// the Ascendant gives 0 and counts as day.
bool IsDayChart(int slot)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    return ModReal(chart.Longitude[ptAscendant] - chart.Longitude[ptSun], 360) < 180;
}

// The loader accepts any 16-bit code without a range check, so every value has to lead somewhere:
// a code of 7, for instance, is treated like apsDay.
bool ListedFor(std::int16_t dayNight, bool day)
{
    if (dayNight == apsAlways)
        return true;
    return dayNight == apsNight ? !day : day;
}

// The aspects of the part (point 1 of `partSlot`) from the selected points
// of the aspected chart, three to a line; the first stands in the third
// column of the part's own line. False when none is in orb.
bool WritePartAspects(int partSlot, const ReportAspectCharts& c, int orbColumn,
                      std::int16_t glyphFont)
{
    // Starting at 2 makes the first aspect number 3, and (3 - 1) % 3 = 2 puts it in the third
    // column at 0.666, beside the part's position. The next is number 4, which falls in column 0
    // and has 4 % 3 = 1, so it opens a new line; number 5 follows at 0.333.
    int count = 2;
    for (int j = 1; j <= kLastAspectingPoint; ++j) {
        if (!ReportPointSelection.Selected(j, c.column))
            continue;
        std::int16_t aspect = 0;
        float orb = 0;
        bool applying = false;
        GetChartAspect(partSlot, c.aspected, 1, j, aspect, orbColumn, false, orb, applying);
        if (aspect == 0)
            continue;
        ++count;
        const float base = static_cast<float>((count - 1) % 3) * 0.333F;
        // Only the aspect symbol may open a line; the point symbol and the orb after it belong to
        // the same cell and must stay on that line.
        ReportAddSymbol(count % 3 == 1, rscAspect, aspect, rfkText, glyphFont,
                        CurrentAspectSet.Record(aspect).Colour, base + 0.05F);
        ReportAddSymbol(false, rscPoint, static_cast<std::int16_t>(j), rfkText, glyphFont,
                        PointColours.at(static_cast<std::size_t>(j)), base + 0.12F);
        // The orb's sign is dropped, so the text shows just the distance from the exact aspect.
        ReportAddPlainText(false, DegMinText(std::fabs(orb)), base + 0.19F);
    }
    // Anything above the starting value of 2 means at least one aspect was written.
    return count > 2;
}

} // namespace

// Headings and the aspect set listing come first, then the parts file is loaded and each listed
// part is calculated, placed in a temporary slot and tested for aspects. An unusable chain or
// lunation costs one line; a range fault ends the whole report.
void BuildArabicPartsReport(const ReportSettings& settings)
{
    const ReportAspectCharts c = TheReportCharts();
    const int system = RulershipLevelWithin(settings.RulershipSystem);
    const std::int16_t glyphFont = CurrentReportSwitches().glyphs ? rfkGlyph : rfkText;

    ReportClear(settings.glyphs);
    WriteTitleAndHeadings(c, system, settings);

    // This must be a named object that lives to the end of the function: both the listing below
    // and the aspect search for each part depend on the parts set being current.
    const PartsAspectSetScope aspectSet;
    ReportAspectSetListing(c.coordinates, c.orbClass, -1, ReportPointSelection);
    ReportNewLine();
    const std::string fileName = TrimBlanks(settings.PartsFileName);
    ReportAddPlainText(true, "Arabic Parts File: " + LowerCaseAscii(fileName + ".arp"), 0.01F);
    if (c.synastry) {
        ReportNewLine();
        ReportAddPlainText(true, "Aspects from Chart B to Arabic Parts in Chart A", 0.01F);
    }

    // The load has to come before the count is read and before any part is calculated, as both use
    // ArabicParts. After a bad record the count covers just the parts ahead of it.
    LoadArabicPartsFile(FolderPaths[fpPointsColors] + fileName + ".arp");
    const int count = ArabicParts.count;
    // The unused element 0 keeps names and codes in step with the 1-based parts.
    std::vector<std::string> names(1), codes(1);
    for (int p = 1; p <= count; ++p) {
        names.push_back(ArabicParts.parts[static_cast<std::size_t>(p)].name);
        codes.push_back(ArabicParts.parts[static_cast<std::size_t>(p)].code);
    }
    std::vector<ExtraPointEntry> entries;
    BuildExtraPointEntries(epArabicPart, "p", fileName, count, names, codes, entries);

    // Chart A decides day or night in synastry too, because the parts are calculated for that
    // chart.
    const bool day = IsDayChart(c.chartA);
    ReportNewLine();

    ArabicPartSources sources(system, settings.calc);
    const int orbColumn = OrbColumnByChartClass(c.orbClass);
    for (int p = 1; p <= count; ++p) {
        const ArabicPartDefinition& part = ArabicParts.parts[static_cast<std::size_t>(p)];
        if (!ListedFor(part.dayNight, day))
            continue;
        // The longitude of -1 marks a position not yet calculated; if it is still negative after
        // the call, the part gets an error line.
        PointRecord position{-1, 0, 1, 0, 0, 0};
        // Without this, a part whose calculation never reached the sources would be reported with
        // the fault of the part before it.
        sources.ForgetLastResult();
        CalcExtraPoints(c.chartA, entries[static_cast<std::size_t>(p)], position, settings.calc,
                        &sources);
        // This refers to the result held inside sources, so it is good only until the next part is
        // calculated.
        const ArabicPartResult& result = sources.LastResult();
        // The name goes out before the fault is examined, so that an error text can follow it on
        // the same line.
        ReportAddPlainText(
            true, "* " + TrimBlanks(part.name) + " *  " + (c.synastry ? "Chart A  " : ""), 0.01F);
        if (result.fault == apfRange)
            throw std::runtime_error(TrimBlanks(part.name) + ": " + result.text);
        if (result.fault != apfNone || position.longitude < 0) {
            ReportAddPlainText(false, result.fault != apfNone ? result.text : "Error: no position",
                               -1.0F);
            continue;
        }
        ReportZodiacPosition(false, position.longitude, true, "", rfkText, glyphFont, -1.0F);

        // Declared inside the loop, the slot is given back after each part, so a long file needs
        // one slot at a time.
        TempChartSlot temp("");
        if (!temp)
            throw std::runtime_error("No temporary chart slot is free.");
        // The part is stored as point 1 because that is the point WritePartAspects asks about.
        SetPointRecord(temp.slot(), 1, PointRecord{position.longitude, 0, 1, 0, 0, 0});
        // The position 0.716 is 0.666 + 0.05, exactly where the first aspect symbol would have
        // stood.
        if (!WritePartAspects(temp.number(), c, orbColumn, glyphFont))
            ReportAddPlainText(false, "No aspects in orb", 0.716F);
    }
    ReportEnd();
}

} // namespace zn

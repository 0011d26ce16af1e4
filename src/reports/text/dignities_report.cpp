// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/dignities_report.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/tables/colour_files.h"
#include "core/tables/dignity_files.h"
#include "core/tables/planet_order.h"
#include "core/text/name_text.h"
#include "core/values/chart_points.h"
#include "platform/paths.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/dignity_calculation.h"
#include "reports/text/hyleg.h"
#include "reports/text/report_charts.h"
#include "reports/text/report_headings.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Writes the essential dignities report for one or two charts into the shared report buffer, line
// by line. Each chart gets a heading, the planetary day and hour, the house almutens, a dignity
// table and three hyleg lines. The last three parts each read a definition file and return false
// when it can't be used, which ends the whole report there. Text and glyphs go through one small
// writer that holds the font chosen at the start, so the buffer has to be cleared before the
// writer is made and closed after the last chart.
constexpr float kX0 = 0.01F;
constexpr std::int16_t kTextField = rfkText;

// Passes text and point glyphs to the report buffer in the one text field. Callers give x as a
// position on the line, or -1 to let a piece follow the one before it.
struct DignityWriter {
    std::int16_t glyphFont;

    void Text(bool newLine, const std::string& text, float x) const
    {
        ReportAddText(newLine, text, kTextField, 0, x);
    }
    // A point's glyph in its colour; a number that names no point writes
    // nothing.
    void Point(bool newLine, int point, float x) const
    {
        if (point < 1 || point > kMaxPoints)
            return;
        ReportAddSymbol(newLine, rscPoint, static_cast<std::int16_t>(point), kTextField, glyphFont,
                        PointColours[static_cast<std::size_t>(point)], x);
    }
};

// The almuten types of a definition file of the program folder, at least
// `records` of them; nothing, after a line naming the file, when it is
// missing, unreadable, too short or out of range.
std::optional<std::vector<AlmutenType>> DefinitionFile(const DignityWriter& w,
                                                       const std::string& name, int records)
{
    const std::string path = ResolveCaseInsensitive(FolderPaths[fpProgram] + name);
    std::optional<std::vector<AlmutenType>> types = ReadAlmutenTypes(path);
    // Callers index the result without checking again, so `records` must cover the highest record
    // they use: 1 for front(), 4 for the hyleg file.
    if (!types || static_cast<int>(types->size()) < records) {
        w.Text(true, "The almuten definition file " + path + " is missing or cannot be read.", kX0);
        return std::nullopt;
    }
    return types;
}

void WriteDayAndHour(const DignityWriter& w, int slot)
{
    const PlanetaryHour hour = ChartPlanetaryHour(slot);
    // A day ruler below 1 means there is no planetary day, so neither the hour nor its ruler is
    // used.
    if (hour.dayRuler < 1) {
        w.Text(true, "No Planetary Day or Hour (Sun does not cross horizon)", kX0);
    } else {
        // Hours count from 0 at the start of the day, and 12 onwards belong to the night: hour 14
        // gives 14 - 12 + 1, the third hour of night, and hour 0 the first hour of day.
        const bool night = hour.hour >= 12;
        w.Text(true, "Day of ", kX0);
        w.Point(false, hour.dayRuler, -1);
        w.Text(false, "Hour of ", kX0 + 0.33F);
        w.Point(false, hour.hourRuler, -1);
        w.Text(false,
               OrdinalText((night ? hour.hour - 12 : hour.hour) + 1) + " Hour of " +
                   (night ? "Night" : "Day"),
               kX0 + 0.66F);
    }
    ReportNewLine();
}

bool WriteHouseAlmutens(const DignityWriter& w, int slot, const CalcSettings& options)
{
    const auto types = DefinitionFile(w, "house.alm", 1);
    if (!types)
        return false;
    const CalcChartSlot& chart = ChartSlot(slot);
    w.Text(true, "Almutens of Houses ", kX0);
    for (int h = 1; h <= 12; ++h) {
        // Each cusp is ranked as a longitude of its own. Points is read from index 1, and at most
        // the first two ranked points are shown.
        const DignityRanking ranking =
            ChartDignityRanking(slot, static_cast<float>(chart.Cusps[static_cast<std::size_t>(h)]),
                                types->front(), options);
        // Four houses share a line: house 5 gives c = 0 and starts a new one, house 6 gives c = 1
        // and stands at 0.01 + 0.25.
        const int c = (h - 1) % 4;
        w.Text(c == 0, Format(h, "0. "), kX0 + static_cast<float>(c) / 4);
        if (ranking.Count >= 1)
            w.Point(false, ranking.Points[1], -1);
        if (ranking.Count >= 2) {
            // Abbreviations would run together ("VenSat"); glyphs stand
            // apart by their own shapes.
            if (!CurrentReportSwitches().glyphs)
                w.Text(false, " ", -1);
            w.Point(false, ranking.Points[2], -1);
        }
    }
    return true;
}

bool WriteDignityTable(const DignityWriter& w, int slot, int column, const CalcSettings& options)
{
    const auto types = DefinitionFile(w, "essdig.alm", 1);
    if (!types)
        return false;
    // A copy that can be changed, because the loop below puts each score into its point's row of
    // holders.
    AlmutenResult table = ChartAlmutens(slot, types->front(), options);
    ReportNewLine();
    const std::array<const char*, 9> headings{"Pnt",  "Ruler", "Exalt", "Trip", "Term",
                                              "Face", "Detri", "Fall",  "Score"};
    for (std::size_t j = 0; j < headings.size(); ++j)
        w.Text(j == 0, headings[j], j == 0 ? 0.02F : static_cast<float>(j) / 10);
    // Rows 4 and 5 (the other triplicity rulers) are not shown.
    const std::array<int, 9> rows{0, 1, 2, 3, 6, 7, 8, 9, 10};
    for (int k = 1; k <= kFixedPoints; ++k) {
        const int p = PointInPlanetOrder(k);
        if (p < 1 || p > kFixedPoints)
            continue;
        auto& cells = table.Holders[static_cast<std::size_t>(p)];
        // With the score in cell 10, the column loop can reach it through `rows` like the holders.
        cells[10] = table.Scores[static_cast<std::size_t>(p)];
        if (!ReportPointSelection.Selected(p, column))
            continue;
        w.Point(true, p, 0.02F);
        for (int j = 1; j <= 8; ++j) {
            // Maps a printed column to its table row: column 3 reads row 3, column 4 skips ahead
            // to row 6, and column 8 reads the score in row 10.
            const int row = rows[static_cast<std::size_t>(j)];
            const int value = cells[static_cast<std::size_t>(row)];
            const float x = static_cast<float>(j) / 10;
            // Zero prints dashes in the score column too, and the mark is skipped.
            if (value == 0) {
                w.Text(false, "--", x);
                continue;
            }
            if (j < 8) {
                // Point would write nothing for a number out of range and leave a gap in the
                // column, so dashes stand in for it.
                if (value >= 1 && value <= kMaxPoints)
                    w.Point(false, value, x);
                else
                    w.Text(false, "--", x);
            } else {
                // Scores carry their sign, as in +5 or -4; -99 prints as dashes but, unlike zero,
                // still goes on to the mark.
                w.Text(false, value == -99 ? "--" : Format(value, "+0;-0"), x);
            }
            const char mark =
                table.Marks[static_cast<std::size_t>(p)][static_cast<std::size_t>(row)];
            if (mark != '\0')
                w.Text(false, std::string(1, mark), -1);
        }
    }
    return true;
}

bool WriteHylegs(const DignityWriter& w, int slot, const ReportSettings& settings)
{
    ReportNewLine();
    // Three hylegs need four records, since the last one takes two.
    const auto types = DefinitionFile(w, "hyleg.alm", 4);
    if (!types)
        return false;
    const AlmutenType none;
    for (int v = 0; v <= 2; ++v) {
        // Variant v uses record v; only variant 2 is also given the fourth record, while the
        // others get an empty type in its place.
        const HylegResult hyleg = CalcHylegAndDayRulers(
            slot, v, (*types)[static_cast<std::size_t>(v)], v == 2 ? (*types)[3] : none, settings);
        w.Text(true, "Hyleg (" + hyleg.label + "):  ", kX0);
        w.Text(false, hyleg.name + "   ", kX0 + 0.35F);
        // Point 0 means no hyleg point was found, so the name stands without a zodiac position.
        if (hyleg.point != 0)
            ReportZodiacPosition(false, hyleg.longitude, true, "", kTextField, w.glyphFont, -1);
    }
    return true;
}

// One chart's part of the report; false when it stopped at a missing file.
bool WriteChart(const DignityWriter& w, int slot, int column, bool twoCharts,
                const ReportSettings& settings)
{
    ReportNewLine();
    if (twoCharts)
        w.Text(true, std::string("CHART ") + (column == 1 ? "A" : "B"), kX0);
    WriteReportHeading(slot, false, settings);
    ReportNewLine();
    if (!IsSyntheticChart(slot))
        WriteDayAndHour(w, slot);
    // The order is that of the printed page, and && stops at the first part that fails, so a
    // missing house.alm also leaves out the table and the hylegs.
    return WriteHouseAlmutens(w, slot, settings.calc) &&
           WriteDignityTable(w, slot, column, settings.calc) && WriteHylegs(w, slot, settings);
}

} // namespace

void BuildEssentialDignitiesReport(const ReportSettings& settings)
{
    ReportClear(settings.glyphs);
    // Read after ReportClear, which is handed the glyph setting, so that the font agrees with the
    // switches of this report.
    const DignityWriter w{CurrentReportSwitches().glyphs ? std::int16_t{rfkGlyph} : kTextField};
    w.Text(true, "*** ESSENTIAL DIGNITIES REPORT ***", kX0);
    const bool twoCharts = ReportSecondSlot > 0;
    const std::array<int, 2> slots{ReportChartSlot, ReportSecondSlot};
    for (int n = 1; n <= 2; ++n) {
        const int slot = slots[static_cast<std::size_t>(n - 1)];
        // An empty first slot ends the loop, so chart B is never written without chart A.
        if (slot <= 0)
            break;
        // Both charts need the same files, so a failure in chart A ends the report instead of
        // repeating the message for chart B; ReportEnd still runs.
        if (!WriteChart(w, slot, n, twoCharts, settings))
            break;
    }
    ReportEnd();
}

} // namespace zn

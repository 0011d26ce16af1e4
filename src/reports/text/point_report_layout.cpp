// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/point_report_layout.h"

#include <cmath>

#include "core/basic/vb.h"
#include "core/tables/colour_files.h"
#include "core/values/zodiac_text.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_headings.h"
#include "reports/text/report_points.h"

namespace zn {

// Turns report settings and shared report state into the pieces that point reports are put
// together from. The symbol writer takes its font and colour from the two lookups here, and the
// title block works for one chart or two depending on the chart B slot it is given. The title
// block begins with ReportClear, so a report calls it before adding lines of its own.
float WorkingModulus(float modulus)
{
    return modulus > 0 ? modulus : 90.0F;
}

int ModulusDegreeDigits(float modulus)
{
    // The added 0.01 keeps a modulus of exactly 10 or 100 clear of the rounding edge of the
    // logarithm: 10.01 gives 1.0004, cut to 1, so 2 digits. A modulus of 90 gives 1.95 and also 2
    // digits, 360 gives 2.56 and 3.
    return static_cast<int>(Int(std::log10(std::fabs(static_cast<double>(modulus) + 0.01)))) + 1;
}

int ReportChartBSlot()
{
    // The second slot decides first, so a superimposed slot that is still set cannot turn a
    // one-chart report into a synastry.
    if (ReportSecondSlot <= 0)
        return 0;
    return SuperimposedSlot > 0 ? SuperimposedSlot : ReportSecondSlot;
}

std::int16_t ReportSymbolFont()
{
    return CurrentReportSwitches().glyphs ? std::int16_t{rfkGlyph} : std::int16_t{rfkText};
}

std::int32_t ReportPointColour(int point)
{
    // The vernal point has no entry of its own in the colour table: it is
    // drawn black here rather than by writing into the user's colours.
    if (point <= 0 || point >= static_cast<int>(PointColours.size()))
        return 0;
    return PointColours[static_cast<std::size_t>(point)];
}

void AddReportPointSymbol(bool newLine, int point, float x)
{
    ReportAddSymbol(newLine, rscPoint, static_cast<std::int16_t>(point), rfkText,
                    ReportSymbolFont(), ReportPointColour(point), x);
}

void WriteReportTitleBlock(const std::string& title, int chartA, int chartB,
                           const ReportSettings& settings, bool blankAfter)
{
    const bool synastry = chartB > 0;
    ReportClear(settings.glyphs);
    ReportAddText(true, std::string(synastry ? "*** SYNASTRY " : "*** ") + title + " ***", rfkText,
                  0, 0.01F);
    ReportNewLine();
    if (synastry) {
        ReportAddText(true, "CHART A", rfkText, 0, 0.01F);
        WriteReportHeading(chartA, false, settings);
        ReportNewLine();
        ReportAddText(true, "CHART B", rfkText, 0, 0.01F);
    }
    WriteReportHeading(synastry ? chartB : chartA, false, settings);
    if (blankAfter)
        ReportNewLine();
}

std::string ModulusPositionText(double degrees, int digits)
{
    return FormatSignedDMS(degrees, 0, digits, VbTrue, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse);
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/dyn_info_model.h"

#include <exception>

#include "calc/aspects/aspect_set.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"

#include "core/values/zodiac_text.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/text/dynamic_report_lines.h"
#include "platform/program_state.h"
#include "reports/interpretations/dynamic_interp_report.h"
#include "reports/interpretations/rtf_text.h"
#include "ui/common/toolkit_text.h"
#include "ui/shell/report_opening.h"

namespace zn {

// Gathers what the item summary box shows and works out where each text of it stands, without
// drawing anything. DynamicItemSummary fills a DynInfoContent from the report, taking the
// interpretation from DynamicEventInterpText when InstallDynamicEventInterpText or another caller
// has set it. DynInfoSummaryCells then turns the summary into positioned texts, using
// DynInfoAspectAt for the places and DynInfoAspectTextsOf for the wording and colours of the radix
// aspects. DynInfoSummaryHeight has to count the same rows that DynInfoSummaryCells lays out.
std::function<std::string(DynamicReportClass&, int)> DynamicEventInterpText;
ZN_PROGRAM_STATE_RESET(kResetUi + 40, DynamicEventInterpText,
                       [] { DynamicEventInterpText = nullptr; });

DynInfoContent DynamicItemSummary(DynamicReportClass& report, int line,
                                  const DynamicSettings& dynamic, const CalcSettings& calc)
{
    DynInfoContent content;
    // The check stands before the marks are cleared, so a line outside the report leaves the
    // report as it was.
    if (line < 1 || line > report.TranEvents())
        return content;
    if (DynamicEventInterpText)
        content.interps = DynamicEventInterpText(report, line);
    for (int i = 1; i <= report.TranLines(); ++i)
        report.ClearTranUsed(i);
    const double jd = report.TrJulDay(line);
    const ZoneRecord zone = dynamic.DynamicReportZone.ZoneAt(jd);
    float day = 0;
    int month = 0, year = 0;
    // The zone's hours are taken off the Julian day before it is split: with hours of 5, an event
    // at 02:00 is dated the day before. The fraction of `day` is cut off for the text.
    DateOfJulianDay(jd - zone.hours / 24.0, day, month, year);
    const std::string date = FormatDateText(static_cast<int>(day), month, year);
    ShowDynamicEventInfo(report, line, true, 0, dynamic, calc, nullptr, &content.summary, date);
    return content;
}

DynInfoAspectPlace DynInfoAspectAt(int index)
{
    DynInfoAspectPlace place;
    // Index 4 gives row 1 and column 1, so the aspect stands at 0.38, its point at 0.44 and its
    // orb at 0.50 of the width.
    place.row = index / 3;
    const double c = index % 3;
    place.aspectX = 0.33 * c + 0.05;
    place.pointX = 0.33 * c + 0.11;
    place.orbX = 0.33 * c + 0.17;
    return place;
}

void InstallDynamicEventInterpText()
{
    // The heading, CR LF and the text of the event's technique file, format
    // tags stripped; nothing when the file cannot be opened.
    DynamicEventInterpText = [](DynamicReportClass& report, int event) {
        ApplyInterpFileSettings();
        std::string heading;
        std::string text;
        bool noText = false;
        GetDynamicEventInterp(report, event, heading, text, noText);
        // Tested before the two are joined, since otherwise a lone CR LF would count as an
        // interpretation and the box would not shrink.
        if (heading.empty() && text.empty())
            return std::string();
        ConvertFormatTags(text, false);
        return heading + "\r\n" + text;
    };
}

int DynInfoSummaryHeight(const DynamicTransitSummary& summary, int lineHeight)
{
    // Adding 2 before dividing rounds up to whole rows: 4 aspects take (4 + 2) / 3 = 2 rows, and 4
    // with the two extra ones.
    const int aspectRows =
        summary.aspects.empty() ? 0 : 2 + (static_cast<int>(summary.aspects.size()) + 2) / 3;
    return 6 + lineHeight * (static_cast<int>(summary.items.size()) + aspectRows) + 6;
}

DynInfoAspectTexts DynInfoAspectTextsOf(const DynamicRadixAspect& aspect, bool glyphs)
{
    DynInfoAspectTexts t;
    t.glyphs = glyphs && TheGlyphSet;
    AspectRecord record;
    GetAspectRecord(aspect.aspect, record);
    t.aspect = t.glyphs ? record.Glyph.substr(0, 1) : TrimBlanks(record.Abbreviation.substr(0, 4));
    t.aspectColour = record.Colour;
    std::string pointText, pointFont;
    // Without a font manager the point's text stays empty and its colour 0.
    if (TheFontManager)
        TheFontManager->GetPointInfo(static_cast<std::int16_t>(aspect.point), glyphs, t.pointColour,
                                     pointText, pointFont);
    t.point = t.glyphs ? pointText : TrimBlanks(pointText);
    t.orb = "Orb " + DegMinText(aspect.orb);
    return t;
}

std::vector<DynInfoSummaryCell> DynInfoSummaryCells(DynamicReportClass& report,
                                                    const DynamicTransitSummary& summary,
                                                    const DynamicSettings& dynamic, int width,
                                                    int lineHeight)
{
    const bool glyphs = dynamic.DynGlyphsOn != 0;
    const bool colours = dynamic.DynColorsOn != 0;
    std::vector<DynInfoSummaryCell> cells;
    auto line = [&](int y, std::string text) {
        cells.push_back({4, y, width - 8, lineHeight, std::move(text)});
    };
    int y = 3;
    for (const DynamicSummaryItem& item : summary.items) {
        if (item.event > 0) {
            // The line as the report's text form writes it.
            std::string text;
            try {
                DrawDynamicReport(report, dldText, {}, 0, item.event, text,
                                  dynamic.DynamicReportColumns, false);
            } catch (const std::exception&) {
                // A line that cannot be written stays as far as it got.
            }
            // Trimming comes after the catch, so a line broken off by an exception is still shown
            // in part and takes its row.
            line(y, ToolkitTrimmed(text));
        } else {
            line(y, item.text);
        }
        y += lineHeight;
    }
    if (summary.aspects.empty())
        return cells;
    line(y, summary.aspectsTitle);
    y += lineHeight;
    for (size_t i = 0; i < summary.aspects.size(); ++i) {
        const DynInfoAspectPlace place = DynInfoAspectAt(static_cast<int>(i));
        const int rowY = y + place.row * lineHeight;
        const DynInfoAspectTexts t = DynInfoAspectTextsOf(summary.aspects[i], glyphs);
        auto cell = [&](double x, const std::string& text, bool glyphFont, bool mapGlyphs,
                        bool coloured, std::int32_t colour) {
            // The fraction is cut to a whole pixel: 0.38 of a width of 720 is 273.6 and becomes
            // 273.
            cells.push_back({static_cast<int>(x * width), rowY, width / 3, lineHeight, text,
                             glyphFont, mapGlyphs, coloured, colour});
        };
        cell(place.aspectX, t.aspect, glyphs, t.glyphs, colours, t.aspectColour);
        cell(place.pointX, t.point, glyphs, t.glyphs, colours, t.pointColour);
        cell(place.orbX, t.orb, false, false, false, 0);
    }
    return cells;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/dyn_info_model.h"

#include "core/time/date_text.h"
#include "core/time/julian_day.h"

#include "platform/program_state.h"
#include "reports/interpretations/dynamic_interp_report.h"
#include "reports/interpretations/rtf_text.h"
#include "ui/shell/report_opening.h"

namespace zn {

std::function<std::string(DynamicReportClass&, int)> DynamicEventInterpText;
ZN_PROGRAM_STATE_RESET(kResetUi + 40, DynamicEventInterpText,
                       [] { DynamicEventInterpText = nullptr; });

DynInfoContent DynamicItemSummary(DynamicReportClass& report, int line,
                                  const DynamicSettings& dynamic, const CalcSettings& calc)
{
    DynInfoContent content;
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
    DateOfJulianDay(jd - zone.hours / 24.0, day, month, year);
    const std::string date = FormatDateText(static_cast<int>(day), month, year);
    ShowDynamicEventInfo(report, line, true, 0, dynamic, calc, nullptr, &content.summary, date);
    return content;
}

DynInfoAspectPlace DynInfoAspectAt(int index)
{
    DynInfoAspectPlace place;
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
        if (heading.empty() && text.empty())
            return std::string();
        ConvertFormatTags(text, false);
        return heading + "\r\n" + text;
    };
}

} // namespace zn

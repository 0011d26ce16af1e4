// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/electional_results_model.h"

#include <cstdlib>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "calc/search/electional_search.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "pages/fonts/glyph_set.h"
#include "ui/database/new_chart.h"
#include "ui/search/search_runs.h"
#include "ui/search/search_window_doors.h"

namespace zn {

namespace {

// Does the work behind the electional results that needs no list or button: it turns a found event
// into a chart record, a preview, an animation, a refined period or a line of clipboard text.
// Event numbers run from 1 and index the shared FoundEvents, while TheElectionalSearchSpec
// supplies the place, the settings and the range, so both have to come from the same search.
// Commands that take a number go through FoundEventOfNumber, and CalcFoundMomentChart is the step
// that preview and animation share.
constexpr const char* kCrLf = "\r\n";

// The length of the UTF-8 character that starts at i, 0 when none does.
size_t Utf8Length(const std::string& text, size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    // C0 and C1 could only start overlong forms, and F5 upwards lies beyond the last Unicode
    // character, so none of them counts as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    // This has to come before the loop, which reads ahead: E2 as the last byte of the text asks
    // for 3 bytes where 1 is left, and the result is 0.
    if (length == 0 || i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 0;
    return length;
}

// The text of each known kind ends in a tab, which puts the date of the line into the next column.
std::string KindText(const FoundEvent& event)
{
    switch (event.kind) {
    case fekEnters:
        return ChangedByText(event) + "Enters  \t";
    case fekLeaves:
        return "  " + ChangedByText(event) + "Leaves\t";
    case fekEnteredBefore:
        return "Entered before  \t";
    case fekLeavesAfter:
        return "  Leaves after\t";
    case fekExact:
        // Conditions are numbered from 0 but shown from 1, so condition 2 reads "[3] Is Exact"; a
        // negative number means there is no condition to name.
        return event.condition < 0 ? "Is Exact\t"
                                   : "[" + std::to_string(event.condition + 1) + "] Is Exact\t";
    default:
        return {};
    }
}

} // namespace

std::string MapGlyphBytes(const std::string& text,
                          const std::function<std::string(std::uint8_t)>& glyph)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes up to 7E are plain ASCII; 7F goes on to the glyph branch, since no UTF-8 sequence
        // starts with it.
        if (byte < 0x7F) {
            out += text[i++];
            continue;
        }
        const size_t length = Utf8Length(text, i);
        if (length > 0) {
            out.append(text, i, length);
            i += length;
        } else {
            // Just one byte is used up here, so the next one is judged afresh: C3 followed by a
            // space gives the glyph for C3 and then the space itself.
            out += glyph(byte);
            ++i;
        }
    }
    return out;
}

std::string PlainGlyphText(const std::string& text)
{
    // While there is no glyph set, glyph bytes are dropped and the rest of the text stays.
    return MapGlyphBytes(text, [](std::uint8_t code) {
        return TheGlyphSet ? TheGlyphSet->GlyphToText(std::string(1, static_cast<char>(code)))
                           : std::string();
    });
}

int FoundEventNumberOfKey(const std::string& key)
{
    // atoi stops at the first character that is not a digit, so "12Key" gives 12 and "Key" gives
    // 0; negative numbers become 0 as well.
    const int n = std::atoi(key.c_str());
    return n >= 1 ? n : 0;
}

ChartRecord FoundMomentChartRecord(const FoundEvent& event, const ElectionalSearchSpec& spec)
{
    ChartRecord r;
    r.ChartClass = ChartClassNatal;
    r.ChartType = ChartTypeChart;
    switch (event.kind) {
    case fekEnters:
        r.Details.Name = "Enters Electional Period";
        break;
    case fekLeaves:
        r.Details.Name = "Leaves Electional Period";
        break;
    case fekExact:
        r.Details.Name = "Exact Electional Event";
        break;
    // Events that were entered before the range or are left after it come here, as their moment is
    // no real crossing.
    default:
        r.Details.Name = "Within Electional Period";
        break;
    }
    r.Coordinates = static_cast<std::uint8_t>(spec.Coordinates);
    r.Zodiac = static_cast<std::uint8_t>(spec.Zodiac);
    r.HouseSystem = static_cast<std::uint8_t>(spec.HouseSystem);
    r.Details.Place = spec.Place;
    r.Details.Country = spec.Country;
    r.Details.Longitude = spec.Longitude;
    r.Details.Latitude = spec.Latitude;
    // Time, zone and calendar style belong to the event, whereas place and calculation settings
    // are those of the search.
    r.Details.DateTime = event.local;
    r.Details.Zone = event.zone;
    r.Details.CalendarStyle = static_cast<std::uint8_t>(event.dateStyle);
    r.EventType = EventTypeEvent;
    return r;
}

std::string ElectionalResultsText(const std::string& criteriaLine, const std::string& statusLine,
                                  const ElectionalSearchSpec& spec,
                                  const std::vector<FoundEvent>& events)
{
    std::string text = std::string("Zenthra") + " " + "v9" + "  " +
                       DateRecordText(CurrentDateTimeRecord()) + kCrLf;
    text += std::string(kCrLf) + kElectionalResultsCaption + kCrLf;
    text += std::string(kCrLf) + "Criteria: " + PlainGlyphText(criteriaLine) + kCrLf;
    text += "Search From: " + DateRecordText(spec.StartTime, 0) + "  " +
            TimeRecordText(spec.StartTime) + kCrLf;
    text += "Search To:   " + DateRecordText(spec.EndTime, 0) + "  " +
            TimeRecordText(spec.EndTime) + kCrLf;
    text += std::string(kCrLf) + "Status:      " + PlainGlyphText(statusLine) + kCrLf;
    // Each event brings its own leading CR LF: the first leaves a blank line below the status, and
    // the last ends without a line break.
    for (const FoundEvent& event : events)
        text += std::string(kCrLf) + KindText(event) +
                DateRecordText(event.local, event.dateStyle) + "\t" + TimeRecordText(event.local) +
                "\t(" + TimeZoneRecordText(event.zone) + ")";
    return text;
}

RefinePeriod RefineRows(int position, int rows)
{
    RefinePeriod p;
    if (position < 1 || position > rows)
        return p;
    // Rows are paired 1-2, 3-4 and so on: of 5 rows, positions 3 and 4 both give 3 and 4, while
    // position 5 gives 5 and 0.
    if (position % 2 == 1) {
        p.first = position;
        p.second = position + 1 <= rows ? position + 1 : 0;
    } else {
        p.first = position - 1;
        p.second = position;
    }
    return p;
}

PreviewDesignChoice ElectionalPreviewDesign(bool dial, bool useRadix)
{
    if (dial)
        return {true, useRadix ? 2 : 1};
    return {false, useRadix ? 2 : 7};
}

const FoundEvent* FoundEventOfNumber(int eventNumber)
{
    if (eventNumber < 1 || eventNumber > static_cast<int>(FoundEvents.size()))
        return nullptr;
    // The pointer leads into FoundEvents itself, so it must not be kept across a change to that
    // vector.
    return &FoundEvents[static_cast<size_t>(eventNumber - 1)];
}

int CalcFoundMomentChart(int eventNumber, int slot)
{
    const FoundEvent* event = FoundEventOfNumber(eventNumber);
    if (!event)
        return 0;
    const ChartRecord record = FoundMomentChartRecord(*event, TheElectionalSearchSpec);
    const int made = CalcRadixChart(record, "", EventList{}, "", 0, slot, CalcOptions());
    // Only a chart made for the list is passed to KeepNewChart; one calculated into a given slot,
    // as for the preview, is not.
    if (slot == 0 && made > 0)
        KeepNewChart(made, 0, false);
    return made;
}

bool RefinedSearchPeriod(int position, const std::vector<int>& rowEvents, RefinedPeriodTexts& texts)
{
    const int rows = static_cast<int>(rowEvents.size());
    const RefinePeriod period = RefineRows(position, rows);
    // Row 0, the mark for a missing pair, comes out as nullptr here, so the code below needs no
    // case of its own for it.
    auto eventAt = [&](int row) -> const FoundEvent* {
        return row >= 1 && row <= rows ? FoundEventOfNumber(rowEvents[static_cast<size_t>(row - 1)])
                                       : nullptr;
    };
    const FoundEvent* first = eventAt(period.first);
    if (!first)
        return false;
    const FoundEvent* second = eventAt(period.second);
    // A last row without its pair searches on to where the search ended.
    const DateTimeRecord& end = second ? second->local : TheElectionalSearchSpec.EndTime;
    // The search's own end is written with style 0, as in the clipboard text; an event keeps its
    // own style.
    const int endStyle = second ? second->dateStyle : 0;
    texts = {DateRecordText(first->local, first->dateStyle), TimeRecordText(first->local),
             DateRecordText(end, endStyle), TimeRecordText(end)};
    return true;
}

void PreviewFoundMoment(int n, bool dial)
{
    // The working slot is held by this local object, so it has to stay in scope until PreviewSlot
    // has returned.
    TempChartSlot temp("ElectionalPreview");
    if (!temp)
        return;
    if (CalcFoundMomentChart(n, temp.number()) < 1)
        return;
    const SearchCriteria& criteria = TheElectionalSearchSpec;
    const PreviewDesignChoice design = ElectionalPreviewDesign(dial, criteria.UseRadix);
    CurrentSearchWindowDoors().PreviewSlot(temp.number(),
                                           criteria.UseRadix ? criteria.RadixSlot : 0, design.dial,
                                           design.number, SearchPreviewPattern(criteria));
}

void AnimateFoundMoment(int n)
{
    const int slot = CalcFoundMomentChart(n, 0);
    // The animation is opened by chart id, which is read from the slot just filled; a result of 0
    // has no chart to open.
    if (slot > 0)
        CurrentSearchWindowDoors().AnimateChart(ChartSlot(slot).ChartId);
}

} // namespace zn

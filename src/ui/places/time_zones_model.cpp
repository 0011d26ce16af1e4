// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/time_zones_model.h"

#include "core/settings/program_settings.h"
#include "core/text/entry_text.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "core/time/timezone_list.h"
#include "core/time/zone_text.h"
#include "platform/program_state.h"

#include <algorithm>
#include <cctype>

namespace zn {

// Builds the zone list in one of three column orders, tracks the selected row and turns it back
// into an "abbreviation hours" text. Layout and last zone live in globals, so they outlast a
// single model and are shared by all of them. ZonePickerZone brings the caller's zone in and takes
// a clicked zone out. Rows are rebuilt by SetLayout, which then has to find the selection again.
std::string ZonePickerCaller;
std::string ZonePickerZone;
ZonePickerMemory ZonePicker;

void ResetZonePicker()
{
    ZonePickerCaller.clear();
    ZonePickerZone.clear();
    ZonePicker = ZonePickerMemory{};
}

namespace {

// Cuts or pads to exactly width characters: "EST" with width 5 becomes "EST" and two blanks.
std::string Field(const std::string& text, std::size_t width)
{
    std::string f = text.substr(0, width);
    f.resize(width, ' ');
    return f;
}

// The fields of a row: split at its first two TABs, each looked for within
// 40 characters.
std::array<std::string, 3> SplitRow(const std::string& text)
{
    std::array<std::string, 3> f;
    const std::size_t first = text.find('\t');
    // Without a usable first TAB the whole text becomes the first field and the other two stay
    // empty. The widest field SetLayout builds has 30 characters, so its rows do split.
    if (first == std::string::npos || first > 40) {
        f[0] = text;
        return f;
    }
    f[0] = text.substr(0, first);
    const std::size_t second = text.find('\t', first + 1);
    // The limit counts from just after the first TAB; beyond it the rest of the text stays
    // together in the second field.
    if (second == std::string::npos || second - first - 1 > 40) {
        f[1] = text.substr(first + 1);
        return f;
    }
    f[1] = text.substr(first + 1, second - first - 1);
    f[2] = text.substr(second + 1);
    return f;
}

} // namespace

TimeZonesModel::TimeZonesModel()
{
    SetLayout(ZonePicker.Loaded ? ZonePicker.Layout : 0);
    ZonePicker.Loaded = true;
}

void TimeZonesModel::SetLayout(int layout)
{
    // Out-of-range numbers go to the nearest layout: -1 becomes 0 and 5 becomes 2.
    ZonePicker.Layout = std::clamp(layout, 0, 2);
    rows_.clear();
    for (std::size_t i = 0; i < StandardZoneList.size(); ++i) {
        const StandardZoneEntry& z = StandardZoneList[i];
        const std::string name = Field(z.name, 30), abbreviation = Field(z.abbreviation, 5),
                          hours = Field(z.offset, 6);
        std::string text;
        switch (ZonePicker.Layout) {
        case 0:
            text = name + '\t' + abbreviation + '\t' + hours;
            break;
        case 1:
            // The six extra blanks widen the abbreviation column to 11 characters; Result trims
            // them off again.
            text = hours + '\t' + abbreviation + "      " + '\t' + name;
            break;
        default:
            text = abbreviation + '\t' + hours + '\t' + name;
            break;
        }
        // The zone number is the 1-based place in StandardZoneList, so it identifies the zone in
        // any layout.
        rows_.push_back({text, static_cast<std::int32_t>(i + 1)});
    }
    SelectCurrentZone();
}

std::array<int, 2> TimeZonesModel::TabStops() const
{
    return ZonePicker.Layout == 0 ? std::array<int, 2>{150, 200} : std::array<int, 2>{40, 80};
}

void TimeZonesModel::SelectCurrentZone()
{
    std::string wanted = UpperCaseAscii(TrimBlanks(ZonePickerZone));
    // Only the part before the first blank is compared, so "est -5" is looked up as "EST".
    if (const std::size_t blank = wanted.find(' '); blank != std::string::npos)
        wanted.resize(blank);
    for (std::size_t i = 0; i < StandardZoneList.size(); ++i)
        if (UpperCaseAscii(TrimBlanks(StandardZoneList[i].abbreviation)) == wanted)
            ZonePicker.Zone = static_cast<int>(i + 1);
    selected_ = -1;
    // Zone numbers start at 1, so a Zone still at 0 matches no row and the selection stays at -1.
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (rows_[r].ItemData == ZonePicker.Zone)
            selected_ = static_cast<int>(r);
}

void TimeZonesModel::Click(int row)
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    selected_ = row;
    const auto zone = static_cast<std::size_t>(rows_[static_cast<std::size_t>(row)].ItemData);
    // Keeping the abbreviation here lets SelectCurrentZone find the clicked zone again after a
    // change of layout.
    ZonePickerZone = TrimBlanks(StandardZoneList[zone - 1].abbreviation);
}

std::string TimeZonesModel::Result() const
{
    if (selected_ < 0)
        return {};
    // The layout decides which fields hold abbreviation and hours. For abbreviation EST and hours
    // -5, layout 1 has -5 in f[0] and EST in f[1], and the answer is "EST -5", as in the other
    // layouts.
    const std::array<std::string, 3> f = SplitRow(rows_[static_cast<std::size_t>(selected_)].Text);
    switch (ZonePicker.Layout) {
    case 0:
        return TrimTrailingBlanks(f[1]) + " " + TrimTrailingBlanks(f[2]);
    case 1:
        return TrimTrailingBlanks(f[1]) + " " + TrimTrailingBlanks(f[0]);
    default:
        return TrimTrailingBlanks(f[0]) + " " + TrimTrailingBlanks(f[1]);
    }
}

ZN_PROGRAM_STATE_RESET(kResetUi + 6, ZonePicker, ResetZonePicker);

void TimeZonesModel::StoreDefaultZone(const std::string& result)
{
    float hours = 0;
    std::string abbreviation;
    VbBool error = VbFalse;
    ParseTimeZone(result, hours, abbreviation, error, false);
    // A text that does not parse leaves the default zone as it was.
    if (!error) {
        ProgramSettings.DefaultZoneHours = hours;
        ProgramSettings.DefaultZoneAbbrev = ZoneAbbreviationField(abbreviation);
        ApplySettingsSnapshots();
    }
}

void TimeZonesModel::StoreAutoTimezone(bool alwaysThisZone)
{
    // The setting has the opposite sense of the check box: checked stores false.
    ProgramSettings.AutoTimezone = !alwaysThisZone;
    WriteLoadedSetting("AutoTimezone");
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_settings.h"

#include <cmath>

#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/text/trim.h"
#include "core/time/date_input.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "platform/program_state.h"

namespace zn {

DynamicSettings DynamicState;

ZoneRecord DynamicReportZoneRecord::ZoneAt(double jdUT) const
{
    if (!Lookup || AtlasCode1 == kNoAtlasPlaceCode || AtlasCode2 == kNoAtlasPlaceCode)
        return Zone;
    PlaceZoneContext context;
    context.codeA = static_cast<std::int16_t>(AtlasCode1);
    context.codeB = static_cast<std::int16_t>(AtlasCode2);
    context.longitude = Longitude;
    context.zone = Zone;
    context.lookup = Lookup;
    return Lookup->ZoneAtDate(jdUT, context);
}

void ResetDynamicSettings()
{
    DynamicState = DynamicSettings{};
}
ZN_PROGRAM_STATE_RESET(kResetCalc + 20, DynamicState, ResetDynamicSettings);

namespace {
template <typename Map, typename V> V Lookup(const Map& map, const std::string& key, V fallback)
{
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

constexpr int kStyleExclamation = 48;
constexpr int kStyleInformation = 64;

std::string Indexed(const char* name, int n)
{
    return std::string(name) + std::to_string(n);
}

// A whole number of 1..32767 at the start of the text, else 0.
int PeriodOfText(const std::string& text)
{
    const double value = std::nearbyint(ValOr(text, 0));
    if (!(value >= 1 && value <= 32767))
        return 0;
    return static_cast<int>(value);
}

// The year the period reaches from the start year (whole years, rounded up).
int EndYearOf(int startYear, int period, int unit)
{
    switch (unit) {
    case dpuDays:
        return startYear + period / 365 + 1;
    case dpuMonths:
        return startYear + period / 12 + 1;
    default:
        return startYear + period;
    }
}
} // namespace

std::string MapDynamicEntryFields::Text(const std::string& c) const
{
    return Lookup(texts, c, std::string());
}
bool MapDynamicEntryFields::Option(const std::string& c) const
{
    return Lookup(options, c, false);
}
int MapDynamicEntryFields::Check(const std::string& c) const
{
    return Lookup(checks, c, 0);
}
bool MapDynamicEntryFields::Enabled(const std::string& c) const
{
    return !Lookup(disabled, c, false);
}
double MapDynamicEntryFields::ItemData(const std::string& c) const
{
    return Lookup(itemData, c, 0.0);
}

bool CollectDynamicEntrySettings(DynamicEntryFields& form, DynamicRequestBlock& block,
                                 DynamicSettings& settings)
{
    DynamicRequestBlock b = block;
    DynamicSettings s = settings;

    const auto progMethod = static_cast<std::uint8_t>(form.ItemData("cmbProgs"));
    const auto dirMethod = static_cast<std::uint8_t>(form.ItemData("cmbDirns"));
    b.ProgressionMethod = progMethod;
    b.DirectionMethod = dirMethod;

    int day = 0, month = 0, year = 0, style = 0;
    VbBool failed = VbFalse;
    ParseDate(form.Text("ChartDate"), day, month, year, failed, style, true, LastEntryMonth, 0);
    if (failed) {
        form.Focus("ChartDate");
        return false;
    }
    b.StartDate = DateTimeRecord{};
    b.StartDate.year = static_cast<std::int16_t>(year);
    b.StartDate.month = static_cast<std::uint8_t>(month >= 1 && month <= 12 ? month : 1);
    b.StartDate.day = static_cast<std::uint8_t>(day >= 1 && day <= 31 ? day : 1);

    float zone = 0;
    std::string abbreviation;
    ParseTimeZone(form.Text("TimezoneEntry"), zone, abbreviation, failed, true);
    if (failed) {
        form.Focus("TimezoneEntry");
        return false;
    }
    b.ZoneOffset = zone;
    b.ZoneAbbreviation = abbreviation.substr(0, kDynamicZoneChars);

    double latitude = 0, longitude = 0;
    ParseLatitude(form.Text("Latitude"), latitude, failed);
    if (failed) {
        form.Focus("Latitude");
        return false;
    }
    ParseLongitude(form.Text("Longitude"), longitude, failed);
    if (failed) {
        form.Focus("Longitude");
        return false;
    }
    b.Place = TrimBlanks(form.Text("Placename")).substr(0, kDynamicPlaceChars);
    b.Country = TrimBlanks(form.Text("Country")).substr(0, kDynamicPlaceChars);
    b.Latitude = static_cast<float>(latitude);
    b.Longitude = static_cast<float>(longitude);

    const int unit = form.Option("OptionDay")     ? dpuDays
                     : form.Option("OptionMonth") ? dpuMonths
                                                  : dpuYears;
    const int period = PeriodOfText(form.Text("Period"));
    if (period == 0) {
        ShowMessage(ValOr(form.Text("Period"), NAN) == 0 ? "Period must be non-zero."
                                                         : "Period must be from 1 to 32767.",
                    kStyleExclamation, "Invalid Period");
        form.Focus("Period");
        return false;
    }
    const int endYear = EndYearOf(b.StartDate.year, period, unit);
    if (b.StartDate.year < kDynamicFirstYear || endYear > kDynamicLastYear) {
        ShowMessage("The period must end within the years " + std::to_string(kDynamicFirstYear) +
                        " to " + std::to_string(kDynamicLastYear) + ".",
                    kStyleExclamation, "Invalid Period");
        form.Focus("Period");
        return false;
    }
    b.Period = static_cast<std::int16_t>(period);
    b.PeriodCode = PackPeriodCode(unit, form.Option("OptionNatal") ? 1 : 0);

    s.ProgressionMethod = progMethod;
    s.DirectionMethod = dirMethod;
    for (int n = 0; n < kDynamicPointFileCount; ++n)
        b.PointFiles[static_cast<std::size_t>(n)] =
            TrimBlanks(s.DynamicPointFiles[static_cast<std::size_t>(n)]);
    b.Description = TrimBlanks(form.Text("SetupList")).substr(0, kDynamicDescriptionChars);
    b.Mode = static_cast<std::uint8_t>(s.DynamicEntryMode +
                                       (form.Check("chkAutoDST") == 1 ? kDynamicModeAutoDST : 0));

    if (s.DynamicEntryMode == kDynamicModeReport) {
        bool anyTechnique = false;
        for (int n = 1; n <= kDynamicSwitchCount; ++n) {
            const std::string box = Indexed("CheckDyn", n);
            const bool on = form.Enabled(box) && form.Check(box) == 1;
            s.DynamicSwitches[n] = ToVbBool(on);
            if (on && n <= dsDirectionsToRadix)
                anyTechnique = true;
        }
        s.DynamicSwitches[dsEclipsesAndVoid] = static_cast<std::int16_t>(
            (form.Check("CheckDyn13") == 1 ? kEclipseCodeEclipses : 0) +
            (form.Check("CheckDyn17") == 1 ? kEclipseCodeVoidOfCourse : 0));
        b.GlyphsOn = s.DynGlyphsOn;
        b.ColorsOn = s.DynColorsOn;
        b.BoldOn = s.DynBoldOn;
        b.SortOrder = s.DynSort;
        if (!anyTechnique) {
            ShowMessage("You must select at least one transits, progs or directions method in "
                        "order to produce a report.",
                        kStyleInformation, "Cannot Generate Report");
            return false;
        }
        b.RateAndModulus = static_cast<float>(form.ItemData("btnMultiplier") * 1000 + 360);
    } else {
        for (int n = 1; n <= 14; ++n)
            s.DynamicSwitches[n] = 0;
        if (form.Option("optEphem0"))
            s.DynamicSwitches[dsTransitsToRadix] = VbTrue;
        if (form.Option("optEphem1"))
            s.DynamicSwitches[dsProgsToRadix] = VbTrue;
        if (form.Option("optEphem2"))
            s.DynamicSwitches[dsDirectionsToRadix] = VbTrue;
        const double ephemType = form.ItemData("cmbEphemType");
        if (ephemType == 2)
            s.DynamicSwitches[dsParallelsOfDeclination] = VbTrue;
        else if (ephemType == 3)
            s.DynamicSwitches[dsParallelsOfLatitude] = VbTrue;
        s.DynamicSwitches[dsPrecession] = static_cast<std::int16_t>(form.Check("CheckDyn15"));
        s.DynamicSwitches[dsConverse] = static_cast<std::int16_t>(form.Check("CheckDyn16"));
        std::array<bool, 7> boxes{};
        for (int n = 0; n < 7; ++n)
            boxes[static_cast<std::size_t>(n)] = form.Check(Indexed("chkEph", n)) != 0;
        SetEphemerisSwitches(s, boxes);
        double modulus = 0;
        ParseAngle(form.Text("ModAng"), modulus, failed);
        if (failed) {
            form.Focus("ModAng");
            return false;
        }
        b.RateAndModulus = static_cast<float>(form.ItemData("btnMultiplier") * 1000 + modulus);
    }
    for (int n = 1; n <= kDynamicSwitchCount; ++n)
        b.Switches[n] = s.DynamicSwitches[n];

    block = b;
    settings = s;
    return true;
}

void SetEphemerisSwitches(DynamicSettings& s, const std::array<bool, 7>& boxes)
{
    // The boxes' own values (1 ticked, 0 not) are what the request blocks
    // keep for these switches.
    auto box = [&](int n) {
        return static_cast<std::int16_t>(boxes[static_cast<std::size_t>(n)] ? 1 : 0);
    };
    auto& e = s.EphemerisSwitches;
    e[0] = box(0);
    e[1] = static_cast<std::int16_t>(box(1) & e[0]);
    e[2] = box(2);
    e[3] = box(3);
    e[4] = box(4);
    // The fifth box stands for both back shading switches.
    e[5] = box(5);
    e[6] = box(5);
    e[7] = box(6);
    s.DynamicSwitches[8] = e[0];
    s.DynamicSwitches[9] = e[1];
    s.DynamicSwitches[12] = e[3];
    s.DynamicSwitches[13] = e[2];
    s.DynamicSwitches[14] = static_cast<std::int16_t>((e[4] ? 1 : 0) + (e[5] ? 2 : 0) +
                                                      (e[6] ? 4 : 0) + (e[7] ? 8 : 0));
}

void ApplyDynamicSettingsRecord(DynamicRequestBlock& block, DynamicSettings& s)
{
    s.ProgressionMethod = block.ProgressionMethod;
    s.DirectionMethod = block.DirectionMethod;
    for (int n = 0; n < kDynamicPointFileCount; ++n) {
        std::string& file = block.PointFiles[static_cast<std::size_t>(n)];
        if (const auto nul = file.find('\0'); nul != std::string::npos)
            file.resize(nul);
        file = TrimBlanks(file);
        s.DynamicPointFiles[static_cast<std::size_t>(n)] = file;
    }
    for (int n = 1; n <= kDynamicSwitchCount; ++n)
        s.DynamicSwitches[n] = block.Switches[n];
    s.DynamicEntryMode = static_cast<std::int16_t>(block.Mode & 3);
    s.DynamicAutoDST = (block.Mode & 252) == kDynamicModeAutoDST;
    const auto& sw = block.Switches;
    if (s.DynamicEntryMode == kDynamicModeEphemeris) {
        auto& e = s.EphemerisSwitches;
        e[0] = sw[8];
        e[1] = sw[9];
        e[3] = sw[12];
        e[2] = sw[13];
        e[4] = static_cast<std::int16_t>((sw[14] & 1) ? -1 : 0);
        e[5] = static_cast<std::int16_t>((sw[14] & 2) ? -1 : 0);
        e[6] = static_cast<std::int16_t>((sw[14] & 4) ? -1 : 0);
        e[7] = static_cast<std::int16_t>((sw[14] & 8) ? -1 : 0);
        s.RunUsesTransits = sw[dsTransitsToRadix] != 0;
        s.RunUsesDynamicCharts = sw[dsDirectionsToRadix] != 0 || sw[dsProgsToRadix] != 0;
        s.RunUsesRadix = sw[8] != 0;
        return;
    }
    if (s.DynamicEntryMode != kDynamicModeReport)
        return;
    s.DynGlyphsOn = block.GlyphsOn;
    s.DynColorsOn = block.ColorsOn;
    s.DynBoldOn = block.BoldOn;
    s.DynSort = block.SortOrder;
    s.RunUsesTransits = s.RunUsesDynamicCharts = s.RunUsesRadix = false;
    for (int n = 1; n <= dsDirectionsToRadix; ++n) {
        if (!sw[n])
            continue;
        if (n <= dsTransitsToDirections)
            s.RunUsesTransits = true;
        if (n >= dsTransitsToProgs)
            s.RunUsesDynamicCharts = true;
        if (n == dsTransitsToRadix || n == dsProgsToRadix || n == dsDirectionsToRadix)
            s.RunUsesRadix = true;
    }
}

} // namespace zn

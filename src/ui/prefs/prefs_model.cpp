// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/prefs_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "calc/chart/coordinates.h"
#include "calc/directions/primary_directions_class.h"
#include "core/basic/numeric.h"
#include "core/files/settings_access.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/planet_order.h"
#include "core/tables/resource_strings.h"
#include "core/tables/vocabulary.h"
#include "core/text/number_text.h"
#include "core/text/trim.h"
#include "core/values/angle_text.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "pages/fonts/glyph_set.h"
#include "platform/paths.h"

namespace zn {

// Moves settings between ProgramSettings and editable page values, and turns typed text into
// limited numbers and back into display text. Load fills the page structs; the Select, Left, Step
// and Move methods change them while the user edits; Ok writes them back and then calls
// ApplySettingsSnapshots. List positions in the model mostly start at 0 while stored codes start
// at 1, so the load and OK halves of a group must change together. Load has to run before Ok,
// because the zodiac lists it builds are indexed there without a check.
const std::array<const char*, kPrefsTabCount> kPrefsTabCaptions = {
    "Calculations", "Progs/Dirns", "Zodiac",   "Houses",   "Points", "View Menu",
    "Misc",         "Compliments", "Dates",    "Interps",  "Places", "Charts",
    "AutoRun",      "Ephemerides", "Stations", "Eclipses", "Glyphs"};
// Same order as the tab captions. A tip left out would still compile and leave a null pointer at
// the end of the array.
const std::array<const char*, kPrefsTabCount> kPrefsTabTips = {
    "Chart calculation options",
    "Progressions and directions options",
    "Zodiac options",
    "House system options",
    "Order of displayed points",
    "View menu options",
    "Miscellaneous options",
    "Compliments text",
    "Date options",
    "Interpretation report options",
    "Favourite places",
    "Chart file options",
    "Task Recorder startup tasks",
    "Ephemeris file locations",
    "Planetary station calculations",
    "Eclipse options",
    "User selection of glyphs"};
// Frame order, which differs from tab order: View Menu is frame 4 here but tab 5, and Points is
// frame 13 but tab 4. Go through TabFrameMap to get from a tab to its caption.
const std::array<const char*, kPrefsTabCount> kPrefsFrameCaptions = {"Calculations",
                                                                     "Progressions and Directions",
                                                                     "Zodiac",
                                                                     "Houses",
                                                                     "View Menu",
                                                                     "Misc",
                                                                     "Compliments",
                                                                     "Dates",
                                                                     "Interpretation Reports",
                                                                     "Places",
                                                                     "Charts",
                                                                     "AutoRun",
                                                                     "Ephemerides",
                                                                     "Points",
                                                                     "Stations",
                                                                     "Eclipses",
                                                                     "Glyphs"};
// Indexed by tab position, giving the frame index. Tab 4 (Points) maps to 13, which moves tabs 5
// to 13 down by one: tab 5 (View Menu) maps to 4 and tab 13 (Ephemerides) to 12. From tab 14 on
// both numbers agree.
const std::array<std::int16_t, kPrefsTabCount> TabFrameMap = {0, 1, 2,  3,  13, 4,  5,  6, 7,
                                                              8, 9, 10, 11, 12, 14, 15, 16};

// The row index is also the index into viewMenu.paths and the digit in the ViewMenu0 to ViewMenu9
// setting keys, so reordering rows would put labels beside the wrong pages.
const std::array<ViewMenuStyle, 10> kViewMenuStyles = {{{"Current Chart", 1},
                                                        {"Current Chart+Grid", 1},
                                                        {"Current Chart+UDP", 1},
                                                        {"Current Grid", 1},
                                                        {"Dual Wheels", 2},
                                                        {"BiWheel", 2},
                                                        {"TriWheel", 3},
                                                        {"QuadriWheel", 4},
                                                        {"QuinqueWheel", 5},
                                                        {"Synastry Grid", 2}}};

namespace {

// Length of the recent-value lists, unused slots included.
constexpr int kRecentEntries = 10;
// Zodiac code selected when the stored sidereal code is not in the list.
constexpr int kLahiri = 3;
// The guards that keep a value just below a whole second (or minute) of arc
// from showing one unit low.
constexpr double kZodiacGuard = 0.00001;
// In degrees, so 0.252 seconds of arc; the zodiac guard is 0.036 seconds.
constexpr double kRateGuard = 0.00007;
// Limits for the first year of the century window. The last year shown is 99 higher, so 2900 ends
// at 2999.
constexpr int kFirstCentury = 0, kLastCentury = 2900;
// Applies to both signs, and keeps the year inside the int16_t it is stored in.
constexpr double kYearLimit = 9999;
// Upper limits for the two station angles, applied on loading, on leaving the box and on OK.
constexpr double kMostStationArc = 10, kMostStationSpeed = 5;
constexpr int kMostStationDays = 30;
// The display positions whose order the point look-up applies.
constexpr int kOrderedPositions = 50;

// The number the text holds, blanks around it allowed; nullopt for any
// other text.
std::optional<double> NumberIn(const std::string& text)
{
    // Blank text is no number rather than 0; callers that want 0 ask for it with value_or(0).
    const std::string t = TrimBlanks(text);
    if (t.empty())
        return std::nullopt;
    double value = 0;
    // std::from_chars does not accept a leading plus sign, so it is stepped over first.
    const char* first = t.data();
    if (*first == '+')
        ++first;
    // Parsing does not depend on the locale: the decimal mark is a point.
    const auto [end, error] = std::from_chars(first, t.data() + t.size(), value);
    // The whole text must be used up, so "12abc" is refused. The finite check is needed because
    // from_chars also reads "inf" and "nan".
    if (error != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// ParseAngle's value; a refused text has had its message and counts as 0.
double AngleOf(const std::string& text)
{
    double value = 0;
    VbBool error = VbFalse;
    ParseAngle(text, value, error);
    return IsVbTrue(error) ? 0.0 : value;
}

// Shared by the edit box, the user entry's list name and the recent list, so one value reads the
// same in the three places.
std::string SvpText(double svp)
{
    return ZodiacDegMinSecText(svp + kZodiacGuard);
}

std::string RateDegreesText(double rate)
{
    return FormatSignedDMS(rate + kRateGuard, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse,
                           VbFalse);
}

std::string StationArcText(double degrees)
{
    return SignedAngleText(degrees + kZodiacGuard, false);
}

// The slots start as kEmptyListValue, the mark by which the text lists later skip unused entries.
std::vector<double> LoadList(const SettingKeyList& list)
{
    std::vector<double> values(kRecentEntries, kEmptyListValue);
    LoadIniValueList(list.section, list.prefix, values);
    return values;
}

// Takes the same section and prefix as LoadList, so a list goes back under the keys it came from.
void SaveList(const SettingKeyList& list, const std::vector<double>& values)
{
    SaveIniValueList(list.section, list.prefix, values);
}

// The order here is the index used in glyphs.which, glyphs.alternates and kGlyphAlternatives; a
// change must be made in step with them. Without a glyph set the list is empty, and the loops over
// it on load and OK do nothing.
std::vector<GlyphOptions*> GlyphMembers()
{
    if (!TheGlyphSet)
        return {};
    GlyphSet& g = *TheGlyphSet;
    return {&g.PlutoOptions(), &g.UranusOptions(),  &g.CapricornOptions(),
            &g.ErisOptions(),  &g.NeptuneOptions(), &g.SpiritOptions()};
}
// How many alternates to ask for, in GlyphMembers order: three for Pluto, two for the others.
constexpr std::array<int, 6> kGlyphAlternatives = {3, 2, 2, 2, 2, 2};

// The limit keeps the order list within kMaxPoints, and a negative count gives an empty list.
int OrderedPointCount()
{
    return std::clamp<int>(PointCount, 0, kMaxPoints);
}

} // namespace

// Only takes over the services; the settings are not read until Load.
PrefsModel::PrefsModel(PrefsServices services) : services_(std::move(services)) {}

// Values are copied, so edits to the view menu or the point order stay in the model until Ok.
// Loading again replaces them with the stored settings.
void PrefsModel::Load()
{
    LoadCalcHousesZodiac();
    LoadProgs();
    LoadGlyphsPoints();
    viewMenu.paths = ProgramSettings.ViewMenu;
    viewMenu.selected = 0;
    LoadMisc();
    LoadDatesStations();
    LoadPlaces();
    LoadAutoRun();
}

// Blank text selects tab 0. "4" selects tab 4, while "2.5", "17" or a word leaves the current tab
// as it is.
void PrefsModel::SelectTag(const std::string& tag)
{
    const std::string t = TrimBlanks(tag);
    if (t.empty()) {
        tab_ = 0;
        return;
    }
    const std::optional<double> n = NumberIn(t);
    if (n && *n == std::floor(*n) && *n >= 0 && *n < kPrefsTabCount)
        tab_ = static_cast<int>(*n);
}

// A position outside the tabs is ignored, so tab_ stays a valid index.
void PrefsModel::SelectTab(int position)
{
    if (position >= 0 && position < kPrefsTabCount)
        tab_ = position;
}

void PrefsModel::NextTab()
{
    // Wraps after the last tab: (16 + 1) % 17 is 0.
    tab_ = (tab_ + 1) % kPrefsTabCount;
}

// The groups write their settings first and ApplySettingsSnapshots comes last; called earlier, it
// would run on a mix of old and new values.
void PrefsModel::Ok()
{
    OkCalcHousesZodiac();
    OkProgs();
    OkGlyphsPoints();
    ProgramSettings.ViewMenu = viewMenu.paths;
    OkMisc();
    OkDatesStations();
    OkPlacesAutoRun();
    ApplySettingsSnapshots();
}

// ---- Calculations, Houses, Zodiac -------------------------------------------

void PrefsModel::LoadCalcHousesZodiac()
{
    const ProgramSettingsData& s = ProgramSettings;
    // The radio positions here are the reverse of the flags: true is position 0.
    // OkCalcHousesZodiac tests for 0 to match.
    calc.node = s.TrueNode ? 0 : 1;
    calc.blackMoon = s.TrueBlackMoon ? 0 : 1;
    calc.pof = s.DayPartOnly ? 1 : 0;
    calc.geoLat = s.Geocentric;
    calc.parallax = s.Parallax;
    calc.vulcan = s.VulcanCalc == 2 ? 1 : 0;
    calc.mcPolar = s.MCAlwaysAbove ? 1 : 0;
    calc.rayWeight = s.UseRaysBaker ? 1 : 0;
    // With no service to ask, the Baker rays count as available.
    calc.bakerAvailable = !services_.bakerRaysAvailable || services_.bakerRaysAvailable();
    calc.voc = s.VoidOfCourseType >= 0 && s.VoidOfCourseType <= 2 ? s.VoidOfCourseType : 0;

    // Codes 1 to 32 become positions 0 to 31, and any other code becomes 0. OK adds the 1 back, so
    // an unknown stored code is saved as 1.
    auto housePosition = [](int code) { return code >= 1 && code <= 32 ? code - 1 : 0; };
    houses.tropical = housePosition(s.HouseSystem);
    houses.sidereal = housePosition(s.HouseSystemSid);
    houses.application = s.OverrideHouses ? 1 : 0;
    // A stored 2 was the old key of the 10th-house anchor.
    houses.baseMP = s.BaseMPHouse == 2                            ? 10
                    : (s.BaseMPHouse == 1 || s.BaseMPHouse == 10) ? s.BaseMPHouse
                                                                  : 0;
    houses.showAsc = s.AlwaysShowAsc;
    houses.showMC = s.AlwaysShowMC;

    zodiac.userSVP = s.UserSVP;
    zodiac.codes.clear();
    zodiac.names.clear();
    // Builds two parallel lists, codes and names, in which a position means the same zodiac. The
    // user zodiac is left out here and appended after the loop, which makes it the last entry and
    // userEntry its position.
    for (int code = 1; code < static_cast<int>(ZodiacNames.size()); ++code)
        if (IsSiderealZodiac(code) && code != kUserZodiac) {
            zodiac.codes.push_back(code);
            zodiac.names.push_back(ZodiacNames[static_cast<size_t>(code)]);
        }
    zodiac.userEntry = static_cast<int>(zodiac.codes.size());
    zodiac.codes.push_back(kUserZodiac);
    zodiac.names.push_back("SVP " + SvpText(zodiac.userSVP));
    // Gives the list position of a code, or -1. The list skips non-sidereal codes, so a code
    // cannot serve as a position.
    const auto find = [&](int code) {
        const auto at = std::find(zodiac.codes.begin(), zodiac.codes.end(), code);
        return at == zodiac.codes.end() ? -1 : static_cast<int>(at - zodiac.codes.begin());
    };
    zodiac.selected = find(s.SidAyanamsa) >= 0 ? find(s.SidAyanamsa) : std::max(find(kLahiri), 0);
    zodiac.recentSVP = LoadList(kRecentSVPList);
    // 0 is tropical, 2 draconic, and any other stored zodiac counts as 1, sidereal.
    zodiac.zodType = s.Ayanamsa == kTropicalZodiac ? 0 : s.Ayanamsa == kDraconicZodiac ? 2 : 1;
    ShowAyanamsa();
    zodiac.application = s.OverrideZodiac ? 1 : 0;
    zodiac.vedicWarn = s.VedicWarnTropical;
}

// Refreshes the SVP box for the selected list entry: the user entry shows userSVP and can be
// edited, another entry shows its computed SVP and is locked.
void PrefsModel::ShowAyanamsa()
{
    if (zodiac.selected < 0 || zodiac.selected >= static_cast<int>(zodiac.codes.size()))
        return;
    const int code = zodiac.codes[static_cast<size_t>(zodiac.selected)];
    zodiac.svpEnabled = code == kUserZodiac;
    zodiac.svpText = code == kUserZodiac ? SvpText(zodiac.userSVP)
                                         : ZodiacDegMinSecText(ZodiacSVP(code, CalcOptions()));
}

// An unknown type changes nothing but still refreshes the box. The sidereal list keeps its own
// selection whatever the type, which is why OK can store it separately.
void PrefsModel::SetZodType(int type)
{
    if (type >= 0 && type <= 2)
        zodiac.zodType = type;
    ShowAyanamsa();
}

// A position outside the list, such as -1, keeps the former selection.
void PrefsModel::SelectAyanamsa(int position)
{
    if (position >= 0 && position < static_cast<int>(zodiac.codes.size()))
        zodiac.selected = position;
    ShowAyanamsa();
}

// Runs when the edit is finished. The text is parsed and rewritten in standard form, the user
// entry in the list is renamed to match, and the value joins the recent list. Refused text counts
// as 0 and takes the same path.
void PrefsModel::UserSVPLeft(const std::string& text)
{
    const double value = AngleOf(text);
    zodiac.svpText = SvpText(value);
    zodiac.names[static_cast<size_t>(zodiac.userEntry)] = "SVP " + zodiac.svpText;
    PushRecentNumber(value, zodiac.recentSVP);
    zodiac.userSVP = value;
}

// Unused slots are skipped, so a position in the result need not equal the position in recentSVP.
std::vector<std::string> PrefsModel::RecentSVPTexts() const
{
    std::vector<std::string> out;
    for (double v : zodiac.recentSVP)
        if (v != kEmptyListValue)
            out.push_back(SvpText(v));
    return out;
}

void PrefsModel::OkCalcHousesZodiac()
{
    ProgramSettingsData& s = ProgramSettings;
    s.TrueNode = calc.node == 0;
    s.TrueBlackMoon = calc.blackMoon == 0;
    s.DayPartOnly = calc.pof == 1;
    s.Geocentric = calc.geoLat;
    s.Parallax = calc.parallax;
    s.VulcanCalc = static_cast<int16_t>(calc.vulcan == 0 ? 1 : 2);
    s.MCAlwaysAbove = calc.mcPolar == 1;
    // Rays are reloaded only when the choice really changed. The flag is set before the callback,
    // so code that reads the setting there sees the new choice.
    if ((calc.rayWeight == 1) != s.UseRaysBaker) {
        s.UseRaysBaker = calc.rayWeight == 1;
        if (services_.reloadRays)
            services_.reloadRays();
    }
    s.VoidOfCourseType = calc.voc;

    // Must come before the next assignment, which reads SidAyanamsa when the type is sidereal.
    s.SidAyanamsa = static_cast<int16_t>(zodiac.codes[static_cast<size_t>(zodiac.selected)]);
    s.Ayanamsa = static_cast<int16_t>(zodiac.zodType == 0   ? kTropicalZodiac
                                      : zodiac.zodType == 1 ? s.SidAyanamsa
                                                            : kDraconicZodiac);
    // svpText holds the user's value only while the user entry is selected; for another entry
    // ShowAyanamsa has put that zodiac's SVP there, which must not overwrite UserSVP.
    if (s.SidAyanamsa == kUserZodiac) {
        s.UserSVP = AngleOf(zodiac.svpText);
        ZodiacNames[kUserZodiac] = "SVP " + SvpText(s.UserSVP);
    }
    s.OverrideZodiac = zodiac.application == 1;
    SaveList(kRecentSVPList, zodiac.recentSVP);
    s.VedicWarnTropical = zodiac.vedicWarn;

    s.HouseSystem = static_cast<int16_t>(houses.tropical + 1);
    s.HouseSystemSid = static_cast<int16_t>(houses.sidereal + 1);
    s.OverrideHouses = houses.application == 1;
    s.BaseMPHouse = static_cast<int16_t>(houses.baseMP);
    s.AlwaysShowAsc = houses.showAsc;
    s.AlwaysShowMC = houses.showMC;
}

// ---- Progs/Dirns -------------------------------------------------------------

std::vector<std::string> PrefsModel::AngleProgressionNames()
{
    std::vector<std::string> out;
    // Texts 1 to 5 become list positions 0 to 4, matching the minus 1 in LoadProgs and the plus 1
    // in OkProgs.
    for (int i = 1; i <= 5; ++i)
        out.push_back(TrimBlanks(GetResourceText(600, i)));
    return out;
}

// The list follows the class's display order, not the key numbers. Position i in the box stands
// for PrimaryRateKeyOrder(i + 1), the conversion OkProgs uses.
std::vector<std::string> PrefsModel::PrimaryRateNames()
{
    PrimaryDirectionsClass& p = ProgramPrimaryDirections();
    std::vector<std::string> out;
    for (int position = 1; position <= p.NumRateMethods(); ++position)
        out.push_back(p.PrimaryRateName(PrimaryDirectionsClass::PrimaryRateKeyOrder(position)));
    return out;
}

// Methods 1 and up land at positions 0 and up, so the stored method is the position plus 1.
std::vector<std::string> PrefsModel::ConverseNames()
{
    PrimaryDirectionsClass& p = ProgramPrimaryDirections();
    std::vector<std::string> out;
    for (int i = 1; i <= p.NumConverseMethods(); ++i)
        out.push_back(p.ConverseMethodName(i));
    return out;
}

void PrefsModel::LoadProgs()
{
    const ProgramSettingsData& s = ProgramSettings;
    progs.dayType = s.ProgDay == 1 ? 1 : 0;
    progs.angProgs = s.ProgAngles >= 1 && s.ProgAngles <= 5 ? s.ProgAngles - 1 : 0;
    // A key outside 1 to 7 is replaced by 1 before the look-up, which turns a key into its place
    // in the display order. The result counts from 1, hence the minus 1; a result of 0 would still
    // select the first entry.
    const int key = s.PrimRateMethod >= 1 && s.PrimRateMethod <= 7 ? s.PrimRateMethod : 1;
    progs.primaryRate = std::max(PrimaryDirectionsClass::LookupKeyOrderIndex(key) - 1, 0);
    progs.converse = s.PrimRateConverse == 2 ? 1 : 0;
    progs.progRateText = GeneralNumberText(s.UserProgRate);
    progs.dirRateText = RateDegreesText(s.UserDirRate);
    progs.recentProg = LoadList(kRecentProgRateList);
    progs.recentDir = LoadList(kRecentDirRateList);
    progs.relocate = s.RelocateLatOnly;
}

// This rate is a plain number, while the direction rate below is an angle, so the two use
// different parsers and formats.
void PrefsModel::ProgRateLeft(const std::string& text)
{
    const double value = NumberFromText(text);
    progs.progRateText = GeneralNumberText(value);
    PushRecentNumber(value, progs.recentProg);
}

void PrefsModel::DirRateLeft(const std::string& text)
{
    const double value = AngleOf(text);
    progs.dirRateText = RateDegreesText(value);
    PushRecentNumber(value, progs.recentDir);
}

std::vector<std::string> PrefsModel::RecentProgTexts() const
{
    std::vector<std::string> out;
    for (double v : progs.recentProg)
        if (v != kEmptyListValue)
            out.push_back(GeneralNumberText(v));
    // With no recent values the stored rate is offered, so the list has at least one entry. It
    // comes from ProgramSettings, not from the text being edited.
    if (out.empty())
        out.push_back(GeneralNumberText(ProgramSettings.UserProgRate));
    return out;
}

std::vector<std::string> PrefsModel::RecentDirTexts() const
{
    std::vector<std::string> out;
    for (double v : progs.recentDir)
        if (v != kEmptyListValue)
            out.push_back(RateDegreesText(v));
    if (out.empty())
        out.push_back(RateDegreesText(ProgramSettings.UserDirRate));
    return out;
}

// The rate key, converse method and user rate go both to the settings and to the program's
// directions object, which keeps the two in step.
void PrefsModel::OkProgs()
{
    ProgramSettingsData& s = ProgramSettings;
    PrimaryDirectionsClass& p = ProgramPrimaryDirections();
    s.ProgDay = progs.dayType;
    s.ProgAngles = static_cast<int16_t>(progs.angProgs + 1);
    // Turns the list position back into a key, the reverse of the look-up in LoadProgs.
    s.PrimRateMethod = PrimaryDirectionsClass::PrimaryRateKeyOrder(progs.primaryRate + 1);
    p.SetPrimaryRateKey(static_cast<int16_t>(s.PrimRateMethod));
    s.PrimRateConverse = progs.converse + 1;
    p.SetConverseMethod(static_cast<int16_t>(s.PrimRateConverse));
    s.UserProgRate = NumberFromText(progs.progRateText);
    s.UserDirRate = AngleOf(progs.dirRateText);
    p.SetUserDirRate(s.UserDirRate);
    s.RelocateLatOnly = progs.relocate;
    SaveList(kRecentProgRateList, progs.recentProg);
    SaveList(kRecentDirRateList, progs.recentDir);
}

// ---- Dates, Stations, Eclipses ---------------------------------------------

void PrefsModel::LoadDatesStations()
{
    const ProgramSettingsData& s = ProgramSettings;
    dates.century = std::clamp<int>(s.DefCentury, kFirstCentury, kLastCentury);
    // Fills both century texts from the number: 1900 gives "1900" and "1999".
    CenturyStep(dates.century);
    dates.calendar = s.CalendarUseDefault ? 0 : 1;
    dates.year0Text = std::to_string(s.CalendarYearRange0);
    dates.year1Text = std::to_string(s.CalendarYearRange1);
    dates.showOverride = s.CalendarShowOverride;

    stations.method = s.StationMethod >= 0 && s.StationMethod <= 3 ? s.StationMethod : 0;
    // One second more, so that 1.5 days shows as 1 day 12 hours.
    const double t = std::clamp(s.StationTimeOrbDays, 0.0, double(kMostStationDays)) + 1 / 86400.0;
    stations.days = static_cast<int>(std::floor(t));
    // For 1.5 days the fraction times 24 is just over 12, cut to 12 hours.
    stations.hours = std::min(static_cast<int>((t - std::floor(t)) * 24), 23);
    if (stations.days > kMostStationDays) {
        stations.days = kMostStationDays;
        stations.hours = 0;
    }
    stations.degsText = StationArcText(std::clamp(s.StationAngleOrbDegs, 0.0, kMostStationArc));
    stations.speedText =
        StationArcText(std::clamp(s.StationMinAbsDailyRate, 0.0, kMostStationSpeed));
    // Held at the nearer bound, so that a share OK did not touch comes back
    // as it was stored.
    stations.ratio = std::clamp(
        static_cast<int>(std::trunc((s.StationRatioOfAvgSpeed + kZodiacGuard) * 100)), 0, 100);
    stations.wheel = s.ShowInWheels;
    stations.eclipse = s.EclipsePhaseTimes ? 0 : 1;
}

// Follows the typing. Text that is not a number yet, such as an emptied box, leaves the century
// and both texts alone.
void PrefsModel::CenturyChanged(const std::string& text)
{
    const std::optional<double> n = NumberIn(text);
    if (!n)
        return; // the year before stays until the box is left
    // Limited while still a double, because converting a huge number straight to int would be
    // undefined.
    const double year = std::clamp(std::trunc(*n), double(kFirstCentury), double(kLastCentury));
    dates.century = static_cast<int>(year);
    // The text is rewritten only if the number had to change: "3500" becomes "2900" and "1900.5"
    // becomes "1900". A number that fits, such as "19" on the way to "1900", stays as typed,
    // blanks aside.
    if (year != *n)
        dates.centuryText = std::to_string(dates.century);
    else
        dates.centuryText = TrimBlanks(text);
    dates.centuryEndText = std::to_string(dates.century + 99);
}

// Sets the window from a number and rewrites both texts, so values outside the limits show as the
// nearer one.
void PrefsModel::CenturyStep(int value)
{
    dates.century = std::clamp(value, kFirstCentury, kLastCentury);
    dates.centuryText = std::to_string(dates.century);
    dates.centuryEndText = std::to_string(dates.century + 99);
}

// Box 0 is the first year and any other number the second. Fractions are cut off, so "-12.7" gives
// -12; unreadable text gives 0.
void PrefsModel::YearLeft(int box, const std::string& text)
{
    const double v = std::clamp(std::trunc(NumberIn(text).value_or(0)), -kYearLimit, kYearLimit);
    (box == 0 ? dates.year0Text : dates.year1Text) = std::to_string(static_cast<int>(v));
}

// The sign is dropped before the limit, so an angle of -12 degrees shows as 10.
void PrefsModel::StationDegsLeft(const std::string& text)
{
    stations.degsText = StationArcText(std::min(std::fabs(AngleOf(text)), kMostStationArc));
}

void PrefsModel::StationSpeedLeft(const std::string& text)
{
    stations.speedText = StationArcText(std::min(std::fabs(AngleOf(text)), kMostStationSpeed));
}

// A whole percentage from 0 to 100: "-33.9" gives 33, "150" gives 100 and unreadable text gives 0.
// The limit comes before the conversion to int, so huge numbers cannot overflow it.
void PrefsModel::StationRatioLeft(const std::string& text)
{
    const double v = std::fabs(NumberIn(text).value_or(0));
    stations.ratio = static_cast<int>(std::min(std::trunc(v), 100.0));
}

void PrefsModel::OkDatesStations()
{
    ProgramSettingsData& s = ProgramSettings;
    s.DefCentury = static_cast<int16_t>(dates.century);
    WriteLoadedSetting("DefCentury");
    s.CalendarUseDefault = dates.calendar == 0;
    s.CalendarYearRange0 = static_cast<int16_t>(NumberIn(dates.year0Text).value_or(0));
    s.CalendarYearRange1 = static_cast<int16_t>(NumberIn(dates.year1Text).value_or(0));
    s.CalendarShowOverride = dates.showOverride;

    s.StationMethod = stations.method;
    // Dividing by 24.0 keeps the fraction: 1 day and 12 hours is 1.5, where integer division would
    // lose the hours.
    s.StationTimeOrbDays = stations.days + stations.hours / 24.0;
    s.StationAngleOrbDegs = std::min(std::fabs(AngleOf(stations.degsText)), kMostStationArc);
    s.StationMinAbsDailyRate = std::min(std::fabs(AngleOf(stations.speedText)), kMostStationSpeed);
    // The box holds percent and the setting a share, so 33 is stored as 0.33.
    s.StationRatioOfAvgSpeed = stations.ratio / 100.0;
    s.ShowInWheels = stations.wheel;
    s.EclipsePhaseTimes = stations.eclipse == 0;
}

// ---- Glyphs, Points ----------------------------------------------------------

void PrefsModel::LoadGlyphsPoints()
{
    const std::vector<GlyphOptions*> members = GlyphMembers();
    for (size_t i = 0; i < members.size(); ++i) {
        glyphs.which[i] = members[i]->which();
        glyphs.alternates[i].clear();
        // Alternates are numbered from 1, but alternates[i] holds them from 0.
        for (int n = 1; n <= kGlyphAlternatives[i]; ++n)
            glyphs.alternates[i].push_back(members[i]->Alternate(static_cast<int16_t>(n)));
    }
    // Gives the order list its size and selects the first line; the loop then writes the current
    // order over the default one and relies on that size.
    ResetPoints();
    for (int position = 1; position <= OrderedPointCount(); ++position)
        points.order[static_cast<size_t>(position - 1)] = PointInPlanetOrder(position);
}

// Cuts at the first mark only, so a later mark stays in the second part. With a tab as the mark it
// takes apart the lines ViewMenuLine builds.
std::pair<std::string, std::string> LineColumns(const std::string& line, char mark)
{
    const size_t at = line.find(mark);
    if (at == std::string::npos)
        return {line, ""};
    return {line.substr(0, at), line.substr(at + 1)};
}

// Positions count from 0 but the list holds point numbers from 1. Without a glyph set the line
// still has its leading blank and the name.
std::string PrefsModel::PointLine(int position) const
{
    if (position < 0 || position >= static_cast<int>(points.order.size()))
        return {};
    const int p = points.order[static_cast<size_t>(position)];
    const std::string glyph = TheGlyphSet ? TheGlyphSet->Point(static_cast<int16_t>(p)) : "";
    return glyph + " " + PointLongNames[static_cast<size_t>(p)];
}

// Swaps the selected point with its neighbour and lets the selection follow it, so repeated calls
// carry one point along. At position 49, moving down would reach 50 and is refused.
void PrefsModel::MovePoint(bool down)
{
    const int a = points.selected;
    const int b = down ? a + 1 : a - 1;
    const int count = static_cast<int>(points.order.size());
    // Only the first 50 positions are ever reordered where points are
    // listed, so a point never moves into or out of them.
    if (a < 0 || b < 0 || a >= count || b >= count || a >= kOrderedPositions ||
        b >= kOrderedPositions)
        return;
    std::swap(points.order[static_cast<size_t>(a)], points.order[static_cast<size_t>(b)]);
    points.selected = b;
}

// Restores the plain order 1, 2, 3 and so on, in the model only; OkGlyphsPoints makes it count.
void PrefsModel::ResetPoints()
{
    points.order.resize(static_cast<size_t>(OrderedPointCount()));
    for (size_t i = 0; i < points.order.size(); ++i)
        points.order[i] = static_cast<int>(i) + 1;
    points.selected = 0;
}

// PlanetOrderTable is indexed from 1, hence i + 1. It is filled before PlanetOrderText is called,
// since that function is handed no order of its own.
void PrefsModel::OkGlyphsPoints()
{
    for (size_t i = 0; i < points.order.size(); ++i)
        PlanetOrderTable[i + 1] = static_cast<int16_t>(points.order[i]);
    ProgramSettings.PlanetOrder = PlanetOrderText();
    const std::vector<GlyphOptions*> members = GlyphMembers();
    for (size_t i = 0; i < members.size(); ++i)
        members[i]->which(static_cast<int16_t>(glyphs.which[i]));
}

// ---- View menu -----------------------------------------------------------------

std::array<std::string, 10> PrefsModel::DefaultViewMenuPages()
{
    std::array<std::string, 10> out;
    // Reads the defaults from the settings table, so they are kept in one place. An index with no
    // matching row stays an empty string.
    for (const SettingInfo& row : ProgramSettingsTable())
        for (size_t i = 0; i < out.size(); ++i)
            if (row.section == kMainSection && row.key == "ViewMenu" + std::to_string(i))
                out[i] = row.defaultText;
    return out;
}

// Label and file name, without the folder, joined by a tab; an index outside 0 to 9 gives an empty
// line.
std::string PrefsModel::ViewMenuLine(int index) const
{
    if (index < 0 || index >= 10)
        return {};
    return std::string(kViewMenuStyles[static_cast<size_t>(index)].label) + "\t" +
           FileNameOf(viewMenu.paths[static_cast<size_t>(index)]);
}

// An empty path is ignored, so the page already set is kept.
void PrefsModel::SetViewPage(int index, const std::string& path)
{
    if (index >= 0 && index < 10 && !path.empty())
        viewMenu.paths[static_cast<size_t>(index)] = path;
}

// Changes the model's paths only; the stored pages stay as they are until Ok.
void PrefsModel::ResetViewMenu()
{
    viewMenu.paths = DefaultViewMenuPages();
}

} // namespace zn

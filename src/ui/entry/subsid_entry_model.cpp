// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/subsid_entry_model.h"

#include <algorithm>
#include <cmath>

#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/derived/combined_chart.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/messages/text_input.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "data/chartfiles/chart_comparisons.h"
#include "data/places/place_lists.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "ui/common/chart_list_windows.h"
#include "ui/common/place_settings.h"
#include "ui/common/user_input_model.h"
#include "ui/entry/chart_form_transfer.h"
#include "ui/places/place_fields_model.h"

namespace zn {

// Holds the state and rules of the derived-chart window and reaches the widgets only through the
// host. Form_Load restores the remembered methods, Setup prepares rows and control states for the
// group in SubsidChartGroup, and MethodList_Click and ChartList_Click refine them for the chosen
// method and base chart. CreateSubsidiaryCharts then reads the fields into the shared
// SubsidiaryRequest, has the group's Fill method complete it, and passes it to the calculator
// chart by chart. The text fields always hold a clock time of the zone beside them, so the place
// choices either restate the present moment or shift an event's moment when the zone changes.
std::int16_t SubsidChartGroup = 2;
// The last chosen row of each group, 0-based, indexed by the group number itself. Groups run from
// 1 to 18, which is why there are 19 elements and element 0 stays unused.
std::array<std::int16_t, 19> SubsidLastMethod{};
std::int16_t SubsidLastEvent = 0;
const char* const kSubsidMethodSection = "SubsidMethod";

namespace {

using F = ChartEntryField;

// A group number is also a chart class code, so it can be written straight into the request's
// ChartClass. Several tests below use the bare numbers, such as In(g, {4, 5, 6, 14}), and must
// follow if a group is added.
constexpr int kGroupProgressed = ChartClassSecondaryProgressed; // 2
constexpr int kGroupReturn = ChartClassReturn;                  // 4
constexpr int kGroupCombined = ChartClassCombined;              // 5
constexpr int kGroupHarmonic = ChartClassHarmonic;              // 6
constexpr int kGroupPreNatal = ChartClassPreNatal;              // 8
constexpr int kGroupRiseSet = ChartClassRiseSet;                // 9
constexpr int kGroupPhase = ChartClassLunarPhase;               // 10
constexpr int kGroupLocality = ChartClassLocality;              // 14
constexpr int kGroupVedic = ChartClassVedic;                    // 16

// Method codes of the progression and direction group (item data).
constexpr int kMethodUserProgressed = 4;
// The arc methods are tested as a range from this code to kMethodVertexArc. Code 7, the Ascendant
// arc, lies between the two and so takes the rate multiplier as well.
constexpr int kMethodSolarArc = 6;
constexpr int kMethodVertexArc = 8;
constexpr int kMethodUserRate = 9;
constexpr int kMethodUserArc = 10;
constexpr int kMethodProfection = 11;

// Rows of the advanced returns and the two age harmonics (0-based).
constexpr int kReturnAdvancedRow = 4;
// These row constants depend on the order in which SubsidMethodRows adds its rows. Inserting a row
// before them moves the special handling to the wrong method.
constexpr int kHarmonicArcTransformRow = 3;

// The largest harmonic ReturnNumber and Spin1 accept.
constexpr int kMaxHarmonic = 9999;

const char* const kTimeFields[] = {"ChartTime", "lblTime"};
// Date and time are separate lists because Rising & Setting needs a day to search but no clock
// time.
const char* const kDateFields[] = {"ChartDate", "lblDate",      "NowButton",
                                   "btnEvents", "cmbEventName", "lblEvent"};
const char* const kPlaceFields[] = {"PlaceButton", "Placename",     "Country",   "lblCountry",
                                    "ZoneButton",  "TimezoneEntry", "Longitude", "lblLongitude",
                                    "Latitude",    "lblLatitude"};

bool In(int value, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Makes one row per type, with the label looked up by class and type and the type itself kept as
// item data for the request.
std::vector<SubsidMethodRow> TypeRows(int chartClass, std::initializer_list<int> types)
{
    std::vector<SubsidMethodRow> rows;
    for (int t : types)
        rows.push_back({ChartTypeText("", chartClass, t, 0), t});
    return rows;
}

std::string TypeName(int type)
{
    // A type beyond the name table gives an empty label instead of reading past its end.
    return type >= 0 && type < static_cast<int>(ChartTypeNames.size())
               ? ChartTypeNames[static_cast<size_t>(type)]
               : std::string();
}

// The harmonic group's rows: class and type.
struct ClassType {
    int chartClass, chartType;
};
// The class serves only to find the label. The row keeps just the type, and FillGroupRequest sends
// each of these rows as ChartClassHarmonic.
const ClassType kHarmonicRows[] = {{6, 1}, {7, 12}, {7, 13}, {6, 38}, {6, 48}, {6, 49}};

double SubsidRateMultiplier(int code)
{
    // Indexed by the multiplier menu's position: code 2 gives 0.5 and code 4 gives -2. A code
    // outside 0 to 5 falls back to 1, which leaves the rate as it is.
    static constexpr double kRates[] = {1, 2, 0.5, -1, -2, -0.5};
    return code >= 0 && code <= 5 ? kRates[code] : 1.0;
}

// A number in general form: "0.5", "-0.5", "2".
std::string GeneralNumber(double x)
{
    std::string text = CStr(x);
    // A text that starts with the decimal point gets its zero, so .5 becomes 0.5 and -.5 becomes
    // -0.5.
    if (text.rfind(".", 0) == 0)
        text.insert(0, "0");
    else if (text.rfind("-.", 0) == 0)
        text.insert(1, "0");
    return text;
}

// The whole number a text holds, or false when it holds anything else.
bool WholeNumber(const std::string& text, double& value)
{
    if (!ParseNumber(TrimBlanks(text), value))
        return false;
    // A text such as 2.5 parses but differs from its floor, so it is refused, while 2.0 passes.
    // The parsed number is in value even then, so callers must test the result first.
    return value == std::floor(value);
}

} // namespace

// Tidies a field's text when the user leaves it, working on a copy so that the caller decides
// where the result goes. Fields without a rule of their own come back unchanged.
std::string LeftSubsidFieldText(ChartEntryField field, const std::string& text,
                                const std::string& longitude, const std::string& date,
                                const std::string& time)
{
    using F = ChartEntryField;
    std::string left = text;
    switch (field) {
    case F::ChartDate:
        LeaveDateField(left);
        break;
    case F::ChartTime:
        LeaveTimeField(left);
        break;
    case F::Latitude:
        LeaveLatitudeField(left);
        break;
    case F::Longitude:
        LeaveLongitudeField(left);
        break;
    case F::TimezoneEntry: {
        // The zone is the one field that cannot be read alone: its cleaning also receives the
        // longitude, date and time now in the window.
        ZoneFieldInputs inputs{left, longitude, date, time};
        left = LeaveZoneField(inputs, ZoneFieldStyle::Dialog).text;
        break;
    }
    default:
        break;
    }
    return left;
}

std::string SubsidGroupCaption(int group)
{
    switch (group) {
    case kGroupProgressed:
        return "Transits, Progressions & Directions";
    case kGroupReturn:
        return "Returns & Ingresses";
    case kGroupCombined:
        return "Combined Charts";
    case kGroupHarmonic:
        return "Harmonics, Transforms & Analogues";
    case kGroupPreNatal:
        return "Prenatal Charts";
    case kGroupRiseSet:
        return "Rising & Setting";
    case kGroupPhase:
        return "Lunar Phases & Eclipses";
    case kGroupLocality:
        return "Locality";
    case kGroupVedic:
        return "Vedic Charts";
    default:
        return "";
    }
}

// Builds the method list of a group. The row order is a contract: MethodList_Click and the request
// code test row numbers, and the settings file remembers them. Item data means different things by
// group: a method code for progressions, a point number for rising and setting, a running number
// for phases and locality, and a chart type elsewhere. An unknown group gives an empty list.
std::vector<SubsidMethodRow> SubsidMethodRows(int group)
{
    std::vector<SubsidMethodRow> rows;
    switch (group) {
    case kGroupProgressed: {
        static const char* const kTexts[] = {"Transits",
                                             "Secondary Progressed",
                                             "Mean Tertiary Progressed",
                                             "True Tertiary Progressed",
                                             "Minor Progressed",
                                             "User Progressed",
                                             "Solar Arc Directed",
                                             "Ascendant Arc Directed",
                                             "Vertex Arc Directed",
                                             "User Rate Directed",
                                             "User Arc Directed",
                                             "Profection Annual",
                                             "van Dam Primary"};
        // Two digits per row; the 13th and 14th pairs (the age harmonics of
        // the animation list) have no row here.
        const std::string codes = "120102050304060708091011131415";
        int row = 0;
        for (size_t i = 0; i + 1 < codes.size(); i += 2) {
            const int code = std::stoi(codes.substr(i, 2));
            if (code == 13 || code == 14)
                continue;
            // The text index moves on only for a code that is kept, so labels and codes stay in
            // step: the twelfth text goes with code 11, codes 13 and 14 are passed over, and the
            // thirteenth text gets code 15.
            rows.push_back({kTexts[row++], code});
        }
        break;
    }
    case kGroupReturn:
        rows = TypeRows(ChartClassReturn, {5, 6, 44, 45});
        // This has to stay the fifth row, because kReturnAdvancedRow finds it by its position.
        rows.push_back({"Advanced & Ingress...", ChartTypeAdvanced});
        break;
    case kGroupCombined:
        rows = TypeRows(ChartClassCombined, {2, 3, 14, 15, 37});
        break;
    case kGroupHarmonic:
        for (const ClassType& r : kHarmonicRows)
            rows.push_back({ChartTypeText("", r.chartClass, r.chartType, 0), r.chartType});
        // These types follow the six rows above, so type 70 is row 6 and type 80 is row 16.
        for (int t = 70; t <= 80; ++t)
            rows.push_back({ChartTypeText("", ChartClassHarmonic, t, 0), t});
        break;
    case kGroupPreNatal:
        // Types run without a gap from row 0, so type equals row plus 16. ChartList_Click relies
        // on that sum.
        for (int t = 16; t <= 36; ++t)
            rows.push_back({TypeName(t), t});
        break;
    case kGroupRiseSet:
        for (int p = 1; p <= PointCount && p < static_cast<int>(PointLongNames.size()); ++p) {
            // Because these points are left out, a row number cannot be turned into a point by
            // adding 1: row 0 is point 1, but row 1 is point 3. The item data has to be used.
            if (p == 2 || (p >= 20 && p <= 26))
                continue;
            const std::string& longName = PointLongNames[static_cast<size_t>(p)];
            // A point without a long name is shown by its short one.
            rows.push_back({"Rise/Set of " +
                                (longName.empty() ? PointNames[static_cast<size_t>(p)] : longName),
                            p});
        }
        break;
    case kGroupPhase: {
        static const char* const kTexts[] = {"Progressed Lunar Phases",
                                             "Transiting Lunar Phases",
                                             "Phase Returns",
                                             "Phase Family (New)",
                                             "Phase Family (In Progress)",
                                             "Eclipses (List)",
                                             "Eclipse (Solar or Lunar)",
                                             "Eclipse (Solar only)",
                                             "Eclipse (Lunar only)",
                                             "New Moon",
                                             "Full Moon",
                                             "New or Full Moon (Syzygy)"};
        int n = 0;
        for (const char* text : kTexts)
            rows.push_back({text, ++n});
        break;
    }
    case kGroupLocality: {
        int n = 0;
        // A minus sign marks the variant with the user's own longitude base: -41 takes the name of
        // type 41 with "User " in front. The sign is not kept; the item data just counts from 1 to
        // 7, and the two user variants land on rows 3 and 6, where FillGroupRequest asks for the
        // longitude.
        for (int t : {43, 39, 41, -41, 40, 42, -42}) {
            const std::string name = TypeName(std::abs(t));
            rows.push_back({t < 0 ? "User " + name : name, ++n});
        }
        break;
    }
    case kGroupVedic:
        rows.push_back({"Vedic Natal", ChartTypeChart});
        // Type 69 stands between 59 and 60, so the type cannot be worked out from the row and is
        // read from the item data.
        for (int t :
             {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 69, 60, 61, 62, 63, 64, 65, 66, 67, 68})
            rows.push_back({ChartTypeText("", ChartClassVedic, t, 0), t});
        break;
    default:
        break;
    }
    return rows;
}

// Gives the item data of a row without needing a model, building the group's list afresh on each
// call. For a row outside the list it gives 0, whereas MethodItemData gives -1.
int SubsidRowChartType(int group, int row)
{
    const std::vector<SubsidMethodRow> rows = SubsidMethodRows(group);
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)].itemData
                                                           : 0;
}

void SaveSelectedMethods()
{
    // One key per group, from 1SubsidType to 18SubsidType. RestoreSelectedMethods builds the same
    // names, so the two loops have to change together.
    for (int c = 1; c <= 18; ++c)
        WriteIniValue(kSubsidMethodSection, std::to_string(c) + "SubsidType",
                      SubsidLastMethod[static_cast<size_t>(c)], FormSettingsFile());
}

void RestoreSelectedMethods()
{
    // A missing key reads as 0, the first row. The value is not checked against the list here;
    // Setup does that once it knows how many rows the group has.
    for (int c = 1; c <= 18; ++c)
        SubsidLastMethod[static_cast<size_t>(c)] = static_cast<std::int16_t>(ReadIniValue(
            kSubsidMethodSection, std::to_string(c) + "SubsidType", 0, FormSettingsFile()));
}

// Either pointer may be null, and the methods below test for it. Without a host nothing is focused
// or hidden; without a calculator base charts are accepted but no chart is made.
SubsidEntryModel::SubsidEntryModel(SubsidEntryHost* host, SubsidiaryCalculator* calculator)
    : host_(host), calculator_(calculator)
{
    C("btnMultiplier").caption = "x1";
    C("btnEvents").caption = "0 &Events...";
    C("OKButton").caption = "&OK";
}

bool SubsidEntryModel::HasField(ChartEntryField field) const
{
    // Relies on the order of the enumeration: the fields up to Latitude exist in this window and
    // later ones do not. A new enumerator placed before Latitude would count as present.
    return field <= F::Latitude;
}

std::string SubsidEntryModel::Text(ChartEntryField field) const
{
    const auto it = texts_.find(field);
    return it == texts_.end() ? std::string() : it->second;
}

void SubsidEntryModel::SetText(ChartEntryField field, const std::string& text)
{
    texts_[field] = text;
}

void SubsidEntryModel::FocusField(ChartEntryField field)
{
    // The window has no plain name field, so a request to focus the chart name goes to the event
    // box.
    static const std::pair<F, const char*> kNames[] = {
        {F::ChartName, "cmbEventName"}, {F::ChartDate, "ChartDate"},
        {F::ChartTime, "ChartTime"},    {F::Placename, "Placename"},
        {F::Country, "Country"},        {F::TimezoneEntry, "TimezoneEntry"},
        {F::Longitude, "Longitude"},    {F::Latitude, "Latitude"}};
    for (const auto& [f, name] : kNames)
        if (f == field && host_)
            host_->FocusControl(name);
}

bool SubsidEntryModel::Enabled(const std::string& name) const
{
    const auto it = controls_.find(name);
    // A control that was never given a state counts as enabled, and in Visible as shown, so only
    // departures from the normal state need to be set.
    return it == controls_.end() || it->second.enabled;
}

bool SubsidEntryModel::Visible(const std::string& name) const
{
    const auto it = controls_.find(name);
    return it == controls_.end() || it->second.visible;
}

std::string SubsidEntryModel::Caption(const std::string& name) const
{
    const auto it = controls_.find(name);
    return it == controls_.end() ? std::string() : it->second.caption;
}

int SubsidEntryModel::ChartRows() const
{
    // The number of rows is the length of the selection flags, which Setup and Form_Activate bring
    // into line with ChartListCount. Rows count from 0 here but ChartListIds from 1, hence the row
    // + 1 in the lookups below.
    return static_cast<int>(ChartSelected.size());
}

int SubsidEntryModel::MethodItemData() const
{
    return MethodIndex >= 0 && MethodIndex < static_cast<int>(MethodRows.size())
               ? MethodRows[static_cast<size_t>(MethodIndex)].itemData
               : -1;
}

// Shows the rate that a menu code stands for: code 0 gives x1 and code 5 gives x-0.5.
std::string SubsidEntryModel::MultiplierCaption(int code)
{
    std::string number = GeneralNumber(SubsidRateMultiplier(code));
    return "x" + number;
}

void SubsidEntryModel::EnableFields(const std::vector<const char*>& names, bool enable)
{
    for (const char* name : names)
        C(name).enabled = enable;
}

// Switches the event frame and both of its halves together. The halves have methods of their own
// because some combined charts need a place but no date.
void SubsidEntryModel::SetFrameEventState(bool enable)
{
    C("FrameEvents").enabled = enable;
    SetFrameEventDateTimeState(enable);
    SetFrameEventLocationState(enable);
}

void SubsidEntryModel::SetFrameEventDateTimeState(bool enable)
{
    EnableFields({"btnEvents", "cmbEventName", "lblEvent", "ChartDate", "lblDate", "ChartTime",
                  "lblTime", "NowButton"},
                 enable);
}

void SubsidEntryModel::SetFrameEventLocationState(bool enable)
{
    EnableFields({"Placename", "Country", "lblCountry", "PlaceButton", "ZoneButton",
                  "TimezoneEntry", "Latitude", "lblLatitude", "Longitude", "lblLongitude"},
                 enable);
}

void SubsidEntryModel::Form_Load()
{
    // The clock is read before the place is filled. OptionReloc_Click then finds the present
    // moment in the fields and restates it in the default place's zone; with empty fields it would
    // leave the date and time blank.
    NowButton_Click();
    OptionReloc = true;
    OptionNatal = false;
    OptionReloc_Click();
    // Has to happen before Setup, which picks the group's starting row from these values.
    RestoreSelectedMethods();
}

// Prepares the window for the group in SubsidChartGroup. The general states come first and the
// method's own last, since MethodList_Click overrides some of them. It does not work through the
// chart list itself: Form_Activate does that when the window is shown afresh.
void SubsidEntryModel::Setup()
{
    const int g = SubsidChartGroup;
    ChartSelected.resize(static_cast<size_t>(std::max<int>(0, ChartListCount)), false);
    const bool empty = ChartRows() == 0;

    // While this is false ChartList_Click returns at once, so the half-prepared window neither
    // checks a base chart nor fills fields from one.
    UserKey = false;
    SetFrameEventState(true);
    C("OKButton").caption = "&OK";
    if (CurrentChartListWindows()) {
        bool found = false;
        const int id = CurrentChartListWindows()->SelectedChartId(found);
        // The main list's selected chart becomes the base row. If that list has no selection, or
        // its id is not found, the row stays -1 and Form_Activate takes the first one.
        ChartIndex = -1;
        for (int row = 1; found && row <= ChartListCount; ++row)
            if (ChartListIds[static_cast<size_t>(row)] == id)
                ChartIndex = row - 1;
    }
    // A list that has become shorter moves the row to its last chart; an empty list gives -1,
    // meaning no row.
    if (ChartIndex >= ChartRows())
        ChartIndex = ChartRows() - 1;

    // A location choice the group switches to fills its place, as a click
    // would: a relocated chart is cast for the default place, never for the
    // place an earlier chart left in the fields.
    const bool wasReloc = OptionReloc;
    // Returns, combined charts, harmonics and locality start with the relocated place. An empty
    // list does so too, as there is no base chart to take a place from.
    OptionReloc = In(g, {4, 5, 6, 14}) || empty;
    OptionNatal = !OptionReloc;
    if (OptionReloc && !wasReloc)
        OptionReloc_Click();
    // A base chart's moment that an earlier group put into the fields is no
    // start for this one: a return search, a progression or a transit
    // starts from the present unless the user types another moment.
    if (!In(g, {kGroupRiseSet, kGroupPhase, kGroupLocality, kGroupVedic}) && !baseDate_.empty() &&
        Text(F::ChartDate) == baseDate_ && Text(F::ChartTime) == baseTime_)
        NowButton_Click();
    // The choice of place is closed for combined, harmonic and Vedic charts, and when there is no
    // base chart to choose against.
    const bool location = !In(g, {5, 6, 16}) && !empty;
    for (const char* name : {"OptionNatal", "OptionReloc", "FrameLocation"})
        C(name).enabled = location;

    // Group 9 is in this list but not in the date list below: rising and setting takes the day
    // from the user and finds the time itself.
    for (const char* name : kTimeFields)
        C(name).enabled = !In(g, {5, 8, 9, 14, 16});
    for (const char* name : kDateFields)
        C(name).enabled = !In(g, {5, 8, 14, 16});
    for (const char* name : kPlaceFields)
        C(name).enabled = g != kGroupVedic;

    for (const char* name : {"FrameCombinedTitle", "ChartTit1", "ChartTit2"})
        C(name).visible = g == kGroupCombined;
    for (const char* name : {"lstPairs", "lblPairs"})
        C(name).visible = g == kGroupHarmonic;
    C("CheckPrecessed").enabled = g != kGroupHarmonic;
    C("FrameSpecial").visible = In(g, {2, 4});
    const bool number = In(g, {6, 8, 10});
    C("ReturnNumber").enabled = number;
    C("Spin1").enabled = number;
    C("FrameHarmonic").visible = number;
    C("RetFrame").visible = g == kGroupReturn;
    C("FrameSex").visible = In(g, {8, 9});
    C("FrameEvents").visible = true;
    C("FrameEvents").caption = "Event Details:";
    C("lblMultiChartSel").visible = g == kGroupCombined;

    MethodRows.clear();
    MethodIndex = -1;
    static const std::pair<int, int> kHelp[] = {
        {2, 1000001856}, {4, 1000001872},  {5, 1000001904},  {6, 1000001888}, {8, 1000001920},
        {9, 1000001936}, {10, 1000001952}, {14, 1000001968}, {16, 1000001984}};
    // A group that is missing from the table leaves the earlier help topic in place.
    for (const auto& [group, topic] : kHelp)
        if (group == g)
            HelpTopic = topic;
    WindowCaption = SubsidGroupCaption(g);
    static const std::pair<int, const char*> kFrame[] = {
        {2, "Progress Base Chart To:"},    {4, "Return Search Start Date:"},
        {5, "Location Details:"},          {6, "Progress Base Chart To:"},
        {8, "Search for Prenatal Epoch:"}, {9, "Day to Search:"},
        {10, "Search for Phases Around:"}, {14, "Create Chart For:"},
        {16, "Base Chart Details:"}};
    // A group without an entry keeps the general caption set above.
    for (const auto& [group, caption] : kFrame)
        if (group == g)
            C("FrameEvents").caption = caption;
    MethodRows = SubsidMethodRows(g);
    switch (g) {
    case kGroupHarmonic:
        C("FrameHarmonic").caption = "Harmonic";
        ReturnNumber = "2";
        break;
    case kGroupPreNatal:
        C("FrameSex").caption = "&Sex of Subject";
        C("OptionMale").caption = "Male";
        C("OptionFemale").caption = "Female";
        C("FrameHarmonic").caption = "Lunar Cycles";
        ReturnNumber = "10";
        break;
    case kGroupRiseSet:
        C("FrameSex").caption = "&Rise/Set Type";
        C("OptionMale").caption = "True Altitude";
        C("OptionFemale").caption = "Visual";
        break;
    case kGroupPhase:
        C("FrameHarmonic").caption = "Phases to Find";
        break;
    default:
        break;
    }

    int last = g >= 1 && g <= 18 ? SubsidLastMethod[static_cast<size_t>(g)] : 0;
    // A remembered row may come from an edited or outdated settings file. With 40 stored for the
    // five rows of the returns group, the first row is chosen.
    if (last < 0 || last >= static_cast<int>(MethodRows.size()))
        last = 0;
    if (!MethodRows.empty()) {
        MethodIndex = last;
        // Called directly because setting MethodIndex alone changes nothing else. UserKey is still
        // false, so the ChartList_Click at its end does nothing yet.
        MethodList_Click();
    }
    UserKey = true;
}

// Runs whenever the window becomes active. WindowActivated tells a fresh showing from a mere
// return to the open window: only the first resets the selection, so a user who looks at another
// window in between keeps the chosen charts. Hiding the window clears the mark again.
void SubsidEntryModel::Form_Activate(const std::vector<int>& mainSelection)
{
    const int g = SubsidChartGroup;
    ChartSelected.resize(static_cast<size_t>(std::max<int>(0, ChartListCount)), false);
    if (!WindowActivated) {
        UserKey = false;
        std::fill(ChartSelected.begin(), ChartSelected.end(), false);
        UserKey = true;
        // Combined charts start with nothing selected, since they need at least two charts. The
        // other groups start with the base row, or with the first row if there is none.
        if (g != kGroupCombined && ChartRows() > 0) {
            if (ChartIndex < 0)
                ChartIndex = 0;
            ChartSelected[static_cast<size_t>(ChartIndex)] = true;
            ChartList_Click();
        }
        WindowActivated = true;
    }
    if (g == kGroupCombined) {
        // Exactly two charts selected in the main list replace the selection here, at each
        // activation and not just the first. None or one leaves this window as it was, and more
        // than two only brings the message.
        if (mainSelection.size() == 2) {
            SelectingForCombine = true;
            std::fill(ChartSelected.begin(), ChartSelected.end(), false);
            for (int row : mainSelection)
                if (row >= 0 && row < ChartRows()) {
                    ChartSelected[static_cast<size_t>(row)] = true;
                    ChartIndex = row;
                    // Called after each row, so the buttons are off after the first chart and come
                    // on with the second. SelectingForCombine keeps the selection-limit message
                    // from appearing meanwhile.
                    ChartList_Click();
                }
            SelectingForCombine = false;
        } else if (mainSelection.size() > 2) {
            ShowMessage("Too many charts have been selected in the Calculated Charts list. The "
                        "Combined screen will not be updated.",
                        msg::Information, "Selection Limit");
        }
    }
}

// Adapts the controls to the chosen method, remembers the row for the group and then lets
// ChartList_Click check the base chart against the new method. Multiplier controls are hidden
// first, so only the progression group can bring them back.
void SubsidEntryModel::MethodList_Click()
{
    const int g = SubsidChartGroup;
    const int row = MethodIndex;
    C("btnMultiplier").visible = false;
    C("lblMultiplier").visible = false;
    switch (g) {
    case kGroupProgressed: {
        const int method = MethodItemData();
        const bool arc = method >= kMethodSolarArc && method <= kMethodVertexArc;
        C("btnMultiplier").visible = arc;
        C("lblMultiplier").visible = arc;
        break;
    }
    case kGroupReturn:
        C("OKButton").caption = row == kReturnAdvancedRow ? "&Options..." : "&OK";
        // The first two returns and the advanced row search from a start date, so they offer the
        // current, nearest and next choices. The other rows calculate for the given date and have
        // nothing to choose.
        if (row == 0 || row == 1 || row == kReturnAdvancedRow) {
            C("RetFrame").visible = true;
            C("FrameEvents").caption = "Return Search Start Date:";
        } else {
            C("RetFrame").visible = false;
            C("FrameEvents").caption = "Return Calculation Date:";
        }
        break;
    case kGroupHarmonic: {
        // Each harmonic method uses its own input: row 0 the number, row 3 a pair of points, and
        // rows 4 and 5, the age harmonics, a date. The rest of the inputs are hidden or switched
        // off.
        const bool pairs = row == kHarmonicArcTransformRow;
        for (const char* name : {"lstPairs", "lblPairs"}) {
            C(name).enabled = pairs;
            C(name).visible = pairs;
        }
        C("FrameHarmonic").visible = row == 0;
        const bool age = row == 4 || row == 5;
        SetFrameEventState(age);
        C("FrameSpecial").visible = age;
        break;
    }
    case kGroupPreNatal: {
        // Read before the states change, so that a repaint is asked for only when the number box
        // really appears or disappears.
        const bool before = Visible("ReturnNumber");
        if (In(row, {0, 2, 5, 20}))
            ReturnNumber = "10";
        else if (In(row, {1, 3}))
            ReturnNumber = "5";
        // For the other prenatal methods the cycle count is hidden, and CheckReturnNumber takes
        // the hidden box as a sign that the number needs no check.
        const bool shown = In(row, {0, 1, 2, 3, 5, 20});
        C("FrameHarmonic").visible = shown;
        C("ReturnNumber").visible = shown;
        C("FrameSex").visible = row == 0;
        if (before != shown && host_)
            host_->Repaint();
        C("OKButton").caption = "&OK";
        break;
    }
    case kGroupCombined:
    case kGroupRiseSet:
    case kGroupVedic:
        C("OKButton").caption = "&OK";
        break;
    case kGroupPhase: {
        // This group does not go on to ChartList_Click below, so the buttons are set here. Row 1,
        // the transiting phases, works without a chart; for the other rows at least one chart id
        // must have been given out.
        const bool on = ChartIdCounter > 0 || row == 1;
        C("OKButton").enabled = on;
        C("ApplyButton").enabled = on;
        C("RetFrame").visible = false;
        C("FrameHarmonic").caption = "Phases to Find";
        const ProgramSettingsData& s = ProgramSettings;
        // Methods that list several phases or eclipses start from the count in the program
        // settings, so a number typed earlier is replaced on each change of method. The remaining
        // methods hide the count and offer the occurrence choices.
        auto showNumber = [this](int value) {
            C("FrameHarmonic").visible = true;
            ReturnNumber = std::to_string(value);
        };
        switch (row) {
        case 0:
            showNumber(s.ProgPhaseReturnsToFind);
            break;
        case 1:
            showNumber(s.TranPhaseReturnsToFind);
            break;
        case 2:
            showNumber(s.PhaseReturnsToFind);
            break;
        case 5:
            showNumber(s.EclipsesToFind);
            C("FrameHarmonic").caption = "Eclipses to Find";
            break;
        default:
            C("RetFrame").visible = true;
            C("FrameHarmonic").visible = false;
            break;
        }
        break;
    }
    case kGroupLocality:
        // The first locality method is always cast for another place, so the natal choice is
        // closed. The click handler is used to switch, because it also fills in the default place.
        if (row == 0) {
            if (!OptionReloc)
                OptionReloc_Click();
            C("OptionNatal").enabled = false;
        } else {
            C("OptionNatal").enabled = ChartRows() > 0;
        }
        break;
    default:
        break;
    }
    if (g >= 1 && g <= 18 && row >= 0)
        SubsidLastMethod[static_cast<size_t>(g)] = static_cast<std::int16_t>(row);
    // In the rising and phase groups a change of method leaves the base chart, summary and fields
    // untouched until a chart is clicked.
    if (g != kGroupRiseSet && g != kGroupPhase)
        ChartList_Click();
}

// Works out what the present selection allows and shows the base chart. First the number of
// selected charts decides the buttons, then the chart at ChartIndex becomes the base, is checked
// for the method, and fills the summary, the events and, where the group wants it, the moment and
// place.
void SubsidEntryModel::ChartList_Click()
{
    const int g = SubsidChartGroup;
    if (ChartRows() == 0 || !UserKey)
        return;
    const int n = static_cast<int>(std::count(ChartSelected.begin(), ChartSelected.end(), true));
    bool on = true;
    if (g != kGroupCombined) {
        on = n > 0;
    } else {
        // The third combined method takes up to 101 charts, the others exactly two. One chart is
        // too few for any of them.
        const int limit = MethodIndex == 2 ? 101 : 2;
        on = n >= 2 && n <= limit;
        if (n > limit && !SelectingForCombine) {
            ShowMessage("Too many charts have been selected for this method.", msg::Information,
                        "Selection Limit");
            if (host_)
                host_->Repaint();
        }
    }
    C("OKButton").enabled = on;
    C("ApplyButton").enabled = on;

    if (ChartIndex < 0 || ChartIndex >= ChartRows())
        return;
    // A slot below 1 means the listed chart cannot be used; the earlier base chart and its details
    // then stay in place.
    const int slot = ChartSlotOfId(ChartListIds.at(static_cast<size_t>(ChartIndex) + 1));
    if (slot < 1)
        return;
    CurrentChartSlot = static_cast<std::int16_t>(slot);
    const CalcChartSlot& base = ChartSlot(slot);
    const EventList& events = ChartSlotEvents(slot);
    C("btnEvents").caption = std::to_string(events.Count()) + " &Events...";

    // For most groups this early check gets the row number plus 1, not the item data.
    // CreateSubsidiaryCharts checks again with the class and type that are really requested. For
    // prenatal charts row 0 gives 16, their first type.
    int m = MethodIndex + 1;
    if (g == kGroupPreNatal) {
        m = MethodIndex + 16;
        // A base chart that states its sex sets the option for the user. Other event types leave
        // the last choice standing.
        if (base.Chart.EventType == 1) {
            OptionMale = true;
            OptionFemale = false;
        } else if (base.Chart.EventType == 2) {
            OptionMale = false;
            OptionFemale = true;
        }
    }
    std::string refusal;
    // The reason for a refusal is dropped here: browsing the list only greys the summary and
    // closes the buttons. The text is shown when a calculation is tried.
    const bool accepted = calculator_ ? calculator_->CheckBase(slot, g, m, refusal) : true;
    SummaryGrey = !accepted;
    if (!accepted) {
        C("OKButton").enabled = false;
        C("ApplyButton").enabled = false;
    }

    if (g == kGroupCombined) {
        // The second and third methods need a place but take no date from the user. The other
        // combined methods use none of the event fields.
        if (MethodIndex == 1 || MethodIndex == 2) {
            C("FrameEvents").enabled = true;
            SetFrameEventLocationState(true);
            SetFrameEventDateTimeState(false);
        } else {
            SetFrameEventState(false);
        }
        // The first element is a filler, so the charts count from 1 and the number of charts is
        // the size less 1. The loop's test allows for it and stops at kMaxCombinedCharts charts.
        std::vector<std::int16_t> ids{0};
        for (int row = 0; row < ChartRows() && ids.size() <= kMaxCombinedCharts; ++row)
            if (ChartSelected[static_cast<size_t>(row)])
                ids.push_back(ChartListIds.at(static_cast<size_t>(row) + 1));
        if (ids.size() > 1)
            SubsidiaryChartTitle(ids, static_cast<int>(ids.size()) - 1, ChartTit1, ChartTit2);
    }
    // Pairs are rebuilt for each base chart when the arc transform is chosen, as the points can
    // depend on its coordinates. For other harmonics a list that already exists is kept.
    if (g == kGroupHarmonic && (MethodIndex == kHarmonicArcTransformRow || Pairs.empty()))
        RebuildPairs(slot);

    Summary = {
        ChartNameAndDate(base.Chart.Details, " - "),
        StripAtNull(base.Chart.Details.Place) + ", " + StripAtNull(base.Chart.Details.Country),
        ChartTypeText("", base.Chart.ChartClass, base.Chart.ChartType, base.Chart.TypeParam1)};

    // The event names follow the base chart only while events can be picked; otherwise the earlier
    // list stays.
    if (Enabled("btnEvents")) {
        EventItems.clear();
        for (const EventRecord& e : events.Events)
            EventItems.push_back(ChartNameAndDate(e.Details, " - "));
    }

    // A Vedic (varga) chart is the base chart itself: its greyed details
    // show the base chart's own moment, not the present.
    const bool moment = g == kGroupLocality || g == kGroupRiseSet || g == kGroupVedic ||
                        (g == kGroupPhase && (MethodIndex == 1 || MethodIndex >= 3));
    // The natal choice copies the place, and the moment too if the group works from it. In the
    // locality group a relocated chart still needs the base chart's moment, so only the place is
    // left alone.
    if (OptionNatal)
        FillFromBaseChart(moment, true);
    else if (g == kGroupLocality)
        FillFromBaseChart(true, false);
    // Narrows what Setup allowed: precession correction is open only for a base chart whose zodiac
    // code is 1.
    C("CheckPrecessed").enabled = g != kGroupHarmonic && base.Chart.Zodiac == 1;
}

void SubsidEntryModel::FillFromBaseChart(bool withMoment, bool withPlace)
{
    if (CurrentChartSlot < 1)
        return;
    const ChartDetails& d = ChartSlot(CurrentChartSlot).Chart.Details;
    if (withMoment) {
        SetText(F::ChartDate, DateRecordText(d.DateTime, d.CalendarStyle));
        SetText(F::ChartTime, TimeRecordText(d.DateTime));
        // Remembered as text so that Setup can later tell whether the fields still show this
        // chart's moment or one the user typed.
        baseDate_ = Text(F::ChartDate);
        baseTime_ = Text(F::ChartTime);
    }
    if (withPlace) {
        SetText(F::Placename, StripAtNull(d.Place));
        SetText(F::Country, StripAtNull(d.Country));
        SetText(F::TimezoneEntry, TimeZoneRecordText(d.Zone));
        SetText(F::Longitude, LongitudeText(d.Longitude));
        SetText(F::Latitude, LatitudeText(d.Latitude));
        // With the place alone replaced, a present moment in the fields belongs to the old zone
        // and is read again for the new one. A base chart's own moment already goes with its zone.
        if (!withMoment)
            KeepNowInZone();
    }
}

// Lists each pair of displayed points once, the lower number first. Points 1, 2 and 5 give three
// rows with the codes 102, 105 and 205.
void SubsidEntryModel::RebuildPairs(int slot)
{
    const int keep = PairIndex < 0 ? 0 : PairIndex;
    Pairs.clear();
    const int coords = ChartSlot(slot).Chart.Coordinates;
    std::vector<int> points;
    // Heliocentric charts have their own set of displayed points, the second one.
    for (int p = 1; p <= PointCount; ++p)
        if (DisplayedPoints.Selected(p, coords == CoordinatesHeliocentric ? 2 : 1))
            points.push_back(p);
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j) {
            const int a = points[i], b = points[j];
            Pairs.push_back(
                {PointNames[static_cast<size_t>(a)] + " - " + PointNames[static_cast<size_t>(b)],
                 100 * a + b});
        }
    // What is kept is the row, not the pair: after a change of points the same row may name
    // another pair. A row beyond the new end goes back to the first.
    PairIndex = keep < static_cast<int>(Pairs.size()) ? keep : 0;
}

// The present moment as a clock of the event place shows it: the zone field
// names that place's zone, whatever zone the computer keeps.
void SubsidEntryModel::NowButton_Click()
{
    const DateTimeRecord now =
        NowInZoneText(Text(F::TimezoneEntry),
                      MakeZoneRecord(static_cast<float>(ProgramSettings.DefaultZoneHours),
                                     ProgramSettings.DefaultZoneAbbrev),
                      ProgramSettings.NowButtonGiveSecs);
    SetText(F::ChartDate, FormatDateText(now.day, now.month, now.year));
    SetText(F::ChartTime, FormatTimeText(now.hour, now.minute, now.second));
    // These copies are how MomentIsNow recognises an untouched present moment.
    nowDate_ = Text(F::ChartDate);
    nowTime_ = Text(F::ChartTime);
    // A present moment is read again when the zone changes; only an event's moment is shifted by
    // the difference.
    EventMomentFixed = false;
}

bool SubsidEntryModel::MomentIsNow() const
{
    // Compares texts and not times, so any edit of the date or time ends the link to the clock.
    // Before the first reading nowDate_ is empty and the answer is false.
    return !nowDate_.empty() && Text(F::ChartDate) == nowDate_ && Text(F::ChartTime) == nowTime_;
}

void SubsidEntryModel::KeepNowInZone()
{
    if (MomentIsNow())
        NowButton_Click();
}

void SubsidEntryModel::ChartTime_Typed(const std::string& text)
{
    SetText(F::ChartTime, text);
    // A typed time is taken as the clock of whichever zone is chosen, so a later change of place
    // leaves the digits alone.
    EventMomentFixed = false;
}

// Moves the date and clock time by `hours`. A change of zone keeps the
// moment: zones count hours west positive (local + zone = UT), so the clock
// moves by the old zone less the new one.
void SubsidEntryModel::ShiftEventTime(double hours)
{
    int day = 0, month = 0, year = 0, style = 0, hour = 0, minute = 0, second = 0;
    VbBool error = 0;
    ParseDate(Text(F::ChartDate), day, month, year, error, style, false, 0, 0);
    if (error)
        return;
    ParseClockTime(Text(F::ChartTime), hour, minute, second, error, false);
    if (error)
        return;
    double jd = JulianDayWithStyle(static_cast<float>(day), month, year, style == 1) +
                (hour + minute / 60.0 + second / 3600.0) / 24.0;
    // The small addition is about half a second. It makes up for rounding in the Julian day, so
    // that cutting to whole seconds below does not lose one.
    jd += hours / 24.0 + 0.000006;
    float fday = 0;
    DateOfJulianDay(jd, fday, month, year, style == 1);
    const int whole = static_cast<int>(std::floor(fday));
    // The time of day from the Julian day itself: a float day keeps too few
    // digits for the seconds.
    const double fraction = jd + 0.5 - std::floor(jd + 0.5);
    int h = 0, mi = 0, se = 0;
    const double seconds = std::floor(fraction * 86400.0 + 1e-6);
    h = static_cast<int>(seconds / 3600);
    mi = static_cast<int>((seconds - h * 3600) / 60);
    se = static_cast<int>(seconds - h * 3600 - mi * 60);
    SetText(F::ChartDate, FormatDateText(whole, month, year, style));
    SetText(F::ChartTime, FormatTimeText(h, mi, se));
}

// Takes the place of the base chart. Without one only the two options change and the fields keep
// their contents.
void SubsidEntryModel::OptionNatal_Click()
{
    OptionNatal = true;
    OptionReloc = false;
    if (CurrentChartSlot < 1)
        return;
    const ChartDetails& d = ChartSlot(CurrentChartSlot).Chart.Details;
    SetText(F::Placename, StripAtNull(d.Place));
    SetText(F::Country, StripAtNull(d.Country));
    SetText(F::Longitude, LongitudeText(d.Longitude));
    SetText(F::Latitude, LatitudeText(d.Latitude));
    // An event's moment must remain the same instant, so its clock time is shifted before the new
    // zone is written: the old zone can only be read from the field until then. From zone 0 to 5
    // hours west, 12:00 becomes 07:00. An unreadable zone gives no shift.
    if (EventMomentFixed) {
        float entered = 0;
        std::string abbreviation;
        VbBool error = 0;
        ParseTimeZone(Text(F::TimezoneEntry), entered, abbreviation, error, false);
        if (!error)
            ShiftEventTime(entered - d.Zone.hours);
    }
    SetText(F::TimezoneEntry, TimeZoneRecordText(d.Zone));
    KeepNowInZone();
}

// Takes the default place of the settings, following the same order as OptionNatal_Click: place,
// shift of a fixed moment, new zone and last the present moment, which needs the new zone in its
// field.
void SubsidEntryModel::OptionReloc_Click()
{
    OptionReloc = true;
    OptionNatal = false;
    const PlaceEntry place = DefaultPlaceOfSettings();
    SetText(F::Placename, StripAtNull(place.placeName));
    SetText(F::Country, StripAtNull(place.country));
    SetText(F::Longitude, LongitudeText(place.longitude));
    SetText(F::Latitude, LatitudeText(place.latitude));
    if (EventMomentFixed) {
        float entered = 0;
        std::string abbreviation;
        VbBool error = 0;
        ParseTimeZone(Text(F::TimezoneEntry), entered, abbreviation, error, false);
        if (!error)
            ShiftEventTime(entered - place.zone.hours);
    }
    SetText(F::TimezoneEntry, TimeZoneRecordText(place.zone));
    KeepNowInZone();
}

// The index counts from 0 and the events from 1, so -1, no choice, ends here as 0. The event
// brings its own date, time, zone and place into the fields.
void SubsidEntryModel::cmbEventName_Click(int index)
{
    const int k = index + 1;
    if (k < 1 || CurrentChartSlot < 1)
        return;
    SubsidLastEvent = static_cast<std::int16_t>(k);
    const EventList& events = ChartSlotEvents(CurrentChartSlot);
    if (k > events.Count())
        return;
    if (!OptionReloc) {
        // Only the flags are set. Calling OptionReloc_Click here would fill in the default place,
        // though the event has a place of its own.
        OptionReloc = true;
        OptionNatal = false;
    }
    ShowChartDetailsInForm(*this, events.At(k).Details);
    SetText(F::ChartName, StripAtNull(events.At(k).Details.Name));
    // From now on a change of place shifts the clock time, so the event stays the same instant.
    EventMomentFixed = true;
}

void SubsidEntryModel::btnEvents_Click()
{
    if (ChartIndex < 0 || CurrentChartSlot < 1 || !host_)
        return;
    const int slot = CurrentChartSlot;
    // The user edits a copy, so cancelling leaves the chart's events as they were.
    EventList working = ChartSlotEvents(slot);
    if (!host_->EditLifeEvents(working, StripAtNull(ChartSlot(slot).Chart.Details.Name)))
        return;
    ChartSlotEvents(slot) = working;
    // Brings the count on the button and the event names up to date. The event used last is then
    // picked again, so that the fields show its edited details; if the list has become too short
    // for it, the fields stay.
    ChartList_Click();
    if (SubsidLastEvent > 0 && SubsidLastEvent <= static_cast<int>(EventItems.size()))
        cmbEventName_Click(SubsidLastEvent - 1);
}

void SubsidEntryModel::mnuMult_Click(int index)
{
    // The menu has six entries, the codes that SubsidRateMultiplier knows. Any other index keeps
    // the present rate.
    if (index < 0 || index > 5)
        return;
    MultiplierCode = index;
    C("btnMultiplier").caption = MultiplierCaption(index);
}

void SubsidEntryModel::ReturnNumber_LostFocus()
{
    const double value = NumberFromText(ReturnNumber);
    // Puts the number into its general form, so .5 becomes 0.5. Zero or a negative value is
    // replaced by 2.
    ReturnNumber = value > 0 ? GeneralNumber(value) : "2";
}

void SubsidEntryModel::Spin1_Click(int step)
{
    const double whole = std::floor(NumberFromText(ReturnNumber));
    double value = whole;
    if (step > 0) {
        // Steps start from the whole part: 2.5 goes up to 3. Going down it would reach 1, but a
        // harmonic stops at 2. The upper end is 9999.
        value = std::min<double>(whole + 1, kMaxHarmonic);
    } else if (whole > 1) {
        value = whole - 1;
        const double low = SubsidChartGroup == kGroupHarmonic ? 2 : -kMaxHarmonic;
        value = std::max(value, low);
    }
    ReturnNumber = Format(value, "0");
}

void SubsidEntryModel::CancelButton_Click()
{
    // The next activation then counts as a fresh showing and sets up the selection again.
    WindowActivated = false;
    if (host_)
        host_->HideWindow();
}

// Checks the number against the range of the group and, on a refusal, shows the reason and puts
// the focus back on the box. A number that the chosen method does not use is passed, which is
// judged by the box or its frame being hidden.
bool SubsidEntryModel::CheckReturnNumber()
{
    const int g = SubsidChartGroup;
    std::string text;
    double value = 0;
    if (g == kGroupPreNatal) {
        if (!Visible("ReturnNumber"))
            return true;
        // The count travels in a single byte of the request, so 255 is the most it can hold.
        if (WholeNumber(ReturnNumber, value) && value >= 0 && value <= 255)
            return true;
        text = "The number of lunar cycles must be a whole number from 0 to 255.";
    } else if (g == kGroupPhase) {
        if (!Visible("FrameHarmonic"))
            return true;
        if (WholeNumber(ReturnNumber, value) && value >= 1 && value <= 255)
            return true;
        text = "The number to find must be a whole number from 1 to 255.";
    } else if (g == kGroupHarmonic) {
        if (MethodIndex != 0)
            return true;
        const double h = NumberFromText(ReturnNumber);
        // Unlike the two counts above, a harmonic may be a fraction: 0.5 passes, 0 and 10000 do
        // not.
        if (ParseNumber(TrimBlanks(ReturnNumber), value) && h > 0 && h <= kMaxHarmonic)
            return true;
        text = "The harmonic must be a number above 0 and at most 9999.";
    } else {
        return true;
    }
    ShowMessage(text, msg::Exclamation, "Zenthra");
    if (host_)
        host_->FocusControl("ReturnNumber");
    return false;
}

// The progressed group's method and rate, asking for the user's own rate or
// arc; false when the user cancels or types no angle.
bool SubsidEntryModel::FillProgressedRequest()
{
    SubsidiaryRequestRecord& r = SubsidiaryRequest;
    ProgramSettingsData& s = ProgramSettings;
    const int method = MethodItemData();
    r.ChartType = static_cast<std::uint8_t>(method);
    r.ProgressionDayType = static_cast<std::uint8_t>(s.ProgDay);
    // Methods without a rate of their own keep this value, so it must be set before the cases
    // below.
    r.Rate = 1.0;
    std::string text;
    auto ask = [&](const std::string& title, const std::string& prompt, std::int16_t purpose) {
        // The busy state is lifted before the question, as the user has to answer it. The shared
        // text goes in as the suggestion and comes back as the answer.
        if (host_)
            host_->SetBusy(false);
        return AskUserText(title, prompt, text, purpose);
    };
    if (method == kMethodUserProgressed) {
        text = GeneralNumber(s.UserProgRate);
        if (!ask("User Progression Rate",
                 "Enter the required progression rate as a decimal ratio eg. 0.00273 is "
                 "Secondary",
                 kInputProgRate))
            return false;
        // The answer is also stored in the settings, which makes it the suggestion next time.
        s.UserProgRate = NumberFromText(text);
        r.Rate = s.UserProgRate;
    } else if (method == kMethodUserRate) {
        // About a quarter of an arc second is added for display only, so that a value just below a
        // full second is not shown one too low. The setting itself changes only when an answer is
        // read back.
        text = FormatSignedDMS(s.UserDirRate + 0.00007, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse,
                               VbFalse, VbFalse);
        if (!ask("User Direction Rate", "Enter the required annual direction rate in degrees.",
                 kInputDirRate))
            return false;
        // Degrees as the arc takes them: 0.9856, 0°59'08", 59'08" or 0 59 8.
        double rate = 0;
        VbBool error = 0;
        ParseAngle(text, rate, error);
        // An angle that cannot be read ends the command before the stored rate is touched.
        if (error)
            return false;
        s.UserDirRate = rate;
        r.Rate = s.UserDirRate;
    } else if (method == kMethodUserArc) {
        text = FormatSignedDMS(s.UserDirArc + 0.00007, 0, 1, VbTrue, VbTrue, VbFalse, VbFalse,
                               VbFalse, VbFalse);
        if (!ask("User Direction Arc", "Enter the required direction arc in degrees.",
                 kInputDirArc))
            return false;
        double arc = 0;
        VbBool error = 0;
        ParseAngle(text, arc, error);
        if (error)
            return false;
        s.UserDirArc = arc;
        r.Rate = s.UserDirArc;
    } else if (method == kMethodProfection) {
        // An annual profection moves one sign of 30 degrees for each year.
        r.Rate = 30.0;
    } else if (method >= kMethodSolarArc && method <= kMethodVertexArc) {
        r.Rate = SubsidRateMultiplier(MultiplierCode);
    }
    int chartClass = 0, chartType = 0;
    // Turns the method code into the real class and type, taking the setting for progressed angles
    // into account. It replaces the provisional values, so the group number and method code do not
    // reach the calculator. A method without a match ends the command.
    if (!SubsidiaryMethodChartType(method, s.ProgAngles, chartClass, chartType))
        return false;
    r.ChartClass = static_cast<std::uint8_t>(chartClass);
    r.ChartType = static_cast<std::uint8_t>(chartType);
    return true;
}

// The Vedic chart type, with the warnings about the base chart's zodiac; a
// Vedic natal chart may be made first (vedicFirst, the type asked for in
// vedicType). False when the user quits.
bool SubsidEntryModel::FillVedicRequest(bool& vedicFirst, int& vedicType)
{
    SubsidiaryRequestRecord& r = SubsidiaryRequest;
    ProgramSettingsData& s = ProgramSettings;
    r.ChartType = static_cast<std::uint8_t>(MethodItemData());
    // Without a current chart there is no zodiac to compare, so the request goes on without a
    // question.
    if (CurrentChartSlot < 1)
        return true;
    const int z = ChartSlot(CurrentChartSlot).Chart.Zodiac;
    const int sidereal = s.SidAyanamsa;
    // A natal chart is questioned when the base already has the chosen sidereal zodiac, a
    // divisional chart when it does not. The zodiac tested is that of the current chart, the last
    // one clicked.
    if (r.ChartType == ChartTypeChart && z == sidereal) {
        const int answer = ShowMessage(
            "This base chart is already of a type which can be used for Vedic purposes.\r\n"
            "It is therefore not necessary to create a Natal Vedic type.\r\n\r\n"
            "Choose OK to create it anyway.\r\n"
            "Choose CANCEL to quit without creating it.",
            msg::OKCancel | msg::Exclamation, "Create Chart Anyway?");
        if (answer != msg::OK) {
            if (host_)
                host_->FocusControl("ChartList");
            return false;
        }
    } else if (r.ChartType != ChartTypeChart && s.VedicWarnTropical && z != sidereal) {
        bool checked = false;
        const int answer = ShowMessageBoxWithCheck(
            "The base chart has not been calculated in the required sidereal zodiac."
            " However, Vedic charts are normally calculated only for base charts using a "
            "sidereal zodiac type."
            " It is recommended that you create a 'Natal Vedic' chart to use as your base "
            "chart.\r\n\r\n"
            "Choose YES to create the Vedic Natal chart now.\r\n"
            "Choose NO to proceed using the non-standard zodiac type anyway.\r\n"
            "Choose CANCEL to quit without calculating the new chart.",
            msg::YesNoCancel | msg::Exclamation, "Create Vedic Natal Chart First?", "", "", "",
            "Don't show this warning again", checked);
        // Ticking the box silences the warning from now on, whichever answer goes with it.
        s.VedicWarnTropical = !checked;
        if (answer == msg::Yes) {
            // The wanted type is put aside and the request turned into a natal one.
            // CreateSubsidiaryCharts makes that chart first and the divisional chart from it.
            vedicType = r.ChartType;
            r.ChartType = ChartTypeChart;
            vedicFirst = true;
        } else if (answer != msg::No) {
            if (host_)
                host_->FocusControl("ChartList");
            return false;
        }
    }
    return true;
}

// Completes the request with what only the group knows. False means the user gave up or an entry
// could not be read; stop means the command has been dealt with elsewhere and there is nothing to
// calculate here.
bool SubsidEntryModel::FillGroupRequest(bool keepOpen, bool& vedicFirst, int& vedicType, bool& stop)
{
    SubsidiaryRequestRecord& r = SubsidiaryRequest;
    ProgramSettingsData& s = ProgramSettings;
    const int g = SubsidChartGroup;
    stop = false;
    switch (g) {
    case kGroupProgressed:
        return FillProgressedRequest();
    case kGroupReturn:
        // With neither of the tested options set, a return falls back to the nearest occurrence,
        // while the phase group below falls back to the current one.
        r.Occurrence = OptionCurrent ? OccurrenceCurrent
                       : OptionNext  ? OccurrenceNext
                                     : OccurrenceNearest;
        if (MethodIndex == kReturnAdvancedRow) {
            // Advanced returns have a window of their own, which takes over from here. This one
            // hides unless it is to stay open.
            if (host_)
                host_->ShowReturns();
            if (!keepOpen) {
                WindowActivated = false;
                if (host_)
                    host_->HideWindow();
            }
            stop = true;
        }
        break;
    case kGroupHarmonic:
        r.Rate = NumberFromText(ReturnNumber);
        if (MethodIndex == kHarmonicArcTransformRow && PairIndex >= 0 &&
            PairIndex < static_cast<int>(Pairs.size())) {
            // Splits the code made by RebuildPairs: 205 gives the points 2 and 5.
            const int p = Pairs[static_cast<size_t>(PairIndex)].itemData;
            r.ParamA = static_cast<std::uint8_t>(p / 100);
            r.ParamB = static_cast<std::uint8_t>(p % 100);
        }
        r.ChartClass = ChartClassHarmonic;
        r.ChartType = static_cast<std::uint8_t>(MethodItemData());
        break;
    case kGroupPreNatal:
        r.Alternative = OptionFemale ? 1 : 0;
        r.ParamC = static_cast<std::uint8_t>(std::lround(NumberFromText(ReturnNumber)));
        r.ChartType = static_cast<std::uint8_t>(MethodItemData());
        break;
    case kGroupRiseSet:
        // The second option is labelled Visual in this group and Female in the prenatal one, but
        // both set the same field.
        r.Alternative = OptionFemale ? 1 : 0;
        r.ChartType = static_cast<std::uint8_t>(MethodItemData());
        break;
    case kGroupPhase:
        r.Occurrence = OptionNearest ? OccurrenceNearest
                       : OptionNext  ? OccurrenceNext
                                     : OccurrenceCurrent;
        r.LunarPhaseValue = static_cast<float>(NumberFromText(ReturnNumber));
        break;
    case kGroupLocality:
        // These are the two user variants of the locality list. The longitude typed is kept in the
        // settings and sent as the rate; an unreadable one ends the command and leaves the setting
        // as it was.
        if (MethodIndex == 3 || MethodIndex == 6) {
            std::string text = LongitudeText(s.UserGeodeticOff);
            if (host_)
                host_->SetBusy(false);
            if (!AskUserText(
                    "User Longitudinal Base",
                    "Enter the terrestrial longitude at which you wish the zodiac to start.", text,
                    kInputLongBase))
                return false;
            double longitude = 0;
            VbBool error = 0;
            ParseLongitude(text, longitude, error);
            if (error)
                return false;
            s.UserGeodeticOff = longitude;
            r.Rate = s.UserGeodeticOff;
        } else {
            r.Rate = 0;
        }
        break;
    case kGroupVedic:
        return FillVedicRequest(vedicFirst, vedicType);
    default:
        break;
    }
    return true;
}

// Runs the command behind OK and Apply; keepOpen leaves the window showing. Entries are checked
// before the shared request is touched, the request is completed before the engines start, and
// then one calculation is made for each selected chart. Combined charts branch off early, since
// they make one chart from several.
void SubsidEntryModel::CreateSubsidiaryCharts(bool keepOpen)
{
    ChartDetails details;
    int failed = 0;
    ReadChartDetailsFromForm(*this, details, failed);
    if (failed)
        return;
    if (!CheckReturnNumber())
        return;
    const int g = SubsidChartGroup;

    // The record is shared and outlives a command, so it is emptied first. Otherwise a pair of
    // points or a rate from the last chart could pass into this one.
    ClearSubsidiaryRequest();
    SubsidiaryRequestRecord& r = SubsidiaryRequest;
    r.Details = details;
    r.Relocate = OptionReloc ? VbTrue : VbFalse;
    r.ChartClass = static_cast<std::uint8_t>(g);
    // The row number plus 1 is already right for groups whose item data simply counts up, such as
    // phases and locality. The others replace it while filling the request.
    r.ChartType = static_cast<std::uint8_t>(MethodIndex + 1);
    r.OptionFlags = static_cast<std::uint8_t>((CheckPrecessed ? OptionPrecessionCorrected : 0) |
                                              (CheckConverse ? OptionConverse : 0));

    if (g == kGroupCombined) {
        CreateCombinedChart(keepOpen);
        return;
    }
    bool vedicFirst = false, stop = false;
    int vedicType = 0;
    if (!FillGroupRequest(keepOpen, vedicFirst, vedicType, stop) || stop)
        return;
    if (!calculator_)
        return;
    // Comes after the questions to the user, so a cancelled command does not start the engines,
    // and before the loop, so the charts of one command share the same settings.
    calculator_->Begin();
    if (host_)
        host_->SetBusy(true);

    // Makes the chart or charts for one base slot, or for slot 0 when there is no base. False
    // tells the loop to leave the remaining charts alone.
    auto calculate = [&](int slot) -> bool {
        if (calculator_->TaskRecording())
            calculator_->RecordTaskStep(r, slot >= 1 ? ChartSlot(slot).ChartId : std::int16_t{0},
                                        static_cast<std::int16_t>(ChartIdCounter + 1));
        // Without relocation each chart is cast for its own birthplace, so the place from the
        // fields is replaced anew for each base chart.
        if (slot >= 1 && !r.Relocate) {
            const ChartDetails& base = ChartSlot(slot).Chart.Details;
            r.Details.Place = base.Place;
            r.Details.Country = base.Country;
            r.Details.Longitude = base.Longitude;
            r.Details.Latitude = base.Latitude;
            r.Details.Zone = base.Zone;
        }
        std::string refusal;
        if (slot >= 1 && !calculator_->CheckBase(slot, r.ChartClass, r.ChartType, refusal)) {
            ShowMessage(refusal, msg::Exclamation, "Zenthra");
            return false;
        }
        const int made = calculator_->Calc(slot, r);
        if (vedicFirst && made >= 1) {
            // The divisional chart from the Vedic Natal chart just made.
            const SubsidiaryRequestRecord natal = r;
            r.ChartType = static_cast<std::uint8_t>(vedicType);
            calculator_->Calc(made, r);
            r = natal;
        }
        return true;
    };

    // With an empty list only these can be made, since they need a date and place but no base
    // chart: the transiting phases, the two phase families, and rising and setting.
    const bool noBase =
        ChartRows() == 0 && ((r.ChartClass == ChartClassLunarPhase && In(r.ChartType, {2, 4, 5})) ||
                             r.ChartClass == ChartClassRiseSet);
    if (noBase) {
        calculate(0);
    } else {
        for (int row = 0; row < ChartRows(); ++row) {
            if (!ChartSelected[static_cast<size_t>(row)])
                continue;
            const int slot = ChartSlotOfId(ChartListIds.at(static_cast<size_t>(row) + 1));
            if (slot < 1)
                continue;
            // The first refusal ends the run. Charts made before it remain.
            if (!calculate(slot))
                break;
        }
    }
    // After a cancelled return search the window stays open, so the user can change the entries
    // and try again.
    if (!keepOpen && !calculator_->ReturnSelectCancelled() && host_)
        host_->HideWindow();
    if (host_)
        host_->ProcessEvents();
    // Cleared after the waiting events have run, because an activation among them would set it
    // again. The next showing then starts with a fresh selection.
    WindowActivated = false;
    if (host_)
        host_->SetBusy(false);
}

// Makes one chart from all the selected ones. Charts are first compared with each other, and the
// engine is called only if they agree; the request already holds the details read from the fields.
void SubsidEntryModel::CreateCombinedChart(bool keepOpen)
{
    // Ids and slots both carry a filler at index 0, so chart j is found at index j in each.
    std::vector<std::int16_t> ids{0};
    for (int row = 0; row < ChartRows(); ++row)
        if (ChartSelected[static_cast<size_t>(row)])
            ids.push_back(ChartListIds.at(static_cast<size_t>(row) + 1));
    const int n = static_cast<int>(ids.size()) - 1;
    if (n == 0 || !calculator_)
        return;
    std::vector<int> slots(ids.size(), 0);
    bool bad = false;
    ResolveChartSlots(ids, slots, n, bad);
    if (bad)
        return;
    const std::string start =
        "It is not possible to combine the selected charts because they do not ";
    auto refuse = [this](const std::string& text) {
        ShowMessage(text, msg::Exclamation, "Incompatible Charts");
        if (host_)
            host_->FocusControl("ChartList");
    };
    // Comparing each chart with the first is enough: if all match it, they match one another.
    const ChartRecord& first = ChartSlot(slots[1]).Chart;
    for (int j = 2; j <= n; ++j) {
        const ChartRecord& other = ChartSlot(slots[static_cast<size_t>(j)]).Chart;
        if (other.Zodiac != first.Zodiac) {
            refuse(start + "all have the same zodiac system. Please select only charts with like "
                           "zodiac systems.");
            return;
        }
        if (other.Coordinates != first.Coordinates) {
            refuse(start + "all have the same coordinate system. Please select only charts with "
                           "like coordinate systems.");
            return;
        }
        if (ChartSlot(slots[static_cast<size_t>(j)]).NodeType != ChartSlot(slots[1]).NodeType) {
            refuse(start + "all have the same Lunar Node type. Please select only charts with "
                           "like Lunar Node types.");
            return;
        }
        // House systems matter only for the first combined method; the others accept charts with
        // different ones.
        if (MethodIndex == 0 && other.HouseSystem != first.HouseSystem) {
            refuse(start + "have the same house systems. Please select only charts with like "
                           "house systems.");
            return;
        }
    }
    // One progressed or directed chart among the selected ones is enough to bar the combination
    // while the point list is longer than the fixed points.
    bool moving = false;
    for (int j = 1; j <= n; ++j) {
        const int c = ChartSlot(slots[static_cast<size_t>(j)]).Chart.ChartClass;
        moving = moving || c == ChartClassSecondaryProgressed || c == ChartClassDirected;
    }
    if (moving && PointCount > kFixedPoints) {
        ShowMessage("When User-Defined-Points (containing non-standard points) \r\n"
                    "are in effect, then it isn't possible to create midpoint Composite\r\n"
                    "charts from progressed or directed charts.\r\n\r\n"
                    "If you unselect the current User Defined Points you will be able to do this.",
                    msg::Information, "Combined Charts");
        return;
    }
    // CalcCombined works with the settings that Begin has just copied, so the order must stay.
    calculator_->Begin();
    calculator_->CalcCombined(ids, n, TrimTrailingBlanks(ChartTit1), TrimTrailingBlanks(ChartTit2),
                              SubsidiaryRequest);
    if (!keepOpen && host_)
        host_->HideWindow();
}

namespace {
void ResetSubsidEntry()
{
    // Gives the three globals the same values as their definitions at the top; a changed default
    // has to be changed in both places.
    SubsidChartGroup = 2;
    SubsidLastMethod.fill(0);
    SubsidLastEvent = 0;
}
} // namespace

ZN_PROGRAM_STATE_RESET(kResetUi + 30, SubsidEntry, ResetSubsidEntry);

} // namespace zn

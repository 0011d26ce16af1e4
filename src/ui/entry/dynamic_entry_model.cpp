// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/dynamic_entry_model.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "calc/directions/primary_directions_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/basic/vb.h"
#include "core/files/file_utils.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/settings/file_kinds.h"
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
#include "core/values/zodiac_text.h"
#include "data/chartfiles/chart_comparisons.h"
#include "platform/clock.h"
#include "ui/common/date_rule_dialog_model.h"
#include "ui/common/place_settings.h"
#include "ui/places/place_fields_model.h"

namespace zn {

// Backs the entry window for dynamic reports and graphic ephemerides without drawing it: texts,
// options, checks, lists and control states live in maps, and a host and a runner do the window
// work and the calculation. Clicks change those maps and then pass through RefreshSelectionState,
// which works out the enabled file slots and the run flags in DynamicState. Stored setups and the
// request block are read and written through the same object, as it serves as their form.
// Form_Load comes first, Form_Activate follows a mode change, and ChartList_Click must accept a
// radix chart before its buttons are enabled.
bool SetupListReload = false;

namespace {

constexpr int kStyleOkCancel = 1;
// 33 is the question icon, 32, plus the OK/Cancel buttons, 1.
constexpr int kStyleQuestionOkCancel = 33;
constexpr int kStyleExclamation = 48;
constexpr int kStyleInformation = 64;
constexpr int kAnswerOk = 1;
constexpr int kDeleteKey = 46;
constexpr int kInvalidProcedureCall = 5;

// Options in one group exclude each other: SetOption turns the rest of the group off when one goes
// on.
const std::vector<std::string> kUnitOptions = {"OptionDay", "OptionMonth", "OptionYear"};
const std::vector<std::string> kPlaceOptions = {"OptionNatal", "OptionReloc"};
const std::vector<std::string> kEphemOptions = {"optEphem0", "optEphem1", "optEphem2"};

// Cuts at a null character before trimming, so blanks that stand before the null are removed as
// well.
std::string Trimmed(const std::string& text)
{
    return TrimBlanks(StripAtNull(text));
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A value outside the range becomes low, even when it is too high: 9 with a range of 1 to 4 gives
// 1, not 4. A NaN fails both comparisons and gives low too.
int ClampInt(double value, int low, int high)
{
    return value >= low && value <= high ? static_cast<int>(value) : low;
}

const char* RememberedKey(int mode)
{
    return mode == kDynamicModeReport ? "DynSelection" : "EphSelection";
}

const char* SetupFileName(int mode)
{
    return mode == kDynamicModeReport ? "dynsetup.fil" : "ephsetup.fil";
}

// The file name without folder and extension, as the slots keep it.
std::string StemOf(const std::string& path)
{
    return std::filesystem::path(path).stem().string();
}

} // namespace

// Builds the names of numbered controls and settings: "CheckDyn" and 10 give "CheckDyn10".
std::string Indexed(const char* name, int n)
{
    return std::string(name) + std::to_string(n);
}

// An index of -1, or one past the end, reads as empty text, so callers need not test for a
// selection first.
std::string DynamicEntryList::Text() const
{
    return index >= 0 && index < Count() ? items[static_cast<size_t>(index)].first : std::string();
}

// Returns 0 when nothing is selected. Since 0 is also a real value, for example of "Longitude" in
// cmbEphemType, callers that must tell the two apart test index.
double DynamicEntryList::ItemData() const
{
    return index >= 0 && index < Count() ? items[static_cast<size_t>(index)].second : 0.0;
}

// Compares doubles exactly, which suits the whole-number codes kept here. When no entry matches,
// the selection stays as it was and false is returned.
bool DynamicEntryList::SelectByItemData(double itemData)
{
    for (int i = 0; i < Count(); ++i)
        if (items[static_cast<size_t>(i)].second == itemData) {
            index = i;
            return true;
        }
    return false;
}

// Sets the state that holds before Form_Load: natal place, a period of one year, the first
// ephemeris option and parallels box 11 hidden in favour of box 10. OK and Queue stay disabled
// until ChartList_Click has accepted a chart. Both pointers are kept as given and may be null,
// which the methods test before use.
DynamicEntryModel::DynamicEntryModel(DynamicEntryHost* host, DynamicEntryRunner* runner)
    : host_(host), runner_(runner)
{
    texts_["Period"] = "1";
    options_["OptionNatal"] = true;
    options_["OptionYear"] = true;
    options_["optEphem0"] = true;
    C("CheckDyn11").visible = false;
    C("btnMultiplier").caption = "x1";
    C("lblModAng").caption = "&Modulus Angle";
    C("OKButton").enabled = false;
    C("QueueButton").enabled = false;
    // Creates an empty list under each name, so the const lookup finds it even before it is
    // filled.
    for (const std::string& name : ListNames())
        lists_[name];
}

const std::vector<std::string>& DynamicEntryModel::ListNames()
{
    static const std::vector<std::string> names = {"cmbProgs",     "cmbDirns", "cmbDirMethod",
                                                   "cmbEphemType", "ModAng",   "SetupList"};
    return names;
}

const DynamicEntryList& DynamicEntryModel::List(const std::string& name) const
{
    // Static, so that the reference returned for an unknown name stays valid after the call.
    static const DynamicEntryList empty;
    const auto it = lists_.find(name);
    return it == lists_.end() ? empty : it->second;
}

// Any stored mode other than the ephemeris counts as the report, so the result can be used
// directly as an index into DynamicState.Blocks.
int DynamicEntryModel::Mode() const
{
    return DynamicState.DynamicEntryMode == kDynamicModeEphemeris ? kDynamicModeEphemeris
                                                                  : kDynamicModeReport;
}

// Entry 0 of ChartListIds is not a row: row 0 is entry 1. Three entries therefore make two rows,
// and an empty list gives 0 rather than -1.
int DynamicEntryModel::ChartRows() const
{
    return std::max(0, static_cast<int>(ChartListIds.size()) - 1);
}

std::string DynamicEntryModel::Text(const std::string& control) const
{
    // The setup's text comes from its list selection. "ModAng" also has a list, but its text is
    // kept in texts_, because the user can type an angle that is not listed.
    if (control == "SetupList")
        return List(control).Text();
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

bool DynamicEntryModel::Option(const std::string& control) const
{
    const auto it = options_.find(control);
    return it != options_.end() && it->second;
}

int DynamicEntryModel::Check(const std::string& control) const
{
    const auto it = checks_.find(control);
    return it == checks_.end() ? 0 : it->second;
}

// A control without a recorded state counts as enabled. Visible follows the same rule.
bool DynamicEntryModel::Enabled(const std::string& control) const
{
    const auto it = controls_.find(control);
    return it == controls_.end() || it->second.enabled;
}

bool DynamicEntryModel::Visible(const std::string& control) const
{
    const auto it = controls_.find(control);
    return it == controls_.end() || it->second.visible;
}

std::string DynamicEntryModel::Caption(const std::string& name) const
{
    const auto it = controls_.find(name);
    return it == controls_.end() ? std::string() : it->second.caption;
}

double DynamicEntryModel::ItemData(const std::string& control) const
{
    // The rate code is a member of its own, not list data, and 0 stands for "x1".
    if (control == "btnMultiplier")
        return RateCode;
    return List(control).ItemData();
}

void DynamicEntryModel::Focus(const std::string& control)
{
    if (host_)
        host_->FocusControl(control);
}

void DynamicEntryModel::SetText(const std::string& control, const std::string& text)
{
    texts_[control] = text;
}

void DynamicEntryModel::SetOptionGroup(const std::vector<std::string>& group, const std::string& on)
{
    for (const std::string& name : group)
        options_[name] = name == on;
}

// Turning a grouped option on clears the others. Turning one off clears that one alone, so a group
// can be left with none on.
void DynamicEntryModel::SetOption(const std::string& control, bool on)
{
    for (const auto* group : {&kUnitOptions, &kPlaceOptions, &kEphemOptions})
        if (std::find(group->begin(), group->end(), control) != group->end()) {
            if (on) {
                SetOptionGroup(*group, control);
                return;
            }
            break;
        }
    options_[control] = on;
}

// Every non-zero value is stored as 1, so a -1 taken from a setup or a settings file reads as
// ticked.
void DynamicEntryModel::SetCheck(const std::string& control, int value)
{
    checks_[control] = value != 0 ? 1 : 0;
}

bool DynamicEntryModel::FormVisible() const
{
    return host_ && host_->WindowVisible();
}

// An index outside the list clears the selection instead of keeping the old one.
void DynamicEntryModel::SetListIndex(const std::string& control, int index)
{
    DynamicEntryList& list = List(control);
    list.index = index >= 0 && index < list.Count() ? index : -1;
}

void DynamicEntryModel::SelectByItemData(const std::string& control, double itemData)
{
    List(control).SelectByItemData(itemData);
}

// The position in the table is the rate code: 0 is "x1", 2 is "x0.5" and 5 is "x-0.5". Codes
// outside 0 to 5 show as "x1".
std::string DynamicEntryModel::MultiplierCaption(int code)
{
    static const char* const kCaptions[] = {"x1", "x2", "x0.5", "x-1", "x-2", "x-0.5"};
    return kCaptions[code >= 0 && code <= 5 ? code : 0];
}

std::string DynamicEntryModel::ModulusEntryText(double degrees)
{
    return FormatSignedDMS(degrees, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse, VbTrue);
}

// ---- Loading and activation ----

void DynamicEntryModel::Form_Load()
{
    // While this is false SetupList_Click does nothing and chkEph_Click writes no settings, so
    // filling the window cannot trigger either.
    SettingsReady = false;
    // -1 matches neither mode, so the first Form_Activate fills the setup list again for the mode
    // then in force.
    SetupListMode = -1;
    const LocalTime now = CurrentClock().Now();
    // The current time serves as the base date for date rules until ChartList_Click replaces it
    // with the chart's own.
    DynamicBaseDate = DateTimeRecord{};
    DynamicBaseDate.year = static_cast<std::int16_t>(now.year);
    DynamicBaseDate.month = static_cast<std::uint8_t>(now.month);
    DynamicBaseDate.day = static_cast<std::uint8_t>(now.day);
    DynamicBaseDate.hour = static_cast<std::uint8_t>(now.hour);
    DynamicBaseDate.minute = static_cast<std::uint8_t>(now.minute);
    DynamicBaseDate.second = static_cast<std::uint8_t>(now.second);
    FillSetupList();

    DynamicEntryList& modulus = List("ModAng");
    modulus.Clear();
    modulus.Add(ModulusEntryText(22.5), 22.5);
    // Adds the full circle divided by 12 down to 1, from 30 to 360 degrees, after the 22.5 entry
    // at index 0.
    for (int t = 12; t >= 1; --t)
        modulus.Add(ModulusEntryText(360.0 / t), 360.0 / t);
    // Index 5 is the entry for t = 8, which is 360 / 8 = 45 degrees. Adding or moving entries
    // above it would change this default.
    texts_["ModAng"] = modulus.items[5].first;

    DynamicEntryList& ephemType = List("cmbEphemType");
    ephemType.Clear();
    // The second argument is the type code that cmbEphemType_Click tests. The codes are 0, 2 and
    // 3, so they differ from the list positions.
    ephemType.Add("Longitude", 0);
    ephemType.Add("Declination", 2);
    ephemType.Add("Latitude", 3);
    ephemType.index = 0;

    FillMethodLists();
    // A missing setting reads as -1 and so leaves the box ticked; a stored 0 clears it.
    for (int i = 0; i <= 5; ++i)
        SetCheck(Indexed("chkEph", i),
                 ReadIniValue(kMainSection, Indexed("GE_Check", i), -1) != 0 ? 1 : 0);
    // Must be set before the remembered setup is selected, because SetupList_Click returns at once
    // while it is false.
    SettingsReady = true;

    if (List("SetupList").Count() > 0) {
        SelectRememberedSetup();
    } else {
        // OptionReloc_Click is called for the default place it fills in, but it also switches the
        // option. The earlier choice is therefore noted first and put back afterwards.
        const bool natal = Option("OptionNatal");
        OptionReloc_Click();
        SetOption(natal ? "OptionNatal" : "OptionReloc", true);
        NowButton_Click();
        // Without a stored setup the file slots start from the program's own files. Element 0
        // belongs to slot 1, so the two aspect files go to slots 4 and 5.
        auto& files = DynamicState.DynamicPointFiles;
        files[0] = ProgramSettings.WheelTransitFileName;
        files[1] = ProgramSettings.PointFileName;
        files[2] = ProgramSettings.PointFileName;
        files[3] = TheAspectManager.BaseAspectFile();
        files[4] = TheAspectManager.BaseAspectFile();
    }
}

// Sets the mode and the title alone. The lists and visible controls follow in Form_Activate, so
// this has to be called before it.
void DynamicEntryModel::PrepareForMode(int mode)
{
    DynamicState.DynamicEntryMode = static_cast<std::int16_t>(mode);
    WindowCaption =
        mode == kDynamicModeReport ? "Dynamic Reports Selection" : "Graphic Ephemeris Selection";
}

void DynamicEntryModel::Form_Activate()
{
    if (ChartRows() > 0) {
        // A row of -1 means the main window has none to offer, and the chart chosen earlier is
        // kept if it is still in range.
        const int row = host_ ? host_->MainCurrentRow() : -1;
        if (row >= 0 && row < ChartRows())
            ChartIndex = row;
        // The chart list may have become shorter since the last activation, so an index past its
        // end is dropped.
        if (ChartIndex >= ChartRows())
            ChartIndex = -1;
        if (ChartIndex >= 0)
            ChartList_Click();
    }
    SettingsReady = true;
    const bool report = Mode() == kDynamicModeReport;
    for (const char* name : {"frmReport", "frmAspects", "picPoints1"})
        C(name).visible = report;
    for (const char* name :
         {"ModAng", "lblModAng", "picEphemTypes", "picEphemOptions", "btnFinancialImport"})
        C(name).visible = !report;
    // The direction list depends on the mode, so it is rebuilt at each activation.
    FillMethodLists();
    // The two modes keep their setups in different files. The list is read again when the mode has
    // changed or when SetupListReload asks for it; otherwise the user's entries in the window are
    // left alone.
    if (SetupListMode != Mode() || SetupListReload) {
        FillSetupList();
        if (List("SetupList").Count() > 0)
            SelectRememberedSetup();
        SetupListMode = Mode();
        SetupListReload = false;
    }
    // Needed even when no setup was read, since the slots and combos follow different controls in
    // the two modes.
    RefreshSelectionState();
    UserPointsLabel = ProgramSettings.UDPFileName;
}

void DynamicEntryModel::FillMethodLists()
{
    const int mode = Mode();
    DynamicEntryList& progs = List("cmbProgs");
    progs.Clear();
    // Starts at 1 because the item data is the method number itself. Empty names are skipped, so a
    // list position need not equal its method number.
    for (int i = 1; i <= 15 && i < static_cast<int>(ProgressionNames.size()); ++i)
        if (!ProgressionNames[static_cast<size_t>(i)].empty())
            progs.Add(ProgressionNames[static_cast<size_t>(i)], i);
    progs.SelectByItemData(DynamicState.ProgressionMethod);

    DynamicEntryList& method = List("cmbDirMethod");
    method.Clear();
    method.Add("Placidus", 1);
    method.Add("Regiomontanus", 2);

    DynamicEntryList& dirns = List("cmbDirns");
    dirns.Clear();
    dirns.Add("Solar Arc", dmSolarArc);
    dirns.Add("Ascendant Arc", dmAscendantArc);
    dirns.Add("Vertex Arc", dmVertexArc);
    dirns.Add("User Arc: " +
                  FormatSignedDMS(ProgramSettings.UserDirRate + 0.00007, 0, 1, VbTrue, VbFalse,
                                  VbFalse, VbFalse, VbFalse, VbFalse) +
                  "/yr",
              dmUserRate);
    if (mode == kDynamicModeEphemeris) {
        // The ephemeris does not offer the primary directions. A primary method left over from the
        // report is replaced by the solar arc, so that the selection further down finds an entry.
        const int type = DynamicState.DirectionMethod;
        if (type == dmPrimaryMundane || type == dmPrimaryVanDam || type == dmPrimaryZodiacal)
            DynamicState.DirectionMethod = dmSolarArc;
        C("Label13").visible = false;
        C("cmbDirMethod").visible = false;
        HelpContext = 1000004000;
    } else {
        dirns.Add("Primary Mundane", dmPrimaryMundane);
        dirns.Add("Primary Zodiacal", dmPrimaryZodiacal);
        dirns.Add("Primary van Dam", dmPrimaryVanDam);
        C("Label13").visible = true;
        C("cmbDirMethod").visible = true;
        HelpContext = 1000003792;
    }
    C("chkMerge").visible = mode == kDynamicModeReport;
    dirns.Add("Profections (Annual)", dmProfections);
    // Selected after all entries are in, because the search covers only what the list holds at
    // that moment.
    dirns.SelectByItemData(DynamicState.DirectionMethod);
    method.SelectByItemData(ProgramPrimaryDirections().PrimaryDirectionMethod());
}

// ---- The radix chart and the place ----

void DynamicEntryModel::ChartList_Click()
{
    if (ChartIndex < 0 || ChartIndex >= ChartRows())
        return;
    if (host_)
        host_->SelectMainRow(ChartIndex);
    // Rows count from 0 and ids from entry 1, hence the added 1: row 2 has its id in entry 3.
    const int id = ChartListIds[static_cast<size_t>(ChartIndex) + 1];
    int slot = ChartSlotOfId(id);
    // A chart only in the list is read into a temporary slot for its
    // summary; the slot goes back at once, so the current chart stays one
    // that is held.
    TempChartSlot temp("DynamicEntry");
    // If no slot can be had or the chart cannot be read, the method ends here, before the buttons,
    // the summary, the base date or the place have changed.
    if (slot < 1) {
        if (!temp || !LoadRetainedChart(id, temp.number()))
            return;
        slot = temp.number();
    } else {
        // Only a chart that already has a slot becomes the current one; a temporary slot is given
        // back when this method ends.
        CurrentChartSlot = static_cast<std::int16_t>(slot);
    }
    C("QueueButton").enabled = true;
    C("OKButton").enabled = true;

    const ChartRecord& chart = ChartSlot(slot).Chart;
    const ChartDetails& d = chart.Details;
    Summary = {ChartNameAndDate(d, " - "), Trimmed(d.Place) + ", " + Trimmed(d.Country),
               ChartTypeText("", chart.ChartClass, chart.ChartType, chart.TypeParam1)};
    std::string settings;
    if (chart.HouseSystem >= 1 && chart.HouseSystem < static_cast<int>(HouseSystemNames.size()))
        settings = HouseSystemNames[static_cast<size_t>(chart.HouseSystem)];
    if (chart.Zodiac >= 1 && chart.Zodiac < static_cast<int>(ZodiacNames.size()))
        settings += (settings.empty() ? "" : ", ") + ZodiacNames[static_cast<size_t>(chart.Zodiac)];
    if (!settings.empty())
        Summary.push_back(settings);

    // Must come before ApplyDateRule, which evaluates the rule from this base date. A rule of kind
    // 3 is worked out again for each chart chosen; other kinds leave the start date as it stands.
    DynamicBaseDate = d.DateTime;
    if (dateRule_.Kind == 3)
        ApplyDateRule();
    // Filled from the record at hand and not through FillPlaceFromChart, which reads
    // CurrentChartSlot and would miss a chart held in the temporary slot. With the relocated
    // option the place fields are kept.
    if (Option("OptionNatal")) {
        SetText("Placename", Trimmed(d.Place));
        SetText("Country", Trimmed(d.Country));
        SetText("TimezoneEntry", TimeZoneRecordText(d.Zone));
        SetText("Longitude", LongitudeText(d.Longitude));
        SetText("Latitude", LatitudeText(d.Latitude));
    }
    const bool radix = IsRadixChartKind(chart.ChartClass, chart.ChartType);
    // Enables every box first, so that limits set by the previous chart do not remain, and then
    // narrows the choice for this one.
    for (int i = 1; i <= 17; ++i)
        C(Indexed("CheckDyn", i)).enabled = true;
    // The event boxes in this range stay enabled only for chart kinds that IsRadixChartKind
    // accepts. Their ticks are not cleared, so they return when a suitable chart is chosen.
    for (int i = dsTransitsToProgs; i <= dsDirectionsToRadix; ++i)
        C(Indexed("CheckDyn", i)).enabled = radix;
    C("CheckDyn15").enabled = chart.Zodiac == 1;
    // Each new choice of chart also resets the alternate radix to that same chart, shown grey
    // until another is picked.
    AltRadixIndex = ChartIndex;
    AltRadixGrey = true;
}

// Grey means that the alternate radix is the main chart itself. Focus always removes the grey, and
// leaving brings it back if the two rows are still equal.
void DynamicEntryModel::AltRadix_Focus(bool gotFocus)
{
    AltRadixGrey = !gotFocus && AltRadixIndex == ChartIndex;
}

// Works from the current slot and leaves the fields unchanged when no chart is current.
void DynamicEntryModel::FillPlaceFromChart()
{
    if (CurrentChartSlot < 1)
        return;
    const ChartDetails& d = ChartSlot(CurrentChartSlot).Chart.Details;
    SetText("Placename", Trimmed(d.Place));
    SetText("Country", Trimmed(d.Country));
    SetText("TimezoneEntry", TimeZoneRecordText(d.Zone));
    SetText("Longitude", LongitudeText(d.Longitude));
    SetText("Latitude", LatitudeText(d.Latitude));
}

// Tidies the text of a field being left, by the rules for that control. Text of any other control
// comes back unchanged.
std::string LeftDynamicBoxText(const std::string& name, const std::string& text,
                               const std::string& longitude, const std::string& date)
{
    std::string left = text;
    if (name == "ChartDate") {
        LeaveDateField(left);
    } else if (name == "Latitude") {
        LeaveLatitudeField(left);
    } else if (name == "Longitude") {
        LeaveLongitudeField(left);
    } else if (name == "TimezoneEntry") {
        // Reading a zone can depend on the place and day, so the longitude and date texts go in
        // with it, and noon serves as the time.
        ZoneFieldInputs inputs{left, longitude, date, "12:00"};
        left = LeaveZoneField(inputs, ZoneFieldStyle::Dialog).text;
    }
    return left;
}

namespace {

class DialogDateRules : public DynamicDateRules {
  public:
    DialogDateRules(DateRuleEditing edit, const DateTimeRecord& preview)
        : edit_(std::move(edit)), preview_(preview)
    {
    }
    DateTimeRecord Evaluate(const DateRuleRecord& rule, const DateTimeRecord& base) override
    {
        return EvaluateDateRule(DateRuleOfRecord(rule), base);
    }
    // The rule is written back even when the dialog returns false, so a caller that must keep the
    // old rule on cancelling passes a copy, as btnDate_Click does.
    bool Edit(DateRuleRecord& rule) override
    {
        DateRule edited = DateRuleOfRecord(rule);
        const bool ok = edit_(edited, preview_);
        rule = RecordOfDateRule(edited);
        return ok;
    }

  private:
    DateRuleEditing edit_;
    // Held by reference, so each edit sees the date as it is then. The object it refers to must
    // outlive this one.
    const DateTimeRecord& preview_;
};

} // namespace

std::unique_ptr<DynamicDateRules> MakeDialogDateRules(DateRuleEditing edit,
                                                      const DateTimeRecord& preview)
{
    return std::make_unique<DialogDateRules>(std::move(edit), preview);
}

// Brings a changed button into the model. An option reported as off is cleared only if it is still
// on here, because choosing another of its group has already cleared it.
void DynamicEntryModel::TakeToggle(const std::string& name, bool option, bool checked)
{
    if (!option)
        SetCheck(name, checked ? 1 : 0);
    else if (checked)
        SetOption(name, true);
    else if (Option(name))
        SetOption(name, false);
}

void DynamicEntryModel::Toggle_Click(const std::string& name)
{
    if (name == "OptionNatal")
        OptionNatal_Click();
    else if (name == "OptionReloc")
        OptionReloc_Click();
    else if (name == "OptionDay" || name == "OptionMonth" || name == "OptionYear")
        PeriodUnit_Click(name);
    else if (name.rfind("optEphem", 0) == 0)
        optEphem_Click(name.back() - '0');
    else if (name.rfind("chkEph", 0) == 0)
        chkEph_Click(name.back() - '0');
    else if (name.rfind("CheckDyn", 0) == 0)
        CheckDyn_Click(std::stoi(name.substr(8)));
}

void DynamicEntryModel::OptionNatal_Click()
{
    SetOption("OptionNatal", true);
    FillPlaceFromChart();
}

// Puts in the default place from the settings. Any place typed before is overwritten.
void DynamicEntryModel::OptionReloc_Click()
{
    SetOption("OptionReloc", true);
    const PlaceEntry place = DefaultPlaceOfSettings();
    SetText("Placename", Trimmed(place.placeName));
    SetText("Country", Trimmed(place.country));
    SetText("TimezoneEntry", TimeZoneRecordText(place.zone));
    SetText("Longitude", LongitudeText(place.longitude));
    SetText("Latitude", LatitudeText(place.latitude));
}

// ---- Start date and period ----

void DynamicEntryModel::NowButton_Click()
{
    const LocalTime now = CurrentClock().Now();
    DateRecord today;
    today.year = static_cast<std::int16_t>(now.year);
    today.month = static_cast<std::uint8_t>(now.month);
    today.day = static_cast<std::uint8_t>(now.day);
    SetText("ChartDate", DateRecordText(today));
}

// The outputs are meaningful only when true is returned. With messages false a date that cannot be
// read is refused silently, as the double click on a unit needs.
bool DynamicEntryModel::ParseStartDate(int& day, int& month, int& year, int& style, bool messages)
{
    VbBool error = VbFalse;
    ParseDate(Text("ChartDate"), day, month, year, error, style, messages, LastEntryMonth, 0);
    return !error;
}

void DynamicEntryModel::btnDate_Click()
{
    int day = 0, month = 0, year = 0, style = 0;
    if (!ParseStartDate(day, month, year, style, true)) {
        Focus("ChartDate");
        return;
    }
    // The typed date goes into the rule before editing starts, so it is kept even if the dialog is
    // cancelled; cancelling discards just the changes made in the copy.
    dateRule_.Year = static_cast<std::int16_t>(year);
    dateRule_.Month = static_cast<std::uint8_t>(month);
    dateRule_.Day = static_cast<std::uint8_t>(day);
    if (!rules_) {
        ShowMessage("Date rules are not available in this version: the report starts on the "
                    "date typed.",
                    kStyleInformation, "Date Options");
        return;
    }
    DateRuleRecord work = dateRule_;
    if (rules_->Edit(work))
        dateRule_ = work;
    // Runs after a cancelled edit too, so the field then shows the date the existing rule gives.
    ApplyDateRule();
}

void DynamicEntryModel::ApplyDateRule()
{
    if (dateRule_.Year == 0 && dateRule_.Month == 0)
        return; // no rule was ever set: the typed date stays
    DateRecord date;
    // Without a rule evaluator the rule's own year, month and day are used as the start date.
    if (rules_) {
        date = rules_->Evaluate(dateRule_, DynamicBaseDate);
    } else {
        date.year = dateRule_.Year;
        date.month = dateRule_.Month;
        date.day = dateRule_.Day;
    }
    SetText("ChartDate", DateRecordText(date));
}

void DynamicEntryModel::PeriodUnit_Click(const std::string& option)
{
    SetOption(option, true);
}

// Moves the start date by one unit, forwards with shift and backwards without. A date that cannot
// be read is left as it is.
void DynamicEntryModel::PeriodUnit_DblClick(const std::string& option, bool shift)
{
    int day = 0, month = 0, year = 0, style = 0;
    if (!ParseStartDate(day, month, year, style, false))
        return;
    const bool julian = style == 1;
    if (option == "OptionDay") {
        // Goes through the Julian day so that month ends and leap years come out right: 1 March
        // 2023 without shift gives 28 February 2023. The calendar style is used in both
        // directions.
        const double jd =
            JulianDayWithStyle(static_cast<float>(day), month, year, julian) + (shift ? 1 : -1);
        float newDay = 0;
        DateOfJulianDay(jd, newDay, month, year, julian);
        // The day comes back as a float, and rounding keeps a value just below a whole number from
        // losing a day.
        day = static_cast<int>(std::lround(newDay));
    } else if (option == "OptionMonth") {
        // Steps land on the first of a month. Without shift, 15 March goes to 1 March, and only a
        // second step goes to 1 February. With shift, 15 December 2024 gives 1 January 2025.
        if (shift) {
            if (++month > 12) {
                month = 1;
                ++year;
            }
        } else if (day == 1) {
            if (--month < 1) {
                month = 12;
                --year;
            }
        }
        day = 1;
    } else if (option == "OptionYear") {
        // Works like the month step: 10 May 2024 goes back to 1 January 2024 and then to 1 January
        // 2023, or forward with shift to 1 January 2025.
        if (shift)
            ++year;
        else if (day == 1 && month == 1)
            --year;
        day = 1;
        month = 1;
    } else {
        return;
    }
    SetText("ChartDate", FormatDateText(day, month, year, style));
}

// ---- Methods ----

void DynamicEntryModel::cmbDirns_Click()
{
    const DynamicEntryList& dirns = List("cmbDirns");
    if (dirns.index < 0)
        return;
    const int type = static_cast<int>(dirns.ItemData());
    DynamicState.DirectionMethod = static_cast<std::int16_t>(type);
    // All three start off and are turned on again by type. A disabled combo returns in between,
    // which leaves the multiplier hidden and the method list disabled.
    C("lblMultiplier").visible = false;
    C("btnMultiplier").visible = false;
    C("cmbDirMethod").enabled = false;
    if (!Enabled("cmbDirns"))
        return;
    if (type == dmSolarArc || type == dmAscendantArc || type == dmVertexArc) {
        C("lblMultiplier").visible = true;
        C("btnMultiplier").visible = true;
    }
    // The van Dam type does not enable the choice between Placidus and Regiomontanus.
    if (type == dmPrimaryMundane || type == dmPrimaryZodiacal)
        C("cmbDirMethod").enabled = true;
}

void DynamicEntryModel::cmbDirMethod_Click()
{
    const DynamicEntryList& method = List("cmbDirMethod");
    if (List("cmbDirns").index < 0 || method.index < 0)
        return;
    ProgramPrimaryDirections().SetPrimaryDirectionMethod(
        static_cast<std::int16_t>(method.ItemData()));
}

void DynamicEntryModel::mnuMult_Click(int index)
{
    // Unknown codes fall back to 0, so that the stored code and the caption cannot disagree.
    if (index < 0 || index > 5)
        index = 0;
    RateCode = index;
    C("btnMultiplier").caption = MultiplierCaption(index);
}

// ---- Event selection and ephemeris options ----

void DynamicEntryModel::CheckDyn_Click(int index)
{
    // The two parallels boxes exclude each other: a click on one clears the other before the
    // selection state is worked out.
    if (index == dsParallelsOfLatitude && Check("CheckDyn10"))
        SetCheck("CheckDyn10", 0);
    if (index == dsParallelsOfDeclination && Check("CheckDyn11"))
        SetCheck("CheckDyn11", 0);
    RefreshSelectionState();
}

// Swaps which parallels box is shown and carries the tick across. The box that becomes hidden is
// cleared, so an unseen tick cannot reach the switches.
void DynamicEntryModel::TogglePlls()
{
    const bool latitudeShown = Visible("CheckDyn11");
    if (latitudeShown) {
        const int was = Check("CheckDyn11");
        SetCheck("CheckDyn11", 0);
        SetCheck("CheckDyn10", was);
    } else {
        const int was = Check("CheckDyn10");
        SetCheck("CheckDyn10", 0);
        SetCheck("CheckDyn11", was);
    }
    C("CheckDyn10").visible = latitudeShown;
    C("CheckDyn11").visible = !latitudeShown;
}

void DynamicEntryModel::optEphem_Click(int index)
{
    SetOption(Indexed("optEphem", index), true);
    // Changing the ephemeris option returns the type to "Longitude", and the explicit call then
    // corrects the angle's label.
    List("cmbEphemType").index = 0;
    cmbEphemType_Click();
    RefreshSelectionState();
}

void DynamicEntryModel::cmbEphemType_Click()
{
    const double type = List("cmbEphemType").ItemData();
    // Types 2 and 3 are declination and latitude, for which the entry is labelled as an extent
    // instead of a modulus.
    C("lblModAng").caption = type == 2 || type == 3 ? "Angle &Extent" : "&Modulus Angle";
}

// Rewrites the typed angle in the standard form. Text that cannot be parsed stays as typed, for
// the checks made when the run starts.
void DynamicEntryModel::ModAng_LostFocus()
{
    double value = 0;
    VbBool error = VbFalse;
    ParseAngle(Text("ModAng"), value, error);
    if (error)
        return;
    // Lifts zero, negative and very small angles to 0.16667 degrees, about ten minutes of arc.
    if (value < 0.1666)
        value = 0.16667;
    // Larger angles are reduced by full circles, so 400 becomes 40, while exactly 360 is kept
    // because it is one of the offered entries.
    if (value > 360)
        value = std::fmod(value, 360.0);
    SetText("ModAng", ModulusEntryText(value));
}

void DynamicEntryModel::chkEph_Click(int index)
{
    RefreshSelectionState();
    // Stored as "-1" or "0", the form that Form_Load reads back. Nothing is written while the
    // window is still loading.
    if (SettingsReady)
        WriteIniString(kMainSection, Indexed("GE_Check", index),
                       Check(Indexed("chkEph", index)) ? "-1" : "0");
}

void DynamicEntryModel::labelUDP_Click()
{
    // The file manager is opened on the setting itself, so the label is read from it again
    // afterwards and the chart is redrawn with the points now in force.
    OpenFileManagerFor(fkUserPoints, ProgramSettings.UDPFileName, 0);
    UserPointsLabel = ProgramSettings.UDPFileName;
    if (host_)
        host_->RefreshCurrentChart();
}

void DynamicEntryModel::CancelButton_Click()
{
    if (host_)
        host_->HideWindow();
}

void DynamicEntryModel::FinancialImport_Click()
{
    ShowMessage("The financial data import is not available in this version.", kStyleInformation,
                "Zenthra");
}

void DynamicEntryModel::TimeMap_Click()
{
    ShowMessage("The time map is not available in this version.", kStyleInformation, "Zenthra");
}

// ---- View ----

void DynamicEntryModel::OKButton_Click()
{
    if (ChartRows() == 0 || ChartIndex < 0)
        return;
    const int mode = Mode();
    // The block is collected apart: the collection replaces the settings
    // (which hold the blocks) as a whole.
    DynamicRequestBlock block = DynamicState.Blocks[static_cast<size_t>(mode)];
    if (!CollectDynamicEntrySettings(*this, block, DynamicState))
        return;
    DynamicState.Blocks[static_cast<size_t>(mode)] = block;
    // Without a runner the checked settings are still stored; nothing is calculated.
    if (!runner_)
        return;
    try {
        if (mode == kDynamicModeReport) {
            // Set before the call, so that the run can tell that it was started from the report
            // window.
            DynamicState.DynamicRunCaller = dcReportWindow;
            runner_->RunReport(ChartIndex, AltRadixIndex, Check("chkMerge") != 0);
        } else {
            runner_->RunEphemeris(ChartIndex, AltRadixIndex);
        }
    } catch (const VbError& e) {
        // Runtime error 5 ends the run without a message; other errors show their own text. Either
        // way the window stays usable with its settings.
        if (static_cast<int>(e.code()) != kInvalidProcedureCall)
            ShowMessage(e.what(), kStyleExclamation, "Dynamic Report");
    }
}

// ---- Queue ----

void DynamicEntryModel::TakeListSettings()
{
    if (List("cmbProgs").index >= 0)
        DynamicState.ProgressionMethod = static_cast<std::int16_t>(List("cmbProgs").ItemData());
    if (List("cmbDirns").index >= 0)
        DynamicState.DirectionMethod = static_cast<std::int16_t>(List("cmbDirns").ItemData());
    if (List("cmbDirMethod").index >= 0)
        ProgramPrimaryDirections().SetPrimaryDirectionMethod(
            static_cast<std::int16_t>(List("cmbDirMethod").ItemData()));
}

// Methods and switches come from DynamicState, not from the controls, so TakeListSettings and
// TakeDynamicEntrySwitches must have run first.
DynamicQueueParameters DynamicEntryModel::QueueParametersNow() const
{
    const DynamicSettings& s = DynamicState;
    const int mode = Mode();
    DynamicQueueParameters p;
    p.startDate = Text("ChartDate");
    p.period = Text("Period");
    p.optionDay = Option("OptionDay");
    p.optionMonth = Option("OptionMonth");
    p.optionYear = Option("OptionYear");
    p.place = Text("Placename");
    p.country = Text("Country");
    p.zone = Text("TimezoneEntry");
    p.longitude = Text("Longitude");
    p.latitude = Text("Latitude");
    p.mode = mode;
    p.progressionMethod = s.ProgressionMethod;
    p.directionType = s.DirectionMethod;
    p.autoDST = s.DynamicAutoDST;
    // Counted from 1, so that 0 says no setup is selected.
    p.setupIndex = List("SetupList").index + 1;
    p.modulusText = Text("ModAng");
    const PrimaryDirectionsClass& primary = ProgramPrimaryDirections();
    p.primaryRateKey = primary.PrimaryRateKey();
    p.primaryType = primary.PrimaryDirectionType();
    p.primaryMethod = primary.PrimaryDirectionMethod();
    p.converse = primary.Converse();
    p.fileNames = s.DynamicPointFiles;
    p.typeFlags = s.DynamicSwitches;
    return p;
}

void DynamicEntryModel::QueueButton_Click()
{
    // Nothing to queue without a radix chart.
    if (ChartIndex < 0 || ChartIndex >= ChartRows())
        return;
    // From here on the program-wide settings are changed, and they stay changed if the user then
    // declines to queue the job.
    TakeListSettings();
    DynamicSettings& s = DynamicState;
    const int mode = Mode();
    const bool report = mode == kDynamicModeReport;
    const bool anyTechnique = TakeDynamicEntrySwitches(*this, report, DynamicSwitchUse::Queue, s);
    if (report) {
        s.DynamicAutoDST = Check("chkAutoDST") != 0;
        // A report without any transits, progressions or directions ticked is not queued. The
        // ephemeris does not need such a tick.
        if (!anyTechnique)
            return;
    }
    if (!queue_) {
        ShowMessage("The print queue is not available in this version: use \"&View\" to run "
                    "the report now.",
                    kStyleInformation, "Zenthra");
        return;
    }
    const std::string text = queue_->QueueDescription() +
                             "\r\n\r\nDo you wish to add this print job to the print queue, for "
                             "printing at a later time instead of now?";
    if (ShowMessage(text, kStyleQuestionOkCancel, "Add to Print Queue?") != kAnswerOk)
        return;

    DynamicQueueJob job;
    job.jobType = mode == kDynamicModeReport ? "Transits" : "Ephemeris";
    // Element 1 holds the main chart. Element 2 is filled only when the alternate radix is a valid
    // row.
    job.chartIds[1] = ChartListIds[static_cast<size_t>(ChartIndex) + 1];
    if (AltRadixIndex >= 0 && AltRadixIndex < ChartRows())
        job.chartIds[2] = ChartListIds[static_cast<size_t>(AltRadixIndex) + 1];
    job.dynamic = QueueParametersNow();
    queue_->AddToQueue(job);
}

// ---- The file grid ----

void DynamicEntryModel::RefreshSelectionState()
{
    DynamicSettings& s = DynamicState;
    bool transits = false, progs = false, radix = false;
    auto enableCombo = [this](const char* name, bool on) { C(name).enabled = on; };
    if (Mode() == kDynamicModeEphemeris) {
        transits = Option("optEphem0");
        progs = Option("optEphem1") || Option("optEphem2");
        radix = Check("chkEph0") != 0;
        C("chkEph1").enabled = radix;
        // Slots 1 and 6 follow the transits, 2 and 7 the progressed or directed charts, 3 and 8
        // the radix. Slots 4 and 5 take part only in the report, where they follow transits and
        // dynamic charts.
        for (int slot : {1, 6})
            SlotEnabled[static_cast<size_t>(slot)] = transits;
        for (int slot : {2, 7})
            SlotEnabled[static_cast<size_t>(slot)] = progs;
        for (int slot : {3, 8})
            SlotEnabled[static_cast<size_t>(slot)] = radix;
        SlotEnabled[4] = SlotEnabled[5] = false;
        enableCombo("cmbProgs", Option("optEphem1"));
        enableCombo("cmbDirns", Option("optEphem2"));
    } else {
        auto on = [this](int n) { return Check(Indexed("CheckDyn", n)) != 0; };
        // A box can need two kinds of chart. Box 3 alone sets transits and progs, which enables
        // slots 1, 2, 4, 5, 6 and 7 and the progressions combo; box 5 alone sets progs and radix
        // instead.
        transits = on(1) || on(2) || on(3) || on(4);
        progs = on(3) || on(4) || on(5) || on(6) || on(7);
        radix = on(1) || on(5) || on(7);
        for (int slot : {1, 6, 4})
            SlotEnabled[static_cast<size_t>(slot)] = transits;
        for (int slot : {2, 7, 5})
            SlotEnabled[static_cast<size_t>(slot)] = progs;
        for (int slot : {3, 8})
            SlotEnabled[static_cast<size_t>(slot)] = radix;
        enableCombo("cmbProgs", on(3) || on(5) || on(6));
        enableCombo("cmbDirns", on(4) || on(7));
    }
    s.RunUsesTransits = transits;
    s.RunUsesDynamicCharts = progs;
    s.RunUsesRadix = radix;
    // Comes after the combos are enabled or disabled, because it hides the multiplier when the
    // directions combo is disabled.
    cmbDirns_Click();
    if (host_)
        host_->Repaint();
}

// Slots count from 1 and the stored files from 0, so slot 4 is element 3. A slot outside the range
// gives an empty name.
std::string DynamicEntryModel::SlotFile(int slot) const
{
    if (slot < 1 || slot > kDynamicFileSlots)
        return {};
    return DynamicState.DynamicPointFiles[static_cast<size_t>(slot) - 1];
}

void DynamicEntryModel::picPoints_MouseDown(int grid, bool leftButton, int y,
                                            const DynamicGridLayout& layout)
{
    // The first grid belongs to the report and takes no clicks in the ephemeris.
    if (grid == 1 && Mode() != kDynamicModeReport)
        return;
    const int slot = DynamicGridSlotAt(grid, layout, y, leftButton, SlotEnabled);
    if (slot == 0)
        return;
    OpenFileSlot(slot);
    RefreshSelectionState();
}

void DynamicEntryModel::OpenFileSlot(int slot)
{
    if (slot < 1 || slot > kDynamicFileSlots)
        return;
    const DynamicFileSlotInfo& info = DynamicFileSlot(slot);
    // A reference into the settings, so the assignment at the end changes the slot directly.
    std::string& file = DynamicState.DynamicPointFiles[static_cast<size_t>(slot) - 1];
    OpenFileManagerFor(static_cast<std::int16_t>(info.fileKind), file,
                       static_cast<std::int16_t>(info.subkind));
    if (FileManagerChoice.empty())
        return; // cancelled: the slot keeps its file
    const std::string chosen = StemOf(FileManagerChoice);
    if (info.fileKind == fkAspectSet) {
        // The chosen set is loaded for a moment to look at its 3D option, and the reset afterwards
        // takes it out of use again. The slot accepts the set even when the message is shown.
        TheAspectManager.SetTempAspects(chosen, true);
        if (CurrentAspectSet.TrueBody)
            ShowMessage("This aspect set has the 3D aspects option switched on, but the dynamic "
                        "report cannot use this option, so it will be ignored.",
                        kStyleInformation, "Zenthra");
        TheAspectManager.ResetAspectFile(true);
    }
    file = chosen;
}

// ---- Saved selections ----

void DynamicEntryModel::FillSetupList()
{
    const int mode = Mode();
    EnsureUserFile(SetupFileName(mode), fpSettings);
    std::int16_t failed = 0;
    const std::vector<DynamicSetupListEntry> entries = ListDynamicSetups(mode, failed);
    DynamicEntryList& list = List("SetupList");
    list.Clear();
    // Positions from the old list no longer hold, so no setup counts as loaded until one is read.
    loadedSetup_ = -1;
    for (const DynamicSetupListEntry& e : entries)
        list.Add(e.name, e.record);
    // The list keeps its entries sorted by name, as the user reads them.
    std::stable_sort(list.items.begin(), list.items.end(),
                     [](const auto& a, const auto& b) { return Lower(a.first) < Lower(b.first); });
}

void DynamicEntryModel::SelectRememberedSetup()
{
    DynamicEntryList& list = List("SetupList");
    if (list.Count() == 0)
        return;
    const int mode = Mode();
    const double fallback =
        mode == kDynamicModeReport ? ProgramSettings.DynSelection : ProgramSettings.EphSelection;
    const double remembered = ReadIniValue(kMainSection, RememberedKey(mode), fallback);
    // The remembered number is a position in the sorted list, counted from 1. If the list has
    // since become shorter than that, the first entry is taken, not the last.
    list.index = ClampInt(remembered, 1, list.Count()) - 1;
    SetupList_Click();
}

void DynamicEntryModel::SetupList_Click()
{
    DynamicEntryList& list = List("SetupList");
    if (list.Count() == 0 || !SettingsReady || list.index < 0)
        return;
    const int mode = Mode();
    // A setup that cannot be read leaves the window as it was.
    const auto controls = controls_;
    const auto texts = texts_;
    const auto options = options_;
    const auto checks = checks_;
    const auto lists = lists_;
    const int rateCode = RateCode;
    const DateRuleRecord rule = dateRule_;
    const auto files = DynamicState.DynamicPointFiles;
    const auto progression = DynamicState.ProgressionMethod;
    const auto direction = DynamicState.DirectionMethod;
    const auto ephemeris = DynamicState.EphemerisSwitches;
    std::int16_t failed = 0;
    // Reads by record number, not list position. The reader changes the window through this object
    // and also writes to DynamicState, which is why both were copied beforehand.
    ReadDynamicSetup(*this, DynamicState, static_cast<std::int16_t>(list.ItemData()), mode, failed);
    if (failed) {
        controls_ = controls;
        texts_ = texts;
        options_ = options;
        checks_ = checks;
        lists_ = lists;
        RateCode = rateCode;
        dateRule_ = rule;
        DynamicState.DynamicPointFiles = files;
        DynamicState.ProgressionMethod = progression;
        DynamicState.DirectionMethod = direction;
        DynamicState.EphemerisSwitches = ephemeris;
        // The list shows again the setup whose values the window holds.
        DynamicEntryList& kept = List("SetupList");
        kept.index = loadedSetup_ < kept.Count() ? loadedSetup_ : -1;
        return;
    }
    loadedSetup_ = list.index;
    // The boxes and options set by the reader do not run their click handlers, so slots, combos
    // and run flags are brought up to date here.
    RefreshSelectionState();
    // The rule read with the setup now decides the start date, worked out from the current base
    // date. If none was ever set, the date read stays.
    ApplyDateRule();
    WriteIniString(kMainSection, RememberedKey(mode), std::to_string(List("SetupList").index + 1));
}

void DynamicEntryModel::SetupButton_Click()
{
    DynamicEntryList& list = List("SetupList");
    const std::string proposed = Trimmed(list.Text());
    const std::string name =
        host_ ? host_->AskText(
                    "Save Dynamic Selections",
                    "Enter a descriptive name under which to save the current dynamic selections.",
                    proposed)
              : std::string();
    // An empty answer and a missing host both end here, with nothing saved.
    if (Trimmed(name).empty())
        return;
    std::int16_t record = 0;
    // Names are compared without regard to case or outer blanks. If none matches, the record stays
    // 0, which makes the save append a new one.
    for (const auto& [text, data] : list.items)
        if (Lower(Trimmed(text)) == Lower(Trimmed(name))) {
            if (ShowMessage("Do you wish to overwrite the existing entry with this description?",
                            kStyleQuestionOkCancel, "Confirm Overwrite") != kAnswerOk)
                return;
            record = static_cast<std::int16_t>(data);
            break;
        }
    std::int16_t failed = 0;
    const std::int16_t written =
        SaveDynamicSetup(*this, DynamicState, name, record, Mode(), failed);
    // An overwritten setup keeps its list entry and record number, so only an appended one goes on
    // to the insertion.
    if (failed || record != 0)
        return;
    const std::string entry = Trimmed(name);
    // Inserts before the first name that sorts after the new one, which keeps the order made by
    // FillSetupList.
    auto at = std::find_if(list.items.begin(), list.items.end(),
                           [&](const auto& item) { return Lower(entry) < Lower(item.first); });
    at = list.items.emplace(at, entry, written);
    int index = static_cast<int>(at - list.items.begin());
    // A blank first entry is dropped once a named one exists. For a list holding just a blank, the
    // new name goes in at index 1 and moves to 0 after the removal.
    if (!list.items.empty() && Trimmed(list.items.front().first).empty() && index != 0) {
        list.items.erase(list.items.begin());
        --index;
    }
    // The new entry becomes the loaded one without being read back, since the window already holds
    // its values.
    SettingsReady = false;
    list.index = index;
    loadedSetup_ = index;
    SettingsReady = true;
}

void DynamicEntryModel::SetupList_KeyDown(int keyCode)
{
    DynamicEntryList& list = List("SetupList");
    if (keyCode != kDeleteKey || list.Count() == 0 || list.index < 0)
        return;
    const int answer = ShowMessage("Are you sure that you want to delete the current dynamic "
                                   "selection?\r\n\r\n" +
                                       list.Text(),
                                   kStyleOkCancel, "Confirm Deletion");
    if (host_)
        host_->Repaint();
    if (answer != kAnswerOk)
        return;
    const auto record = static_cast<std::int16_t>(list.ItemData());
    std::int16_t failed = 0;
    DeleteDynamicSetup(record, Mode(), failed);
    // If the deletion failed, the list stays as it was and still matches the file.
    if (failed)
        return;
    list.items.erase(list.items.begin() + list.index);
    // Records after the deleted one are taken to move up by one: deleting record 2 of 1 to 4 turns
    // 3 and 4 into 2 and 3. Without this, later reads and saves would use the wrong record.
    for (auto& item : list.items)
        if (item.second > record)
            item.second -= 1;
    if (list.Count() > 0) {
        // The first remaining setup is selected and read at once, so that the window again shows
        // the values of a listed entry.
        list.index = 0;
        SetupList_Click();
    } else {
        list.index = -1;
        loadedSetup_ = -1;
    }
}

// Without a callback this gives -1, which Form_Activate takes as no row and so keeps its own
// chart.
int DynamicEntryMainLinks::MainCurrentRow()
{
    return mainCurrentRow ? mainCurrentRow() : -1;
}

void DynamicEntryMainLinks::SelectMainRow(int row)
{
    if (selectMainRow)
        selectMainRow(row);
}

void DynamicEntryMainLinks::RefreshCurrentChart()
{
    if (refreshCurrentChart)
        refreshCurrentChart();
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/criteria_editor_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "calc/aspects/aspect_files.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_patterns.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/chart_list_text.h"
#include "calc/search/criteria_file.h"
#include "calc/search/criteria_text.h"
#include "calc/search/search_control.h"
#include "calc/search/search_state.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "platform/message_service.h"
#include "ui/common/search_cancel.h"
#include "ui/places/search_settings_model.h"

namespace zn {

namespace {

// Keeps the list of search conditions with the settings around it, and starts a search from them.
// Load reads the stored settings and readies the condition builder; Activate then sets the mode
// and fills the list from that mode's state file; Quit and Unload write the list back. The editing
// methods change the criteria record and keep the current line and the selection in step with its
// count. Search checks the record, the radix chart and the files or period, then calls the engine
// for the mode. The aspect set in use is shared through SearchAspectSet.
constexpr const char* kForm = kCriteriaEditorForm;

double Number(const char* key, double fallback)
{
    return ReadFormSettingValue(kForm, key, {}, fallback);
}

// Drops the fraction and returns 1, not the nearest bound, for a number outside the range: with 1
// to 17, 17.9 gives 17 but 18 gives 1. The range is tested before the cast, so a huge stored
// number can't overflow the 16-bit result.
std::int16_t Bounded(double value, int low, int high)
{
    const double whole = std::trunc(value);
    return static_cast<std::int16_t>(whole >= low && whole <= high ? whole : 1);
}

// Stores true as -1, the Visual Basic form; the reader accepts any value other than 0 as true.
double Flag(bool on)
{
    return on ? -1 : 0;
}

} // namespace

// The counterpart of TakeBaseSettings. Both must cover the same fields, since
// ResetSearchBaseSettings sends the spec through the pair. Two names differ between the types:
// coords is Coordinates, and UseFixedTimeZone is SkipAtlas.
SearchBaseSettings BaseSettingsOf(const ElectionalSearchSpec& spec)
{
    SearchBaseSettings s;
    s.coords = spec.Coordinates;
    s.zodiac = spec.Zodiac;
    s.houseSystem = spec.HouseSystem;
    s.place = spec.Place;
    s.country = spec.Country;
    s.longitude = spec.Longitude;
    s.latitude = spec.Latitude;
    s.zone = spec.Zone;
    s.UseFixedTimeZone = spec.SkipAtlas;
    s.UserSelectedSettings = spec.UserSelectedSettings;
    return s;
}

void TakeBaseSettings(ElectionalSearchSpec& spec, const SearchBaseSettings& s)
{
    spec.Coordinates = s.coords;
    spec.Zodiac = s.zodiac;
    spec.HouseSystem = s.houseSystem;
    spec.Place = s.place;
    spec.Country = s.country;
    spec.Longitude = s.longitude;
    spec.Latitude = s.latitude;
    spec.Zone = s.zone;
    spec.SkipAtlas = s.UseFixedTimeZone;
    spec.UserSelectedSettings = s.UserSelectedSettings;
}

// Replaces the base settings by the defaults but keeps the user's flag, which TakeBaseSettings
// would otherwise overwrite with the one that came back from Defaults. The conditions in the spec
// are left alone.
void ResetSearchBaseSettings(ElectionalSearchSpec& spec)
{
    const bool own = spec.UserSelectedSettings;
    TakeBaseSettings(spec, SearchSettingsModel::Defaults(BaseSettingsOf(spec)));
    spec.UserSelectedSettings = own;
}

// Returns the editor's own settings and writes the place, zone and chart setup straight into the
// spec. The keys must match those in WriteCriteriaEditorSettings.
CriteriaEditorSettings ReadCriteriaEditorSettings(ElectionalSearchSpec& spec)
{
    CriteriaEditorSettings s;
    // File names are stored as File1, File2 and so on, counted from 1. A count of zero or less
    // reads none.
    const int files = static_cast<int>(Number("NumFiles", 0));
    for (int n = 1; n <= files; ++n)
        s.files.push_back(ReadFormSettingString(kForm, "File" + std::to_string(n)));
    // Checked as a double before the cast; anything outside 0 to 2 becomes 0, the current chart
    // file, while 2.7 is cut to 2.
    const double option = std::trunc(Number("FileOption", 0));
    s.fileOption = option >= 0 && option <= 2 ? static_cast<int>(option) : 0;
    s.startDate = ReadFormSettingString(kForm, "StartDate", s.startDate);
    s.startTime = ReadFormSettingString(kForm, "StartTime", s.startTime);
    s.endDate = ReadFormSettingString(kForm, "EndDate", s.endDate);
    s.endTime = ReadFormSettingString(kForm, "EndTime", s.endTime);

    // The defaults are worked out on a copy, so the spec keeps its values until each is read. They
    // serve as fallbacks for the keys that have not been stored.
    ElectionalSearchSpec defaults = spec;
    ResetSearchBaseSettings(defaults);
    spec.Coordinates = Bounded(Number("Coords", 1), 1, 2);
    spec.Zodiac = Bounded(Number("Zodiac", defaults.Zodiac), 1, 17);
    spec.HouseSystem = Bounded(Number("HouseSystem", defaults.HouseSystem), 1, 32);
    spec.Place = ReadFormSettingString(kForm, "Placename", defaults.Place);
    spec.Country = ReadFormSettingString(kForm, "Country", defaults.Country);
    spec.Latitude = static_cast<float>(Number("Lati", defaults.Latitude));
    spec.Longitude = static_cast<float>(Number("Longi", defaults.Longitude));
    spec.Zone = MakeZoneRecord(
        static_cast<float>(Number("Zone", defaults.Zone.hours)),
        ReadFormSettingString(kForm, "ZoneMnemonic", TrimBlanks(defaults.Zone.abbreviation)));
    spec.SkipAtlas = Number("UseFixedTimeZone", 0) != 0;
    spec.UserSelectedSettings = Number("UserSelectedSettings", 0) != 0;
    // Without the user's own choice the values just read give way to the defaults, so stored ones
    // count only when the flag is set. This has to come after the flag is read.
    if (!spec.UserSelectedSettings)
        ResetSearchBaseSettings(spec);
    s.advanced = Number("Advanced", 0) != 0;
    return s;
}

// Writes what ReadCriteriaEditorSettings reads. When the file list has shrunk from five to three,
// File4 and File5 are not erased here, but NumFiles is then 3 and the reader stops there.
void WriteCriteriaEditorSettings(const CriteriaEditorSettings& s, const ElectionalSearchSpec& spec)
{
    const SettingsWriteBatch batch; // one rewrite of each file for the group
    WriteFormSettingValue(kForm, "NumFiles", static_cast<double>(s.files.size()));
    for (size_t n = 0; n < s.files.size(); ++n)
        WriteFormSettingString(kForm, "File" + std::to_string(n + 1), s.files[n]);
    WriteFormSettingValue(kForm, "FileOption", s.fileOption);
    WriteFormSettingString(kForm, "StartDate", s.startDate);
    WriteFormSettingString(kForm, "StartTime", s.startTime);
    WriteFormSettingString(kForm, "EndDate", s.endDate);
    WriteFormSettingString(kForm, "EndTime", s.endTime);
    WriteFormSettingValue(kForm, "Coords", spec.Coordinates);
    WriteFormSettingValue(kForm, "Zodiac", spec.Zodiac);
    WriteFormSettingValue(kForm, "HouseSystem", spec.HouseSystem);
    WriteFormSettingString(kForm, "Placename", TrimBlanks(spec.Place));
    WriteFormSettingString(kForm, "Country", TrimBlanks(spec.Country));
    WriteFormSettingValue(kForm, "Lati", spec.Latitude);
    WriteFormSettingValue(kForm, "Longi", spec.Longitude);
    WriteFormSettingValue(kForm, "Zone", spec.Zone.hours);
    WriteFormSettingString(kForm, "ZoneMnemonic", TrimBlanks(spec.Zone.abbreviation));
    WriteFormSettingValue(kForm, "UseFixedTimeZone", Flag(spec.SkipAtlas));
    WriteFormSettingValue(kForm, "UserSelectedSettings", Flag(spec.UserSelectedSettings));
    WriteFormSettingValue(kForm, "Advanced", Flag(s.advanced));
}

// Makes three lines: the place, the zone and the chart setup. "Oslo" with "Norway" gives "Oslo,
// Norway"; with both blank, the latitude and longitude stand in for the name.
std::string SearchLocationText(const ElectionalSearchSpec& spec)
{
    std::string place = TrimTrailingBlanks(spec.Place);
    const std::string country = TrimTrailingBlanks(spec.Country);
    if (!country.empty())
        place += ", " + country;
    if (place.empty())
        place = LatitudeText(spec.Latitude) + ", " + LongitudeText(spec.Longitude);
    std::string zone = TimeZoneRecordText(spec.Zone);
    if (!spec.SkipAtlas)
        zone += "  (Auto DST)";
    // An index outside its table gives an empty name, so the setup line keeps its two slashes and
    // no table is read out of bounds.
    auto name = [](const auto& table, int index) {
        return index >= 0 && index < static_cast<int>(table.size())
                   ? table[static_cast<size_t>(index)]
                   : std::string();
    };
    const std::string setup = name(CoordinateSystemNames, spec.Coordinates) + " / " +
                              name(ZodiacNames, spec.Zodiac) + " / " +
                              name(HouseSystemNames, spec.HouseSystem);
    return place + "\r\n" + zone + "\r\n" + setup;
}

// Each mode has its own file, which is what lets Activate swap the two condition lists.
std::string CriteriaStateFile(bool electional)
{
    return FolderPaths[fpSettings] + (electional ? "ESearch.sav" : "CSearch.sav");
}

// Reads the date first and then the time, and stops at the first that fails: badBox is 0 for the
// date and 1 for the time, and is set only on failure. The moment is filled after both have
// parsed, so a failure leaves it untouched.
bool ParseSearchMoment(const std::string& date, const std::string& time, DateTimeRecord& moment,
                       int& badBox)
{
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    ParseDate(date, day, month, year, error, style, true, 1, 0);
    if (error != VbFalse) {
        badBox = 0;
        return false;
    }
    int hour = 0, minute = 0, second = 0;
    ParseClockTime(time, hour, minute, second, error, true);
    if (error != VbFalse) {
        badBox = 1;
        return false;
    }
    MakeDateRecord(year, month, day, moment);
    MakeTimeRecord(hour, minute, second, moment);
    return true;
}

} // namespace zn

namespace zn {

namespace {

// The length test comes first because the subtraction is unsigned and would wrap for a text
// shorter than the tail. An empty tail matches any text.
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Conditions that read the radix chart: those of the radix chart and the
// aspects to its angles.
bool UsesRadixChart(const SearchCriteria& criteria)
{
    // Count is kept apart from the vector, so the loop goes no further than the smaller of the
    // two.
    const int n = std::min<int>(criteria.Count, static_cast<int>(criteria.Criteria.size()));
    for (int i = 0; i < n; ++i) {
        const SearchCriterion& c = criteria.Criteria[static_cast<size_t>(i)];
        if (c.OfRadix != 0 || (c.Type == sctAspect && c.Operand == kRadixAngle))
            return true;
    }
    return false;
}

} // namespace

std::string CurrentChartFileCaption()
{
    return TrimBlanks(ProgramSettings.ChartFileName) + ProgramSettings.ChartFileExt;
}

// ParseDate writes the month and year straight into the memory. A date that fails to parse puts
// the memory back to its initial state, so no half-read values remain.
void RememberPeriodDate(const std::string& shown, PeriodDateMemory& memory)
{
    int day = 0, style = 0;
    VbBool error = VbFalse;
    ParseDate(shown, day, memory.month, memory.year, error, style, false, 1, 0);
    if (error != VbFalse)
        memory = PeriodDateMemory{};
}

// Parses with the remembered month and year and rewrites the text in the standard form. On failure
// the text stays as typed and the result is false. The memory is only read here;
// RememberPeriodDate is what fills it.
bool TidyPeriodDate(std::string& text, const PeriodDateMemory& memory)
{
    int day = 0, month = memory.month, year = memory.year, style = 0;
    VbBool error = VbFalse;
    ParseDate(text, day, month, year, error, style, true, memory.month, memory.year);
    if (error != VbFalse)
        return false;
    text = FormatDateText(day, month, year, style);
    return true;
}

// Entry 0 of ChartListIds is skipped, so row 0 of the result is ChartListIds[1]; Search adds the 1
// back. An id without a slot still gets a row, with empty text, because leaving it out would shift
// the rows after it.
std::vector<BaseChartChoice> BaseChartChoices()
{
    std::vector<BaseChartChoice> choices;
    for (size_t p = 1; p < ChartListIds.size(); ++p) {
        std::string text, plain;
        const int slot = ChartSlotOfId(ChartListIds[p]);
        if (slot > 0)
            ChartListEntryText(slot, text, plain);
        choices.push_back({plain, ChartListIds[p]});
    }
    return choices;
}

// Opens the file manager on a temporary aspect set. The name has to be taken before
// ResetAspectFile ends the temporary state, and the reset is done after a cancel as well. An empty
// FileManagerChoice means cancelled and returns "".
std::string FileManagerAspectSet(const std::string& present)
{
    TheAspectManager.SetTempAspects(present, false);
    OpenFileManagerFor(fkAspectSetLater, present, 0, ".asp");
    const std::string chosen = TrimBlanks(TheAspectManager.AspectFile());
    TheAspectManager.ResetAspectFile(false);
    return FileManagerChoice.empty() ? std::string() : chosen;
}

// The chosen name is read back from the program settings after the file manager returns; an empty
// FileManagerChoice gives "" even though the setting still holds a name.
std::string FileManagerPatternPoints()
{
    OpenFileManagerFor(fkPoints, ProgramSettings.PatternPointsFileName, 9, ".pts");
    return FileManagerChoice.empty() ? std::string() : ProgramSettings.PatternPointsFileName;
}

CriteriaEditorModel::CriteriaEditorModel(SearchCriteria& criteria, ElectionalSearchSpec& spec,
                                         BuilderEnvironment environment)
    : builder(std::move(environment)), criteria_(criteria), spec_(spec)
{
}

std::string CriteriaEditorModel::aspectFolder() const
{
    return FolderPaths[fpAspects];
}

// Sets the name in the criteria and reads the set of that name into the shared SearchAspectSet, so
// the two change together.
void CriteriaEditorModel::ReadSearchAspectSet(const std::string& name)
{
    criteria_.AspectFile = TrimBlanks(name);
    std::int16_t result = 0;
    ReadAspectFile(aspectFolder() + criteria_.AspectFile + ".asp", true, false, SearchAspectSet,
                   result);
}

// Reads the settings first because the builder's frames are arranged by the advanced flag. The
// conditions are not read here: clearing stateLoaded makes the next Activate fetch them, once the
// mode is known.
void CriteriaEditorModel::Load(const std::string& currentAspectFile,
                               const std::string& patternPointFile)
{
    settings = ReadCriteriaEditorSettings(spec_);
    builder.FillModifierLists();
    builder.advanced = settings.advanced;
    builder.ArrangeConditionFrames(settings.advanced);
    ReadSearchAspectSet(currentAspectFile);
    criteria_.PointFile = patternPointFile;
    current = -1;
    selection.assign(static_cast<size_t>(std::max<int>(criteria_.Count, 0)), false);
    stateLoaded = false;
}

void CriteriaEditorModel::Activate(bool electionalMode)
{
    // A window shown in one mode and opened in the other keeps each mode's
    // conditions apart: the first goes to its state file, the second comes
    // from its own.
    if (stateLoaded && electionalMode != electional) {
        // StoreState names its file by the electional member, which still holds the old mode here.
        // Storing after the assignment below would write these conditions over the other mode's
        // file.
        StoreState();
        stateLoaded = false;
    }
    electional = electionalMode;
    builder.SetElectional(electional);
    // An electional search without the user's own settings, or with no coordinate system set,
    // starts from the defaults each time the window is activated.
    if (electional && (spec_.Coordinates == 0 || !spec_.UserSelectedSettings))
        ResetSearchBaseSettings(spec_);
    // The same mode again: only the builder is refreshed, and the list with its unsaved changes
    // stays.
    if (stateLoaded) {
        builder.SetupConditionType(builder.ConditionType());
        return;
    }
    builder.SetupConditionType(builder.ConditionType());
    // The list is emptied first because TakeCriteriaRecord appends; otherwise the other mode's
    // conditions would stay in front of the loaded ones.
    criteria_.Count = 0;
    criteria_.Criteria.clear();
    SearchCriteria loaded;
    LoadCriteriaFile(loaded, CriteriaStateFile(electional), criteria_.AspectFile);
    TakeCriteriaRecord(loaded);
    stateLoaded = true;
}

void CriteriaEditorModel::StoreState() const
{
    SaveCriteriaFile(criteria_, CriteriaStateFile(electional));
}

// The builder holds the live advanced flag, so it is copied into the settings before they are
// written.
void CriteriaEditorModel::Unload()
{
    settings.advanced = builder.advanced;
    WriteCriteriaEditorSettings(settings, spec_);
    StoreState();
    stateLoaded = false;
}

// Refuses while a chart search runs. Otherwise it stores the conditions, but not the settings,
// which Unload writes. With stateLoaded cleared, the next Activate reads the list from the file
// again.
bool CriteriaEditorModel::Quit()
{
    if (searchRunning)
        return false;
    stateLoaded = false;
    StoreState();
    return true;
}

// During a search, a request to close raises the cancel flag instead and returns false, meaning
// the window stays open. It takes another request after the search has ended to close it.
bool CriteriaEditorModel::CloseRequested()
{
    if (searchRunning) {
        CancelRequested = true;
        return false;
    }
    return Quit();
}

std::vector<std::string> CriteriaEditorModel::Lines() const
{
    return ConditionLines(criteria_, builder.Glyphs());
}

ListButtonStates CriteriaEditorModel::Buttons() const
{
    return ListButtonStatesFor(criteria_.Count, current, settings.fileOption,
                               static_cast<int>(settings.files.size()));
}

// Rebuilds the selection at the length of the list, so it must be called after the count has
// changed. An index outside the list, such as 3 with three lines, selects nothing and sets current
// to -1.
void CriteriaEditorModel::SelectOnly(int index)
{
    selection.assign(static_cast<size_t>(std::max<int>(criteria_.Count, 0)), false);
    current = index >= 0 && index < criteria_.Count ? index : -1;
    if (current >= 0)
        selection[static_cast<size_t>(current)] = true;
}

// Appends the builder's condition and makes it the selected line. The limit of 32767, the largest
// signed 16-bit number, is tested before the builder is asked. The label's text is remembered so
// that Search can tell whether the builder has moved on since.
bool CriteriaEditorModel::Add()
{
    SearchCriterion built;
    if (criteria_.Count >= 32767 || !builder.BuildCriterionFromControls(built))
        return false;
    if (!AppendCondition(criteria_, built))
        return false;
    SelectOnly(criteria_.Count - 1);
    lastConditionText = builder.lblCriterion;
    return true;
}

bool CriteriaEditorModel::Replace()
{
    if (current < 0 || current >= criteria_.Count)
        return false;
    SearchCriterion& target = criteria_.Criteria[static_cast<size_t>(current)];
    // The builder works on a copy, so a condition it can't build leaves the line as it was.
    SearchCriterion built = target;
    if (!builder.BuildCriterionFromControls(built))
        return false;
    // Building makes a fresh AND condition; the list's own joiner, negation
    // and brackets stay with the line.
    built.AndWithPrevious = target.AndWithPrevious;
    // These are read from target while it still holds the old line; the assignment that follows
    // overwrites it.
    built.Negate = target.Negate;
    built.Brackets = target.Brackets;
    target = built;
    lastConditionText = builder.lblCriterion;
    return true;
}

// DeleteCondition returns the line to select next, and SelectOnly turns an index outside the
// shortened list into none. The remembered text goes too, so Search won't ask about a condition
// that was not added.
void CriteriaEditorModel::Delete()
{
    if (current < 0 || current >= criteria_.Count)
        return;
    SelectOnly(DeleteCondition(criteria_, current));
    lastConditionText.clear();
}

void CriteriaEditorModel::Clear()
{
    criteria_.Count = 0;
    criteria_.Criteria.clear();
    SelectOnly(-1);
}

// This and the two methods below act on all selected lines, whereas Replace and Delete act on the
// current one alone.
void CriteriaEditorModel::FlipJoiners()
{
    FlipSelectedJoiners(criteria_, selection);
}

void CriteriaEditorModel::FlipNegation()
{
    FlipSelectedNegation(criteria_, selection);
}

void CriteriaEditorModel::ToggleBracketsOfSelection()
{
    ToggleSelectedBrackets(criteria_, selection);
}

// Makes a line current and shows it in the builder. The selection is only brought to the length of
// the list, not changed to this line. Clearing the remembered text keeps Search from asking about
// a condition that was merely looked at.
void CriteriaEditorModel::ClickLine(int index)
{
    if (index < 0 || index >= criteria_.Count)
        return;
    current = index;
    if (selection.size() != static_cast<size_t>(criteria_.Count))
        selection.resize(static_cast<size_t>(criteria_.Count), false);
    builder.ShowCriterionInControls(criteria_.Criteria[static_cast<size_t>(index)]);
    lastConditionText.clear();
}

// Adds a record's conditions behind those already listed and selects the last line. The work is
// done on a copy because TakeLoadedConditions changes what it is given. A record that names an
// aspect set switches to it first; one without a name keeps the present set.
void CriteriaEditorModel::TakeCriteriaRecord(const SearchCriteria& record)
{
    if (!record.AspectFile.empty())
        ReadSearchAspectSet(record.AspectFile);
    SearchCriteria loaded = record;
    TakeLoadedConditions(loaded);
    for (int i = 0; i < loaded.Count; ++i)
        AppendCondition(criteria_, loaded.Criteria[static_cast<size_t>(i)]);
    if (criteria_.Count > 0) {
        lastConditionText = CriterionLineText(criteria_, criteria_.Count, false, builder.Glyphs());
        SelectOnly(criteria_.Count - 1);
    } else {
        SelectOnly(-1);
    }
}

// The conditions are added to the list, not put in its place. The general message appears only
// when the loader gave no error text of its own.
bool CriteriaEditorModel::AddFromFile(const std::string& path)
{
    SearchCriteria loaded;
    std::string error;
    const bool read = LoadCriteriaFile(loaded, path, criteria_.AspectFile, &error);
    if (!read)
        ShowMessage(error.empty() ? "The criteria file could not be read." : error, msg::Critical,
                    "Zenthra");
    TakeCriteriaRecord(loaded);
    return read;
}

bool CriteriaEditorModel::SaveToFile(const std::string& path)
{
    std::string error;
    if (SaveCriteriaFile(criteria_, path, &error))
        return true;
    ShowMessage(error.empty() ? "The criteria file could not be written." : error, msg::Critical,
                "Zenthra");
    return false;
}

// Returns false, with nothing changed, for a blank name, a set that can't be read or a user who
// declines.
bool CriteriaEditorModel::ChangeAspectSet(const std::string& name)
{
    const std::string chosenName = TrimBlanks(name);
    if (chosenName.empty())
        return false;
    // The new set is read into a copy, so the present one stays in use until the file has been
    // read and any warning answered.
    AspectSet chosen = SearchAspectSet;
    std::int16_t result = 0;
    ReadAspectFile(aspectFolder() + chosenName + ".asp", true, false, chosen, result);
    if (result != 0)
        return false;
    // Asks only when a listed condition uses an aspect the new set can't match; an answer other
    // than OK keeps the present set.
    if (!AspectConditionsMatch(criteria_, SearchAspectSet, chosen)) {
        const std::string text =
            "Your current search conditions contain aspects which cannot be matched in the newly "
            "selected aspect set.\r\n\r\nIf you proceed to change to this new aspect set, you "
            "will need to replace any search conditions involving these aspects.\r\n\r\nSelect "
            "OK to proceed with this change.\r\nSelect CANCEL to keep the existing aspect set.";
        if (ShowMessage(text, msg::OKCancel | msg::Exclamation, "Change Aspect Set?") != msg::OK)
            return false;
    }
    // The old count is taken before SearchAspectSet is overwritten, as RenumberLastAspects needs
    // both the old and the new one.
    const int present = SearchAspectSet.Count;
    criteria_.AspectFile = chosenName;
    SearchAspectSet = chosen;
    const std::vector<int> renumbered = RenumberLastAspects(criteria_, present, chosen.Count);
    // The builder is set up again for the two condition types handled here, so that it works with
    // the new set.
    const int type = builder.ConditionType();
    if (type == sctAspect || type == sctAtPosition)
        builder.SetupConditionType(type);
    // If the current line was renumbered, it is shown again so that the builder doesn't keep the
    // old number.
    if (std::find(renumbered.begin(), renumbered.end(), current) != renumbered.end())
        ClickLine(current);
    return true;
}

void CriteriaEditorModel::SetFileOption(int option)
{
    settings.fileOption = option >= 0 && option <= 2 ? option : 0;
}

// Skips a path already listed, comparing without regard to ASCII case: "Birth.dat" and "BIRTH.DAT"
// count as one, and the spelling that came first stays. Each path is checked against the growing
// list, so repeats within the new paths are dropped too.
void CriteriaEditorModel::AddChartFiles(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        const std::string lower = LowerCaseAscii(path);
        const bool listed =
            std::any_of(settings.files.begin(), settings.files.end(),
                        [&](const std::string& f) { return LowerCaseAscii(f) == lower; });
        if (!listed)
            settings.files.push_back(path);
    }
}

void CriteriaEditorModel::RemoveChartFile(int index)
{
    if (index >= 0 && index < static_cast<int>(settings.files.size()))
        settings.files.erase(settings.files.begin() + index);
}

// Option 1 asks the engine hook for the folder's files and gives none when the hook is not set.
// The default always gives exactly one path, so only options 1 and 2 can lead Search to report
// that there are no files.
std::vector<std::string> CriteriaEditorModel::FilesToSearch() const
{
    switch (settings.fileOption) {
    case 1:
        return engines.chartFolderFiles ? engines.chartFolderFiles(FolderPaths[fpCharts])
                                        : std::vector<std::string>{};
    case 2:
        return settings.files;
    default:
        return {CurrentChartFilePath()};
    }
}

SearchStart CriteriaEditorModel::Search(int baseChartIndex, int* focusBox)
{
    if (searchRunning || SearchRunning())
        return SearchStart::Busy;
    // With an empty list, the condition in the builder is added and becomes the whole search; only
    // if that fails is the list reported as empty.
    if (criteria_.Count == 0 && !Add())
        return SearchStart::Empty;
    // The label must end with the remembered text, so text in front of it makes no difference. If
    // it doesn't, the builder holds a condition that is not in the list, and the user is asked.
    // After the Add above the two are equal, so no question follows.
    if (!lastConditionText.empty() && !EndsWith(builder.lblCriterion, lastConditionText)) {
        const int answer = ShowMessage("Your current search condition has not been added to the "
                                       "list of search conditions.\r\n\r\nProceed anyway?",
                                       msg::OKCancel | msg::Question, "Zenthra");
        if (answer != msg::OK)
            return SearchStart::Cancelled;
    }
    // Turns the row of the radix list into an id by skipping entry 0, as BaseChartChoices does:
    // row 2 reads ChartListIds[3]. No row, or one past the end, gives 0, which means no radix
    // chart.
    const size_t position = static_cast<size_t>(baseChartIndex) + 1;
    criteria_.RadixChartId = baseChartIndex >= 0 && position < ChartListIds.size()
                                 ? ChartListIds[position]
                                 : std::int16_t{0};
    // The id must be set by now: only conditions that read the radix chart make a missing one stop
    // the search.
    if (criteria_.RadixChartId == 0 && UsesRadixChart(criteria_)) {
        ShowMessage("The search conditions refer to the radix chart, but no chart has been "
                    "calculated. Calculate the chart first, then search again.",
                    msg::Exclamation, "Zenthra");
        return SearchStart::NeedsRadix;
    }
    if (!electional) {
        const std::vector<std::string> files = FilesToSearch();
        if (files.empty()) {
            ShowMessage("There are no chart files to search.", msg::Exclamation, "Zenthra");
            return SearchStart::NoFiles;
        }
        // While the flag is up, Quit refuses, CloseRequested cancels and a second Search returns
        // Busy. It is lowered as soon as the engine returns. The period is not looked at in this
        // mode.
        searchRunning = true;
        if (engines.chartSearch)
            engines.chartSearch(files, criteria_, builder.Glyphs());
        searchRunning = false;
        return SearchStart::Ran;
    }
    DateTimeRecord start, end;
    int bad = 0;
    if (!ParseSearchMoment(settings.startDate, settings.startTime, start, bad)) {
        if (focusBox)
            *focusBox = bad;
        return SearchStart::BadMoment;
    }
    if (!ParseSearchMoment(settings.endDate, settings.endTime, end, bad)) {
        // The end boxes follow the two start boxes, so 2 is added: an unreadable end time has bad
        // 1 and gives box 3.
        if (focusBox)
            *focusBox = 2 + bad;
        return SearchStart::BadMoment;
    }
    // Copies only the conditions part into the spec, through its base class, so the place, zone
    // and chart setup stay as they are.
    static_cast<SearchCriteria&>(spec_) = criteria_;
    spec_.StartTime = start;
    spec_.EndTime = end;
    spec_.TimeStep = 30;
    if (engines.electionalSearch)
        engines.electionalSearch(spec_, builder.Glyphs());
    return SearchStart::Ran;
}

void CriteriaEditorModel::ToggleNewSearchType()
{
    newSearchType = !newSearchType;
    ShowMessage(std::string("Use new seach type? ") + (newSearchType ? "True" : "False"),
                msg::OKOnly, "Zenthra");
}

// Gives 0 when the first item list yields no code, so a caller must treat 0 as no pattern chosen.
int CriteriaEditorModel::PatternToShow() const
{
    int pattern = 0;
    return builder.item1.Code(pattern) ? FindPatternIndex(pattern) : 0;
}

} // namespace zn

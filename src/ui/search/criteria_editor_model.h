// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calc/aspects/aspect_set.h"
#include "calc/search/search_base_settings.h"
#include "calc/search/search_criteria.h"
#include "ui/database/chart_saving.h"
#include "ui/search/condition_builder_model.h"
#include "ui/search/condition_list_model.h"

namespace zn {

// The criteria editor's window name: its settings section and the calling
// form the chart search is given.
inline constexpr const char* kCriteriaEditorForm = "frmResearch";

// What the criteria editor keeps in its settings besides the base settings.
struct CriteriaEditorSettings {
    std::vector<std::string> files;
    int fileOption = 0; // 0 current chart file, 1 all in the chart folder, 2 the list
    std::string startDate = "1 Jan 2000", startTime = "0:00 am";
    std::string endDate = "1 Jan 2010", endTime = "0:00 am";
    bool advanced = false;
};

// Reads the editor's settings and the base settings into the electional
// record, each bounded as it is read; without settings of the user's own
// choice the base settings are the program's defaults.
CriteriaEditorSettings ReadCriteriaEditorSettings(ElectionalSearchSpec& spec);
void WriteCriteriaEditorSettings(const CriteriaEditorSettings& settings,
                                 const ElectionalSearchSpec& spec);

// The base settings of the record as the search settings dialog edits them,
// and back.
SearchBaseSettings BaseSettingsOf(const ElectionalSearchSpec& spec);
void TakeBaseSettings(ElectionalSearchSpec& spec, const SearchBaseSettings& settings);

// Geocentric, the program's default zodiac and its house system, the
// default place and zone, daylight saving followed.
void ResetSearchBaseSettings(ElectionalSearchSpec& spec);

// The base settings line: the place (or its latitude and longitude), the
// zone with "  (Auto DST)", and the coordinates, zodiac and house system,
// joined by CR LF.
std::string SearchLocationText(const ElectionalSearchSpec& spec);

// The state file of a mode: "CSearch.sav" or "ESearch.sav" in the Settings
// folder.
std::string CriteriaStateFile(bool electional);

// Reads a date and a time box into a record; false (the parser's message
// shown) with the box that must take the focus back: 0 the date, 1 the time.
bool ParseSearchMoment(const std::string& date, const std::string& time, DateTimeRecord& moment,
                       int& badBox);

// What the criteria editor hands its searches to: the command layer fills
// these with the engines and the program's search settings; tests record.
struct CriteriaEditorEngines {
    std::function<void(const std::vector<std::string>& files, SearchCriteria& criteria,
                       const SearchTextGlyphs& glyphs)>
        chartSearch;
    std::function<void(ElectionalSearchSpec& spec, const SearchTextGlyphs& glyphs)>
        electionalSearch;
    // The chart files of a folder ("*cht", any case).
    std::function<std::vector<std::string>(const std::string& folder)> chartFolderFiles;
};

// How a press of Search ended.
enum class SearchStart {
    Ran,        // the engine was called
    Cancelled,  // the user kept the condition on display
    NoFiles,    // no chart file to search
    BadMoment,  // a date or time box does not read (focusBox says which)
    NeedsRadix, // a condition of the radix chart without a calculated chart
    Empty,      // nothing to search for
    Busy,       // a search is running already
};

// The criteria editor's state and rules: the conditions being edited (the
// program's TheSearchCriteria), the condition builder, the chart file list,
// the period boxes and base settings, the state files of the two modes and
// Search. The window moves these to and from its controls.
class CriteriaEditorModel {
  public:
    CriteriaEditorModel(SearchCriteria& criteria, ElectionalSearchSpec& spec,
                        BuilderEnvironment environment = {});

    SearchCriteria& Criteria() { return criteria_; }
    ElectionalSearchSpec& Spec() { return spec_; }
    ConditionBuilderModel builder;
    CriteriaEditorSettings settings;
    CriteriaEditorEngines engines;

    bool electional = false;
    bool stateLoaded = false;
    bool searchRunning = false;
    bool newSearchType = false;
    std::string lastConditionText;
    // The highlighted line (0-based, -1 none) and the selected lines.
    int current = -1;
    std::vector<bool> selection;

    // The window's load: settings, fixed lists, the current aspect set and
    // pattern points, and the conditions kept from an earlier use.
    void Load(const std::string& currentAspectFile, const std::string& patternPointFile);
    // Activation in a mode: the mode's layout and, once after each hide or
    // unload, the conditions of its state file.
    void Activate(bool electionalMode);
    // Unload: settings and state file written, the state file to be read again.
    void Unload();
    // Quit: false while a chart search runs (the window stays); else the
    // state file is written and the window hides.
    bool Quit();
    // The close box: while a chart search runs the close is refused and the
    // search asked to stop; otherwise it is Quit.
    bool CloseRequested();

    // The conditions.
    std::vector<std::string> Lines() const;
    ListButtonStates Buttons() const;
    bool Add();
    bool Replace();
    void Delete();
    void Clear();
    void FlipJoiners();
    void FlipNegation();
    void ToggleBracketsOfSelection();
    void ClickLine(int index);
    void SelectOnly(int index);
    // Appends a record's conditions (brackets normalised) and takes its
    // aspect set.
    void TakeCriteriaRecord(const SearchCriteria& record);
    // "Add from File..." and "Save to File...": false when the file could not
    // be read or written (the reason shown).
    bool AddFromFile(const std::string& path);
    bool SaveToFile(const std::string& path);

    // The search's aspect set: read on load and when the user picks another.
    void ReadSearchAspectSet(const std::string& name);
    // Another aspect set for the conditions; false when the user kept the
    // present one. The conditions on the last two aspects are renumbered.
    bool ChangeAspectSet(const std::string& name);
    void SetPatternPoints(const std::string& name) { criteria_.PointFile = name; }

    // The chart file list.
    void SetFileOption(int option);
    void AddChartFiles(const std::vector<std::string>& paths);
    void RemoveChartFile(int index);
    void ClearChartFiles() { settings.files.clear(); }
    // The files Search reads by the file option.
    std::vector<std::string> FilesToSearch() const;

    // Search with the radix chart at this position of the chart list (0-based,
    // -1 none); focusBox: 0..3 the start date, start time, end date, end time.
    SearchStart Search(int baseChartIndex, int* focusBox = nullptr);
    // A double-click on the window switches the new search type and says so.
    void ToggleNewSearchType();
    // The entry of the pattern list that View Patterns opens at: the pattern
    // chosen in the first list, else the first entry.
    int PatternToShow() const;

  private:
    void StoreState() const;
    std::string aspectFolder() const;

    SearchCriteria& criteria_;
    ElectionalSearchSpec& spec_;
};

// The caption of the first file option: the current chart file's name and
// extension.
std::string CurrentChartFileCaption();

// A date typed in part in a period box takes its month and year from the
// date the box showed when it took the focus (January of year 0 when that
// did not read).
struct PeriodDateMemory {
    int month = 1;
    int year = 0;
};
void RememberPeriodDate(const std::string& shown, PeriodDateMemory& memory);
// The typed date as its box shows it once read; false (the parser's message
// shown, the text left as typed) when it does not read. A typed time is read
// as every time box reads it (LeaveTimeField).
bool TidyPeriodDate(std::string& text, const PeriodDateMemory& memory);

// The choices of the radix chart list: each calculated chart's plain list
// text with its chart id, in the chart list's order.
struct BaseChartChoice {
    std::string text;
    int chartId = 0;
};
std::vector<BaseChartChoice> BaseChartChoices();

// The aspect set and the pattern points file chosen in the file manager
// (the present aspect set offered first); empty when the user kept the
// present one.
std::string FileManagerAspectSet(const std::string& present);
std::string FileManagerPatternPoints();

} // namespace zn

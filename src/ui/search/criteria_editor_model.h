#pragma once

#include <string>
#include <vector>

#include "calc/search/search_base_settings.h"
#include "calc/search/search_criteria.h"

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

} // namespace zn

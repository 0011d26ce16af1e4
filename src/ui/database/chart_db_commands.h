// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/database/chart_db_model.h"

namespace zn {

// The commands of the chart database window on its selection, without the
// widgets: each works on the window's model and the list's selection and
// says what the window is to show afterwards.

// The list's selection: the selected rows (0-based, top to bottom) and the
// current row (-1 none).
struct ChartDbSelection {
    std::vector<int> Rows;
    int Current = -1;
};

// Edits the first selected chart in the chart entry form. The row to select
// when the window lists the file again afterwards, -1 when the form was not
// shown.
int EditChartCommand(ChartDbModel& model, const ChartDbSelection& selection);

// Edits the comment of the current chart; memo is what the comment box
// shows, and holds the comment shown afterwards. The record and its comment
// are written as one step (a crash leaves the old comment or the new one);
// when the chart file cannot be opened nothing is written. True when the
// list shows comments and is to be listed again.
bool EditCommentCommand(ChartDbModel& model, const ChartDbSelection& selection, std::string& memo);

// Edits the life events of SelectedChartRecord (kind-3 files only).
void EditEventsCommand(ChartDbModel& model);

// The finds of the action menu: 1 next name, 2 all names, 3 next comment,
// 4 all comments containing the text the user enters (letter case ignored),
// examined from the row after the current one round to the current row.
struct ChartFindResult {
    bool Asked = false;      // false: cancelled or empty text, nothing changed
    bool Searched = false;   // false: a comment search on a file without comments to read
    bool ClearFirst = false; // the selection was cleared before the find
    std::vector<int> Rows;   // rows to select
    int First = -1;          // the first match, scrolled into view
};
ChartFindResult FindChartsCommand(ChartDbModel& model, int k, int currentRow, int selectedRows);
// The same find with the text given (the search itself).
ChartFindResult FindCharts(ChartDbModel& model, int k, const std::string& text, int currentRow);

// Search All Files: asks for a piece of the chart name (proposing the last
// one) and runs the chart search over the chart files of the Charts folder.
void SearchAllFilesCommand(ChartDbModel& model);
// The chart files ("*cht", letter case ignored) of a folder, sorted.
std::vector<std::string> ChartFilesOfFolder(const std::string& folder);

// Copies the selected charts, in list order, to the end of the chart file
// the user chooses, each with its comment and life events. Counts and
// record numbers are 32-bit. Returns the number of charts copied.
std::int32_t CopyChartsCommand(ChartDbModel& model, const ChartDbSelection& selection);

// Opens the selected charts in list order (purpose 0; viewFlag also opens the
// first view page) or imports them as clients (purpose 1).
void OpenSelectedCharts(ChartDbModel& model, const ChartDbSelection& selection, bool viewFlag);
void ImportSelectedCharts(ChartDbModel& model, const ChartDbSelection& selection);

// Sets one field of every selected chart: field 0 is the event type
// (0 unspecified, 1 male, 2 female, 3 event, 4 horary); other fields rewrite
// the charts unchanged. A record that cannot be written ends the run with a
// message; records written before stay.
void MultiChartEdit(ChartDbModel& model, const ChartDbSelection& selection, int field, int value);

// Recent chart files (ProgramSettings.ChartsMRU, at most 10, most recent
// first).
constexpr int kRecentChartFiles = 10;
// Puts the path at the top; a path already listed (whole path, letter case
// ignored) moves there.
void AddRecentChartFile(const std::string& path);
// The captions of the recent-files menu: "[Empty]" alone for an empty list,
// else "n name" for a file of the Charts folder and "n path" for others.
std::vector<std::string> RecentChartFileCaptions();
// Chooses entry k (1-based): true when that file became the current chart
// file; a file that is gone is dropped from the list (silently). The caller
// moves the entry to the top once the file has opened.
bool ChooseRecentChartFile(ChartDbModel& model, int k);
// Makes the file at the path the current chart file of the window and the
// program (name, extension, Ostrel flag, Charts folder).
void MakeCurrentChartFile(ChartDbModel& model, const std::string& path);
// Makes the chart file a chart was just saved into the program's current
// chart file and marks the window's listing stale.
void MakeSavedChartFileCurrent(const std::string& path);

// The window's view button for what it was launched for: 0 to open charts
// (with Open & View and Export shown), 1 to import a chart to the client
// list; nothing for another purpose.
struct ChartDbViewButton {
    const char* text;
    const char* toolTip;
    int height;
    bool openAndExportShown;
};
std::optional<ChartDbViewButton> ChartDbViewButtonFor(int purpose);

// The current chart file as the window and the program name it, kept while
// another file is tried so that a file that cannot be opened changes nothing.
struct CurrentChartFileChoice {
    std::string name, extension, folder, selected, modelName, modelExtension;
    bool ostrel = false;
};
CurrentChartFileChoice KeepCurrentChartFile(const ChartDbModel& model);
void RestoreCurrentChartFile(ChartDbModel& model, const CurrentChartFileChoice& kept);
// Whether the window now names another chart file than the one kept (names
// compared ignoring case and trailing blanks).
bool ChartFileNameChanged(const ChartDbModel& model, const CurrentChartFileChoice& kept);

// The print listing of level 1-3 for the selected rows (selectedOnly) or all.
void PrintListingCommand(ChartDbModel& model, int level, bool selectedOnly, int selectedRows);

} // namespace zn

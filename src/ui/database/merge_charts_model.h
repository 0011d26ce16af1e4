// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zn {

// The rules of the merge charts window without its widgets: the list of
// files to merge (bare names relative to ListFolder, or full paths once a
// file of another folder joins), the destination, and the merge itself.
class MergeChartsModel {
  public:
    // The window is opened for the destination file name in folder path: the
    // list holds that one name.
    void SetDestination(const std::string& folder, const std::string& fileName);

    // Adds the names selected in the file list of `folder`, each at its
    // sorted place (character codes, case counts), never twice. A folder
    // other than ListFolder turns every entry into a full path first.
    void Add(const std::string& folder, const std::vector<std::string>& names);
    // Removes the entries at the rows; when every remaining entry then lies
    // in the destination's folder, the list goes back to bare names.
    void Remove(const std::vector<int>& rows);
    // The destination becomes the file of the file list, or the entry of the
    // merge list.
    void SetDestinationFromFiles(const std::string& folder, const std::string& name);
    void SetDestinationFromList(int row);
    // Set Destination: the first selected file of the file list, else the
    // first selected entry of the merge list; nothing when neither is.
    void SetDestinationFromSelection(const std::string& folder,
                                     const std::vector<std::string>& files,
                                     const std::vector<int>& rows);

    // The full path of an entry.
    std::string FullPathOf(const std::string& entry) const;
    // Merge with nothing to merge (an empty list, or only the destination)
    // closes silently.
    bool NothingToMerge() const;
    // Merges every entry but the destination into it. A file that fails is
    // reported and the rest still merge; the summary counts the files that
    // merged. Returns the summary text.
    std::string Merge();
    // Empties the list and the paths (the window hides).
    void Close();

    std::string ListFolder;
    std::string DestinationPath;
    std::string DestinationCaption; // what DestinationFileName shows
    bool FullPaths = false;
    std::vector<std::string> MergeList;

  private:
    void ListToFullPaths();
};

// What the selection of f files and m merge-list entries enables.
struct MergeButtonStates {
    bool SetDestination = false;
    bool Add = false;
    bool Remove = false;
    bool Merge = false;
};
MergeButtonStates MergeButtons(int selectedFiles, int selectedEntries, int listCount);

// The title of a chart file (the 80 characters after its kind word, when the
// word is 19 or less and the file at least 82 bytes long), trimmed;
// "(No description found)" otherwise; nothing when the file cannot be read.
std::optional<std::string> MergeFileDescription(const std::string& path);

// The chart files of a folder (names ending in "cht", letter case ignored),
// sorted: what the window's file list shows.
std::vector<std::string> MergeableChartFiles(const std::string& folder);

// The recent folders (ProgramSettings.FoldersMRU, at most 10, most recent
// first): the folder moves or is put at the top (compared ignoring case).
void AddRecentFolder(const std::string& folder);
// Drops entry k (1-based).
void RemoveRecentFolder(int k);
// The menu captions: "[Empty]" alone, or "k folder".
std::vector<std::string> RecentFolderCaptions();
// Recent folder k (1-based) chosen in the menu: a folder that still exists
// moves to the top and is returned; one that is gone leaves the list, and
// nothing is returned (nor for "[Empty]").
std::optional<std::string> RecentFolderChosen(int k);

// A folder without its trailing slashes ("/" stays).
std::string WithoutSlash(const std::string& folder);

} // namespace zn

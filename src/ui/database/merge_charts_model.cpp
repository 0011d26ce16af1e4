// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/merge_charts_model.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/basic/file_open.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "data/chartfiles/file_merger.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "ui/database/chart_db_commands.h"

namespace zn {

namespace {

// Keeps the merge list and destination behind the merge window, reads chart titles and maintains
// the recent folders in ProgramSettings. SetDestination comes first, since it sets the ListFolder
// and DestinationPath that the other methods build on. Add and Remove then switch the list between
// bare names and full paths, with FullPaths recording the current form. Merge and NothingToMerge
// resolve entries through FullPathOf, so they work with either form.
constexpr size_t kRecentFolders = 10;

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return LowerCaseAscii(a) == LowerCaseAscii(b);
}

} // namespace

// Appends without clearing, so the list must be empty beforehand, as in a new model or after
// Close. A leftover entry would stay listed and could break the sorted order that Add relies on.
void MergeChartsModel::SetDestination(const std::string& folder, const std::string& fileName)
{
    ListFolder = folder;
    DestinationPath = JoinPath(folder, fileName);
    DestinationCaption = fileName;
    FullPaths = false;
    MergeList.push_back(fileName);
}

void MergeChartsModel::ListToFullPaths()
{
    // A second pass would join ListFolder onto entries that are already full paths.
    if (FullPaths)
        return;
    for (std::string& entry : MergeList)
        entry = JoinPath(ListFolder, entry);
    DestinationCaption = DestinationPath;
    FullPaths = true;
}

void MergeChartsModel::Add(const std::string& folder, const std::vector<std::string>& names)
{
    if (names.empty())
        return;
    // For example, a list holding a.cht from /x that receives b.cht from /y becomes /x/a.cht and
    // /y/b.cht.
    if (TrimBlanks(folder) != ListFolder && !FullPaths)
        ListToFullPaths();
    for (const std::string& name : names) {
        const std::string entry = FullPaths ? JoinPath(folder, name) : name;
        // The list must already be sorted: lower_bound gives the first entry not less than the new
        // one, which is either its duplicate or the place to insert before.
        auto at = std::lower_bound(MergeList.begin(), MergeList.end(), entry);
        if (at == MergeList.end() || *at != entry)
            MergeList.insert(at, entry);
    }
}

void MergeChartsModel::Remove(const std::vector<int>& rows)
{
    std::vector<int> sorted = rows;
    // Sorting through reverse iterators gives descending rows, so an erase never shifts a row
    // still to be removed. Rows {0, 2} of {a, b, c} erase c, then a, and leave b. Each row must
    // occur once, or a neighbour is erased too.
    std::sort(sorted.rbegin(), sorted.rend());
    for (int row : sorted)
        if (row >= 0 && row < static_cast<int>(MergeList.size()))
            MergeList.erase(MergeList.begin() + row);
    if (!FullPaths)
        return;
    const std::string home = FolderOf(DestinationPath);
    // An emptied list also passes this test and so returns to bare names.
    const bool oneFolder = std::all_of(MergeList.begin(), MergeList.end(),
                                       [&](const std::string& e) { return FolderOf(e) == home; });
    if (!oneFolder)
        return;
    // ListFolder may have been another folder until now. It has to become the destination's
    // folder, or FullPathOf would resolve the shortened names wrongly.
    ListFolder = home;
    for (std::string& entry : MergeList)
        entry = FileNameOf(entry);
    DestinationCaption = FileNameOf(DestinationPath);
    FullPaths = false;
}

void MergeChartsModel::SetDestinationFromFiles(const std::string& folder, const std::string& name)
{
    DestinationPath = JoinPath(TrimBlanks(folder), name);
    DestinationCaption = FullPaths ? DestinationPath : name;
}

void MergeChartsModel::SetDestinationFromList(int row)
{
    if (row < 0 || row >= static_cast<int>(MergeList.size()))
        return;
    const std::string& entry = MergeList[static_cast<size_t>(row)];
    DestinationPath = FullPathOf(entry);
    DestinationCaption = entry;
}

void MergeChartsModel::SetDestinationFromSelection(const std::string& folder,
                                                   const std::vector<std::string>& files,
                                                   const std::vector<int>& rows)
{
    if (!files.empty())
        SetDestinationFromFiles(folder, files.front());
    else if (!rows.empty())
        SetDestinationFromList(rows.front());
}

std::string MergeChartsModel::FullPathOf(const std::string& entry) const
{
    return FullPaths ? entry : JoinPath(ListFolder, entry);
}

bool MergeChartsModel::NothingToMerge() const
{
    // A single entry can still be a real source, because Remove can take the destination itself
    // off the list.
    return MergeList.empty() ||
           (MergeList.size() == 1 && SameIgnoringCase(FullPathOf(MergeList[0]), DestinationPath));
}

std::string MergeChartsModel::Merge()
{
    FileMerger merger;
    std::int32_t files = 0;
    std::int32_t charts = 0;
    for (const std::string& entry : MergeList) {
        const std::string path = FullPathOf(entry);
        if (SameIgnoringCase(path, DestinationPath))
            continue;
        // The same charts variable goes to every call and is not reset between files; the summary
        // reads it after the last one.
        const MergeOutcome outcome = merger.MergeCharts(path, DestinationPath, charts);
        if (outcome == MergeOutcome::Merged) {
            ++files;
            continue;
        }
        ShowMessage("Error occurred whilst merging file.\r\nFrom: " + path +
                        "\r\nTo: " + DestinationPath + "\r\n\r\n" + MergeOutcomeText(outcome),
                    msg::Exclamation, "Zenthra");
    }
    return "Merge finished.\r\n\r\n" + std::to_string(files) + " files were merged into \"" +
           DestinationPath + "\", bringing in " + std::to_string(charts) + " merged charts.";
}

void MergeChartsModel::Close()
{
    MergeList.clear();
    ListFolder.clear();
    DestinationPath.clear();
    DestinationCaption.clear();
    FullPaths = false;
}

MergeButtonStates MergeButtons(int selectedFiles, int selectedEntries, int listCount)
{
    MergeButtonStates states;
    // Counts both lists together, so exactly one row may be selected overall. Merge below needs
    // only a non-empty list; NothingToMerge later catches one that holds just the destination.
    states.SetDestination = selectedFiles + selectedEntries == 1;
    states.Add = selectedFiles > 0;
    states.Remove = selectedEntries > 0;
    states.Merge = listCount > 0;
    return states;
}

std::optional<std::string> MergeFileDescription(const std::string& path)
{
    if (path.empty())
        return std::string("(No description found)");
    // The open reports a file that cannot be read, with the path and why.
    std::int16_t number = OpenDataFile(path, dfInput);
    if (number == 0)
        return std::nullopt;
    // The handle served only to test and report the open; the bytes are read through the stream
    // below.
    CloseDataFile(number);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string head(82, '\0');
    in.read(head.data(), 82);
    if (in.gcount() < 82)
        return std::string("(No description found)");
    // Low byte first, with a signed high byte. Bytes 13 01 (hex) give 19 + 256 = 275 and are
    // rejected; FF FF give 255 - 256 = -1, which passes the test.
    const int word =
        static_cast<unsigned char>(head[0]) | (static_cast<signed char>(head[1]) * 256);
    if (word > 19)
        return std::string("(No description found)");
    // The 80 bytes are cut before conversion, since a character may take several bytes in UTF-8.
    return TrimBlanks(Cp1252ToUtf8(head.substr(2, 80)));
}

std::vector<std::string> MergeableChartFiles(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::string& path : ChartFilesOfFolder(folder))
        names.push_back(FileNameOf(path));
    return names;
}

void AddRecentFolder(const std::string& folder)
{
    std::vector<std::string>& list = ProgramSettings.FoldersMRU;
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const std::string& f) { return SameIgnoringCase(f, folder); });
    if (found != list.end())
        list.erase(found);
    list.insert(list.begin(), folder);
    // Resizes only when too long, since resizing a shorter list would pad it with empty strings.
    if (list.size() > kRecentFolders)
        list.resize(kRecentFolders);
}

void RemoveRecentFolder(int k)
{
    std::vector<std::string>& list = ProgramSettings.FoldersMRU;
    if (k >= 1 && k <= static_cast<int>(list.size()))
        list.erase(list.begin() + (k - 1));
}

std::vector<std::string> RecentFolderCaptions()
{
    const std::vector<std::string>& list = ProgramSettings.FoldersMRU;
    if (list.empty())
        return {"[Empty]"};
    std::vector<std::string> captions;
    for (size_t k = 0; k < list.size() && k < kRecentFolders; ++k)
        captions.push_back(std::to_string(k + 1) + " " + list[k]);
    return captions;
}

std::optional<std::string> RecentFolderChosen(int k)
{
    const std::vector<std::string>& list = ProgramSettings.FoldersMRU;
    if (k < 1 || k > static_cast<int>(list.size()))
        return std::nullopt; // "[Empty]"
    // Must be a copy: AddRecentFolder erases and inserts in this same vector, which would
    // invalidate a reference.
    const std::string folder = list[static_cast<size_t>(k - 1)];
    std::error_code ec;
    // The error_code overload does not throw, so a folder that cannot be examined counts as gone
    // too.
    if (!std::filesystem::is_directory(folder, ec)) {
        RemoveRecentFolder(k);
        return std::nullopt;
    }
    AddRecentFolder(folder);
    return folder;
}

std::string WithoutSlash(const std::string& folder)
{
    std::string f = folder;
    while (f.size() > 1 && f.back() == '/')
        f.pop_back();
    return f;
}

} // namespace zn

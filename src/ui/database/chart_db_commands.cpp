// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_db_commands.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/messages/event_pump.h"
#include "core/messages/messages.h"
#include "core/messages/text_input.h"
#include "core/records/chart_codes.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/chart_type_names.h"
#include "core/text/path_text.h"
#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "data/chartfiles/chart_as_client.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_listing.h"
#include "data/chartfiles/record_comments.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "ui/common/user_input_model.h"
#include "ui/database/chart_db_services.h"
#include "ui/database/chart_reading_settings.h"
#include "ui/database/saved_chart_update.h"

namespace zn {

namespace {

namespace fs = std::filesystem;

// Carries out the commands of the chart database window: editing charts, comments and events,
// finding, copying, opening, importing and printing, and choosing the current chart file. Commands
// on a selection turn rows into record numbers through the model, then read or write records by
// number. Dialogs and other windows are reached through the services object. Several results pass
// through program-wide state, such as SelectedChartRecord, CurrentEventList and ChartListFull, so
// the order of setting, calling and reading them matters.
constexpr const char* kNoComments = "No Comments";
// The file manager's kind and subkind of a chart file choice.
constexpr std::int16_t kChartFileChoiceSubkind = 1;

// EditCommentCommand refuses files of other kinds before it opens the comment editor.
bool KeepsComments(int kind)
{
    return kind == ChartFileV34 || kind == ChartFileV5 || kind == ChartFileV67;
}

std::string NameOf(const ChartRecord& chart)
{
    return TrimBlanks(StripAtNull(chart.Details.Name));
}

// A chart file opened for a command, closed when the command is done.
class OpenFile {
  public:
    explicit OpenFile(const std::string& path, bool noEventPump = false) : path_(path)
    {
        // The kind is taken from the global straight after the open and kept here, because a copy
        // has two files open at once and the global can describe only one.
        number_ = OpenChartFile(path, count_, false, noEventPump);
        kind_ = CurrentChartFileKind;
    }
    ~OpenFile() { Close(); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    void Close()
    {
        if (number_ != 0)
            CloseChartFile(kind_, number_);
    }
    // Number 0 stands for a file that did not open; callers test this before using Number or Kind.
    explicit operator bool() const { return number_ != 0; }
    int Number() const { return number_; }
    int Kind() const { return kind_; }
    std::int32_t Count() const { return count_; }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    int number_ = 0;
    int kind_ = 0;
    std::int32_t count_ = 0;
};

// The whole file as bytes; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal here; only a real read error makes the result false.
    return !in.bad();
}

// The comments of the kind-3 file the last comment find decoded, with the
// file's bytes they were decoded from. A find reuses them only while the
// file holds exactly those bytes, so an edit through any path is seen by the
// next find; comparing the bytes costs far less than decoding them again.
struct DecodedComments {
    std::string Path;
    std::string Bytes;
    // Chart n's comment at [n - 1]; empty when its link is 0.
    std::vector<std::string> Comments;
};

DecodedComments& LastDecodedComments()
{
    // One slot for the whole program: a comment find in another file replaces what is kept.
    static DecodedComments comments;
    return comments;
}

// True when A-Z and a-z taken as the same letter, `upperWanted` (already
// upper-cased) is in `text`; nothing is allocated.
bool ContainsUpperAscii(std::string_view text, std::string_view upperWanted)
{
    // The first argument comes from the text and is raised; the second comes from the wanted text
    // and is compared as it is. Bytes outside a-z are not folded, so accented letters match only
    // themselves.
    const auto upper = [](char a, char b) {
        return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
    };
    // For an empty wanted text std::search returns the beginning, which is also the end when the
    // text is empty; the last test makes that case a match too.
    return std::search(text.begin(), text.end(), upperWanted.begin(), upperWanted.end(), upper) !=
               text.end() ||
           upperWanted.empty();
}

bool ShowsComments(const ChartDbModel& model)
{
    // Decides whether a changed comment calls for a new listing: without a comments column the
    // rows look the same as before.
    return std::any_of(model.Columns.Columns.begin(), model.Columns.Columns.end(),
                       [](const ListColumn& c) { return c.Type == ccComments; });
}

} // namespace

// Reads the first selected row's chart and hands it to the chart form. The result is the row to
// return to afterwards, or -1 when nothing was edited.
int EditChartCommand(ChartDbModel& model, const ChartDbSelection& selection)
{
    if (selection.Rows.empty())
        return -1;
    const std::string path = model.FilePath();
    const std::int32_t n = model.RecordOfRow(selection.Rows.front());
    SelectedChartRecord = n;
    ChartRecord chart;
    std::string comment;
    EventList events;
    std::int16_t status = 0;
    ReadChartRecord(path, n, chart, comment, events, status);
    if (status != 0)
        return -1;
    // The chart is checked before the form opens, so a chart derived from others never reaches it.
    if (!IsRadixChartKind(chart.ChartClass, chart.ChartType)) {
        ShowMessage("Cannot edit a non-natal type chart.", msg::Exclamation, "Zenthra");
        return -1;
    }
    // The current row may differ from the first selected one; the edit uses the latter, the return
    // position prefers the former.
    const int rowAfter = selection.Current >= 0 ? selection.Current : selection.Rows.front();
    CurrentChartDbServices().EditChartInForm(chart, comment, events, path, n,
                                             !ProgramSettings.IsOstrelFile);
    return rowAfter;
}

// Loads the current row's comment, lets the user edit it and writes it back if it changed. True
// asks the caller to list the file again, which happens only after a successful write with a
// comments column showing.
bool EditCommentCommand(ChartDbModel& model, const ChartDbSelection& selection, std::string& memo)
{
    if (selection.Current < 0)
        return false;
    const std::string path = model.FilePath();
    const std::int32_t n = model.RecordOfRow(selection.Current);
    ChartPreview preview = MakeChartPreview(path, n);
    // Returns before the model's preview is replaced, so a failed read leaves the old preview
    // standing.
    if (preview.Status != 0)
        return false;
    model.Preview = std::move(preview);
    memo = model.Preview.Comment;
    const int kind = CurrentChartFileKind;
    if (!KeepsComments(kind)) {
        ShowMessage("The current chart file type does not allow comments to be added.",
                    msg::Exclamation, "Zenthra");
        return false;
    }
    // The placeholder is display text; it is cleared so that it is neither edited nor saved as a
    // real comment.
    if (memo == kNoComments)
        memo.clear();
    // Kept after the placeholder is cleared, so closing an empty editor counts as no change and
    // writes nothing.
    const std::string before = memo;
    std::string name;
    if (!model.Preview.Lines.empty())
        name = model.Preview.Lines.front().Text;
    // Stays set while the editor is open and the record is written.
    model.EditingComment = true;
    CurrentChartDbServices().EditComment(name, memo);
    bool relist = false;
    if (memo != before) {
        // Opened first: when the file cannot be opened nothing is written.
        OpenFile file(path);
        ChartRecord chart;
        // The record is read again from the file just opened, so the write starts from its present
        // content and comment link.
        if (file && ReadChartFileRecord(file.Kind(), file.Number(), n, chart)) {
            const std::int32_t oldLink = chart.CommentLink;
            if (WriteRecordWithComment(file.Kind(), file.Number(), path, n, oldLink, chart, memo))
                relist = ShowsComments(model);
        }
        file.Close();
    }
    model.EditingComment = false;
    // A comment of blanks only is shown as the placeholder again.
    if (TrimBlanks(memo).empty())
        memo = kNoComments;
    model.Preview.Comment = memo;
    return relist;
}

// Works on SelectedChartRecord, not on a selection, so an earlier command or row change must have
// set it. The events travel to the editor and back through CurrentEventList.
void EditEventsCommand(ChartDbModel& model)
{
    const std::int32_t n = SelectedChartRecord;
    if (n < 1 || !model.Controls.Events)
        return;
    const std::string path = model.FilePath();
    OpenFile file(path);
    if (!file)
        return;
    ChartRecord chart;
    if (!ReadChartFileRecord(file.Kind(), file.Number(), n, chart))
        return;
    // Emptied first, so events of a chart edited earlier cannot remain in the shared list.
    CurrentEventList = EventList{};
    ReadChartEvents(file.Kind(), file.Number(), n, CurrentEventList);
    // Set before the editor opens; finding it cleared afterwards is how this code learns that the
    // events were changed.
    EventEditUnchanged = true;
    CurrentChartDbServices().EditLifeEvents(StripAtNull(chart.Details.Name));
    if (EventEditUnchanged) {
        EventEditUnchanged = false;
    } else {
        StoreChartEvents(file.Kind(), file.Number(), n, CurrentEventList);
        int slot = 0;
        // The question is asked only when this record is also among the calculated charts. Yes
        // copies the same list into that slot; any other answer leaves the slot as it was, with
        // the chart file already updated.
        if (FindCalculatedChartOfRecord(path, n, slot) &&
            ShowMessage("This chart has previously been opened and added to the list of "
                        "calculated charts.\r\n\r\nDo you wish to save the changes you have made "
                        "to the chart events to the calculated chart as well?\r\n\r\nChoose YES "
                        "to also save these changes to the calculated chart too. "
                        "(Recommended)\r\nChoose NO to leave the changes only for the chart in "
                        "the chart file.",
                        msg::YesNo + msg::Question, "Zenthra") == msg::Yes &&
            slot >= 1 && slot <= kChartSlots)
            ChartSlotEvents(slot) = CurrentEventList;
    }
    file.Close();
}

// Searches the listed rows for a text, in names or in comments. Comments come from the fastest
// source that applies: the kept decoded list, the entries of a file held in memory, or one record
// read at a time.
ChartFindResult FindCharts(ChartDbModel& model, int k, const std::string& text, int currentRow)
{
    ChartFindResult result;
    result.Asked = true;
    // Values 3 and 4 search comments and others the first column; 1 and 3 stop at the first match,
    // others collect all of them.
    const bool comments = k == 3 || k == 4;
    const bool stopAtFirst = k == 1 || k == 3;
    // Declared out here so that the file stays open through the row loop, which reads from it
    // directly or through `held`.
    std::optional<OpenFile> file;
    const HeldChartFile* held = nullptr;
    const std::vector<std::string>* decoded = nullptr;
    if (comments) {
        // Returns with Searched still false, so the caller does not claim that nothing was found.
        if (ProgramSettings.IsOstrelFile)
            return result;
        const std::string path = model.FilePath();
        DecodedComments& last = LastDecodedComments();
        // Read before the file is opened: should it change in between, the
        // bytes kept are older than the comments and the next find decodes.
        std::string bytes;
        // fs::exists gives false on an error as well, so the error code is tested after it; a
        // failed check then counts as not readable.
        std::error_code ec;
        // Only a file listed as kind 3 is decoded whole; the bytes prove the
        // kept comments still stand, whatever the listing said.
        const bool readable = model.Listing.Kind == ChartFileV67 && HeldChartFileIndex(path) == 0 &&
                              !fs::exists(path + ".znj", ec) && !ec && ReadWholeFile(path, bytes);
        // Path and bytes must both agree, as two files could hold the same bytes. On a match the
        // file is not opened at all.
        if (readable && last.Path == path && last.Bytes == bytes) {
            decoded = &last.Comments;
        } else {
            // Opened without letting window messages run: the list cannot
            // change under the search.
            file.emplace(path, true);
            if (!*file)
                return result;
            held = HeldChartFileOf(file->Number());
            // Entries changed in memory would no longer belong to the bytes read from disk, so
            // they are not kept.
            if (held && readable && !held->Changed) {
                last.Path = path;
                last.Bytes = std::move(bytes);
                last.Comments.clear();
                last.Comments.reserve(held->Entries.size());
                // Charts without a comment get an empty string, which keeps record n at index n -
                // 1.
                for (const HeldChartEntry& entry : held->Entries)
                    last.Comments.push_back(entry.Chart.CommentLink > 0 ? entry.Comment
                                                                        : std::string());
            }
        }
    }
    // Set only once the source of the texts is ready, so a file that failed to open is told apart
    // from a search without matches.
    result.Searched = true;
    const std::string wanted = UpperCaseAscii(text);
    const auto rows = static_cast<std::int64_t>(model.Listing.Rows.size());
    // The search starts below the current row, or at the top when there is none.
    const std::int64_t c = currentRow >= 0 ? currentRow + 1 : 0;
    for (std::int64_t i = 1; i <= rows; ++i) {
        // Wraps round so that each row is visited once and the current row last: with 5 rows and
        // current row 2, c is 3 and the order is 3, 4, 0, 1, 2. With no rows the loop is not
        // entered, so there is no division by zero.
        const std::int64_t p = (c + i - 1) % rows; // 0-based row
        // Points at text stored elsewhere to avoid copying it; null means the row has nothing to
        // search.
        const std::string* candidate = nullptr;
        std::string comment;
        if (!comments) {
            const auto& row = model.Listing.Rows[static_cast<size_t>(p)];
            if (!row.empty())
                candidate = &row.front();
        } else if (decoded) {
            const std::int32_t n = model.RecordOfRow(static_cast<std::int32_t>(p));
            // Record numbers start at 1 and are checked against the kept list before they are used
            // as an index.
            if (n >= 1 && static_cast<size_t>(n) <= decoded->size())
                candidate = &(*decoded)[static_cast<size_t>(n - 1)];
        } else if (held) {
            // A kind-3 file in memory: its entries read in place.
            const std::int32_t n = model.RecordOfRow(static_cast<std::int32_t>(p));
            if (n >= 1 && static_cast<size_t>(n) <= held->Entries.size()) {
                const HeldChartEntry& entry = held->Entries[static_cast<size_t>(n - 1)];
                if (entry.Chart.CommentLink > 0)
                    candidate = &entry.Comment;
            }
        } else {
            const std::int32_t n = model.RecordOfRow(static_cast<std::int32_t>(p));
            ChartRecord chart;
            if (ReadChartFileRecord(file->Kind(), file->Number(), n, chart) &&
                chart.CommentLink > 0) {
                // Held in a string that lives until the end of this pass, because `candidate`
                // points at it.
                comment =
                    RecordComment(file->Kind(), file->Number(), file->Path(), n, chart.CommentLink);
                candidate = &comment;
            }
        }
        // An empty candidate is refused before the comparison, since an empty wanted text would
        // match it.
        if (!candidate || candidate->empty() || !ContainsUpperAscii(*candidate, wanted))
            continue;
        result.Rows.push_back(static_cast<int>(p));
        // The first hit in search order, not the topmost: with matches in rows 1 and 4 and current
        // row 3, row 4 is met first, so First is 4 while Rows ends as 1, 4.
        if (result.First < 0)
            result.First = static_cast<int>(p);
        if (stopAtFirst)
            break;
    }
    std::sort(result.Rows.begin(), result.Rows.end());
    return result;
}

ChartFindResult FindChartsCommand(ChartDbModel& model, int k, int currentRow, int selectedRows)
{
    std::string text;
    // A cancelled or empty question returns a default result, without the Asked mark that
    // FindCharts sets.
    if (!AskUserText("Find Charts", "Enter one or more characters to match.", text, kInputSearch) ||
        text.empty())
        return {};
    ChartFindResult found = FindCharts(model, k, text, currentRow);
    // The find replaces the selection.
    found.ClearFirst = selectedRows > 0;
    // Searched must be true here, or a file that could not be searched would be reported as having
    // no matches.
    if (found.Searched && found.Rows.empty())
        ShowMessage("No items were found matching this character string:\r\n\r\n\"" + text + "\"",
                    msg::Information, "None Found");
    return found;
}

std::vector<std::string> ChartFilesOfFolder(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code overload a missing or unreadable folder gives an empty range, so the
    // result is an empty list and nothing is thrown.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && LowerCaseAscii(name).ends_with("cht"))
            files.push_back(WithTrailingSlash(folder) + name);
    }
    // Directory order is unspecified; sorting gives the search the same file order each time.
    std::sort(files.begin(), files.end());
    return files;
}

void SearchAllFilesCommand(ChartDbModel& model)
{
    // The last text is proposed again; it is replaced only after a confirmed text that is not
    // empty.
    std::string text = model.LastSearchText;
    if (!AskUserText("Search Files for Charts",
                     "Enter one or more characters to match with chart names in this directory:",
                     text, kInputSearch))
        return;
    LetEventsRun();
    if (text.empty())
        return;
    model.LastSearchText = text;
    // The question becomes a single criterion on the name field, which the search service applies
    // to the chart files of the Charts folder.
    ChartSearchCriterion name;
    name.Type = kCriterionChartField;
    name.Field = ccName;
    name.Mode = 0;
    name.Value = text;
    CurrentChartDbServices().RunChartSearch({name}, ChartFilesOfFolder(FolderPaths[fpCharts]));
}

// Appends the selected charts, with comments and events, to a chart file the user picks. Returns
// the number written, which is 0 when the command ends before the loop.
std::int32_t CopyChartsCommand(ChartDbModel& model, const ChartDbSelection& selection)
{
    // Window messages run during the command, so it could be started again from the window; the
    // flag turns such a second start away.
    if (model.CopyRunning)
        return 0;
    model.CopyRunning = true;
    // Clears the flag on every way out, including the early returns below.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{model.CopyRunning};

    OpenFileManagerFor(fkChartTarget, TrimTrailingBlanks(model.FileName), kChartFileChoiceSubkind);
    // Copied from the shared variable at once; an empty choice means no destination was picked.
    const std::string destinationPath = FileManagerChoice;
    if (destinationPath.empty())
        return 0;
    const std::string sourcePath = model.FilePath();
    LetEventsRun();
    const auto selected = static_cast<std::int32_t>(selection.Rows.size());

    OpenFile source(sourcePath);
    if (!source)
        return 0;
    OpenFile destination(destinationPath);
    if (!destination)
        return 0;
    if (destination.Kind() == ChartFileV12) {
        ShowMessage("Destination file is not of correct type for saving charts.", msg::Critical,
                    "Cannot Copy");
        return 0;
    }
    const int answer = ShowMessage(
        std::to_string(selected) +
            " records have been selected for copying. Do you wish to confirm the copying of "
            "each record individually?",
        msg::YesNoCancel + msg::Question, "Copy Records");
    if (answer == msg::Cancel)
        return 0;
    const bool confirmEach = answer == msg::Yes;

    std::int32_t copied = 0;
    bool failed = false;
    for (int row : selection.Rows) {
        const std::int32_t n = model.RecordOfRow(row);
        ChartRecord chart;
        EventList events;
        if (!ReadChartFileRecord(source.Kind(), source.Number(), n, chart)) {
            failed = true;
            break;
        }
        ReadChartEvents(source.Kind(), source.Number(), n, events);
        // A destination older than ChartFileV5 takes only radix charts from a newer source.
        // Sources that are themselves older than ChartFileV5 pass without this test.
        const bool allowed = destination.Kind() >= ChartFileV5 || source.Kind() < ChartFileV5 ||
                             IsRadixChartKind(chart.ChartClass, chart.ChartType);
        if (!allowed)
            continue;
        if (confirmEach) {
            const ChartDetails& d = chart.Details;
            const int reply = ShowMessage(
                "Copy the following chart?\r\n\r\n" + NameOf(chart) + "\r\n" +
                    ChartTypeText(" ", chart.ChartClass, chart.ChartType, chart.TypeParam1) +
                    "\r\n" + DateRecordText(d.DateTime, d.CalendarStyle) + " " +
                    TimeRecordText(d.DateTime) + "\r\n" + TrimBlanks(StripAtNull(d.Place)),
                msg::YesNoCancel + msg::Question, "Copy Chart");
            // Cancel ends the loop and keeps the charts already copied; No passes over this chart
            // alone.
            if (reply == msg::Cancel)
                break;
            if (reply == msg::No)
                continue;
        }
        // The count was taken when the file was opened and does not grow, so the copies made are
        // added: 12 charts and 3 copied give record 16.
        const std::int32_t target = destination.Count() + copied + 1;
        std::string comment;
        if (chart.CommentLink != 0)
            comment = TrimWhiteSpace(
                RecordComment(source.Kind(), source.Number(), sourcePath, n, chart.CommentLink));
        // A record appended with its comment in one step; a blank comment
        // gives link 0.
        if (!WriteRecordWithComment(destination.Kind(), destination.Number(), destinationPath,
                                    target, 0, chart, comment, nullptr)) {
            failed = true;
            break;
        }
        // Stored under the new record's number, so the record has to be written first.
        StoreChartEvents(destination.Kind(), destination.Number(), target, events);
        // Raised only after a write, so charts passed over leave no gap in the destination's
        // numbering.
        ++copied;
    }
    source.Close();
    destination.Close();
    if (failed) {
        ShowMessage("The copy stopped at a chart that could not be read or written. " +
                        std::to_string(copied) + " of the " + std::to_string(selected) +
                        " selected charts were copied.",
                    msg::Critical, "Copy Stopped");
    } else {
        ShowMessage("Selected records have been copied successfully. If you wish to remove "
                    "them from the source file, then select the DELETE button.",
                    msg::Information, "Copy Completed");
    }
    return copied;
}

// Opens each selected chart as a calculated chart until the chart list is full. While a task is
// being recorded, each opening is also stored as a step of it.
void OpenSelectedCharts(ChartDbModel& model, const ChartDbSelection& selection, bool viewFlag)
{
    const std::string path = model.FilePath();
    ChartDbServices& services = CurrentChartDbServices();
    // Cleared before the loop, or a full list left from an earlier command would stop this one
    // after its first chart.
    ChartListFull = false;
    for (int row : selection.Rows) {
        const std::int32_t n = model.RecordOfRow(row);
        SelectedChartRecord = n;
        ChartRecord chart;
        std::string comment;
        EventList events;
        std::int16_t status = 0;
        ReadChartRecord(path, n, chart, comment, events, status);
        if (status != 0)
            continue;
        const int chartId = services.OpenChart(chart, comment, events, path, n);
        if (services.RecordingTask()) {
            OpenedChartStep step;
            step.Chart = chart;
            step.ChartId = chartId;
            step.Record = n;
            // At most the first 255 characters go into the step; shorter paths are kept whole.
            step.Path = path.substr(0, 255);
            step.Ostrel = ProgramSettings.IsOstrelFile;
            services.RecordOpenedChart(step);
        }
        // Tested after the chart is opened and recorded, so the chart that raised the flag is
        // still part of the task.
        if (ChartListFull)
            break;
    }
    if (viewFlag)
        services.OpenPageForSelectedCharts();
}

// Adds each selected chart to the client list and shows that list at the first client added. Rows
// that give no positive id are left out of the count, and the message sets it against the number
// selected.
void ImportSelectedCharts(ChartDbModel& model, const ChartDbSelection& selection)
{
    const std::string path = model.FilePath();
    ChartDbServices& services = CurrentChartDbServices();
    std::int32_t imported = 0, first = 0;
    for (int row : selection.Rows) {
        const std::int32_t n = model.RecordOfRow(row);
        SelectedChartRecord = n;
        const std::int32_t id = AddChartAsClient(path, n, services.Clients());
        if (id > 0) {
            ++imported;
            if (first == 0)
                first = id;
        }
    }
    ShowMessage(std::to_string(imported) + " out of " + std::to_string(selection.Rows.size()) +
                    " charts successfully imported",
                msg::Information, "Import Complete");
    // The id is still 0 when no chart was imported.
    services.ShowClientList(first);
}

// Changes one field in each selected record, one record at a time. It stops at the first record
// that cannot be read, changed or written; earlier changes stay in the file.
void MultiChartEdit(ChartDbModel& model, const ChartDbSelection& selection, int field, int value)
{
    OpenFile file(model.FilePath());
    if (!file)
        return;
    for (int row : selection.Rows) {
        const std::int32_t n = model.RecordOfRow(row);
        SelectedChartRecord = n;
        ChartRecord chart;
        bool written = ReadChartFileRecord(file.Kind(), file.Number(), n, chart);
        if (written && field == 0) {
            // The event type is a single byte, so the range is checked before the cast, which
            // would turn 256 into 0.
            if (value < 0 || value > 255)
                written = false;
            else
                chart.EventType = static_cast<std::uint8_t>(value);
        }
        // Nothing is written after a failed read or a refused value.
        written = written && WriteChartFileRecord(file.Kind(), file.Number(), n, chart);
        if (!written) {
            ShowMessage("Chart " + std::to_string(n) +
                            " could not be changed; the charts before it were changed.",
                        msg::Exclamation, "Zenthra");
            break;
        }
    }
}

// Puts a path at the head of the recent files. An entry that differs only in ASCII case is removed
// first, so adding b to A, B, C gives b, A, C.
void AddRecentChartFile(const std::string& path)
{
    std::vector<std::string>& list = ProgramSettings.ChartsMRU;
    const std::string key = LowerCaseAscii(path);
    const auto same = std::find_if(list.begin(), list.end(), [&key](const std::string& entry) {
        return LowerCaseAscii(entry) == key;
    });
    if (same != list.end())
        list.erase(same);
    list.insert(list.begin(), path);
    // Drops the oldest entries, which stand at the end.
    if (list.size() > static_cast<size_t>(kRecentChartFiles))
        list.resize(kRecentChartFiles);
}

std::vector<std::string> RecentChartFileCaptions()
{
    const std::vector<std::string>& list = ProgramSettings.ChartsMRU;
    // An empty list still gives one caption, so a caller must not take the number of captions for
    // the number of files.
    if (list.empty())
        return {"[Empty]"};
    std::vector<std::string> captions;
    const std::string charts = LowerCaseAscii(FolderPaths[fpCharts]);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string& entry = list[i];
        // The folder is brought to the form with an end slash that MakeCurrentChartFile stores, so
        // the two texts can be compared. Files in the Charts folder show their name only, others
        // the full path.
        const bool inCharts = LowerCaseAscii(JoinPath(FolderOf(entry), "/")) == charts;
        // The number shown starts at 1 and is the `k` that ChooseRecentChartFile takes.
        captions.push_back(std::to_string(i + 1) + " " + (inCharts ? FileNameOf(entry) : entry));
    }
    return captions;
}

// Splits the path into the name, extension and folder that the settings hold, and copies them to
// the model so that both name the same file.
void MakeCurrentChartFile(ChartDbModel& model, const std::string& path)
{
    const std::string extension = ExtensionOf(path);
    ProgramSettings.ChartFileName = FileNameOf(NameWithoutExtension(path));
    // The extension is kept with its dot, as the Ostrel test below needs: Family.cht becomes
    // "Family" and ".cht", and a file without an extension keeps an empty one.
    ProgramSettings.ChartFileExt = extension.empty() ? std::string() : "." + extension;
    ProgramSettings.IsOstrelFile = LowerCaseAscii(ProgramSettings.ChartFileExt) == ".ost";
    FolderPaths[fpCharts] = JoinPath(FolderOf(path), "/");
    model.FileName = ProgramSettings.ChartFileName;
    model.FileExt = ProgramSettings.ChartFileExt;
    model.CurrFileSelected = path;
}

// Sets the same settings when no model is at hand. An open window's model is not touched; the
// stale mark tells that its listing has to be read again.
void MakeSavedChartFileCurrent(const std::string& path)
{
    const std::filesystem::path file(path);
    ProgramSettings.ChartFileName = file.stem().string();
    ProgramSettings.ChartFileExt = file.extension().string();
    ProgramSettings.IsOstrelFile = LowerCaseAscii(file.extension().string()) == ".ost";
    FolderPaths[fpCharts] = WithTrailingSlash(file.parent_path().string());
    ChartListingStale = true;
}

// Purpose 0 opens charts and purpose 1 imports them into the client list; for other values there
// is no button, and the caller has to handle the empty result.
std::optional<ChartDbViewButton> ChartDbViewButtonFor(int purpose)
{
    if (purpose == 0)
        return ChartDbViewButton{"&Open...", "Calculate selected chart/s", 25, true};
    if (purpose == 1)
        return ChartDbViewButton{"&Import", "Import chart information to Client List", 35, false};
    return std::nullopt;
}

// Compares the names alone, ignoring ASCII case and trailing blanks; the folder and extension play
// no part.
bool ChartFileNameChanged(const ChartDbModel& model, const CurrentChartFileChoice& kept)
{
    return LowerCaseAscii(TrimTrailingBlanks(model.FileName)) !=
           LowerCaseAscii(TrimTrailingBlanks(kept.modelName));
}

// Makes entry k of the recent files current, counting from 1. False means that the number was out
// of range or the file is gone, and the current file then stays as it was.
bool ChooseRecentChartFile(ChartDbModel& model, int k)
{
    std::vector<std::string>& list = ProgramSettings.ChartsMRU;
    if (k < 1 || k > static_cast<int>(list.size()))
        return false;
    const std::string path = list[static_cast<size_t>(k - 1)];
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        // A file that no longer exists leaves the list, so the entries after it move up by one
        // number.
        list.erase(list.begin() + (k - 1));
        return false;
    }
    MakeCurrentChartFile(model, path);
    // Only marks the listing; the file itself is not read here.
    ChartListingStale = true;
    return true;
}

// Takes a copy of the current file choice from the settings, the Charts folder and the model, for
// RestoreCurrentChartFile to put back. A field added to one of the two functions belongs in the
// other as well.
CurrentChartFileChoice KeepCurrentChartFile(const ChartDbModel& model)
{
    CurrentChartFileChoice kept;
    kept.name = ProgramSettings.ChartFileName;
    kept.extension = ProgramSettings.ChartFileExt;
    kept.ostrel = ProgramSettings.IsOstrelFile;
    kept.folder = FolderPaths[fpCharts];
    kept.selected = model.CurrFileSelected;
    kept.modelName = model.FileName;
    kept.modelExtension = model.FileExt;
    return kept;
}

void RestoreCurrentChartFile(ChartDbModel& model, const CurrentChartFileChoice& kept)
{
    ProgramSettings.ChartFileName = kept.name;
    ProgramSettings.ChartFileExt = kept.extension;
    ProgramSettings.IsOstrelFile = kept.ostrel;
    FolderPaths[fpCharts] = kept.folder;
    model.CurrFileSelected = kept.selected;
    model.FileName = kept.modelName;
    model.FileExt = kept.modelExtension;
}

void PrintListingCommand(ChartDbModel& model, int level, bool selectedOnly, int selectedRows)
{
    // The number to print is the selection's size or the whole listing's; 0 in either case ends
    // with the message.
    const int n = selectedOnly ? selectedRows : static_cast<int>(model.Listing.Rows.size());
    if (n == 0) {
        ShowMessage("There are no selected charts to print.", msg::Critical, "No Charts Selected");
        return;
    }
    // The level becomes part of the listing's name: level 2 gives "ChartDB2".
    CurrentChartDbServices().PrintListing("ChartDB" + std::to_string(level), n);
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_db_model.h"

#include <filesystem>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/vocabulary.h"
#include "core/text/path_text.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_comparisons.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_names.h"
#include "data/chartfiles/chart_record_codec.h"
#include "platform/program_state.h"
#include "platform/seam.h"

namespace zn {

// Holds the chart database window's state and turns it into rows, previews and control states
// without touching a widget. Load reads settings and columns, List fills the listing from the
// current file, and Click follows the selection by resolving the row to a file record, building
// its preview and deciding which commands are allowed. The setters store a choice, relist and save
// it, unless InitialisingControls is set, when they only store it. The record number below, the
// kind of the last opened file and the listing arrays are shared program-wide, so the order of
// calls matters.
std::int32_t SelectedChartRecord = 0;

namespace {

constexpr const char* kFormSection = "Form ChartDB";
constexpr const char* kListName = "ChartDB";

Seam<ChartWheelPreview, NullChartWheelPreview> wheelPreview;

// A number read from the main settings file, the low bound when outside
// low..high.
int RangedSetting(const char* key, int fallback, int low, int high)
{
    // The test is written in the negative so that a value that is not a number also fails it. It
    // comes before the cast because converting a double outside the range of int is undefined. A
    // stored SortBy of 25 gives -1, the low bound, and not the fallback of 1.
    const double value = ReadIniValue(kMainSection, key, fallback);
    if (!(value >= low && value <= high))
        return low;
    return static_cast<int>(value);
}

// The cut comes before the trim, so blanks in front of the NUL go too: "AA", two blanks, a NUL and
// leftovers give "AA". Without a NUL, find returns npos and the whole text is kept.
std::string CutAtNul(const std::string& text)
{
    return TrimBlanks(text.substr(0, text.find('\0')));
}

// An index outside the table gives an empty text, so an odd value in a chart record leaves a gap
// in the preview and does not read past the table.
std::string NameAt(const auto& names, int index)
{
    return index >= 0 && static_cast<size_t>(index) < names.size()
               ? names[static_cast<size_t>(index)]
               : std::string();
}

} // namespace

void InstallChartWheelPreview(std::shared_ptr<ChartWheelPreview> preview)
{
    wheelPreview.Install(std::move(preview));
}

ChartWheelPreview& CurrentChartWheelPreview()
{
    return wheelPreview.Current();
}

ChartDbSettings ReadChartDbSettings()
{
    ChartDbSettings s;
    s.NameOrder = RangedSetting("NameOrder", 0, 0, 1);
    s.SortBy = RangedSetting("SortBy", 1, kSortFileOrder, kLastChartColumnType);
    s.SortOrder = RangedSetting("SortOrder", 0, 0, 1);
    // Any number other than 0 switches the preview on.
    s.Preview = ReadIniValue(kFormSection, "Preview", 0, FormSettingsFile()) != 0;
    return s;
}

void WriteChartDbSetting(const char* key, int value)
{
    WriteIniValue(kMainSection, key, value);
}

void WriteChartDbPreview(bool preview)
{
    WriteIniValue(kFormSection, "Preview", preview ? 1 : 0, FormSettingsFile());
}

// Three selected rows in a ChartFileV67 file allow View but not Edit, Comments or Events, which
// need exactly one row. FileDesc depends on the file kind alone and stays allowed with nothing
// selected.
ChartDbControls ChartDbControlStates(int selectedRows, int fileKind)
{
    ChartDbControls c;
    const bool keepsComments =
        fileKind == ChartFileV34 || fileKind == ChartFileV5 || fileKind == ChartFileV67;
    c.View = selectedRows > 0;
    c.Edit = selectedRows == 1;
    c.Comments = selectedRows == 1 && keepsComments;
    c.Events = selectedRows == 1 && fileKind == ChartFileV67;
    c.FileDesc = fileKind != ChartFileV12;
    return c;
}

std::string ChartDbFilePath(const std::string& name, const std::string& extension)
{
    // The parts are joined without separators, so the folder has to end in one and the extension
    // has to bring its own dot.
    return FolderPaths[fpCharts] + TrimTrailingBlanks(name) + TrimTrailingBlanks(extension);
}

ChartPreview MakeChartPreview(const std::string& path, std::int32_t record)
{
    ChartPreview p;
    // Returns before the file is opened, so an empty selection costs no file access and cannot
    // report an open error.
    if (record < 1) {
        p.Cleared = true;
        return p;
    }
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    if (file == 0) {
        p.Status = -1;
        return p;
    }
    // The kind is a program-wide value that belongs to the file opened last, so it is copied here
    // and the copy is used up to the close.
    const int kind = CurrentChartFileKind;
    ChartRecord chart;
    ReadChartFileRecord(kind, file, record, chart);
    const ChartDetails& d = chart.Details;

    // Name lines are 30 percent larger than the 9 point text, 11.7 points.
    const double big = 9.0 * 1.3;
    auto line = [&p](std::string text, bool bold, bool italic, double size) {
        p.Lines.push_back({std::move(text), bold, italic, size});
    };
    line(ChartDisplayName(chart), true, false, big);
    if (const std::string second = SecondChartName(chart); !second.empty())
        line(second, true, false, big);
    line(ChartTypeDescription(chart), true, false, 9.0);
    if (const std::string words = ChartOptionWords(chart); !words.empty())
        line(words, true, false, 9.0);
    // "ddd" of the weekday: Sunday 0.
    static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // A weekday outside 0 to 6 leaves the date followed by a comma and no name.
    const int weekday = WeekdayOf(d.DateTime);
    line(DateRecordText(d.DateTime, d.CalendarStyle) + ", " +
             (weekday >= 0 && weekday <= 6 ? kWeekdays[weekday] : ""),
         false, false, 9.0);
    line(TimeRecordText(d.DateTime) + "  " + ZoneHoursText(d.Zone.hours) + " " +
             ZoneAbbreviationField(d.Zone.abbreviation),
         false, false, 9.0);
    line(TrimTrailingBlanks(d.Place) + " " + TrimTrailingBlanks(d.Country), false, false, 9.0);
    line(LatitudeText(d.Latitude) + " " + LongitudeText(d.Longitude), false, false, 9.0);
    // Only entries 1 and 2 of the coordinate names are used: a stored 0 or 1 shows the first,
    // anything higher the second.
    line(NameAt(CoordinateSystemNames, chart.Coordinates <= 1 ? 1 : 2) + " " +
             NameAt(ZodiacNames, chart.Zodiac) + " Zodiac",
         false, true, 9.0);
    line(NameAt(HouseSystemNames, chart.HouseSystem) + " Houses", false, true, 9.0);
    std::string rating;
    if (const std::string r = CutAtNul(chart.Rating); !r.empty())
        rating = " Rating: " + r;
    // The comma is added only after a rating. Rating "A" with source "Memory" gives " Rating: A,
    // Memory"; the source alone gives "Memory", and with both empty no line is added.
    if (const std::string s = CutAtNul(chart.Source); !s.empty())
        rating += (rating.empty() ? "" : ", ") + s;
    if (!rating.empty())
        line(rating, false, false, 9.0);

    // Read only: a link that leads to an empty comment stays until the
    // comment editor writes the chart again.
    std::string comment;
    // Records count from 1 and the held entries from 0, hence record - 1. The text is copied, so
    // it outlives the closing of the file.
    if (chart.CommentLink >= 1 && kind == ChartFileV67) {
        // The comment of the open file itself, whatever its extension.
        if (const HeldChartFile* held = HeldChartFileOf(file);
            held && static_cast<size_t>(record) <= held->Entries.size())
            comment = held->Entries[static_cast<size_t>(record - 1)].Comment;
    } else if (chart.CommentLink >= 1 && kind >= ChartFileV34) {
        // Kinds from ChartFileV34 up, other than ChartFileV67, keep comments in a separate .chm
        // file that shares the chart file's name.
        comment = ReadChartComment(kind, NameWithoutExtension(path) + ".chm", chart.CommentLink);
    }
    comment = TrimWhiteSpace(CutAtNul(comment));
    p.Comment = comment.empty() ? "No Comments" : comment;

    if (kind != ChartFileV67) {
        p.Events.push_back("Events not allowed in " + ChartFileVersionName(kind) + " chart files");
    } else {
        // Events are read through the open handle, so this has to stay ahead of CloseChartFile.
        // The list counts from 1.
        EventList events;
        ReadChartEvents(kind, file, record, events);
        if (events.Count() == 0)
            p.Events.push_back("No Events");
        for (int i = 1; i <= events.Count(); ++i)
            p.Events.push_back(ChartNameAndDate(events.At(i).Details, "\t"));
    }
    CloseChartFile(kind, file);
    return p;
}

void ChartDbModel::Load()
{
    // While this is set, the setters store values without relisting or writing them back to the
    // settings file.
    InitialisingControls = true;
    // A file name set before Load is kept; the program's current file fills in only for a blank
    // one.
    if (TrimBlanks(FileName).empty()) {
        FileName = ProgramSettings.ChartFileName;
        FileExt = ProgramSettings.ChartFileExt;
    }
    Settings = ReadChartDbSettings();
    LoadListColumns(kListName, Columns);
    // The headers are built from the layout, so the columns must be loaded first.
    Headers = SetupChartListColumns(kListName, Columns, 1.0);
    InitialisingControls = false;
}

bool ChartDbModel::List(std::int32_t position)
{
    ChartListingOptions options;
    options.SortBy = Settings.SortBy;
    options.SortOrder = Settings.SortOrder;
    options.NameOrder = Settings.NameOrder;
    options.ConversionStatus = ProgramSettings.ConversionStatus;
    options.Columns = Columns;
    // The window counts rows from 0, the listing its positions from 1.
    options.SelectPosition = position >= 0 ? position + 1 : -1;
    // The result stays in a local until the file is known to have opened, so a failure leaves the
    // old rows in place.
    ChartListingResult result = ListChartFile(FilePath(), options);
    if (!result.Opened)
        return false;
    Listing = std::move(result);
    // FilePath builds on FileExt, so without this step later previews and edits would go to the
    // file from before the conversion.
    if (!Listing.NewExtension.empty()) {
        // The file was converted: the converted file is the current one.
        FileExt = Listing.NewExtension;
        ProgramSettings.ChartFileExt = FileExt;
    }
    FileDesc = Listing.Title;
    Records = std::to_string(Listing.ChartCount);
    return true;
}

// The lookup takes two steps, because sorting reorders only the first array. Row 0 uses slot 1 of
// ListedChartOrder; if that holds 3, the answer is ListedChartRecords[3]. A row, slot or entry out
// of range gives 0, and a negative entry becomes a huge index that fails the last test.
std::int32_t ChartDbModel::RecordOfRow(std::int32_t row) const
{
    if (row < 0 || row >= static_cast<std::int32_t>(Listing.Rows.size()))
        return 0;
    const auto slot = static_cast<size_t>(row) + 1;
    if (slot >= ListedChartOrder.size())
        return 0;
    const auto listed = static_cast<size_t>(ListedChartOrder[slot]);
    return listed < ListedChartRecords.size() ? ListedChartRecords[listed] : 0;
}

// Searches the rows in turn, so n should be at least 1: a 0 would match the first row that has no
// record.
int ChartDbModel::RowOfRecord(std::int32_t n) const
{
    for (int row = 0; row < static_cast<int>(Listing.Rows.size()); ++row)
        if (RecordOfRow(row) == n)
            return row;
    return -1;
}

// The pointer leads into Listing, so it must not be kept across a call that lists again or empties
// the rows.
const std::string* ChartDbModel::CellText(int row, int column) const
{
    if (row < 0 || static_cast<size_t>(row) >= Listing.Rows.size() || column < 0)
        return nullptr;
    const auto& cells = Listing.Rows[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < cells.size() ? &cells[static_cast<size_t>(column)]
                                                      : nullptr;
}

const std::string* ChartDbModel::HeaderText(int section) const
{
    if (section < 0 || section >= static_cast<int>(Headers.size()))
        return nullptr;
    if (section == 0 && !Listing.FirstHeader.empty())
        return &Listing.FirstHeader;
    return &Headers[static_cast<size_t>(section)].Text;
}

void ChartDbModel::Click(std::int32_t currentRow, int selectedRows)
{
    if (!ListClickEnabled)
        return;
    // Set before the preview is made, since both the preview and the wheel drawing take their
    // record from it.
    SelectedChartRecord = RecordOfRow(currentRow);
    ChartPreview preview = MakeChartPreview(FilePath(), SelectedChartRecord);
    // With the file gone, the rows are emptied and the selection counts as 0, so the control
    // states below allow no chart command.
    if (preview.Status == -1) {
        ListedChartCount = 0;
        Listing.Rows.clear();
        FileDesc.clear();
        Records = "0";
        selectedRows = 0;
    } else if (preview.Cleared) {
        // The comment box and the events list keep what they showed.
        Preview.Lines.clear();
        Preview.Cleared = true;
    } else {
        // Replacing the whole preview also sets Cleared back to false.
        Preview = std::move(preview);
    }
    SelRecs = std::to_string(selectedRows);
    // The kind is the one left by the last file opened, normally by the preview just made; with no
    // chart selected nothing was opened and the earlier kind still counts.
    Controls = ChartDbControlStates(selectedRows, CurrentChartFileKind);
    // This also runs with no current chart, and the wheel preview is then given record 0.
    if (Settings.Preview)
        CurrentChartWheelPreview().DrawPreviewFromFile(
            FilePath(), SelectedChartRecord,
            NameWithoutExtension(std::filesystem::path(ProgramSettings.WheelFile[6]).filename()));
}

void ChartDbModel::SetSortType(int sortBy)
{
    Settings.SortBy = sortBy;
    if (InitialisingControls)
        return;
    WriteChartDbSetting("SortBy", sortBy);
    List(0);
}

void ChartDbModel::HeaderClicked(int column)
{
    if (column < 1 || column > Columns.Count())
        return;
    // A second click on the name header goes back to file order, so the name column works as a
    // switch. Clicking another column that already sorts the list does nothing and saves a
    // relisting.
    const int type = Columns.Column(column).Type;
    if (type == ccName)
        SetSortType(Settings.SortBy == ccName ? kSortFileOrder : ccName);
    else if (type != Settings.SortBy)
        SetSortType(type);
}

void ChartDbModel::SetNameOrder(int nameOrder)
{
    // Stored ahead of List, which takes its options from Settings. Only the model is relisted; the
    // caller has to show it, as the check box commands do with ApplyModel.
    Settings.NameOrder = nameOrder;
    if (InitialisingControls)
        return;
    List(0);
    WriteChartDbSetting("NameOrder", nameOrder);
}

void ChartDbModel::SetSortOrder(int sortOrder)
{
    Settings.SortOrder = sortOrder;
    if (InitialisingControls)
        return;
    List(0);
    WriteChartDbSetting("SortOrder", sortOrder);
}

void ChartDbModel::CommitFileDesc(const std::string& text, const std::string& textOnFocus)
{
    const std::string title = TrimBlanks(text);
    // Both texts are compared trimmed, so merely leaving the box, or adding blanks at the ends,
    // does not open the file.
    if (title == TrimBlanks(textOnFocus))
        return;
    std::int32_t count = 0;
    int file = OpenChartFile(FilePath(), count);
    // FileDesc keeps the old title when the file does not open.
    if (file == 0)
        return;
    const int kind = CurrentChartFileKind;
    // The oldest kind and the other program's files have no title to write.
    if (kind >= ChartFileV34)
        SetChartFileTitle(kind, file, title);
    CloseChartFile(kind, file);
    FileDesc = title;
}

ZN_PROGRAM_STATE_RESET(kResetUi + 1, ChartWheelPreview, [] { InstallChartWheelPreview(nullptr); });
// Zero is the same "no chart" value that RecordOfRow returns, so after a reset no record of an
// earlier file counts as current.
ZN_PROGRAM_STATE_RESET(kResetUi + 10, SelectedChartRecord, [] { SelectedChartRecord = 0; });

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/chartfiles/chart_columns.h"
#include "data/chartfiles/chart_listing.h"

namespace zn {

// The chart database window without its widgets: the current chart file as
// a sorted list of rows, which commands the selection allows, and the
// preview of the current chart.

// Settings of the window. Out-of-range stored values read as the low bound
// of their range (SortBy -1, NameOrder and SortOrder 0).
struct ChartDbSettings {
    int NameOrder = kNameOrderSurnameFirst; // 0 surname first, 1 as stored
    int SortBy = ccName;                    // -1 file order, or a column type 0..18
    int SortOrder = 0;                      // 1 descending
    bool Preview = false;                   // the wheel preview window beside the list
};
// From the main settings file ("NameOrder", "SortBy", "SortOrder") and the
// window's form section of ZNSettings.ini ("Preview").
ChartDbSettings ReadChartDbSettings();
// Writes one of the main settings file's keys as the window changes it.
void WriteChartDbSetting(const char* key, int value);
void WriteChartDbPreview(bool preview);

// What the selection of n rows allows in a file of the kind.
struct ChartDbControls {
    bool View = false;     // ViewButton, CopyButton, PurgeButton, btnExport
    bool Edit = false;     // EditButton, btnOpenView
    bool Comments = false; // Memo, btnComments
    bool Events = false;   // btnEvents; lstEvents in window text, else grey
    bool FileDesc = false;
};
ChartDbControls ChartDbControlStates(int selectedRows, int fileKind);

// One line of the preview text, printed at the current position.
struct ChartPreviewLine {
    std::string Text;
    bool Bold = false;
    bool Italic = false;
    double Size = 9.0; // points
};

struct ChartPreview {
    // -1: the chart file did not open (nothing else is set); 0 otherwise.
    int Status = 0;
    bool Cleared = false; // no chart selected: only the preview is cleared
    std::vector<ChartPreviewLine> Lines;
    std::string Comment; // "No Comments" when empty
    std::vector<std::string> Events;
};

// The preview of chart `record` (1-based; below 1 none) of the chart file.
// It only reads: a link that leads to an empty comment is left as it is
// (the comment editor puts it right). The comment of a kind-3 chart is read
// through the file's own path, whatever its extension.
ChartPreview MakeChartPreview(const std::string& path, std::int32_t record);

// The full path of the chart file named in the window: the Charts folder,
// the right-trimmed name and the right-trimmed extension.
std::string ChartDbFilePath(const std::string& name, const std::string& extension);

// The wheel preview window beside the chart list.
class ChartWheelPreview {
  public:
    virtual ~ChartWheelPreview() = default;
    // Shows the window when hidden and draws chart n of the file in the
    // wheel design (a file name without folder and extension).
    virtual void DrawPreviewFromFile(const std::string& path, std::int32_t n,
                                     const std::string& wheel) = 0;
    virtual void Unload() = 0;
};
// Until the main window installs the preview window, this stand-in draws
// nothing.
class NullChartWheelPreview : public ChartWheelPreview {
  public:
    void DrawPreviewFromFile(const std::string&, std::int32_t, const std::string&) override {}
    void Unload() override {}
};
class RecordingChartWheelPreview : public ChartWheelPreview {
  public:
    void DrawPreviewFromFile(const std::string& path, std::int32_t n,
                             const std::string& wheel) override
    {
        drawn.push_back({path, n, wheel});
    }
    void Unload() override { ++unloads; }
    struct Drawn {
        std::string path;
        std::int32_t n;
        std::string wheel;
    };
    std::vector<Drawn> drawn;
    int unloads = 0;
};
// nullptr puts back the stand-in that draws nothing.
void InstallChartWheelPreview(std::shared_ptr<ChartWheelPreview> preview);
ChartWheelPreview& CurrentChartWheelPreview();

// The window's state over the listing arrays of the current chart file.
class ChartDbModel {
  public:
    // Reads the settings and the column layout (load sequence).
    void Load();
    // Lists the current chart file (ProgramSettings.ChartFileName and
    // ChartFileExt in the Charts folder) with the row at `position` current
    // (-1 none). False when the file could not be opened: the listing and
    // the description stay those of the file listed before.
    bool List(std::int32_t position = 0);

    // The list click routine: the current row (-1 none) and the selected
    // row count give SelectedChartRecord, the preview, the control states
    // and, with the preview switched on, the wheel preview.
    void Click(std::int32_t currentRow, int selectedRows);

    // Header click on column `column` (1-based) of the layout.
    void HeaderClicked(int column);
    void SetSortType(int sortBy);
    void SetNameOrder(int nameOrder);
    void SetSortOrder(int sortOrder);
    // The file description left the focus with this text.
    void CommitFileDesc(const std::string& text, const std::string& textOnFocus);

    std::string FilePath() const { return ChartDbFilePath(FileName, FileExt); }
    // The file record number of a list row (0-based), 0 when none.
    std::int32_t RecordOfRow(std::int32_t row) const;
    // The row (0-based) that shows file record n, -1 when none.
    int RowOfRecord(std::int32_t n) const;
    // The text a cell of the list shows, and a column's header (the
    // listing's own first header before the layout's); nullptr outside the
    // rows and columns.
    const std::string* CellText(int row, int column) const;
    const std::string* HeaderText(int section) const;

    std::string FileName, FileExt;
    ChartDbSettings Settings;
    ListColumnLayout Columns;
    std::vector<ListColumnHeader> Headers;
    ChartListingResult Listing;
    std::string FileDesc;
    std::string Records = "0", SelRecs = "0";
    ChartDbControls Controls;
    ChartPreview Preview;
    int LaunchPurpose = 0;
    bool InitialisingControls = false;
    bool ListClickEnabled = true;
    // While the comment editor is open and its comment is written back.
    bool EditingComment = false;
    // While charts are copied: a second copy does nothing.
    bool CopyRunning = false;
    // The text of the last Search All Files, proposed the next time.
    std::string LastSearchText;
    // The full path of the chart file chosen last.
    std::string CurrFileSelected;
};

// The file record number of the list's current chart, 0 when none.
extern std::int32_t SelectedChartRecord;

} // namespace zn

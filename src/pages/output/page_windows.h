// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zn {

class PageClass;
class PageFormat;
class WindowBuffer;

inline constexpr int kChartWindows = 17; // picture boxes 1..17 of the chart view
inline constexpr int kWindowCharts = 12;

// One page object drawn in a chart window, in drawing order: what the mouse
// finds and the properties window edits. ObjectClassID -1 is a blank entry.
struct DrawnWheelRecord {
    std::int16_t ObjectClassID = -1;
    float Length1 = 0, Length2 = 0;
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    std::int16_t FrameType = 0;
    std::string WheelFile;                 // 80 characters
    std::string GenericFile;               // 255
    std::array<std::string, 4> PointsFile; // 80 each
    std::string AspectsFile;               // 80
    std::int16_t Rulerships = 0;
    float Modulus = 0;
    float Orb = 0;
    std::int16_t Weighted = 0;
    std::string UserCaption; // 20
    std::int16_t Zodiac = 0;
    // The object's position (1-based) in the format it was drawn from, so
    // that edited settings go back to that object; 0 when unknown.
    std::int16_t ObjectIndex = 0;
};

struct PageWindowRecord {
    std::vector<DrawnWheelRecord> Objects; // 1..n as Objects[0..n-1]
    std::string PageFile;
    std::int16_t FormatIndex = 0;
    int Count() const { return static_cast<int>(Objects.size()); }
};

// One wheel drawn in a chart window. The pointer fields survive redraws.
struct WheelLayoutRecord {
    std::int32_t CentreX = 0, CentreY = 0, Radius = 0;
    std::int32_t OuterCircleRadius = 0;
    std::int16_t NumCharts = 0;
    std::array<std::int16_t, 6> ChartNums{};
    std::string WheelFile;
    std::int16_t SmallWheel = 0;
    float PointerPosition = 0;
    std::int16_t PointerChartRef = 0;
};

// One aspect grid drawn in a chart window.
struct GridLayoutRecord {
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    // The cell raster (the mouse maps a position to Width / Columns by
    // Height / Rows cells), the grid's kind and the charts, point
    // selections and aspect set it was drawn with.
    std::int16_t Columns = 0, Rows = 0;
    bool FullGrid = false;
    std::int16_t NumCharts = 0;
    std::array<std::int16_t, 3> ChartNums{}; // 1, 2
    std::array<std::string, 3> PointsFiles;  // 1, 2; named by the object only
    // The points of the columns (1) and rows (2) in drawing order.
    std::array<std::vector<std::int16_t>, 3> AxisPoints;
    std::string AspectsFile; // only when not the current set
};

// What each chart window 1..17 shows (index 0 unused).
struct PageWindowTables {
    std::array<std::string, kChartWindows + 1> WindowCaption;
    std::array<std::string, kChartWindows + 1> WindowPageFile;
    std::array<std::int16_t, kChartWindows + 1> WindowChartCount{};
    std::array<std::array<std::int16_t, kWindowCharts + 1>, kChartWindows + 1> WindowChartIds{};
    std::array<std::string, kChartWindows + 1> WindowSizeList;
    std::array<std::int32_t, kChartWindows + 1> WindowViewType{};
    std::array<bool, kChartWindows + 1> WindowPrinterOnly{};
    std::array<std::int32_t, 2 * kChartWindows + 1> WindowPictureSize{};
    std::array<std::int16_t, kChartWindows + 1> WindowWheelCount{};
    std::array<std::array<WheelLayoutRecord, kWindowCharts + 1>, kChartWindows + 1>
        WindowWheelLayout{};
    std::array<std::int16_t, kChartWindows + 1> WindowGridCount{};
    std::array<std::array<GridLayoutRecord, kWindowCharts + 1>, kChartWindows + 1>
        WindowGridLayout{};
    std::array<PageWindowRecord, kChartWindows + 1> WindowDrawnObjects;
    int LastRecordedWindow = 0;
    // The position in its format of the object being drawn; the entries
    // added meanwhile carry it.
    std::int16_t DrawingObjectIndex = 0;
};
extern PageWindowTables PageWindows;
void ResetPageWindows();

// Appends a blank drawn-object entry to chart window 1..17 (0: nothing).
void AddViewWheelRecord(int window);
void AddDrawnObject(int window, const DrawnWheelRecord& record);

// The page object under a point of a chart window: the index (1-based) of
// its entry in the window's drawn-object list, 0 for none. Entries are tried
// from the last drawn (on top) to the first; blank entries and points outside
// an entry's box are passed over; round objects are hit inside their circle,
// type 3 below the box's diagonal from its top left corner, type -1 never.
// `name` is the full name of the kind of the last entry whose box held the
// point.
int PageObjectAtPoint(int window, float x, float y, std::string& name);

// The chart window that shows a page with these charts, or a new one.
int GetPageWindowEntry(const std::string& pageFile, int chartCount,
                       const std::vector<std::int16_t>& charts, bool& isNew);

// The windows the page renderer and page opener reach: the chart view with
// its picture boxes, chart list and page size list, the print status line,
// the save dialog for metafiles and the chart selection window. The chart
// view installs itself while it is open (it is owned by the window system,
// not by the handle, and withdraws in its destructor); a recording stand-in
// in tests. Without one, CurrentPageViewHost is nullptr and the page work
// that needs the window is skipped.
class PageViewHost {
  public:
    virtual ~PageViewHost() = default;
    virtual WindowBuffer* ChartWindow(int window) = 0;
    // The chart view form: hide the last picture shown, show, refresh.
    virtual void HideLastChartWindow() = 0;
    virtual void ShowChartView(bool maximiseWhenMinimised) = 0;
    virtual int ViewTypeOption() const = 0;
    // Width and height of the chart view's drawing area in pixels (the page
    // area beside the controls).
    virtual int ViewAreaWidth() const = 0;
    virtual int ViewAreaHeight() const = 0;
    virtual void FitPageToChartView(int window, const PageFormat& format, int viewType,
                                    bool printerOnly, bool screenOnly) = 0;
    virtual void PopulatePageSizesList(const std::string& sizeList, int formatIndex) = 0;
    // The chart list of the chart view: 0-based rows.
    virtual int ChartListIndex() const = 0;
    virtual void SetChartListIndex(int index) = 0;
    virtual void AddChartListItem(const std::string& text) = 0;
    virtual void SetChartListItem(int index, const std::string& text) = 0;
    virtual void RemoveChartListItem(int index) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The printer's printable size in pixels (0: cannot be asked).
    virtual int PrinterWidth() const = 0;
    virtual int PrinterHeight() const = 0;
    virtual void ShowPrintStatus(const std::string& text) = 0;
    // Asks for a metafile's name; false when cancelled.
    virtual bool AskMetafileName(const std::string& title, const std::string& defaultName,
                                 const std::string& filter, std::string& fileName) = 0;
    // The chart selection window for a page that lacks charts.
    virtual void ShowMultiWheel(const std::string& caption,
                                const std::vector<std::string>& placements, bool modal) = 0;
};
void InstallPageViewHost(std::shared_ptr<PageViewHost> host);
PageViewHost* CurrentPageViewHost();

} // namespace zn

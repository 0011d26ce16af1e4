// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/records/chart_record.h"
#include "ui/common/control_table.h"
#include "ui/common/copy_destination.h"
#include "ui/views/chart_image_formats.h"

namespace zn {

// The rules of the chart page window that need no window: the layout of its
// side panel, the chart order of an image, Page Up and Page Down, the dial
// pointer and the wait for a second click on a wheel point. Sizes are in
// picture pixels unless named twips.

// How charts are drawn in the chart windows: 0 wheels, 1 dials.
extern int WheelType;

// The panel beside the page, twips wide.
inline constexpr int kChartViewPanelTwips = 1425;

// The commands on the selected image, top to bottom under the wheel choice:
// object name ("" none), caption and tool tip.
inline constexpr ControlCell kChartViewCommandCells[] = {
    {.name = "", .kind = ControlKind::Button, .text = "Re&Draw", .toolTip = "Redraw this page"},
    {.name = "", .kind = ControlKind::Button, .text = "S&wap", .toolTip = "Swap chart order"},
    {.name = "RectifyButton",
     .kind = ControlKind::Button,
     .text = "R&ectify...",
     .toolTip = "Open rectify assist tool"},
    {.name = "", .kind = ControlKind::Button, .text = "&Reports...", .toolTip = "View reports"},
    {.name = "TransitButton",
     .kind = ControlKind::Button,
     .text = "&Transits...",
     .toolTip = "Runs transits & progressions"},
    {.name = "",
     .kind = ControlKind::Button,
     .text = "&Copy/Send...",
     .toolTip = "Copy image or send by email"},
    {.name = "", .kind = ControlKind::Button, .text = "&Print...", .toolTip = "Print this page"}};
// The buttons that change the image's charts, wheel style and page and
// animate it ("&Wheel Style..." reads "D&ial Style..." for dials).
inline constexpr ControlCell kChartViewPageCells[] = {
    {.name = "", .kind = ControlKind::Button, .text = "C&harts...", .toolTip = "Select charts"},
    {.name = "btnWheel",
     .kind = ControlKind::Button,
     .text = "&Wheel Style...",
     .toolTip = "Select wheel style"},
    {.name = "animPage", .kind = ControlKind::Button, .text = "&Animate"},
    {.name = "PagesButton",
     .kind = ControlKind::Button,
     .text = "P&ages...",
     .toolTip = "Select a page to display"}};

struct ChartViewLayout {
    // The page, charts, wheel and animate buttons and the view options.
    bool pageButtonsVisible = false;
    // The top of the Quit button, twips.
    double quitTopTwips = 0;
};
// `heightTwips`: the window's height; `scaleY` = 15 / vertical twips per pixel.
ChartViewLayout ChartViewLayoutFor(double heightTwips, double scaleY);

// Swap on a chart list row ("Bi 12 15" -> "Bi 15 12"): the charts move one
// place forward and the first goes last, so three charts rotate. Rows
// without a chart are returned unchanged.
std::string SwappedChartRow(const std::string& row);
// The same on an image's chart ids 1..count (element 0 unused).
void SwapImageCharts(std::array<std::int16_t, 13>& ids, int count);

// Where Page Up and Page Down put the picture (its left and top inside the
// page area). `pageAreaWidth` is the form's width less the side panel.
struct PicturePosition {
    int left = 0;
    int top = 0;
};
enum ChartViewKey { kKeyPageUp = 33, kKeyPageDown = 34 };
// False for keys that do nothing on the picture.
bool PictureKeyPosition(int key, int pictureWidth, int pictureHeight, int pageAreaWidth,
                        int scaleHeight, PicturePosition& position);

// The pointer longitude under the mouse on a dial: the angle of (-dx, dy)
// in (-180, 180], turned by the dial's rotation and scaled to the dial's
// modulus, reduced into [0, modulus). dx, dy are from the dial's centre.
double DragLongitude(double dx, double dy, double rotation, double modulus);

// How the pointer steps, and the captions of the "Pointer" menu's steps.
enum PointerStepModeCode { kStepDegree = 0, kStepMinute = 1, kStepPlanet = 2 };
inline constexpr const char* kPointerStepCaptions[] = {"Step by &Degree", "Step by &Minute",
                                                       "Step by &Planet"};
// The pointer menu's "Change Orb...": the midpoint orb of the dial pointer
// asked for as degrees and minutes, kept in the settings and the settings
// file. False, nothing kept, when cancelled or not an angle.
bool AskDialOrb();

// The wait for a second click on a wheel point: a press that hits a point
// arms it for three seconds; a second press within the wait asks for the
// interpretation and ends it. Times in milliseconds.
class SecondClickWait {
  public:
    static constexpr std::int64_t kWaitMs = 3000;
    enum Outcome { None, Armed, Interpret };
    // A left press at a time; `hitPoint` tells whether it landed on a point.
    Outcome Press(float x, float y, std::int64_t now, bool hitPoint);
    // The timer's tick or a double click: the wait ends.
    void Expire();
    bool Waiting(std::int64_t now) const;
    float PointHitX() const { return hitX_; }
    float PointHitY() const { return hitY_; }

  private:
    float hitX_ = 0, hitY_ = 0;
    std::int64_t armedAt_ = -1;
};

// The mode "&Animate" gives the main window's Animate command for a page:
// view pages 0 to 3 give 1, 5 gives 2, 6 gives 3, 7 gives 4 and 8 gives 5
// (page 4 is not compared; names compared without regard to case); any
// other page its chart count.
int AnimateModeOfPage(const std::string& page, const std::vector<std::string>& viewPages,
                      int chartCount);

// The description of chart list row 1..15 under the mouse, taken that the
// list shows exactly 15 rows; 0 for other positions.
int ListRowUnderMouse(double mouseYPixels, double listHeightPixels);

// The chart list's row of an image after its charts changed: the page's
// description (trimmed) and the ids of charts 1..numCharts.
std::string ChartListRowOfImage(const std::string& description,
                                const std::array<std::int16_t, 13>& ids, int numCharts);
// The chart slots "&Reports..." opens the report window on for an image of
// `count` charts: chart 1's and, for two or more, chart 2's (0 none).
std::pair<int, int> ReportSlotsOfImage(const std::array<std::int16_t, 13>& ids, int count);
// Rectify works on a natal or pre-natal chart in geocentric coordinates.
bool RectifyAvailableFor(const ChartRecord& chart);
// The design file name (without folder and extension) the file manager
// opens for wheel style `style` (1..6): the one the wheels were drawn with,
// else the style's own design of the settings (dial designs for dials).
std::string WheelStyleDesignName(const std::string& drawnWith, int style, bool dials);
// A printed page's charts (ids 1..n, element 0 unused) as the print queue
// keeps them: the first twelve, from index 0.
std::array<std::int16_t, 12> QueuedChartIds(const std::vector<std::int16_t>& charts);
// AnimateModeOfPage for `page` with the View menu's pages and the page's
// chart count as they are now.
int AnimateModeOfPageNow(const std::string& page);
// A page the user chose (an existing file, not one of the View menu's
// standard pages) is offered again among the recent pages.
void OfferAsRecentPage(const std::string& pageFile);

// What Copy/Send writes for a copy type (the clipboard aside).
ChartImageFormat ChartImageFormatOfCopy(CopyFileType type);
// "Unable to write to file: " + path and the reason.
std::string FileWriteFailureText(const std::string& path, const std::string& reason);
// The form a tabulation picture is saved in, by the name's extension: a
// raster form only (false for a vector form or no image extension).
bool TabulationImageFormatOf(const std::string& path, ChartImageFormat& format);
// The messages of a picture that could not be written: to a file the user
// named (a PDF viewer may be holding the file), and for an e-mail.
std::string PictureWriteFailureText(const std::string& path, const std::string& reason,
                                    ChartImageFormat named);
std::string MailPictureFailureText(const std::string& error);

} // namespace zn

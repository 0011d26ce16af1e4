// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pages/render/wheel_hit.h"
#include "ui/print/print_wait_model.h"
#include "ui/views/chart_image_formats.h"

class QWidget;

namespace zn {

class PageClass;
class PageFormat;
class WindowBuffer;
struct RenderOptions;

// What the chart page window's commands do to an image (chart window
// 1..15), without the window: the window hands in the image it shows and
// keeps the widgets, the picture and the drawing.

// "&Reports...": the report window on the image's first chart and, for two
// charts, its second.
void ShowImageReports(int window);
// "S&wap" on the image's chart ids; false (nothing changed) for no image or
// one of fewer than two charts.
bool SwapChartsOfImage(int window);
// "R&ectify..." is offered for the image's first chart.
bool RectifyAvailableForImage(int window);

// The commands that depend on the image in front, and its caption.
struct ImageCommandStates {
    bool swap = false;
    bool reports = false;
    bool rectify = false;
};
ImageCommandStates ImageCommandsOf(int window);
// An image exists: the main window's Last Image and Clear Images work.
void OfferImageCommandsInMainWindow(int window);
// A row of the side list chosen: the image's first chart becomes the
// current chart. True when the image was drawn at another size than the
// picture area has now (while another image was shown), so it is drawn
// again; sizes in picture pixels.
bool ImageChosenFromList(int window, int bufferWidth, int bufferHeight, int areaWidth,
                         int areaHeight);

// The size a page is drawn at in an area: the area itself, or for a page
// shown whole (`viewType` not 0) the largest size of the format's
// proportions inside it.
struct PageDrawSize {
    int width = 0;
    int height = 0;
};
PageDrawSize PageSizeInChartArea(int areaWidth, int areaHeight, const PageFormat& format,
                                 int viewType);

// The chart menu's item (0-based) of the dial `dial` of the image: the
// dial's pointer reads that chart and the item alone is checked. False for
// no such image, dial or item.
bool ChooseImageDialChart(int window, int dial, std::vector<ChartMenuItem>& menu, std::size_t item);
// "&Wheel Style...": the file manager on the design the image's wheels
// share. False, nothing opened, when they share no style.
bool OpenImageWheelStyle(int window);
// The caption of the wheel style button for wheels (0) or dials.
const char* WheelStyleButtonText(int wheelType);

// "C&harts...": an image of one chart goes through the chart selection
// window (nullptr); for one of several charts, the image's page read
// (nullptr when it cannot be), with its file and the charts to choose in
// the multi-wheel chart selection.
std::shared_ptr<PageClass> ImageChartsToChoose(int window, std::string& pageFile,
                                               std::vector<std::int16_t>& charts);
// After the rectification window closed: nothing applied clears the
// cancel flag, else the report window draws again.
void RectifyClosed();
// "&Copy/Send...": the picture copy dialog over `parent`; false when it is
// not there (which is told) or was cancelled, else `code` is the copy code
// it chose.
bool AskCopyDestination(QWidget* parent, int& code);
// The side list's tool tip over row 1..`rows` (its image's caption); false
// for a row outside the list.
bool ListRowTip(int row, int rows, std::string& tip);
// Asked before Copy/Send replaces a file: true to replace it.
bool AskReplaceImageFile(const std::string& path);

// "&Animate" for the image's page: the main window's Animate command with
// the page's mode; nothing without a page or the command.
void AnimateImagePage(const std::string& pageFile);
// A page opened for charts (ids 1..n, element 0 unused; the renderer may
// change them) and shown in the chart page window; `selectedWindow` tells
// the image in front afterwards, whose page, shown complete, is the step a
// recorded task keeps. The page is offered again among the recent pages.
void ShowPageForCharts(const std::string& pageFile, std::vector<std::int16_t>& charts,
                       const RenderOptions& options, const std::function<int()>& selectedWindow);
// The image's page drawn again on the screen into `buffer` with its
// charts, as the selected image.
void DrawImageAgain(WindowBuffer* buffer, int window, const RenderOptions& options);
// "&Print..." of the image through the print dialog: its page and charts
// printed with `options` (the first copy that prints is the step a
// recorded task keeps), or queued with the dial pointer of wheel
// `dialWheel` when a pointer is set on it.
PrintJobRequest ImagePrintRequest(int window, int dialWheel, const RenderOptions& options);
// A printed image queued instead: its page, its first twelve charts and
// the dial pointer, `copies` times. False without the print queue.
bool QueueImagePage(const std::string& pageFile, const std::vector<std::int16_t>& charts,
                    float pointerAngle, std::int16_t pointerChart, int copies);

// Copy/Send of an image into a file or a mail, given what writes the image
// (a path and the JPEG quality) and what asks for the file's name (the
// filter and the suggested name; "" cancelled).
using ImageWriter = std::function<ChartExportResult(const std::string& path, int jpegQuality)>;
using ImageFileQuestion =
    std::function<std::string(const std::string& filter, const std::string& suggested)>;
// The picture, in the form the copy type asks for, attached to a new mail;
// a failure is told.
void MailImageCopy(ChartImageFormat format, const ImageWriter& write);
// The image written to a file the user names: the chosen type leads the
// dialog, the other forms (PNG and SVG among them) follow. A name with one
// of their extensions is written in that form, any other name gets the
// chosen type's extension. A failure is told; a written metafile or PDF is
// the step a recorded task keeps.
void FileImageCopy(int window, ChartImageFormat format, const ImageFileQuestion& chooseFile,
                   const ImageWriter& write);
// After the picture went to the clipboard (`asMetafile`: with its drawing).
void ClipboardImageCopied(int window, bool asMetafile);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/chart_image_commands.h"

#include <algorithm>
#include <memory>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/messages/messages.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "data/tasks/task_step.h"
#include "pages/model/page_class.h"
#include "pages/model/page_file.h"
#include "pages/model/page_format.h"
#include "pages/output/page_windows.h"
#include "pages/print/print_queue.h"
#include "pages/render/page_renderer.h"
#include "platform/message_service.h"
#include "ui/common/copy_destination.h"
#include "ui/common/dialog_state.h"
#include "ui/common/report_values_store.h"
#include "ui/database/chart_email.h"
#include "ui/print/page_print.h"
#include "ui/print/queue_print_host.h"
#include "ui/views/chart_view_commands.h"
#include "ui/views/chart_view_model.h"
#include "ui/views/chart_window_tables.h"
#include "ui/views/report_view_commands.h"
#include "ui/views/report_view_model.h"
#include "ui/views/superimpose_model.h"

namespace zn {

void ShowImageReports(int window)
{
    // Images count from 1 in the PageWindows tables; anything lower means no image is in front.
    if (window < 1)
        return;
    const auto w = static_cast<size_t>(window);
    const auto [first, second] =
        ReportSlotsOfImage(PageWindows.WindowChartIds[w], PageWindows.WindowChartCount[w]);
    // Cleared before the call, so ShowReportView already runs with the mode off.
    AshtkootReportMode = false;
    ShowReportView(first, second);
}

bool SwapChartsOfImage(int window)
{
    if (window < 1)
        return false;
    const auto w = static_cast<size_t>(window);
    const int count = PageWindows.WindowChartCount[w];
    if (count < 2)
        return false;
    // The ids are exchanged in the shared table itself. This function draws nothing, so the caller
    // uses the true result to draw the image again.
    SwapImageCharts(PageWindows.WindowChartIds[w], count);
    return true;
}

bool RectifyAvailableForImage(int window)
{
    // A slot below 1 stands for no chart and must not reach ChartSlot.
    const int slot = FirstChartSlotOfImage(window);
    if (slot < 1)
        return false;
    return RectifyAvailableFor(ChartSlot(slot).Chart);
}

ImageCommandStates ImageCommandsOf(int window)
{
    // Everything starts disabled, so without an image swap and reports stay off. One chart gives
    // reports only, two give both, three give swap only.
    ImageCommandStates states;
    if (window >= 1) {
        const int count = PageWindows.WindowChartCount[static_cast<size_t>(window)];
        states.swap = count > 1;
        states.reports = count < 3;
    }
    states.rectify = RectifyAvailableForImage(window);
    return states;
}

void OfferImageCommandsInMainWindow(int window)
{
    // Only switches the items on; disabling them again is not done here. Without a command host
    // nothing happens.
    if (ChartCommandHost* host = CurrentChartCommandHost(); host && window >= 1)
        for (const char* item : {"ViewLast", "ClearImages"})
            host->SetCommandEnabled(item, 0, true);
}

bool ImageChosenFromList(int window, int bufferWidth, int bufferHeight, int areaWidth,
                         int areaHeight)
{
    if (window < 1)
        return false;
    const auto w = static_cast<size_t>(window);
    // When no chart of the image is in a slot, the current chart stays as it was.
    if (const int slot = FirstChartSlotOfImage(window); slot >= 1)
        CurrentChartSlot = static_cast<std::int16_t>(slot);
    // All three conditions must hold: the image has a stored picture size, the sizes differ, and
    // the view type is 0. For example, a buffer of 800 by 600 in an area of 1000 by 600 asks for a
    // new drawing. With another view type the page keeps its own proportions and need not match
    // the area, so a difference there proves nothing.
    return PageWindows.WindowPictureSize[w] != 0 &&
           (bufferWidth != areaWidth || bufferHeight != areaHeight) &&
           PageWindows.WindowViewType[w] == 0;
}

PageDrawSize PageSizeInChartArea(int areaWidth, int areaHeight, const PageFormat& format,
                                 int viewType)
{
    // The area is also the answer for a format without a pixel size, which would otherwise divide
    // by zero below.
    PageDrawSize size{areaWidth, areaHeight};
    if (viewType != 0 && format.XPixels > 0 && format.YPixels > 0) {
        // The whole page inside the area, in its own proportions.
        const double scale = std::min(static_cast<double>(areaWidth) / format.XPixels,
                                      static_cast<double>(areaHeight) / format.YPixels);
        // The smaller ratio makes both sides fit. A format of 1000 by 500 in an area of 500 by 500
        // has ratios 0.5 and 1, so it becomes 500 by 250. The casts round down.
        size.width = static_cast<int>(format.XPixels * scale);
        size.height = static_cast<int>(format.YPixels * scale);
    }
    return size;
}

bool ChooseImageDialChart(int window, int dial, std::vector<ChartMenuItem>& menu, std::size_t item)
{
    // All the indexes are checked before anything changes; dials count from 1, menu items from 0.
    if (window < 1 || item >= menu.size() || dial < 1 || dial > kWindowCharts)
        return false;
    PageWindows.WindowWheelLayout[static_cast<size_t>(window)][static_cast<size_t>(dial)]
        .PointerChartRef = menu[item].chartId;
    for (size_t i = 0; i < menu.size(); ++i)
        menu[i].checked = i == item;
    return true;
}

bool OpenImageWheelStyle(int window)
{
    std::string name;
    // Fills `name` as well as returning the style; zero or less means there is no common style to
    // open.
    const int style = CommonWheelStyle(window, name);
    if (style <= 0)
        return false;
    // Decides both the file kind and the design name, so the two always agree.
    const bool dials = WheelType != 0;
    OpenFileManagerFor(dials ? fkDialDesign : fkWheelDesign,
                       WheelStyleDesignName(name, style, dials), static_cast<std::int16_t>(style));
    return true;
}

const char* WheelStyleButtonText(int wheelType)
{
    // Uses the same test on 0 as OpenImageWheelStyle, so the caption fits the kind of design that
    // opens.
    return wheelType == 0 ? "&Wheel Style..." : "D&ial Style...";
}

void AnimateImagePage(const std::string& pageFile)
{
    if (pageFile.empty() || !ChartViewAnimate)
        return;
    ChartViewAnimate(AnimateModeOfPageNow(pageFile));
}

void ShowPageForCharts(const std::string& pageFile, std::vector<std::int16_t>& charts,
                       const RenderOptions& options, const std::function<int()>& selectedWindow)
{
    bool incomplete = false;
    ShowPageInChartView(pdkScreen, pageFile, charts, incomplete, 0, options);
    StoreReportValuesLeftByPage();
    // Asked only after the page is shown, since showing it can change which image is in front.
    const int w = selectedWindow();
    // The step is recorded by window number, so the window must really hold this page; an
    // incomplete page or another image in front records nothing.
    if (!incomplete && w >= 1 && PageWindows.WindowPageFile[static_cast<size_t>(w)] == pageFile)
        RecordChartWindowPageStep(DestView, w);
    OfferAsRecentPage(pageFile);
}

void DrawImageAgain(WindowBuffer* buffer, int window, const RenderOptions& options)
{
    RenderRequest request;
    request.Kind = pdkScreen;
    request.Target.Window = buffer;
    request.Window = window;
    // The window is not checked here: it must be an existing image, as 0 or less would index the
    // table wrongly.
    request.PageFile = PageWindows.WindowPageFile[static_cast<size_t>(window)];
    request.ChartIds = WindowChartIdList(window);
    request.Selected = true;
    request.Options = options;
    RenderPage(request);
    StoreReportValuesLeftByPage();
}

PrintJobRequest ImagePrintRequest(int window, int dialWheel, const RenderOptions& options)
{
    // Page and charts are copied now, so the job still prints this image if the window's tables
    // change before the callbacks run.
    const std::string page = PageWindows.WindowPageFile[static_cast<std::size_t>(window)];
    const std::vector<std::int16_t> charts = WindowChartIdList(window);
    // The dial pointer's angle and chart go with a queued page when a
    // pointer is set on one of the window's wheels.
    float pointerAngle = 0;
    std::int16_t pointerChart = 0;
    ImageDialPointer(window, dialWheel, pointerAngle, pointerChart);
    PrintJobRequest request;
    request.Source = "ChartView";
    request.Caption = "Print Current Image";
    // The first copy that prints is the step a recorded task keeps.
    auto recorded = std::make_shared<bool>(false);
    // The lambda outlives this function, so it captures by value. The flag sits behind a shared
    // pointer so that copies of the callback share it: if copy 1 fails and copies 2 and 3 print,
    // only copy 2 records the step.
    request.PrintCopy = [page, charts, options, window, recorded](PrinterPort& port, float colours,
                                                                  std::string& error) {
        const bool printed = PrintPageCopy(port, page, charts, options, colours, error);
        if (printed && !*recorded) {
            *recorded = true;
            RecordChartWindowPageStep(DestPrint, window);
        }
        return printed;
    };
    request.Queue = [page, charts, pointerAngle, pointerChart](int copies) {
        return QueueImagePage(page, charts, pointerAngle, pointerChart, copies);
    };
    return request;
}

bool QueueImagePage(const std::string& pageFile, const std::vector<std::int16_t>& charts,
                    float pointerAngle, std::int16_t pointerChart, int copies)
{
    // The queue takes a fixed array of twelve ids, whatever the length of the chart list.
    const std::array<std::int16_t, 12> ids = QueuedChartIds(charts);
    QueuePrintHost settings;
    return ThePrintQueue && ThePrintQueue->AddToQueue(settings, pageFile, ids, pointerAngle,
                                                      pointerChart, copies, false);
}

void MailImageCopy(ChartImageFormat format, const ImageWriter& write)
{
    // The attachment is written into the private mail folder, where the
    // mail program can still read it after this window moved on.
    const std::string attachment = NewMailAttachmentPath("ZNPage", ChartImageExtension(format));
    // With no attachment path the writer is not called, and the default result goes through the
    // checks below.
    const ChartExportResult result =
        attachment.empty() ? ChartExportResult{} : write(attachment, ProgramSettings.JPEGQuality);
    if (result.written)
        EmailPicture(attachment);
    else if (!result.cancelled)
        ShowMessage(MailPictureFailureText(result.error), msg::Exclamation, "Zenthra");
}

void FileImageCopy(int window, ChartImageFormat format, const ImageFileQuestion& chooseFile,
                   const ImageWriter& write)
{
    const std::string extension = ChartImageExtension(format);
    std::string path = chooseFile ? chooseFile(ChartImageFilter(format), "ZNPage" + extension) : "";
    if (path.empty())
        return;
    // Starts as the chosen type and changes when the typed name carries a known extension. With
    // BMP chosen, "chart.png" is written as PNG, while "chart.v2" keeps its whole name and gets
    // the BMP extension added.
    ChartImageFormat named = format;
    if (!ChartImageFormatOf(path, named))
        path += extension;
    // The path is final by now, so a replace question asked by the writer concerns the file that
    // is really written.
    const ChartExportResult result = write(path, ProgramSettings.JPEGQuality);
    if (!result.written && !result.cancelled)
        ShowMessage(PictureWriteFailureText(path, result.error, named), msg::Exclamation,
                    "Zenthra");
    else if (result.written) {
        // Goes by the form actually written, not the type first chosen in the dialog.
        if (named == ChartImageFormat::Wmf || named == ChartImageFormat::Pdf)
            RecordChartWindowPageStep(named == ChartImageFormat::Pdf ? DestDiskPdf : DestDiskWmf,
                                      window);
        BeepIfSoundsOn();
    }
}

void ClipboardImageCopied(int window, bool asMetafile)
{
    // A plain picture copy records no step; the beep follows in both cases.
    if (asMetafile)
        RecordChartWindowPageStep(DestClipboardWmf, window);
    BeepIfSoundsOn();
}

std::shared_ptr<PageClass> ImageChartsToChoose(int window, std::string& pageFile,
                                               std::vector<std::int16_t>& charts)
{
    if (window < 1)
        return nullptr;
    const auto index = static_cast<size_t>(window);
    const int count = PageWindows.WindowChartCount[index];
    // The chart selection window takes over here. The output arguments stay untouched, which sets
    // this nullptr apart from that of an unreadable page, where `pageFile` is already filled.
    if (count <= 1) {
        if (ChartViewChooseCharts)
            ChartViewChooseCharts();
        return nullptr;
    }
    pageFile = PageWindows.WindowPageFile[index];
    PagePtr page = ReadPageFile(pageFile, 0, true);
    // Ids start at element 1 of the table but at element 0 of `charts`: with three charts,
    // elements 1 to 3 become 0 to 2. ShowPageForCharts expects the other layout, with element 0
    // unused.
    if (page)
        charts.assign(PageWindows.WindowChartIds[index].begin() + 1,
                      PageWindows.WindowChartIds[index].begin() + 1 + count);
    return page;
}

void RectifyClosed()
{
    // The cancel flag is shared between dialogs, so it is reset once read; left set, it would make
    // the next reader see a cancel that never happened. The other branch only marks the redraw as
    // pending.
    if (DialogCancelled)
        DialogCancelled = false;
    else
        ReportRedrawPending = true;
}

bool AskCopyDestination(QWidget* parent, int& code)
{
    if (!ShowCopyOptions) {
        ShowMessage("The picture copy dialog is not in this version.", msg::Information, "Zenthra");
        return false;
    }
    ShowCopyOptions(parent);
    // Read and reset as in RectifyClosed. `code` keeps its old value on a cancel.
    if (DialogCancelled) {
        DialogCancelled = false;
        return false;
    }
    code = CopyDestinationCode;
    return true;
}

bool ListRowTip(int row, int rows, std::string& tip)
{
    // Rows count from 1, and the check comes first because the row is turned into a table index.
    // `tip` is left alone on false.
    if (row < 1 || row > rows)
        return false;
    tip = PageWindows.WindowCaption[static_cast<size_t>(ImageWindowOfListPos(row))];
    return true;
}

bool AskReplaceImageFile(const std::string& path)
{
    // Any answer other than Yes counts as a refusal, which ExportChartImage, given this as its
    // question, reports as cancelled rather than failed.
    return ShowMessage("The file " + path + " already exists.\n\nDo you want to replace it?",
                       msg::YesNo | msg::Question, "Zenthra") == msg::Yes;
}

} // namespace zn

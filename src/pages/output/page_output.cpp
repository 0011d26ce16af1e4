// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/output/page_output.h"

#include <QBuffer>
#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/settings/page_settings.h"
#include "pages/drawing/image_draw.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/wmf_player.h"
#include "pages/drawing/wmf_writer.h"
#include "pages/fonts/font_manager.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Rounds to the nearest integer, then limits the result to the 16-bit range before the cast,
// because converting an out-of-range double to an integer is undefined. So 40000.0 becomes 32767.
std::int16_t Round16(double v)
{
    return static_cast<std::int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

void TellFontManager(const DeviceTraits& traits)
{
    if (TheFontManager)
        TheFontManager->SetDeviceFont(traits.ScreenFonts);
}

} // namespace

PageOutputOptions PageOutputOptionsFrom(const PageSettings& settings)
{
    // PrintColourCount and EnhancedMetafile are not filled from the settings: they keep their
    // defaults, 16 and false, unless the caller changes them afterwards.
    PageOutputOptions o;
    o.MarginLeft = settings.LMargin;
    o.MarginTop = settings.TMargin;
    o.MarginRight = settings.RMargin;
    o.MarginBottom = settings.BMargin;
    o.CopyMonochrome = settings.MFMonochrome;
    o.CopyIncludeCaptions = settings.MFCaptions;
    o.ScreenBackColour = settings.BackColor;
    o.ScreenForeColour = settings.Reverse ? 0xFFFFFF : 0;
    o.BackGraphic = settings.BackGraphic;
    o.TileBackGraphic = settings.TileBackGraphic != 0;
    return o;
}

void ApplyPageOutputOptions(const PageOutputOptions& options)
{
    PageDevice& d = CurrentPageDevice;
    d.MarginLeft = options.MarginLeft;
    d.MarginTop = options.MarginTop;
    d.MarginRight = options.MarginRight;
    d.MarginBottom = options.MarginBottom;
    d.ScreenForeColour = options.ScreenForeColour;
    d.ScreenBackColour = options.ScreenBackColour;
    d.EnhancedMetafile = options.EnhancedMetafile;
    // The extension follows the metafile form, so the two must change together.
    d.MetafileExtension = options.EnhancedMetafile ? ".svg" : ".wmf";
}

// Sizes below 1 are raised to 1, because a QImage with a zero side is null and cannot be painted
// on. QImage stores its resolution per metre: 96 dpi is 96 / 0.0254 = 3779.5, stored as 3780.
WindowBuffer::WindowBuffer(int width, int height, int dpi)
    : image_(std::max(1, width), std::max(1, height), QImage::Format_RGB32), dpi_(dpi)
{
    const int dotsPerMetre = static_cast<int>(std::nearbyint(dpi / 0.0254));
    image_.setDotsPerMeterX(dotsPerMetre);
    image_.setDotsPerMeterY(dotsPerMetre);
    image_.fill(Qt::white);
}

void WindowBuffer::Resize(int width, int height)
{
    // An unchanged size keeps the picture. Any other size replaces it with a white one of the same
    // resolution, so the caller has to draw again. A page open on the window paints directly on
    // this image, so resize between pages.
    if (width == image_.width() && height == image_.height())
        return;
    QImage resized(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    resized.setDotsPerMeterX(image_.dotsPerMeterX());
    resized.setDotsPerMeterY(image_.dotsPerMeterY());
    resized.fill(Qt::white);
    image_ = resized;
}

void WindowBuffer::Cls(DrawColour colour)
{
    image_.fill(QColorOf(colour));
}

void WindowBuffer::Refresh()
{
    // Counted even when no callback is set.
    ++refreshes_;
    if (OnRefresh)
        OnRefresh();
}

// What a page owns while it is open.
struct PageOutput::Device {
    // Set when the page opens its own painter. It stays empty when the painter comes from AddPage
    // or the caller supplies a context, and EndPageOutput then has no painter to end.
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<DrawContext> context;
    std::unique_ptr<QSvgGenerator> svg;
    QBuffer svgBytes;
    // Not owned: it points into context and is set just for WMF pages, which is how EndPageOutput
    // tells them from SVG ones.
    WmfDrawContext* wmf = nullptr;
};

PageOutput::PageOutput() : device_(std::make_unique<Device>()) {}

// A page dropped without EndPageOutput is closed here as failed. This also covers a throw inside
// BeginPageOutput once the page exists, so a print job that could not be set up is still aborted.
PageOutput::~PageOutput()
{
    if (!ended_)
        EndPageOutput(*this, false);
}

// Works in three stages: the options and a private copy of the format are taken, the switch picks
// the context, drawing area and resolution for the kind, and the common end sets the drawing state
// and computes the scales. The results go into the shared CurrentPageDevice, so opening a second
// page overwrites the values of the first.
std::unique_ptr<PageOutput> BeginPageOutput(std::int32_t kind, std::int32_t areaKind,
                                            PageTarget& target, const PageFormat& format,
                                            const std::string& fileName,
                                            const PageOutputOptions& options)
{
    if (kind < pdkScreen || kind > pdkMetafileClipboard)
        throw DrawError(5, "Invalid procedure call or argument");
    // Comes first because EnhancedMetafile, copied here, decides both the traits and the metafile
    // branch below.
    ApplyPageOutputOptions(options);
    PageDevice& d = CurrentPageDevice;
    std::unique_ptr<PageOutput> page(new PageOutput());
    page->kind_ = kind;
    // The target is stored before anything below can throw, so the destructor can reach AbortJob.
    page->target_ = target;
    page->fileName_ = fileName;
    // A printer format shown on the screen is converted on a copy: the page
    // design keeps its sizes for the next device.
    page->format_ = *format.Clone(false);
    PageFormat& f = page->format_;
    PageOutput::Device& dev = *page->device_;
    // Black on white holds for printers and metafiles; the screen case replaces both colours with
    // the options' own.
    d.BackgroundColour = 0xFFFFFF;
    d.ForegroundColour = 0;
    // Every context the page draws on, made here or handed in, takes the
    // traits of the device the page is opened for.
    const DeviceTraits traits = TraitsOfPageDevice(kind, d.EnhancedMetafile);
    TellFontManager(traits);
    int resX = 96;
    int resY = 96;
    switch (kind) {
    case pdkScreen: {
        d.BackgroundColour = options.ScreenBackColour;
        d.ForegroundColour = options.ScreenForeColour;
        d.DeviceColourOutput = true;
        d.DeviceFloodFill = true;
        if (target.Context) {
            page->dc_ = target.Context;
            const DeviceCaps caps = target.Context->Caps();
            d.Left = d.Top = 0;
            d.Width = caps.HorzRes;
            d.Height = caps.VertRes;
            resX = caps.PixelsPerInchX;
            resY = caps.PixelsPerInchY;
        } else {
            if (!target.Window)
                throw DrawError(91, "Object variable not set");
            WindowBuffer& w = *target.Window;
            // Cleared before the painter is opened on the same image.
            w.Cls(d.BackgroundColour);
            dev.painter = std::make_unique<QPainter>(&w.Image());
            dev.painter->setRenderHint(QPainter::TextAntialiasing, true);
            dev.context = std::make_unique<PainterDrawContext>(
                *dev.painter, CapsForSize(w.ScaleWidth(), w.ScaleHeight(), w.Dpi(), w.Dpi()));
            page->dc_ = dev.context.get();
            d.Left = d.Top = 0;
            d.Width = w.ScaleWidth();
            d.Height = w.ScaleHeight();
            resX = resY = w.Dpi();
        }
        // The traits are needed here already, because the background picture is drawn before the
        // common setup that sets them for the other kinds.
        page->dc_->SetTraits(traits);
        if (!options.BackGraphic.empty() && DataFileExists(options.BackGraphic))
            DrawBackgroundPicture(*page->dc_, options.BackGraphic, {0, 0, d.Width, d.Height},
                                  options.TileBackGraphic, csChartBackground);
        if (f.ForPrinter && f.LogPixels > 0 && resX > 0) {
            // Converts printer pixels to screen pixels. A 300 dpi format 2400 wide on a 96 dpi
            // screen has the factor 3.125 and becomes 768 wide.
            const double factor = static_cast<double>(f.LogPixels) / resX;
            f.XPixels = Round16(f.XPixels / factor);
            f.YPixels = Round16(f.YPixels / factor);
        } else if (f.LogPixels > 0) {
            // A screen design keeps its pixels, and the device scale takes
            // them to the buffer's (twice as many at a device pixel ratio of
            // 2): its point sizes are of the design's resolution, or on a
            // high-density buffer they would be scaled twice.
            resX = resY = f.LogPixels;
        }
        break;
    }
    case pdkPrinter: {
        if (target.Context) {
            page->dc_ = target.Context;
        } else {
            if (!target.Printer)
                throw DrawError(482, "Printer error");
            // A square format counts as landscape.
            const QPageLayout::Orientation orientation =
                f.XPixels >= f.YPixels ? QPageLayout::Landscape : QPageLayout::Portrait;
            QPainter* painter = nullptr;
            // The painter handed back belongs to the caller's document. It is not kept in
            // dev.painter, so closing this page leaves that document open for the next one.
            if (target.AddPage) {
                painter = target.AddPage(orientation == QPageLayout::Landscape);
            } else {
                // The orientation is set before begin(), which starts the first page with the
                // layout then in force.
                target.Printer->setPageOrientation(orientation);
                dev.painter = std::make_unique<QPainter>();
                if (dev.painter->begin(target.Printer))
                    painter = dev.painter.get();
            }
            if (painter == nullptr || !painter->isActive())
                throw DrawError(482, "Printer error");
            dev.context =
                std::make_unique<PainterDrawContext>(*painter, CapsOfPaintDevice(*target.Printer));
            page->dc_ = dev.context.get();
        }
        DrawContext& dc = *page->dc_;
        const DeviceCaps caps = dc.Caps();
        // Logical units square on paper: W x VERTRES logical units on the
        // printable pixels.
        const std::int32_t w =
            caps.VertSizeMm > 0
                ? RoundEven(static_cast<double>(caps.HorzSizeMm) / caps.VertSizeMm * caps.VertRes)
                : caps.HorzRes;
        // For a printable area of 200 x 280 mm and VertRes 2800, w is 200 / 280 * 2800 = 2000. If
        // HorzRes is 4000, each logical unit across covers two device pixels, and a circle stays
        // round. A supplied context keeps its own mapping, though w still sizes the margin area
        // below.
        if (!target.Context)
            dc.SetMapping({QSize(w, caps.VertRes), QSize(caps.HorzRes, caps.VertRes), QPoint()});
        GetMarginArea(w, caps.VertRes, d.Left, d.Top, d.Width, d.Height);
        d.DeviceFloodFill = false;
        // A count of 2 means black and white, so colour needs more than that.
        d.DeviceColourOutput = options.PrintColourCount > 2;
        resX = caps.PixelsPerInchX;
        resY = caps.PixelsPerInchY;
        break;
    }
    default: {
        // Checked before any generator is made with these sizes. The scales below divide by the
        // size less 2, so 2 is already too small.
        if (f.XPixels <= 2 || f.YPixels <= 2 || f.LogPixels == 0)
            throw DrawError(11, "Division by zero");
        if (areaKind == pdkPrinter) {
            GetMarginArea(f.XPixels, f.YPixels, d.Left, d.Top, d.Width, d.Height);
        } else {
            d.Left = d.Top = 0;
            d.Width = f.XPixels;
            d.Height = f.YPixels;
        }
        if (target.Context) {
            page->dc_ = target.Context;
        } else if (d.EnhancedMetafile) {
            dev.svg = std::make_unique<QSvgGenerator>();
            // The SVG is collected in memory; EndPageOutput decides whether it reaches a file or
            // the clipboard.
            dev.svgBytes.open(QIODevice::WriteOnly);
            dev.svg->setOutputDevice(&dev.svgBytes);
            dev.svg->setSize(QSize(f.XPixels, f.YPixels));
            dev.svg->setViewBox(QRect(0, 0, f.XPixels, f.YPixels));
            dev.svg->setResolution(f.LogPixels);
            dev.svg->setTitle("Zenthra");
            // The painter comes last: QSvgGenerator refuses changes to its size, view box and
            // resolution once painting has begun.
            dev.painter = std::make_unique<QPainter>(dev.svg.get());
            dev.context = std::make_unique<PainterDrawContext>(
                *dev.painter, CapsForSize(f.XPixels, f.YPixels, f.LogPixels, f.LogPixels));
            page->dc_ = dev.context.get();
        } else {
            auto wmf = std::make_unique<WmfDrawContext>(f.XPixels, f.YPixels, f.LogPixels);
            // Taken before the move below, which leaves wmf null.
            dev.wmf = wmf.get();
            dev.context = std::move(wmf);
            page->dc_ = dev.context.get();
        }
        d.DeviceFloodFill = false;
        d.DeviceColourOutput = !options.CopyMonochrome;
        resX = resY = f.LogPixels;
        break;
    }
    }
    DrawContext& dc = *page->dc_;
    dc.SetTraits(traits);
    // The state every painter finds and leaves: hollow brush, black pen, the
    // device's font, transparent text, centred-top alignment.
    dc.SelectBrush(HollowBrush());
    dc.SelectPen(SolidPen(kBlack));
    dc.SelectFont(DeviceDefaultFont());
    dc.SetBackMode(bkTransparent);
    // Repeated for the screen and printer kinds. Conversion can also shrink a format this far: 6
    // printer pixels at the factor 3.125 become 2.
    if (f.XPixels <= 2 || f.YPixels <= 2)
        throw DrawError(11, "Division by zero");
    // The smaller scale is used in both directions so that the whole design fits without
    // distortion. An area of 1600 x 900 and a format of 802 x 602 give 2.0 and 1.5, so DeviceScale
    // is 1.5.
    const double scaleX = static_cast<double>(d.Width) / (f.XPixels - 2);
    const double scaleY = static_cast<double>(d.Height) / (f.YPixels - 2);
    d.DevicePixelsPerInch = static_cast<std::int16_t>(std::max(resX, resY));
    d.PageFontScale = PageFontScaleOfDevice();
    d.DeviceScale = static_cast<float>(std::min(scaleX, scaleY));
    d.PenScale = d.DeviceScale;
    // Stays at 1 unless the vertical resolution is the lower one: 600 x 300 dpi gives 0.5.
    d.PixelAspect = resY < resX ? static_cast<float>(resY) / static_cast<float>(resX) : 1.0f;
    dc.SetTextAlign(taCenter | taTop);
    d.Kind = kind;
    return page;
}

// Closes a page once; a second call returns false and does nothing, which lets the destructor
// check the same flag. Dc() must not be used afterwards on a page that made its own context,
// because that context is destroyed here.
bool EndPageOutput(PageOutput& page, bool completed)
{
    if (page.ended_)
        return false;
    page.ended_ = true;
    PageOutput::Device& dev = *page.device_;
    PageDevice& d = CurrentPageDevice;
    bool delivered = true;
    if (TheFontManager)
        TheFontManager->ResetFont();
    switch (page.kind_) {
    case pdkPrinter:
        // A page that failed abandons the job: nothing half-drawn is printed.
        if (!completed && page.target_.AbortJob)
            page.target_.AbortJob();
        // end() stands first in the condition so that the painter is closed for a failed page too.
        // With a shared or supplied painter there is nothing to end, and the result is just
        // completed.
        if (dev.painter && dev.painter->isActive())
            delivered = dev.painter->end() && completed;
        else
            delivered = completed;
        break;
    case pdkMetafileFile:
    case pdkMetafileClipboard: {
        std::string bytes;
        std::string mime;
        if (dev.svg) {
            // QSvgGenerator writes out the document when its painter ends, so the buffer must not
            // be read before this.
            dev.painter->end();
            bytes = dev.svgBytes.data().toStdString();
            mime = "image/svg+xml";
        } else if (dev.wmf) {
            bytes = dev.wmf->FinishPlaceable();
            mime = "image/x-wmf";
        }
        // Kept even when the page failed, so having bytes here does not mean they were delivered.
        page.metafile_ = bytes;
        // A page drawn on a supplied context has neither an SVG nor a WMF behind it, so its bytes
        // are empty and it counts as not delivered.
        if (!completed || bytes.empty()) {
            delivered = false;
        } else if (page.kind_ == pdkMetafileFile) {
            std::string error;
            // The name is read from the shared device at closing time, and an empty one counts as
            // a failure. The reason goes to the debug log; the caller just gets false.
            delivered = !d.OutputFile.empty() && WriteFileAtomically(d.OutputFile, bytes, &error);
            if (!delivered)
                qDebug() << "metafile not saved:" << QString::fromStdString(error);
        } else if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            auto* data = new QMimeData();
            data->setData(QString::fromStdString(mime), QByteArray::fromStdString(bytes));
            // The clipboard also gets a WMF page as a bitmap, made by playing the finished
            // metafile, for programs that take images but not this format.
            if (dev.wmf) {
                WmfInfo info;
                ReadWmfInfo(bytes, info);
                ImageDrawContext picture(page.format_.XPixels, page.format_.YPixels,
                                         page.format_.LogPixels);
                PlayWmf(bytes, picture, {0, 0, page.format_.XPixels, page.format_.YPixels});
                data->setImageData(picture.Finish());
            }
            // The clipboard takes ownership of data, so it is not deleted here.
            app->clipboard()->setMimeData(data);
        }
        break;
    }
    default:
        if (dev.painter && dev.painter->isActive())
            dev.painter->end();
        // The window is told after the painter has ended, so it shows the finished image. This
        // happens for a failed page as well, and completed does not affect the result.
        if (page.kind_ == pdkScreen && page.target_.Window)
            page.target_.Window->Refresh();
        break;
    }
    // A later page never goes to this page's file unless asked again.
    if (page.kind_ == pdkMetafileFile)
        d.OutputFile.clear();
    // The context was made on the painter, so it has to go first.
    dev.context.reset();
    dev.painter.reset();
    return delivered;
}

// Margins are fractions of the current area; the first index is 1 for across and 2 for down, the
// second 1 for the near side and 2 for the far side. Left 100 and width 1000 with margins 0.1 and
// 0.2 become left 200 and width 700. A second call narrows the area again, and DeviceScale is not
// recomputed.
void ApplyPageMargins(const PageFormat& format)
{
    PageDevice& d = CurrentPageDevice;
    const double width = d.Width;
    const double height = d.Height;
    d.Left = RoundEven(d.Left + width * format.Margin(1, 1));
    d.Top = RoundEven(d.Top + height * format.Margin(2, 1));
    d.Width = RoundEven(width * (1.0 - format.Margin(1, 1) - format.Margin(1, 2)));
    d.Height = RoundEven(height * (1.0 - format.Margin(2, 1) - format.Margin(2, 2)));
}

// Opens no painter and leaves the window's picture alone. With no format there is nothing to scale
// from, so DeviceScale and PenScale keep their earlier values.
void PrepareScreenDevice(const WindowBuffer& window, const PageOutputOptions& options)
{
    ApplyPageOutputOptions(options);
    TellFontManager(TraitsOfPageDevice(pdkScreen));
    PageDevice& d = CurrentPageDevice;
    d.Left = d.Top = 0;
    d.Width = window.ScaleWidth();
    d.Height = window.ScaleHeight();
    d.BackgroundColour = options.ScreenBackColour;
    d.ForegroundColour = options.ScreenForeColour;
    d.DeviceColourOutput = true;
    d.DeviceFloodFill = true;
    d.DevicePixelsPerInch = static_cast<std::int16_t>(window.Dpi());
    d.PageFontScale = PageFontScaleOfDevice();
    d.PixelAspect = 1.0f;
    d.Kind = pdkScreen;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "pages/drawing/draw_context.h"
#include "pages/drawing/page_device.h"
#include "pages/model/page_format.h"
#include "pages/output/page_target.h"

namespace zn {

// A failure while a page is opened or drawn, with the run-time error number
// the draw-error message shows.
class DrawError : public std::runtime_error {
  public:
    DrawError(int number, const std::string& what) : std::runtime_error(what), Number(number) {}
    int Number;
};

// A chart window's picture, drawn off screen and shown by the window: its
// size is the window's drawing area in pixels.
class WindowBuffer {
  public:
    WindowBuffer(int width, int height, int dpi = 96);
    int ScaleWidth() const { return image_.width(); }
    int ScaleHeight() const { return image_.height(); }
    int Dpi() const { return dpi_; }
    void Resize(int width, int height);
    // Clears the picture to a colour.
    void Cls(DrawColour colour);
    const QImage& Image() const { return image_; }
    QImage& Image() { return image_; }
    // Tells the window to show the picture again.
    void Refresh();
    int RefreshCount() const { return refreshes_; }
    std::function<void()> OnRefresh;

  private:
    QImage image_;
    int dpi_;
    int refreshes_ = 0;
};

// One open page: the context painters draw on and the format as the device
// uses it (a printer format on screen is a converted copy).
class PageOutput {
  public:
    ~PageOutput();
    DrawContext& Dc() { return *dc_; }
    std::int32_t Kind() const { return kind_; }
    const PageFormat& Format() const { return format_; }
    // For metafile pages: the finished metafile's bytes after EndPageOutput.
    const std::string& MetafileBytes() const { return metafile_; }

  private:
    friend std::unique_ptr<PageOutput> BeginPageOutput(std::int32_t, std::int32_t, PageTarget&,
                                                       const PageFormat&, const std::string&,
                                                       const PageOutputOptions&);
    friend bool EndPageOutput(PageOutput&, bool);
    struct Device;
    PageOutput();
    std::int32_t kind_ = 0;
    PageFormat format_;
    PageTarget target_;
    std::string fileName_;
    std::unique_ptr<Device> device_;
    DrawContext* dc_ = nullptr;
    std::string metafile_;
    bool ended_ = false;
};

// Opens a page on a device kind and fills PageDevice: the drawing area, the
// scale between the design and the device, resolution and colour rules. The
// context the page draws on, made here or handed in, takes the traits of the
// kind (TraitsOfPageDevice): its painters go by them. The
// area kind matters for metafiles: 2 lays the page out inside the settings'
// margins. `fileName` names the temporary metafile of kinds 3 and 4.
// Throws DrawError for an unknown kind or a format with no size.
std::unique_ptr<PageOutput> BeginPageOutput(std::int32_t kind, std::int32_t areaKind,
                                            PageTarget& target, const PageFormat& format,
                                            const std::string& fileName,
                                            const PageOutputOptions& options);

// Closes the page. `completed` false (the page failed): a print job is
// aborted, no metafile is delivered. A saved metafile is written to a
// temporary name beside the output file and renamed over it only when
// complete; the output file name is cleared after every page. False when
// the page could not be delivered.
bool EndPageOutput(PageOutput& page, bool completed);

// Narrows the drawing area by the format's own margins.
void ApplyPageMargins(const PageFormat& format);

// Makes PageDevice describe a window's picture without a page format.
void PrepareScreenDevice(const WindowBuffer& window, const PageOutputOptions& options);

} // namespace zn

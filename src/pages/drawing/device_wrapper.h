// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class QFont;
class QPainter;
class QPaintDevice;

namespace zn {

// The fonts a DeviceWrapper chooses from, taken by its owner from the font
// manager and the settings: the user's screen and printer fonts, the
// standard (glyph-capable) screen and printer fonts, and the sizes.
struct DeviceFonts {
    std::string ScreenFont;
    std::string StdScreenFont;
    std::string PrinterFont;
    std::string StdTTFont;
    double ScreenPoints = 9;
    double PrinterPoints = 10; // the printer text size setting
};

// What a screen picture offers the wrapper: the painter open on its pixels,
// its size in pixels, its background and the program's default text
// colour (0x00BBGGRR), and the screen's twips per pixel (1440 / logical
// dots per inch).
struct ScreenPicture {
    QPainter* Painter = nullptr;
    int ScaleWidth = 0;
    int ScaleHeight = 0;
    std::int32_t BackColour = 0xFFFFFF;
    std::int32_t DefaultForeColour = 0;
    double TwipsPerPixel = 15;
};

// The printer margins as fractions of the page (the printer margin
// settings).
struct PrinterMargins {
    double Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// One piece of drawing code writes the eclipse list and report to the
// screen (a picture's pixels), the printer (any paged device: a printer or a
// PDF file) or plain text collected in a string, through the same calls.
// Positions are the device's pixels; a text device has no positions, counts
// widths in characters and heights as 1. Members a device does not serve do
// nothing, and their gets return 0 or empty.
class DeviceWrapper {
  public:
    static constexpr int kScreen = 1;
    static constexpr int kPrinter = 2;

    DeviceWrapper();
    ~DeviceWrapper();
    DeviceWrapper(const DeviceWrapper&) = delete;
    DeviceWrapper& operator=(const DeviceWrapper&) = delete;

    int DeviceType() const { return type_; }
    bool IsScreen() const { return type_ == kScreen; }
    bool IsPrinter() const { return type_ == kPrinter; }

    const ScreenPicture& ScreenControl() const { return screen_; }
    void SetScreenControl(const ScreenPicture& picture) { screen_ = picture; }
    // The printer: its device, and the painter open on it while printing
    // (null while only measuring).
    void SetPrinter(QPaintDevice* device, QPainter* painter);
    // The same for the device the painter is open on (none for null).
    void SetPrinterPainter(QPainter* painter);
    void SetFonts(const DeviceFonts& fonts) { fonts_ = fonts; }
    // The bold state of the text drawn from now on.
    void SetBold(bool bold);

    bool ApplyScreenClipping() const { return applyClipping_; }
    void SetApplyScreenClipping(bool apply) { applyClipping_ = apply; }
    const std::string& TextOutput() const { return text_; }

    int CurrentX() const;
    void SetCurrentX(int x);
    int CurrentY() const;
    void SetCurrentY(int y);
    // The printer's position unrounded.
    double PrinterY() const { return type_ == kPrinter ? y_ : 0; }
    void SetPrinterY(double y);

    int PrinterLinesPerPage() const { return linesPerPage_; }
    double PrinterPageHeight() const { return pageHeight_; }
    double PrinterPageWidth() const { return pageWidth_; }
    double PrinterLineHeight() const { return lineHeight_; }

    // The device written to from now on; any type other than screen and
    // printer is text, and empties the text output.
    void PrepareToWriteTo(int deviceType);
    // Measures the printer: font, margins, page size, line height and lines
    // per page. With endDoc the printer is only measured; without it the
    // painter's origin moves to the top-left margin corner. A printer that
    // cannot be measured leaves the metrics 0.
    void PreparePrinter(bool endDoc, const PrinterMargins& margins);

    // doColours: the colour (adjusted for the picture's background on the
    // screen); otherwise the default text colour (black on the printer).
    void SetForeColor(bool doColours, std::int32_t colour);
    // Exactly this colour (0x00BBGGRR), whatever the background.
    void SetPenColour(std::int32_t colour);
    void SetFont(bool useGlyphs, const std::string& overrideFont);

    QPainter* Painter() const;
    double TextWidth(const std::string& text) const;
    double TextHeight(const std::string& text) const;
    // Report units (pixels at 96 dots per inch) to the device's.
    double ScaleFactor() const;
    bool PrinterWorking() const;

    void PrintLine();
    // alignment -1 prints at the current position, else places the text in
    // the drawing box first (SetAlignment).
    void PrintString(const std::string& text, int alignment);
    void SetDrawingBox(int left, int top, int right, int bottom);
    // The outline (or, filled, the whole) of a rectangle on the screen.
    void DrawBox(int left, int top, int right, int bottom, std::int32_t colour,
                 bool filled = false);
    void PrepareClip();
    void ReleaseClip();
    // The text, or its longest start (followed by ".." with addDots) that
    // fits the drawing box; empty when not even that fits. Cuts fall between
    // characters.
    std::string TrimToFitBox(const std::string& text, bool addDots) const;
    // 0 left, 1 right, 2 centred in the drawing box; any other value x = 0.
    void SetAlignment(int alignment, int textWidth);

  private:
    QPaintDevice* Device() const;

    int type_ = 0;
    ScreenPicture screen_;
    QPaintDevice* printerDevice_ = nullptr;
    QPainter* printerPainter_ = nullptr;
    DeviceFonts fonts_;
    // The font of the text drawn from now on; held apart so that drawing
    // code reading this header need not see the toolkit.
    std::unique_ptr<QFont> font_;
    bool bold_ = false;
    bool applyClipping_ = true;
    int clip_ = 0;
    std::string text_;
    int boxLeft_ = 0, boxRight_ = 0, boxTop_ = 0, boxBottom_ = 0;
    double x_ = 0, y_ = 0;
    int linesPerPage_ = 0;
    double pageHeight_ = 0, pageWidth_ = 0, lineHeight_ = 0;
};

} // namespace zn

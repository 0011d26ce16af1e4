// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files/settings_names.h"
#include "core/settings/report_glyphs.h"
#include "pages/drawing/font_request.h"

namespace zn {

class DrawContext;

// One font of the page-table catalogue: what was asked, and the font made
// for the fonts of the device it was last prepared for.
class FontRecord {
  public:
    const std::string& Name() const { return name_; }
    float FSize() const { return size_; }
    bool Bold() const { return bold_; }
    bool PreventContraction() const { return keepWidth_; }
    // 0 while no font is prepared; a new number for every font made.
    std::int32_t FontHandle() const { return handle_; }
    const FontRequest& Request() const { return request_; }

    void InitTo(const std::string& name, float size, bool bold, bool keepWidth);
    // Name compared case-sensitively, size exactly.
    bool Matches(const std::string& name, float size, bool bold, bool keepWidth) const;
    void ScaleFont(float rescale) { size_ *= rescale; }
    std::int32_t PrepareHandle(bool screenFonts);
    void ReleaseHandle();

  private:
    std::string name_;
    float size_ = 0;
    bool bold_ = false;
    bool keepWidth_ = false;
    bool screenFonts_ = false; // what the handle was made for
    std::int32_t handle_ = 0;
    FontRequest request_;
};

// The program's fonts: the logical names of its glyph and text fonts, the
// user's screen and printer fonts, the strategy that picks the small-size
// "bitmap twin" on the screen, fonts made for a device and selected on a
// drawing context, and the catalogue of page-table fonts. A device with
// screen fonts (DeviceTraits::ScreenFonts) takes the user's screen font and
// the strategy's bitmap twins, any other device the printer fonts; fonts
// selected on a context follow the context's traits.
class FontManager {
  public:
    // The standard fonts are the defaults of the user's screen and printer fonts.
    static constexpr const char* kStdScreenFont = kScreenFontKey.defaultText;
    static constexpr const char* kStdTTFont = kPrinterFontKey.defaultText;
    static constexpr const char* kStdAstFont = "KV Asteroid 1a";
    static constexpr const char* kForceTrueType = "KvForceTrueType";

    std::int16_t FontStrategy() const { return strategy_; }
    // Keeps the value and stores it under "ScreenFontStrategy".
    void FontStrategy(std::int16_t strategy);
    bool ClassicFonts() const { return strategy_ == 1; }
    bool ForceTruetype() const { return strategy_ == 3; }
    std::string StdScreenFont() const { return kStdScreenFont; }
    std::string StdTTFont() const { return kStdTTFont; }
    std::string StdAstFont() const { return kStdAstFont; }
    float StdFontSize() const { return 9; }
    const std::string& ScreenFont() const { return screenFont_; }
    void ScreenFont(const std::string& font) { screenFont_ = font; }
    const std::string& PrinterFont() const { return printerFont_; }
    void PrinterFont(const std::string& font) { printerFont_ = font; }
    const std::string& DeviceFont() const { return deviceFont_; }
    void SetDeviceFont(bool screenFonts);
    bool IsKelvaneFont(const std::string& fontName, bool allowEarlierVersions) const;

    // Reads "ScreenFontStrategy" (default 1) from the main settings file.
    void InitAll();
    // "ScreenFont" and "PrinterFont" of the main section of the file.
    void ReadINISettings(const std::string& thisIniFile = {});
    // The names that start-up found no family for ("" when all are there);
    // with no font at all a message says so.
    void TestInitialFonts();

    // The font actually used for a request (bitmap twin or outline form).
    void GetActualFontName(bool screenFonts, std::string& fontName, float fontSize,
                           bool forceTruetype) const;
    // A new font for the device; sets LastFontHeight and nothing else.
    FontRequest CreateFont(bool screenFonts, float fSize, bool fBold, bool fItalic, float rotDegs,
                           float expRatio, const std::string& fontNam, bool forceTruetype);
    // Makes a font of a type (2 bitmap twin, 3 glyph font, 4 glyph font
    // always outline, 5 the device font, other: the user's font) and selects
    // it on the context as the current font, for the fonts of the context's
    // device. Always 0.
    std::int32_t SetFont(DrawContext* dc, std::int32_t fontType, float fSize, bool fBold,
                         bool fItalic, float rotDegs, float expRatio,
                         const std::string& stringToPrint);
    std::int32_t SetFontByName(DrawContext* dc, const std::string& fontNam, float fSize, bool fBold,
                               bool fItalic, float rotDegs, float expRatio,
                               const std::string& stringToPrint);
    // The first call remembers the context and the font it held.
    void ReplaceCurrentFont(DrawContext* dc, const FontRequest& newFont);
    void PushFont();
    void PopFont();
    // Selects back the font the context held before the first change and
    // drops every font held.
    void ResetFont();
    // A context that goes away: the manager stops selecting on it.
    void ContextClosed(const DrawContext* dc);
    std::int16_t LastFontHeight() const { return lastFontHeight_; }
    // The current font (none between ResetFont and the next selection).
    const std::optional<FontRequest>& CurrentFont() const { return current_; }
    int StackDepth() const { return static_cast<int>(stack_.size()); }

    std::int32_t GetPointColor(std::int16_t pointIndex) const;
    // Colour and glyph (or abbreviation) of a point 0..100 (51..100 the
    // user-defined points); font "" = the glyph font.
    void GetPointInfo(std::int16_t pointIndex, bool useGlyphs, std::int32_t& pointCol,
                      std::string& pointStr, std::string& pointFont) const;

    // The catalogue of page-table fonts (1-based).
    FontRecord& Catalog(std::int16_t index);
    std::int16_t CatalogFont(const std::string& fName, float fSize, bool fBold,
                             bool defaultWidthOnly);
    void ClearCatalog();
    std::int32_t PrepareAllHandles(bool screenFonts);
    void ReleaseAllHandles();
    std::int32_t PrepareHandle(bool screenFonts, std::int16_t catalogIndex);
    void ReleaseHandle(std::int16_t catalogIndex);
    // Scales every entry so that the largest becomes maxFontSize. Throws
    // std::domain_error, changing nothing, when there is no size to scale.
    void ScaleCatalogToMaxSize(float maxFontSize);
    static std::int16_t BitmapFontSizeForCatalog(float fontSize);
    int CatalogCount() const { return count_; }
    int CatalogCapacity() const { return static_cast<int>(catalog_.size()); }

    // The bitmap twin's pixel sizes for a wanted pixel height.
    static std::int16_t SnapBitmapPixelHeight(float x);

  private:
    std::int16_t strategy_ = 1;
    std::string screenFont_ = kStdScreenFont;
    std::string printerFont_ = kStdTTFont;
    std::string deviceFont_;
    DrawContext* dc_ = nullptr;
    std::optional<FontRequest> deviceOwnFont_;
    std::optional<FontRequest> current_;
    std::vector<FontRequest> stack_;
    std::int16_t lastFontHeight_ = 0;
    std::vector<std::unique_ptr<FontRecord>> catalog_;
    int count_ = 0;
};

// Resets the manager's fonts when a painter's scope ends, also when it
// throws, so that the context gets its own font back.
class FontResetGuard {
  public:
    explicit FontResetGuard(FontManager& fonts) : fonts_(fonts) {}
    ~FontResetGuard() { fonts_.ResetFont(); }
    FontResetGuard(const FontResetGuard&) = delete;
    FontResetGuard& operator=(const FontResetGuard&) = delete;

  private:
    FontManager& fonts_;
};

// The font scale of a drawing measured in device pixels, such as a wheel
// drawn at its radius over the design's radius: the manager turns points
// into pixels at the device's resolution itself, so the drawing's own scale
// is taken at the 96 pixels per inch of its design. Without this its texts
// would grow with the resolution twice.
float DrawingFontScale(double deviceScale);

// The pixels per unit of a page design's table font sizes on the current
// device: the sizes are pixels at 96 per inch.
float PageFontScaleOfDevice();

extern std::unique_ptr<FontManager> TheFontManager;
void CreateFontManager();
// TheFontManager, created on first use.
FontManager& EnsureFontManager();
// The report fonts of TheFontManager and the glyphs of TheGlyphSet for a text
// report, read at every call so that a changed glyph shows in the next
// report; empty answers while either is missing.
ReportGlyphs ProgramReportGlyphs();
void ResetFontManager();

} // namespace zn

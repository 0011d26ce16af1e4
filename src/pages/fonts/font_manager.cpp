// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/fonts/font_manager.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>
#include <stdexcept>

#include "core/basic/vb.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "pages/drawing/draw_context.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/glyph_set.h"
#include "platform/program_state.h"
#include "reports/buffer/report_line_buffer.h"

namespace zn {

// Chooses the fonts for drawing and selects them into a draw context. SetFont and SetFontByName
// let CreateFont build a request, whose face GetActualFontName settles from strategy, device and
// size, and pass it to ReplaceCurrentFont. The first selection remembers the context and its own
// font; PushFont and PopFont work in between, and ResetFont puts the own font back and ends the
// cycle. The rest looks up colours, names and glyphs of points for drawings and reports. This
// pointer is null until CreateFontManager or EnsureFontManager has run.
std::unique_ptr<FontManager> TheFontManager;

// Writes the strategy through to the setting that InitAll reads back. A font already selected
// keeps its face until the next SetFont.
void FontManager::FontStrategy(std::int16_t strategy)
{
    strategy_ = strategy;
    WriteSettingValue(kScreenFontStrategyKey, strategy);
}

void FontManager::SetDeviceFont(bool screenFonts)
{
    // This is a copy, so it has to be set again after ReadINISettings changes the names. SetFont
    // uses it for font type 5.
    deviceFont_ = screenFonts ? screenFont_ : printerFont_;
}

bool FontManager::IsKelvaneFont(const std::string& fontName, bool allowEarlierVersions) const
{
    if (!allowEarlierVersions)
        return fontName == kStdTTFont || fontName == kStdScreenFont || fontName == kStdAstFont;
    // Here a matching beginning is enough, so names with any suffix pass; the third name must
    // match whole in both modes.
    return StartsWithAscii(fontName, "KV Sans Serif") || StartsWithAscii(fontName, "KV Symbol") ||
           fontName == kStdAstFont;
}

void FontManager::InitAll()
{
    // Painter antialiasing smooths text; the system-wide switch of font
    // smoothing is left to the desktop.
    strategy_ = static_cast<std::int16_t>(ReadSettingValue(kScreenFontStrategyKey));
}

void FontManager::ReadINISettings(const std::string& thisIniFile)
{
    // The cut to 80 characters comes first, so blanks trimmed afterwards count towards the 80.
    screenFont_ = TrimBlanks(ReadSetting(kScreenFontKey, thisIniFile).substr(0, 80));
    printerFont_ = TrimBlanks(ReadSetting(kPrinterFontKey, thisIniFile).substr(0, 80));
}

void FontManager::TestInitialFonts()
{
    if (QFontDatabase::families().isEmpty())
        ShowMessage(
            "Windows has no fonts loaded.\r\nPlease add some fonts and restart the program.", 48,
            "Invalid Font Name");
}

void FontManager::GetActualFontName(bool screenFonts, std::string& fontName, float fontSize,
                                    bool forceTruetype) const
{
    // fontName is both input and result: an empty name or "Default" is first replaced by the
    // configured font, and a name of neither family below is then left as it is.
    if (fontName.empty() || fontName == "Default")
        fontName = screenFonts ? screenFont_ : printerFont_;
    const bool sans = StartsWithAscii(fontName, "KV Sans Serif");
    // The outline glyph font is the bitmap twin's symbol form.
    const bool symbol = StartsWithAscii(fontName, "KV Symbol") || fontName == kStdTTFont;
    if (!sans && !symbol)
        return;
    // Strategy 3, a device without screen fonts and a forced request each rule out the bitmap
    // face, whatever the size.
    if (strategy_ == 3 || !screenFonts || forceTruetype) {
        fontName = kStdTTFont;
        return;
    }
    const float t = CurrentPageDevice.ScreenTwipsPerPixel;
    // The window of sizes for bitmap faces moves with the screen resolution: 15 twips per pixel
    // give 6.25 to 16, 12 give 5 to 12.8. The bounds themselves lie outside it.
    const float low = 6.25f * t / 15.0f;
    const float high = 16.0f * t / 15.0f;
    const bool inside = fontSize > low && fontSize < high;
    // Inside the window a symbol name turns into the bitmap face under strategy 1 only, while a
    // sans name is kept; outside it the sans name becomes the outline face and the symbol name
    // stays.
    if (symbol) {
        if (strategy_ == 1 && inside)
            fontName = kStdScreenFont;
    } else if (!inside) {
        fontName = kStdTTFont;
    }
}

// Moves a pixel height to one of the steps 6, 7, 9, 11, 13, 16, 18 and 20; below 5 and from 22 on
// it is only rounded. The cutoffs differ from those of BitmapFontSizeForCatalog: 14 gives 13 here
// but 16 there, so the two can't replace each other.
std::int16_t FontManager::SnapBitmapPixelHeight(float x)
{
    if (x < 5 || x >= 22)
        return static_cast<std::int16_t>(RoundEven(x));
    if (x < 7)
        return 6;
    if (x < 8)
        return 7;
    if (x < 10)
        return 9;
    if (x < 12)
        return 11;
    if (x < 15)
        return 13;
    if (x < 18)
        return 16;
    if (x < 20)
        return 18;
    return 20;
}

FontRequest FontManager::CreateFont(bool screenFonts, float fSize, bool fBold, bool fItalic,
                                    float rotDegs, float expRatio, const std::string& fontNam,
                                    bool forceTruetype)
{
    const PageDevice& d = CurrentPageDevice;
    std::string name = fontNam;
    if (name.empty() || name == "Default")
        name = screenFonts ? screenFont_ : printerFont_;
    const float size = d.DeviceFontScale * fSize;
    // Points to pixels: 12 points at 96 pixels per inch and a scale of 1 give 12 * 96 / 72 = 16.
    const float wanted = size * static_cast<float>(d.DevicePixelsPerInch) / 72.0f;
    int height = RoundEven(wanted);
    // Any rotation forces the outline face for the two built-in families, as does ClassicFonts
    // being off.
    const bool forced = forceTruetype || rotDegs != 0 || !ClassicFonts();
    GetActualFontName(screenFonts, name, size, forced);
    FontRequest request;
    request.Face = name.substr(0, 31);
    if (name == kStdScreenFont) {
        request.PitchAndFamily = 0x5A;
        request.CharSet = 2;
        height = SnapBitmapPixelHeight(wanted);
    } else if (name == kStdTTFont || name == kStdAstFont) {
        // The test takes the size as asked for, before DeviceFontScale, while the 2 come off the
        // pixel height: 12 points at 96 pixels per inch end at 14.
        if (fSize > 10)
            height -= 2;
        request.OutPrecision = 7;
        request.CharSet = 1;
    } else {
        request.CharSet = 1;
    }
    request.Height = height;
    request.Weight = fBold ? 700 : 0;
    request.Italic = fItalic;
    // Escapement counts tenths of a degree, so 45 degrees become 450.
    if (rotDegs != 0)
        request.Escapement = RoundEven(rotDegs * 10.0);
    // Width stays at its default for level text of normal proportions. Otherwise it follows the
    // final height: a ratio of 0.5 and a height of 14 give 7.
    if (!(rotDegs >= -0.01f && rotDegs <= 0.01f && expRatio == 1.0f))
        request.Width = RoundEven(expRatio * static_cast<float>(height));
    // Taken from the height after snapping or reduction, so 14 is kept as 15. Each call overwrites
    // it, whether or not the request is ever selected.
    lastFontHeight_ = static_cast<std::int16_t>(RoundEven(1.1 * height));
    return request;
}

std::int32_t FontManager::SetFont(DrawContext* dc, std::int32_t fontType, float fSize, bool fBold,
                                  bool fItalic, float rotDegs, float expRatio,
                                  const std::string& stringToPrint)
{
    const bool glyphForced = TheGlyphSet && TheGlyphSet->ForceTrueTypeForGlyph(stringToPrint);
    std::string name;
    bool forced = glyphForced;
    switch (fontType) {
    case 2:
        name = kStdScreenFont;
        break;
    case 3:
        name = kStdTTFont;
        break;
    // Differs from type 3 only in being forced: type 3 may still end as the bitmap face under
    // strategy 1.
    case 4:
        name = kStdTTFont;
        forced = true;
        break;
    case 5:
        name = deviceFont_;
        break;
    // The name stays empty, which makes CreateFont use the configured screen or printer font.
    default:
        break;
    }
    const bool screenFonts = dc ? dc->Traits().ScreenFonts : DeviceTraits{}.ScreenFonts;
    ReplaceCurrentFont(
        dc, CreateFont(screenFonts, fSize, fBold, fItalic, rotDegs, expRatio, name, forced));
    return 0;
}

std::int32_t FontManager::SetFontByName(DrawContext* dc, const std::string& fontNam, float fSize,
                                        bool fBold, bool fItalic, float rotDegs, float expRatio,
                                        const std::string& stringToPrint)
{
    const bool forced = TheGlyphSet && TheGlyphSet->ForceTrueTypeForGlyph(stringToPrint);
    const bool screenFonts = dc ? dc->Traits().ScreenFonts : DeviceTraits{}.ScreenFonts;
    ReplaceCurrentFont(
        dc, CreateFont(screenFonts, fSize, fBold, fItalic, rotDegs, expRatio, fontNam, forced));
    return 0;
}

void FontManager::ReplaceCurrentFont(DrawContext* dc, const FontRequest& newFont)
{
    // Only the first selection after a reset records context and own font. Call ResetFont before
    // turning to another context, since PopFont and ResetFont act on the recorded one.
    if (!deviceOwnFont_) {
        dc_ = dc;
        deviceOwnFont_ = dc ? dc->Font() : DeviceDefaultFont();
        // A context that goes away while selected on is forgotten.
        if (dc)
            dc->SetClosedHook([](const DrawContext* closed) {
                // The hook goes through the global pointer instead of capturing this, as the
                // context may close after the manager is gone.
                if (TheFontManager)
                    TheFontManager->ContextClosed(closed);
            });
    }
    if (dc)
        dc->SelectFont(newFont);
    current_ = newFont;
}

void FontManager::PushFont()
{
    if (!current_)
        return;
    stack_.push_back(*current_);
    // Nothing is selected here, so the device goes on with the pushed font. With current_ empty, a
    // second push before the next SetFont adds nothing to the stack.
    current_.reset();
}

void FontManager::PopFont()
{
    if (stack_.empty())
        return;
    current_ = stack_.back();
    stack_.pop_back();
    if (dc_)
        dc_->SelectFont(*current_);
}

void FontManager::ResetFont()
{
    // A filled deviceOwnFont_ marks that a font was selected. It must go back into the context
    // before dc_ is cleared; emptying it lets the next selection record afresh.
    if (deviceOwnFont_) {
        if (dc_)
            dc_->SelectFont(*deviceOwnFont_);
        deviceOwnFont_.reset();
    }
    dc_ = nullptr;
    current_.reset();
    stack_.clear();
}

void FontManager::ContextClosed(const DrawContext* dc)
{
    // Only the recorded context counts. Its own font is dropped, not selected back, because the
    // context is going away.
    if (dc == nullptr || dc != dc_)
        return;
    dc_ = nullptr;
    deviceOwnFont_.reset();
    current_.reset();
    stack_.clear();
}

std::int32_t FontManager::GetPointColor(std::int16_t pointIndex) const
{
    // Points 51..100 are the user-defined points: their colours are entries
    // 51..100 of the point colour file, their glyphs and names those the
    // user point calculation gave them.
    if (pointIndex < 0 || pointIndex >= static_cast<std::int16_t>(PointColours.size()))
        throw std::out_of_range("Subscript out of range");
    return PointColours[static_cast<size_t>(pointIndex)];
}

void FontManager::GetPointInfo(std::int16_t pointIndex, bool useGlyphs, std::int32_t& pointCol,
                               std::string& pointStr, std::string& pointFont) const
{
    pointFont.clear();
    // This comes before the table lookups because it throws for an index out of range.
    pointCol = GetPointColor(pointIndex);
    if (useGlyphs && TheGlyphSet)
        pointStr = TheGlyphSet->Point(pointIndex);
    else
        pointStr = PointAbbreviations[static_cast<size_t>(pointIndex)];
    // Only points above 50 fall back to their full name, and only if glyphs were not asked for; a
    // missing glyph set alone does not lead here.
    if (!useGlyphs && pointStr.empty() && pointIndex > 50)
        pointStr = TrimBlanks(PointNames[static_cast<size_t>(pointIndex)]);
}

float DrawingFontScale(double deviceScale)
{
    const int dpi = CurrentPageDevice.DevicePixelsPerInch;
    // The division offsets the factor DevicePixelsPerInch / 72 in CreateFont: at 192 and a
    // deviceScale of 1 the result is 0.5, and as DeviceFontScale it makes 12 points 16 pixels, as
    // at 96.
    return static_cast<float>(dpi > 0 ? deviceScale * 96.0 / dpi : deviceScale);
}

float PageFontScaleOfDevice()
{
    const int dpi = CurrentPageDevice.DevicePixelsPerInch;
    return dpi > 0 ? static_cast<float>(dpi) / 96.0f : 1.0f;
}

void CreateFontManager()
{
    // Replaces an existing manager along with its font stack. InitAll reads the strategy only; the
    // font names need ReadINISettings.
    TheFontManager = std::make_unique<FontManager>();
    TheFontManager->InitAll();
}

FontManager& EnsureFontManager()
{
    if (!TheFontManager)
        CreateFontManager();
    return *TheFontManager;
}

ReportGlyphs ProgramReportGlyphs()
{
    // The callbacks capture nothing and look up the manager and glyph set on each call, so they
    // stay usable when either is replaced, and give empty text or false when one they need is
    // missing.
    ReportGlyphs glyphs;
    glyphs.font = [](int kind) -> std::string {
        if (!TheFontManager)
            return {};
        switch (kind) {
        case rfkText:
            return TheFontManager->PrinterFont();
        case rfkGlyph:
            return TheFontManager->StdTTFont();
        case rfkAstro:
            return TheFontManager->StdAstFont();
        default:
            return {};
        }
    };
    glyphs.point = [](int point) -> std::string {
        return TheGlyphSet && point >= 0 && point <= 100
                   ? TheGlyphSet->Point(static_cast<std::int16_t>(point))
                   : std::string();
    };
    glyphs.sign = [](int sign) -> std::string {
        return TheGlyphSet && sign >= 1 && sign <= 12
                   ? TheGlyphSet->Sign(static_cast<std::int16_t>(sign))
                   : std::string();
    };
    glyphs.glyphText = [](int code) -> std::string {
        if (!TheGlyphSet || code < 127 || code > 255)
            return {};
        return TheGlyphSet->GlyphToText(std::string(1, static_cast<char>(code)));
    };
    // The user-defined points of the current selection are points 51 and
    // above in use: their glyphs (set by the user point calculation) come
    // from the astrological font, their short names from their names.
    glyphs.extraPoint = [](int record, std::string& glyph, std::string& abbreviation,
                           std::string& glyphFont) {
        const int point = kFixedPoints + record;
        // The three output strings are left untouched when this returns false.
        if (!TheGlyphSet || !TheFontManager || record < 1 || point > PointCount)
            return false;
        const auto p = static_cast<std::size_t>(point);
        glyph = TheGlyphSet->Point(static_cast<std::int16_t>(point));
        // A blank abbreviation is replaced by the first 7 characters of the name.
        abbreviation = TrimBlanks(PointAbbreviations[p]).empty() ? PointNames[p].substr(0, 7)
                                                                 : PointAbbreviations[p];
        glyphFont = TheFontManager->StdAstFont();
        return true;
    };
    return glyphs;
}

void ResetFontManager()
{
    TheFontManager.reset();
}

ZN_PROGRAM_STATE_RESET(kResetPages + 10, FontManager, ResetFontManager);

} // namespace zn

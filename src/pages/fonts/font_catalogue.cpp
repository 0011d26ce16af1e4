// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>
#include <stdexcept>

#include "core/text/trim.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"

namespace zn {

namespace {

// Keeps a numbered list of distinct fonts and turns its entries into font requests with handles.
// CatalogFont finds or adds an entry and returns its index, counted from 1; PrepareHandle then
// resolves face, size and width and caches the result until the handle is released or the kind of
// device changes. The first count_ slots of catalog_ are filled, those behind them are null.
// Handles are plain running numbers, with 0 meaning that none is prepared.
constexpr int kCatalogStep = 20;
// Growing by 20 from at most 32747 slots ends at 32767 at most, so an index still fits
// std::int16_t.
constexpr int kCatalogGrowLimit = 32747;

std::int32_t& LastHandle()
{
    static std::int32_t handle = 0;
    return handle;
}

} // namespace

void FontRecord::InitTo(const std::string& name, float size, bool bold, bool keepWidth)
{
    name_ = name;
    size_ = size;
    bold_ = bold;
    keepWidth_ = keepWidth;
}

bool FontRecord::Matches(const std::string& name, float size, bool bold, bool keepWidth) const
{
    return size_ == size && name_ == name && bold_ == bold && keepWidth_ == keepWidth;
}

std::int32_t FontRecord::PrepareHandle(bool screenFonts)
{
    // A handle made for the other kind of device is dropped, since the face may differ there. A
    // handle that is kept still has the size computed from the PageFontScale of its time, so a new
    // scale needs a release first.
    if (handle_ != 0 && screenFonts_ != screenFonts)
        ReleaseHandle();
    if (handle_ != 0)
        return handle_;
    screenFonts_ = screenFonts;
    std::string name = TrimBlanks(name_);
    float size = CurrentPageDevice.PageFontScale * size_;
    bool forced = false;
    if (name == FontManager::kForceTrueType) {
        name = FontManager::kStdTTFont;
        forced = true;
    }
    const FontManager fallback;
    const FontManager& manager = TheFontManager ? *TheFontManager : fallback;
    manager.GetActualFontName(screenFonts, name, size, forced);
    FontRequest request;
    if (name != FontManager::kStdScreenFont) {
        // Text fonts of tables are drawn contracted to an average width of
        // 0.4 of their height unless asked to keep their own.
        if (name != FontManager::kStdTTFont && name != FontManager::kStdAstFont && !keepWidth_)
            request.Width = static_cast<int>(std::nearbyint(size * 0.4));
        request.OutPrecision = 7;
        request.CharSet = 1;
    } else {
        request.PitchAndFamily = 0x5A;
        request.CharSet = 2;
        // Snapped only after GetActualFontName has judged the unsnapped size, and before Height is
        // taken from it: 12 becomes 13.
        size = FontManager::BitmapFontSizeForCatalog(size);
    }
    request.Face = name.substr(0, 31);
    request.Height = static_cast<int>(std::nearbyint(size));
    request.ClipPrecision = 1;
    request.Weight = bold_ ? 700 : 0;
    request_ = request;
    handle_ = ++LastHandle();
    return handle_;
}

void FontRecord::ReleaseHandle()
{
    handle_ = 0;
    screenFonts_ = false;
    request_ = FontRequest{};
}

FontRecord& FontManager::Catalog(std::int16_t index)
{
    if (count_ < 1)
        throw std::out_of_range("Subscript out of range");
    // An index out of range falls back to the first entry, unlike in Entry below, which throws.
    if (index < 1 || index > count_)
        index = 1;
    return *catalog_[static_cast<size_t>(index - 1)];
}

std::int16_t FontManager::CatalogFont(const std::string& fName, float fSize, bool fBold,
                                      bool defaultWidthOnly)
{
    // Sizes are compared exactly, so 10 and 10.1 become two entries.
    for (int i = 0; i < count_; ++i)
        if (catalog_[static_cast<size_t>(i)]->Matches(fName, fSize, fBold, defaultWidthOnly))
            return static_cast<std::int16_t>(i + 1);
    if (count_ == CatalogCapacity()) {
        if (CatalogCapacity() > kCatalogGrowLimit)
            throw std::overflow_error("Overflow");
        catalog_.resize(catalog_.size() + kCatalogStep);
    }
    auto& slot = catalog_[static_cast<size_t>(count_)];
    slot = std::make_unique<FontRecord>();
    slot->InitTo(fName, fSize, fBold, defaultWidthOnly);
    return static_cast<std::int16_t>(++count_);
}

void FontManager::ClearCatalog()
{
    for (int i = 0; i < count_; ++i)
        catalog_[static_cast<size_t>(i)]->ReleaseHandle();
    count_ = 0;
    // Leaves at most 20 slots, all null because clear comes before resize. Indices and references
    // handed out earlier are no longer valid.
    const size_t capacity = catalog_.size() > kCatalogStep ? kCatalogStep : catalog_.size();
    catalog_.clear();
    catalog_.resize(capacity);
}

std::int32_t FontManager::PrepareAllHandles(bool screenFonts)
{
    for (int i = 1; i <= count_; ++i) {
        const std::int32_t handle = PrepareHandle(screenFonts, static_cast<std::int16_t>(i));
        if (handle == 0)
            return 0;
    }
    // The handle of the last entry stands for success; an empty catalogue gives 0.
    return count_ > 0 ? catalog_[static_cast<size_t>(count_ - 1)]->FontHandle() : 0;
}

void FontManager::ReleaseAllHandles()
{
    for (int i = 0; i < count_; ++i)
        catalog_[static_cast<size_t>(i)]->ReleaseHandle();
}

namespace {

FontRecord& Entry(std::vector<std::unique_ptr<FontRecord>>& catalog, std::int16_t index)
{
    if (index < 1 || index > static_cast<int>(catalog.size()))
        throw std::out_of_range("Subscript out of range");
    auto& entry = catalog[static_cast<size_t>(index - 1)];
    // The range check above uses the number of slots, not count_, so an index into the unused tail
    // gets this far and is caught as a null slot.
    if (!entry)
        throw std::logic_error("Object variable or With block variable not set");
    return *entry;
}

} // namespace

std::int32_t FontManager::PrepareHandle(bool screenFonts, std::int16_t catalogIndex)
{
    return Entry(catalog_, catalogIndex).PrepareHandle(screenFonts);
}

void FontManager::ReleaseHandle(std::int16_t catalogIndex)
{
    Entry(catalog_, catalogIndex).ReleaseHandle();
}

void FontManager::ScaleCatalogToMaxSize(float maxFontSize)
{
    float largest = 0;
    for (int i = 0; i < count_; ++i)
        largest = std::max(largest, catalog_[static_cast<size_t>(i)]->FSize());
    if (largest <= 0)
        throw std::domain_error("Division by zero");
    // One factor for all entries keeps their proportions: with sizes 8 and 12 and a maximum of 18
    // it is 18 / 12 = 1.5.
    const float factor = maxFontSize / largest;
    for (int i = 0; i < count_; ++i)
        catalog_[static_cast<size_t>(i)]->ScaleFont(factor);
}

std::int16_t FontManager::BitmapFontSizeForCatalog(float fontSize)
{
    if (fontSize <= 9)
        return 9;
    if (fontSize <= 11.5f)
        return 11;
    if (fontSize <= 13.5f)
        return 13;
    if (fontSize <= 16.5f)
        return 16;
    if (fontSize <= 19)
        return 18;
    return 20;
}

} // namespace zn

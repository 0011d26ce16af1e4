// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/pictures/image_cache.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/text/entry_text.h"
#include "pages/drawing/image_draw.h"
#include "platform/folder_listing.h"

namespace zn {

namespace fs = std::filesystem;

namespace {

// True when `name` is stem + "_" + digits + "x" + digits + ".bmp".
bool IsEntryOf(const std::string& name, const std::string& stem)
{
    const std::string prefix = stem + "_";
    // The length test comes first: it leaves at least one character for the size and keeps the
    // subtractions below from wrapping around.
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".bmp") != 0)
        return false;
    const std::string size = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    const size_t x = size.find('x');
    // Checking for digits separates files whose names share a beginning. For stem "a", the name
    // "a_b_32x32.bmp" leaves "b_32x32", and "b_32" is not a number, so that entry of "a_b" is
    // kept.
    return x != std::string::npos && AllDigits(std::string_view(size).substr(0, x)) &&
           AllDigits(std::string_view(size).substr(x + 1));
}

// Deletes the files whose names the predicate accepts. Errors are ignored, so one file that cannot
// be removed does not stop the rest.
template <typename Keep> void DeleteEntries(const std::string& folder, Keep matches)
{
    std::error_code ec;
    for (const std::string& name : ListFolder(folder, {.hidden = true}).files)
        if (matches(name))
            fs::remove(fs::path(folder) / name, ec);
}

} // namespace

// Turns a whole path into one file name by escaping the separators. The percent sign is escaped
// too, so different paths stay different: "a/b" gives "a%2Fb", while a file really named "a%2Fb"
// gives "a%252Fb".
std::string CacheStemOf(const std::string& fileName)
{
    std::string stem;
    stem.reserve(fileName.size());
    for (char c : fileName) {
        switch (c) {
        case '%':
            stem += "%25";
            break;
        case ':':
            stem += "%3A";
            break;
        case '\\':
            stem += "%5C";
            break;
        case '/':
            stem += "%2F";
            break;
        default:
            stem += c;
        }
    }
    return stem;
}

std::string ImageCache::CacheDir() const
{
    return ProgramCacheFolder() + "ImageCache/";
}

bool ImageCache::PrepareForCaching() const
{
    // Must succeed before CreateCache, which does not make the folder itself.
    return FolderExists(CacheDir()) || MakeFolderPath(CacheDir());
}

std::string ImageCache::GetCacheName(const std::string& FileName, std::int32_t Width,
                                     std::int32_t Height) const
{
    // For "/pics/a.png" at 64 by 32 the file is "%2Fpics%2Fa.png_64x32.bmp". IsEntryOf parses this
    // form, so the two must change together.
    return CacheDir() + CacheStemOf(FileName) + "_" + std::to_string(Width) + "x" +
           std::to_string(Height) + ".bmp";
}

bool ImageCache::Contains(const std::string& FileName, std::int32_t Width,
                          std::int32_t Height) const
{
    const std::string name = GetCacheName(FileName, Width, Height);
    if (!DataFileExists(name))
        return false;
    std::error_code ec1, ec2;
    const auto cached = fs::last_write_time(name, ec1);
    const auto source = fs::last_write_time(FileName, ec2);
    // If either time cannot be read, for instance because the source is gone, the entry counts as
    // not cached.
    if (ec1 || ec2)
        return false;
    return cached > source; // equal times count as stale
}

bool ImageCache::CreateCache(const std::string& FileName, std::int32_t Width,
                             std::int32_t Height) const
{
    if (!DataFileExists(FileName) || !FolderExists(CacheDir()))
        return false;
    const std::string name = GetCacheName(FileName, Width, Height);
    // Scaling must report success and the file must also be there afterwards. An existing entry is
    // not looked at first; callers ask Contains for that.
    return ScaleImageToBmp(FileName, name, Width, Height) && DataFileExists(name);
}

void ImageCache::ClearCache(const std::string& FileName, std::int32_t Width,
                            std::int32_t Height) const
{
    std::error_code ec;
    // The error code is dropped: removing an entry that does not exist is no failure.
    fs::remove(GetCacheName(FileName, Width, Height), ec);
}

void ImageCache::ClearCaches(const std::string& FileName) const
{
    const std::string stem = CacheStemOf(FileName);
    // Removes the entries of this source at every size, while ClearCache removes just one size.
    DeleteEntries(CacheDir(), [&](const std::string& name) { return IsEntryOf(name, stem); });
}

void ImageCache::ClearAllCaches() const
{
    DeleteEntries(CacheDir(), [](const std::string& name) {
        // Any .bmp file in the folder goes, whatever its stem or size; files with other endings
        // stay.
        return name.size() > 4 && name.compare(name.size() - 4, 4, ".bmp") == 0;
    });
}

} // namespace zn

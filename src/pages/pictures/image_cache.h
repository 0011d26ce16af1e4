// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// Pictures scaled to the exact pixel size of a preview rectangle, kept as
// Windows bitmap files in the user's cache folder between runs. An entry is
// keyed by the source path text and the size, and is rebuilt when the source
// changed after it was written.
//
// The file name of an entry is the source path with '%', ':', '\' and '/'
// written as %25, %3A, %5C and %2F, then "_" + width + "x" + height +
// ".bmp": two different paths never share an entry ("x_y" and "x/y" stay
// apart), and the size is read back unambiguously from the end.
class ImageCache {
  public:
    // The cache folder, ending in '/'.
    std::string CacheDir() const;
    // True when the folder exists or could be made with its parents.
    bool PrepareForCaching() const;
    // True when the entry exists and was written strictly after the source
    // last changed; false also when the source is missing.
    bool Contains(const std::string& FileName, std::int32_t Width, std::int32_t Height) const;
    // The entry's file name; touches no file.
    std::string GetCacheName(const std::string& FileName, std::int32_t Width,
                             std::int32_t Height) const;
    // Writes the entry (the whole picture stretched to the size). False for
    // a missing source, a missing cache folder, a picture that cannot be
    // read, or a size outside 1..32767.
    bool CreateCache(const std::string& FileName, std::int32_t Width, std::int32_t Height) const;
    // Deletes the entry of one size (nothing when there is none).
    void ClearCache(const std::string& FileName, std::int32_t Width, std::int32_t Height) const;
    // Deletes the entries of one source in every size, and no other.
    void ClearCaches(const std::string& FileName) const;
    // Deletes every ".bmp" file of the cache folder.
    void ClearAllCaches() const;
};

// The stem of the entries of a source path (see ImageCache).
std::string CacheStemOf(const std::string& fileName);

} // namespace zn

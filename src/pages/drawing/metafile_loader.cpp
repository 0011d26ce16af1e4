// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/drawing/metafile_loader.h"

#include <filesystem>
#include <system_error>

#include "pages/drawing/wmf_player.h"
#include "pages/drawing/wmf_writer.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Loads a Windows metafile into a byte string that starts at its standard header. The size is
// limited before and after reading, a placeable header recognised by its first four bytes is cut
// off, and the rest must pass ReadWmfInfo before the caller's string is filled.
std::uint32_t Key(const std::string& bytes)
{
    std::uint32_t key = 0;
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i)
        key |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return key;
}

} // namespace

bool LoadMetafileFromFile(const std::string& path, std::string& records)
{
    records.clear();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxMetafileFileBytes)
        return false;
    std::string bytes;
    // The file may grow after its size was queried, so the limit is tested again on the bytes
    // read.
    if (!ReadWholeFile(path, bytes) || bytes.size() > kMaxMetafileFileBytes)
        return false;
    const std::size_t start = bytes.size() >= 4 && Key(bytes) == kPlaceableKey
                                  ? static_cast<std::size_t>(kPlaceableHeaderSize)
                                  : 0;
    if (start > bytes.size())
        return false;
    bytes.erase(0, start);
    // The header and every record are checked against the bytes read: a
    // truncated file is no metafile.
    WmfInfo info;
    // One placeable header is already gone here; a second one behind it is refused.
    if (!ReadWmfInfo(bytes, info) || info.Placeable)
        return false;
    records = std::move(bytes);
    return true;
}

} // namespace zn

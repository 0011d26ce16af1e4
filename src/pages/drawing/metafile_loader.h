// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// The largest metafile file a picture object reads; a larger one is refused
// before anything is read.
inline constexpr std::uintmax_t kMaxMetafileFileBytes = 32u * 1024u * 1024u;

// The metafile records of a Windows metafile file, with or without the
// 22-byte placeable header in front (its key 0x9AC6CDD7 read little-endian
// from the first four bytes; the header's other fields are not read: the
// caller stretches the picture to its rectangle). False, with records empty,
// when the file cannot be read, is larger than kMaxMetafileFileBytes, or its
// bytes do not form a metafile whose every record lies within the file.
bool LoadMetafileFromFile(const std::string& path, std::string& records);

} // namespace zn

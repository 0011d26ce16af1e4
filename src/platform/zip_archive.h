// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zn {

// Zip archives through libzip, for the teacher settings and the backups.

// Packs every file and folder under `folder` (paths in the archive relative
// to it, '/' separated, links left out) into `zipPath`. The archive is
// written under a temporary name beside it and renamed into place only when
// complete; an old archive of that name is replaced. False with a
// description when it fails (nothing is left behind). With `include`, only
// the entries whose relative name it accepts are packed (a folder it refuses
// is not entered).
bool ZipFolder(const std::string& folder, const std::string& zipPath, std::string& error,
               const std::function<bool(const std::string& relativeName)>& include = {});

// Limits of an archive that is unpacked: more entries, or a larger declared
// or actual size, refuses the whole archive.
struct UnzipLimits {
    std::int64_t maxEntries = 10000;
    std::int64_t maxTotalBytes = 512LL * 1024 * 1024;
};

// Unpacks `zipPath` into `destination` (a folder that must not exist yet; it
// is created). Refused before anything is written: absolute names, names
// with a ".." part, links, special files, an archive beyond the limits.
// After a refusal or failure the destination folder is removed again. False
// with a description.
bool UnzipSafely(const std::string& zipPath, const std::string& destination,
                 const UnzipLimits& limits, std::string& error);

// The names of the entries of an archive ('/' separated); false when it
// cannot be read.
bool ListZipEntries(const std::string& zipPath, std::string& error,
                    std::vector<std::string>& names);

} // namespace zn

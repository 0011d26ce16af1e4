// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "platform/helper_libs.h"

namespace zn {

// The program's download service: HttpGet with https:// only, redirects
// followed only to https:// addresses, certificates checked against the
// system's store (or the given CA file), at most `maxBytes`. The body goes to
// a temporary file that replaces the local file only when the whole body
// arrived; anything else leaves the old file as it was.
class CurlDownloadService : public DownloadService {
  public:
    explicit CurlDownloadService(std::int64_t maxBytes = 4 * 1024 * 1024, std::string caFile = {});
    bool GetFile(const std::string& address, const std::string& localFile,
                 const ProgressCallback& progress, std::string& error) override;

  private:
    std::int64_t maxBytes_;
    std::string caFile_;
};

} // namespace zn

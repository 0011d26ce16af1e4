#pragma once

#include <cstdint>
#include <string>

#include "platform/helper_libs.h"

namespace zn {

// Downloads with libcurl: https:// only, redirects followed only to https://
// addresses, certificates checked against the system's store (or the given
// CA file). The body is kept in memory up to `maxBytes` and written to the
// local file under a temporary name that replaces it only when the whole
// body arrived; anything else leaves the old file as it was.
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

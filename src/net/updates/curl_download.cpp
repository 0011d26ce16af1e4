// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/updates/curl_download.h"

#include "net/transfer/http_get.h"

namespace zn {

// Adapts HttpGet to the download service interface: the limit and CA file given at construction go
// into fresh options for each call, and allowPlainHttp keeps its default of false, so http
// addresses are refused.
CurlDownloadService::CurlDownloadService(std::int64_t maxBytes, std::string caFile)
    : maxBytes_(maxBytes), caFile_(std::move(caFile))
{
}

bool CurlDownloadService::GetFile(const std::string& address, const std::string& localFile,
                                  const ProgressCallback& progress, std::string& error)
{
    HttpGetOptions options;
    options.transfer.caFile = caFile_;
    options.transfer.progress = progress;
    options.maxBytes = maxBytes_;
    return HttpGet(address, localFile, options, error);
}

} // namespace zn

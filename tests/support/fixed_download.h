// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "platform/helper_libs.h"
#include "support/test_env.h"
#include <string>
#include <vector>

namespace zn::test {

// A download service that writes a fixed text as the fetched file, or fails
// with "offline", and remembers every address it was asked for.
class FixedDownload : public DownloadService {
  public:
    bool GetFile(const std::string& address, const std::string& localFile, const ProgressCallback&,
                 std::string& error) override
    {
        addresses.push_back(address);
        if (fail) {
            error = "offline";
            return false;
        }
        WriteFileBytes(localFile, description);
        return true;
    }
    bool fail = false;
    std::string description;
    std::vector<std::string> addresses;
};

} // namespace zn::test

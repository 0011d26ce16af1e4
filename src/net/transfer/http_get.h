// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "net/transfer/curl_transfer.h"

namespace zn {

struct HttpGetOptions {
    TransferOptions transfer;
    std::int64_t maxBytes = 4 * 1024 * 1024; // 0: no limit
    // Plain http:// only where the user wrote it into a server setting;
    // otherwise https:// alone is fetched.
    bool allowPlainHttp = false;
    ContentCheck check; // empty: any complete body will do
};

// Downloads `url` into `localFile` on the common transfer set-up (see
// ReceiveToFile: the old file stays as it was unless the whole, checked body
// arrived). Redirects are followed, at most five, and only to the schemes
// allowed for the address itself. False with a description on any failure,
// an HTTP error status included.
bool HttpGet(const std::string& url, const std::string& localFile, const HttpGetOptions& options,
             std::string& error);

// The base address of a server setting: empty stays empty (the service is
// off); a bare host ("host", "host:8443") is reached over https://; an
// address with its scheme keeps it. No trailing "/".
std::string ServerBaseAddress(const std::string& setting);
bool IsPlainHttpAddress(const std::string& address);

// True when a connection to the server (its TLS handshake included, for
// https) can be made: the connection is opened and closed, no request is
// sent. An empty server is no connection, and nothing is tried.
bool InternetIsConnected(const std::string& server, const TransferOptions& options);

} // namespace zn

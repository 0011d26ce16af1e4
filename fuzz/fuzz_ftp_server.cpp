// SPDX-License-Identifier: AGPL-3.0-or-later
// The FTP backup server setting: a setting that is accepted names a host of
// printable ASCII without a login or path, and a port in 1..65535.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "net/ftp/ftp_session.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FtpServer server;
    std::string error;
    if (!ParseFtpServer(std::string(fuzz::Bytes(data, size)), server, error))
        return error.empty() ? (std::abort(), 0) : 0;
    if (server.host.empty() || server.port < 1 || server.port > 65535)
        std::abort();
    for (const char c : server.host)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) > 0x7E ||
            c == '/' || c == '@' || c == '\\')
            std::abort();
    return 0;
}

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>

namespace zn::test {

// tests/fixtures/net/file_server.py on 127.0.0.1 and a free port, serving
// the files of `root`; over TLS with a certificate made for the run when
// `tls` is set. Stopped (by its process id) when destroyed.
class LoopbackWebServer {
  public:
    LoopbackWebServer(const std::string& root, bool tls);
    ~LoopbackWebServer();
    LoopbackWebServer(const LoopbackWebServer&) = delete;
    LoopbackWebServer& operator=(const LoopbackWebServer&) = delete;

    // False when python3 or openssl is missing, or the server did not start.
    bool Ready() const { return port_ > 0; }
    // "https://127.0.0.1:port" (or http://), no trailing "/".
    std::string Base() const;
    int Port() const { return port_; }
    // The certificate to trust for the TLS server.
    std::string CaFile() const { return dir_ + "cert.pem"; }
    // The request lines so far, "GET /path" each on its own line.
    std::string Log() const;
    void ClearLog() const;

  private:
    std::string dir_;
    bool tls_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace zn::test

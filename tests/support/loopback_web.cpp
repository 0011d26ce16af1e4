// SPDX-License-Identifier: AGPL-3.0-or-later
#include "support/loopback_web.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/test_env.h"

namespace zn::test {

// Runs a Python file server as a child process and exchanges data with it through files in a
// temporary folder. The certificate must exist before the fork, since the server is given its
// path. The parent then waits for the port file, and the number read from it is what Ready and
// Base rely on.
LoopbackWebServer::LoopbackWebServer(const std::string& root, bool tls)
    : dir_(MakeTempFolder("web")), tls_(tls)
{
    if (tls) {
        const std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
            "subjectAltName=IP:127.0.0.1 -keyout '" +
            dir_ + "key.pem' -out '" + dir_ + "cert.pem' >/dev/null 2>&1";
        // Returning before the fork leaves port_ at 0 and pid_ at -1, so the destructor has
        // nothing to stop.
        if (std::system(make.c_str()) != 0)
            return;
    }
    const std::string script = FixturePath("net/file_server.py");
    const std::string portFile = dir_ + "port", log = dir_ + "log";
    const std::string cert = dir_ + "cert.pem", key = dir_ + "key.pem";
    pid_ = fork();
    if (pid_ == 0) {
        if (tls)
            execlp("python3", "python3", script.c_str(), root.c_str(), portFile.c_str(),
                   log.c_str(), cert.c_str(), key.c_str(), static_cast<char*>(nullptr));
        else
            execlp("python3", "python3", script.c_str(), root.c_str(), portFile.c_str(),
                   log.c_str(), static_cast<char*>(nullptr));
        // Reached only if python3 could not be started; _exit ends the child without running the
        // test program's exit handlers.
        _exit(127);
    }
    // Waits at most 200 times 25 ms, or 5 seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(portFile); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream in(portFile);
    in >> port_;
}

LoopbackWebServer::~LoopbackWebServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

std::string LoopbackWebServer::Base() const
{
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::string LoopbackWebServer::Log() const
{
    return std::filesystem::exists(dir_ + "log") ? ReadFileBytes(dir_ + "log") : std::string();
}

void LoopbackWebServer::ClearLog() const
{
    // With an error code, a missing log does not throw.
    std::error_code ec;
    std::filesystem::remove(dir_ + "log", ec);
}

} // namespace zn::test

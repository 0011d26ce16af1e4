// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_env.h"

namespace zn::test {

// The loopback FTP server of tests/fixtures/net/ftp_server.py (pyftpdlib):
// its own root folder, a certificate made for 127.0.0.1 that the client pins,
// and the event log the script writes. Killed by its PID on destruction.
class FtpTestServer {
  public:
    struct Options {
        bool tls = true;
        int throttleBytesPerSecond = 0;
    };
    static constexpr const char* kUser = "zenuser";
    static constexpr const char* kPassword = "s3cret-pass";

    FtpTestServer() : FtpTestServer(Options{}) {}
    explicit FtpTestServer(Options options)
    {
        namespace fs = std::filesystem;
        dir_ = MakeTempFolder("ftp");
        root_ = dir_ + "root/";
        fs::create_directories(root_);
        if (options.tls) {
            const std::string make =
                "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                "subjectAltName=IP:127.0.0.1 -keyout '" +
                dir_ + "key.pem' -out '" + dir_ + "cert.pem' >/dev/null 2>&1";
            if (std::system(make.c_str()) != 0)
                return;
        }
        // The system's interpreter carries the Debian packages pyftpdlib and
        // OpenSSL, whatever python3 comes first on PATH.
        const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        std::vector<std::string> args = {python, FixturePath("net/ftp_server.py"), root_,
                                         dir_ + "port", dir_ + "log"};
        if (options.tls) {
            args.insert(args.end(), {"--tls", dir_ + "cert.pem", dir_ + "key.pem"});
        }
        if (options.throttleBytesPerSecond > 0)
            args.insert(args.end(), {"--throttle", std::to_string(options.throttleBytesPerSecond)});
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, 1);
                dup2(null, 2);
            }
            execvp(argv[0], argv.data());
            _exit(127);
        }
        for (int i = 0; i < 200 && !fs::exists(dir_ + "port"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::ifstream in(dir_ + "port");
        in >> port_;
    }
    ~FtpTestServer() { Kill(); }
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    void Kill()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    bool Ready() const { return port_ > 0; }
    int Port() const { return port_; }
    // "127.0.0.1:port", the form of the server setting for explicit TLS.
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string CaFile() const { return dir_ + "cert.pem"; }
    // The served folder, ending in '/'.
    const std::string& Root() const { return root_; }

    // The event lines so far (see the script); the server writes each as
    // it happens, so a short wait lets the last one land.
    std::vector<std::string> Log() const
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        std::vector<std::string> lines;
        std::ifstream in(dir_ + "log");
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    int Count(const std::string& prefix) const
    {
        const std::vector<std::string> lines = Log();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    bool Logged(const std::string& line) const
    {
        const std::vector<std::string> lines = Log();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    void ClearLog() const { std::ofstream(dir_ + "log", std::ios::trunc); }

    // A file below the served root, folders made.
    void Put(const std::string& relative, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(root_ + relative).parent_path());
        WriteFileBytes(root_ + relative, bytes);
    }

  private:
    std::string dir_, root_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace zn::test

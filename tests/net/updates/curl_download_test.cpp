// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/updates/curl_download.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// The files in the folder of `path`, itself included.
long EntriesBeside(const std::string& path)
{
    // The count takes in every entry, folders too, so 1 means that the target is alone and no
    // temporary file lies beside it.
    const fs::directory_iterator entries(fs::path(path).parent_path());
    return std::distance(fs::begin(entries), fs::end(entries));
}

// One HTTPS server on the loopback with a certificate made for the test, and
// a plain HTTP listener that only counts knocks (tests/fixtures/net).
class LoopbackServers {
  public:
    LoopbackServers()
    {
        dir_ = test::MakeTempFolder("tls");
        const std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
            "subjectAltName=IP:127.0.0.1 -keyout '" +
            dir_ + "key.pem' -out '" + dir_ + "cert.pem' >/dev/null 2>&1";
        // Leaving here keeps pid_ at -1 and both ports at 0, so Ready() is false and the
        // destructor has no process to end.
        if (std::system(make.c_str()) != 0)
            return;
        pid_ = fork();
        // The child turns into the Python server and the parent goes on below with the child's
        // pid. The script gets the certificate, the key, the file for its port numbers and the
        // file for its hits, in that order.
        if (pid_ == 0) {
            const std::string script = test::FixturePath("net/loopback_server.py");
            const std::string cert = dir_ + "cert.pem", key = dir_ + "key.pem";
            const std::string ports = dir_ + "ports", hits = dir_ + "hits";
            execlp("python3", "python3", script.c_str(), cert.c_str(), key.c_str(), ports.c_str(),
                   hits.c_str(), static_cast<char*>(nullptr));
            // Reached only if python3 could not be started. _exit ends the child without running
            // the exit handlers or flushing the buffers it inherited from the test program.
            _exit(127);
        }
        // Waits up to 200 x 50 ms = 10 seconds for the ports file, which is how the server tells
        // that it is listening.
        for (int i = 0; i < 200 && !fs::exists(dir_ + "ports"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The TLS port comes first. If the file never appeared, the reads fail and both ports keep
        // their 0.
        std::ifstream in(dir_ + "ports");
        in >> tlsPort_ >> plainPort_;
    }
    ~LoopbackServers()
    {
        // The guard matters: kill with a pid of -1 would signal every process the user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Collects the child's exit status, so that it does not stay behind as a zombie while
            // other tests run.
            waitpid(pid_, nullptr, 0);
        }
    }
    bool Ready() const { return tlsPort_ > 0 && plainPort_ > 0; }
    std::string Https(const std::string& path) const
    {
        return "https://127.0.0.1:" + std::to_string(tlsPort_) + path;
    }
    std::string Http(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(plainPort_) + path;
    }
    std::string CaFile() const { return dir_ + "cert.pem"; }
    // The hits file is enough as evidence: if it exists, something has reached the plain listener.
    bool Knocked() const { return fs::exists(dir_ + "hits"); }

  private:
    std::string dir_;
    pid_t pid_ = -1;
    int tlsPort_ = 0, plainPort_ = 0;
};

class CurlDownloadTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { servers_ = new LoopbackServers(); }
    static void TearDownTestSuite()
    {
        delete servers_;
        servers_ = nullptr;
    }
    void SetUp() override
    {
        if (!servers_->Ready())
            GTEST_SKIP() << "python3 or openssl is missing";
        // The folder holds just this one file at the start, which EntriesBeside relies on when it
        // expects 1.
        local_ = test::MakeTempFolder("dl") + "ZN_Ver.ini";
        test::WriteFileBytes(local_, "old");
    }

    static LoopbackServers* servers_;
    std::string local_;
};
LoopbackServers* CurlDownloadTest::servers_ = nullptr;

TEST_F(CurlDownloadTest, FetchedOverHttpsAndReplaced)
{
    // The limit is 256 x 1024 = 262144 bytes. The certificate file goes in with the constructor,
    // so a service trusts the same one for its whole life.
    CurlDownloadService service(256L * 1024, servers_->CaFile());
    std::string error;
    std::int64_t lastDone = 0;
    ASSERT_TRUE(service.GetFile(
        servers_->Https("/to-https"), local_,
        [&](std::int64_t done, std::int64_t) {
            lastDone = done;
            return true;
        },
        error))
        << error;
    // rfind with position 0 looks only at the start of the text, so this is a "begins with" test.
    EXPECT_EQ(test::ReadFileBytes(local_).rfind("[Program Update1]", 0), 0u);
    EXPECT_GT(lastDone, 0);
    EXPECT_EQ(EntriesBeside(local_), 1) << "no temporary file is left";
}

TEST_F(CurlDownloadTest, EverythingElseLeavesTheOldFile)
{
    struct Case {
        const char* name;
        std::string address;
        std::string ca;
    };
    const std::vector<Case> cases = {
        {"PlainHttp", servers_->Http("/ZN_Ver9.ini"), servers_->CaFile()},
        {"RedirectToHttp", servers_->Https("/to-http"), servers_->CaFile()},
        {"CutShort", servers_->Https("/short"), servers_->CaFile()},
        {"Oversized", servers_->Https("/big"), servers_->CaFile()},
        {"Missing", servers_->Https("/none"), servers_->CaFile()},
        // The system's store does not know the test's own certificate.
        {"UnknownCertificate", servers_->Https("/ZN_Ver9.ini"), ""},
        {"OtherScheme", "file:///etc/passwd", servers_->CaFile()},
    };
    for (const Case& c : cases) {
        // The certificate differs between rows and is fixed at construction, hence a new service
        // for each row.
        CurlDownloadService service(256L * 1024, c.ca);
        std::string error;
        // The progress callback is left empty, so GetFile must also work without one.
        EXPECT_FALSE(service.GetFile(c.address, local_, {}, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(test::ReadFileBytes(local_), "old") << c.name;
        EXPECT_EQ(EntriesBeside(local_), 1) << c.name;
    }
    // Gives the listener time to record a late connection before the check. The servers are shared
    // by the suite, so the check also covers the tests that ran before this one.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(servers_->Knocked()) << "nothing reached the plain listener";
}

TEST_F(CurlDownloadTest, AStopFromTheProgressCallbackLeavesTheOldFile)
{
    // /big has to fail at 256 KiB in the test above. The limit is 1 MiB here so that the
    // callback's false, and not the size, is what ends the transfer.
    CurlDownloadService service(1024L * 1024, servers_->CaFile());
    std::string error;
    EXPECT_FALSE(service.GetFile(
        servers_->Https("/big"), local_, [](std::int64_t, std::int64_t) { return false; }, error));
    EXPECT_EQ(test::ReadFileBytes(local_), "old");
}

} // namespace
} // namespace zn

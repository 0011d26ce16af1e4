// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/transfer/http_get.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "support/loopback_web.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Exercises HttpGet, the connection probe and the address helpers against two loopback web
// servers, one over TLS and one plain, that serve the same folder. The servers are started once
// for the suite, while each test gets its own folder in which the target already holds "old". A
// refused or broken transfer therefore shows as unchanged bytes, and a good one as this body. The
// body is 31 + 20000 + 2 = 20033 bytes long, enough to be cut off by a limit of 1000 bytes or
// stopped after 2000.
const std::string kServedBody =
    std::string("[System]\r\nLastUpdate=20261201\r\n") + std::string(20000, 'x') + "\r\n";

class HttpGetTest : public testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        // The folder and its file are written before the servers start, and both servers get the
        // same root. Whether they came up is asked in SetUp, so that a machine without the tools
        // skips the tests instead of failing them.
        root_ = test::MakeTempFolder("webroot");
        test::WriteFileBytes(root_ + "kvznupdt.ini", kServedBody);
        tls_ = std::make_unique<test::LoopbackWebServer>(root_, true);
        plain_ = std::make_unique<test::LoopbackWebServer>(root_, false);
    }
    static void TearDownTestSuite()
    {
        // The pointers are static, so without these resets the servers would stay up until the
        // program exits.
        tls_.reset();
        plain_.reset();
    }
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp at once, and a skip raised here also keeps the test body
        // from running, so no test meets a server that is not up.
        if (!tls_->Ready() || !plain_->Ready())
            GTEST_SKIP() << "python3 or openssl is missing";
        folder_ = test::MakeTempFolder("get");
        local_ = folder_ + "kvznupdt.ini";
        // The marker for "nothing was replaced": the failure tests read it back after the call.
        test::WriteFileBytes(local_, "old");
        // Trusts the TLS server's own certificate. Tests that need another trust setting build
        // their own options.
        options_.transfer.caFile = tls_->CaFile();
    }
    // Only the target itself: no temporary file left behind.
    std::vector<std::string> FolderNames() const
    {
        // Directory iteration has no fixed order, so comparing the result directly works because
        // the tests expect exactly one name.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder_))
            names.push_back(e.path().filename().string());
        return names;
    }

    // Static because the suite hooks are static. Sharing the servers also means sharing their
    // logs, so a test that reads a log has to know what was in it before.
    static std::string root_;
    static std::unique_ptr<test::LoopbackWebServer> tls_, plain_;
    std::string folder_, local_;
    HttpGetOptions options_;
};
std::string HttpGetTest::root_;
std::unique_ptr<test::LoopbackWebServer> HttpGetTest::tls_, HttpGetTest::plain_;

TEST_F(HttpGetTest, APinnedServerDeliversTheFileWhole)
{
    std::int64_t lastDone = 0, lastTotal = 0;
    // Returning true lets the transfer go on. Only the last pair of values is kept, and both must
    // end at the full 20033 bytes.
    options_.transfer.progress = [&](std::int64_t done, std::int64_t total) {
        lastDone = done;
        lastTotal = total;
        return true;
    };
    std::string error;
    ASSERT_TRUE(HttpGet(tls_->Base() + "/kvznupdt.ini", local_, options_, error)) << error;
    EXPECT_EQ(test::ReadFileBytes(local_), kServedBody);
    EXPECT_EQ(lastDone, static_cast<std::int64_t>(kServedBody.size()));
    EXPECT_EQ(lastTotal, static_cast<std::int64_t>(kServedBody.size()));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"kvznupdt.ini"});
}

TEST_F(HttpGetTest, PlainHttpOnlyWhenAllowed)
{
    std::string error;
    EXPECT_FALSE(HttpGet(plain_->Base() + "/kvznupdt.ini", local_, options_, error));
    // Holds without clearing the log first because no other test in this suite sends the plain
    // server a request.
    EXPECT_EQ(plain_->Log(), "") << "refused before anything was sent";
    options_.allowPlainHttp = true;
    ASSERT_TRUE(HttpGet(plain_->Base() + "/kvznupdt.ini", local_, options_, error)) << error;
    EXPECT_EQ(test::ReadFileBytes(local_), kServedBody);
    // One line, not two: the refused attempt above left no trace on the server.
    EXPECT_EQ(plain_->Log(), "GET /kvznupdt.ini\n");
}

TEST_F(HttpGetTest, EveryFailureLeavesTheOldFileByteIdentical)
{
    struct Case {
        const char* name;
        std::string path;
        std::string caFile;
        std::int64_t maxBytes;
        ContentCheck check;
    };
    const std::string ca = tls_->CaFile();
    // A check that turns down any content, so the transfer itself succeeds and the refusal comes
    // after the bytes have arrived.
    const ContentCheck rejects = [](const std::string&) { return false; };
    // TooLarge is the one row with a limit, 1000 bytes against a body of 20033. The failures range
    // from the server's answer and a broken transfer to the certificate and the caller's own
    // check.
    const std::vector<Case> cases = {
        {"NotFound", "/status/404", ca, 0, {}},
        {"ServerError", "/status/500", ca, 0, {}},
        {"MissingFile", "/none.ini", ca, 0, {}},
        {"ShorterThanAnnounced", "/short/kvznupdt.ini", ca, 0, {}},
        {"Stalled", "/stall/kvznupdt.ini", ca, 0, {}},
        {"TooLarge", "/kvznupdt.ini", ca, 1000, {}},
        {"CheckRejects", "/kvznupdt.ini", ca, 0, rejects},
        // The system's store does not know the test's own certificate.
        {"UnpinnedCertificate", "/kvznupdt.ini", "", 0, {}},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so that a limit, check or certificate from one row cannot make
        // the next one fail for the wrong reason.
        HttpGetOptions options;
        options.transfer.caFile = c.caFile;
        // Keeps the Stalled row short: the server goes quiet there and only the low-speed limit
        // ends the wait.
        options.transfer.lowSpeedSeconds = 1;
        options.maxBytes = c.maxBytes;
        options.check = c.check;
        std::string error;
        EXPECT_FALSE(HttpGet(tls_->Base() + c.path, local_, options, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // The rows share one target that is not rewritten between them, so a row that damages it
        // makes the later rows fail here too. Look at the first name reported.
        EXPECT_EQ(test::ReadFileBytes(local_), "old") << c.name;
        EXPECT_EQ(FolderNames(), std::vector<std::string>{"kvznupdt.ini"}) << c.name;
    }
}

TEST_F(HttpGetTest, TheStopFlagEndsATransferMidFile)
{
    bool stop = false;
    int calls = 0;
    // The options hold a pointer, not a copy, so the flag must outlive the HttpGet call.
    options_.transfer.stopRequested = &stop;
    // The caller's yield is where a Stop click lands.
    options_.transfer.progress = [&](std::int64_t done, std::int64_t) {
        ++calls;
        // 2000 of 20033 bytes: the flag goes up when part of the file has arrived and much is
        // still to come. The callback keeps returning true, so it is the flag and not the return
        // value that ends the transfer.
        if (done > 2000)
            stop = true;
        return true;
    };
    std::string error;
    EXPECT_FALSE(HttpGet(tls_->Base() + "/slow/kvznupdt.ini", local_, options_, error));
    EXPECT_EQ(error, "Cancelled.");
    EXPECT_GT(calls, 1);
    EXPECT_EQ(test::ReadFileBytes(local_), "old");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"kvznupdt.ini"});
}

TEST_F(HttpGetTest, AStalledServerStillGivesTheCallerItsTurns)
{
    // The caller's turns are when its windows repaint and its Stop button
    // is read: a server that has gone quiet must not take them away for a
    // second at a time. The quiet part is what follows the first half
    // second; libcurl left to itself calls back there once a second.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    int quietCalls = 0;
    // The stall is given up after about 2 seconds, which leaves about 1.5 seconds after the first
    // half second. Ten calls in that time mean one every 150 ms on average; one call a second
    // would give only one or two.
    options_.transfer.lowSpeedSeconds = 2;
    options_.transfer.progress = [&](std::int64_t, std::int64_t) {
        if (Clock::now() - start > std::chrono::milliseconds(500))
            ++quietCalls;
        return true;
    };
    std::string error;
    EXPECT_FALSE(HttpGet(tls_->Base() + "/stall/kvznupdt.ini", local_, options_, error));
    EXPECT_GE(quietCalls, 10);
    EXPECT_EQ(test::ReadFileBytes(local_), "old");
}

TEST_F(HttpGetTest, TheConnectionProbeSendsNoRequest)
{
    // Earlier tests have left their requests in the shared log, and the last check needs it empty.
    tls_->ClearLog();
    EXPECT_TRUE(InternetIsConnected(tls_->Base(), options_.transfer));
    // The same server without a scheme: the address is completed to https, so this succeeds only
    // through TLS as well.
    EXPECT_TRUE(
        InternetIsConnected("127.0.0.1:" + std::to_string(tls_->Port()), options_.transfer));
    EXPECT_FALSE(InternetIsConnected("", options_.transfer));
    EXPECT_FALSE(InternetIsConnected("   ", options_.transfer));
    // An unpinned certificate is no connection to the server we mean.
    EXPECT_FALSE(InternetIsConnected(tls_->Base(), TransferOptions{}));
    // The successful probes did reach the server, yet no request was logged.
    EXPECT_EQ(tls_->Log(), "");
}

TEST(ServerBaseAddressTest, Forms)
{
    // A bare host gets https, a trailing slash is dropped and blanks count as empty. A scheme
    // already there is recognised whatever its case and kept as typed, which is why the last row
    // comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"  ", ""},
        {"news.example.org", "https://news.example.org"},
        {"news.example.org:8443/", "https://news.example.org:8443"},
        {"https://news.example.org/", "https://news.example.org"},
        {"HTTP://127.0.0.1:8000", "HTTP://127.0.0.1:8000"},
    };
    for (const auto& [setting, expected] : cases)
        EXPECT_EQ(ServerBaseAddress(setting), expected) << setting;
    EXPECT_TRUE(IsPlainHttpAddress("HTTP://x"));
    EXPECT_FALSE(IsPlainHttpAddress("https://x"));
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/news/lumora_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "core/files/folder_paths.h"
#include "net/news/lumora_options.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/profile.h"
#include "support/loopback_web.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Runs the Lumora check from request to result against a local TLS server and compares what it
// leaves behind: the server's request log, the bytes of the settings files, the dates in
// kvznuser.ini, the messages shown and the number of times the links were displayed. One server
// lasts for the whole suite, while SetUp rebuilds the served files, the home folder, the clock and
// the service. Tests that loop over cases call SetUp again for a fresh start. The local and the
// served links files differ, so their bytes tell whether a download took place.
const std::string kOldLinks = "[Categories]\r\nCat1=Old\r\n[Cat1]\r\nName=Old\r\n"
                              "Item1Title=Last year\r\nItem1Date=20251201\r\n";
// "Latest" points at category 1, item 2, so the newest item after a download is "Mercury stations"
// of 2026-12-15.
const std::string kNewLinks =
    "[Categories]\r\nCat1=Articles\r\n[Latest]\r\nCat=1\r\nItem=2\r\n[Cat1]\r\nName=Articles\r\n"
    "Item1Title=Venus\r\nItem1Date=20261101\r\nItem1Url=https://news.example.org/venus\r\n"
    "Item2Title=Mercury stations\r\nItem2Date=20261215\r\n"
    "Item2Url=https://news.example.org/mercury\r\n";
// LastDownload 20261101 is older than the served LastUpdate 20261201, so by default a refresh
// finds a newer list.
const std::string kOldUserFile = "[System]\r\nLastCheck=20261101\r\nLastDownload=20261101\r\n";

// The service's files on a loopback TLS server: kvznlive/ of the web root.
class LumoraCheckTest : public testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        root_ = test::MakeTempFolder("lumoraroot");
        fs::create_directories(root_ + "kvznlive");
        server_ = std::make_unique<test::LoopbackWebServer>(root_, true);
    }
    static void TearDownTestSuite() { server_.reset(); }
    void SetUp() override
    {
        // GTEST_SKIP leaves SetUp and skips the test body, but TearDown still runs; home_ may then
        // be empty, and resetting an empty optional does nothing.
        if (!server_->Ready())
            GTEST_SKIP() << "python3 or openssl is missing";
        test::ResetProgramState();
        // On a repeated SetUp, emplace destroys the previous temporary home before it makes the
        // next.
        home_.emplace();
        MakeFolderPath(FolderPaths[fpSettings]);
        InstallClock(std::make_shared<FixedClock>(LocalTime{2026, 12, 17, 10, 0, 0}));
        // The server outlives the tests, so files from an earlier one must go, above all a ".mode"
        // file, which would spoil later answers.
        for (const auto& e : fs::directory_iterator(root_ + "kvznlive"))
            fs::remove(e.path());
        Serve("kvznupdt.ini", "[System]\r\nLastUpdate=20261201\r\n");
        Serve("kvznlink.ini", kNewLinks);
        test::WriteFileBytes(User(), kOldUserFile);
        test::WriteFileBytes(LumoraLinksFile(), kOldLinks);
        server_->ClearLog();
        // Messages and the display count belong to the fixture object, so a second SetUp within
        // one test has to clear them itself.
        messages_->Clear();
        displayed_ = 0;
        service_.server = server_->Base();
        service_.transfer.caFile = server_->CaFile();
        // One second lets the stalled download be given up soon instead of holding up the run.
        service_.transfer.lowSpeedSeconds = 1;
        // Counts the requests to show the links in place of opening a window.
        service_.displayLinks = [this] { ++displayed_; };
    }
    void TearDown() override
    {
        InstallClock(nullptr);
        home_.reset();
        test::ResetProgramState();
    }
    static void Serve(const std::string& name, const std::string& bytes)
    {
        test::WriteFileBytes(root_ + "kvznlive/" + name, bytes);
    }
    static std::string User() { return FolderPaths[fpSettings] + "kvznuser.ini"; }
    static std::string UserKey(const char* key) { return ReadProfileString(User(), "System", key); }

    static std::string root_;
    static std::unique_ptr<test::LoopbackWebServer> server_;
    std::optional<test::TempHome> home_;
    ScopedRecordingMessages messages_;
    LumoraService service_;
    int displayed_ = 0;
};
std::string LumoraCheckTest::root_;
std::unique_ptr<test::LoopbackWebServer> LumoraCheckTest::server_;

std::string Damaged(const char* name)
{
    return test::ReadFileBytes(test::FixturePath(std::string("data/damaged/news/") + name));
}

// The log keeps the order of requests, so comparing with this text also proves that the change
// number is asked for before the links.
const char kBothFetched[] = "GET /kvznlive/kvznupdt.ini\nGET /kvznlive/kvznlink.ini\n";
const char kOnlyUpdateFetched[] = "GET /kvznlive/kvznupdt.ini\n";

TEST_F(LumoraCheckTest, ANewerListFetchesBothFiles)
{
    bool downloaded = false, connected = false;
    RefreshLumoraFiles(true, service_, downloaded, connected);
    EXPECT_TRUE(connected);
    EXPECT_TRUE(downloaded);
    EXPECT_EQ(server_->Log(), kBothFetched);
    EXPECT_EQ(test::ReadFileBytes(LumoraLinksFile()), kNewLinks);
    // LastDownload takes over the server's LastUpdate, 20261201, while LastCheck takes today from
    // the fixed clock, 20261217.
    EXPECT_EQ(UserKey("LastDownload"), "20261201");
    EXPECT_EQ(UserKey("LastCheck"), "20261217");
    EXPECT_TRUE(messages_->shown.empty());
}

// The downloads yield to the event loop, where the clock's automatic check
// or another click on the news line may arrive: they start nothing.
TEST_F(LumoraCheckTest, AChecksTurnsStartNoSecondCheck)
{
    bool nested = false;
    // Runs in the middle of a transfer. The nested flag limits the attempts to the first call, and
    // returning true lets the transfer go on.
    service_.transfer.progress = [this, &nested](std::int64_t, std::int64_t) {
        if (!nested) {
            nested = true;
            AutoCheckLumoraLinks(service_);
            ShowLumoraLinks(false, service_);
            bool downloaded = false, connected = false;
            RefreshLumoraFiles(true, service_, downloaded, connected);
            // The refused refresh reports neither a download nor a connection, although the outer
            // one is connected at this moment.
            EXPECT_FALSE(downloaded || connected);
        }
        return true;
    };
    ShowLumoraLinks(true, service_);
    EXPECT_TRUE(nested);
    EXPECT_EQ(server_->Log(), kBothFetched);
    EXPECT_EQ(displayed_, 1);
    EXPECT_TRUE(messages_->shown.empty());
    EXPECT_TRUE(LumoraCheckDone) << "the check asked for stands for this run's";
    // Once it has ended, the next request checks again.
    server_->ClearLog();
    // The first check stored LastDownload 20261201, equal to the served LastUpdate, so this one
    // stops after the change number.
    ShowLumoraLinks(true, service_);
    EXPECT_EQ(server_->Log(), kOnlyUpdateFetched);
}

TEST_F(LumoraCheckTest, AnUnchangedListFetchesOnlyTheChangeNumber)
{
    // LastDownload equals the served LastUpdate, which leaves nothing to fetch, while the older
    // LastCheck must still move on to today.
    test::WriteFileBytes(User(), "[System]\r\nLastCheck=20261101\r\nLastDownload=20261201\r\n");
    // Starts as true, so the call itself has to write false.
    bool downloaded = true, connected = false;
    RefreshLumoraFiles(true, service_, downloaded, connected);
    EXPECT_TRUE(connected);
    EXPECT_FALSE(downloaded);
    EXPECT_EQ(server_->Log(), kOnlyUpdateFetched);
    EXPECT_EQ(test::ReadFileBytes(LumoraLinksFile()), kOldLinks);
    EXPECT_EQ(UserKey("LastCheck"), "20261217");
}

TEST_F(LumoraCheckTest, AMissingLinksFileIsFetchedThoughUnchanged)
{
    test::WriteFileBytes(User(), "[System]\r\nLastDownload=20261201\r\n");
    // The equal dates alone would end the refresh after the change number; the missing file is
    // what makes it fetch the links.
    fs::remove(LumoraLinksFile());
    bool downloaded = false, connected = false;
    RefreshLumoraFiles(false, service_, downloaded, connected);
    EXPECT_TRUE(downloaded);
    EXPECT_EQ(server_->Log(), kBothFetched);
    EXPECT_EQ(test::ReadFileBytes(LumoraLinksFile()), kNewLinks);
}

// Whatever goes wrong with a download, the files and dates stay as they
// were, so the next run's check tries again.
TEST_F(LumoraCheckTest, AFailedDownloadChangesNothing)
{
    struct Case {
        const char* name;
        const char* file;
        const char* mode; // how the server answers (file_server.py)
        std::string body; // what it serves, when not the usual
    };
    const Case cases[] = {
        {"LinksNotFound", "kvznlink.ini", "404", ""},
        {"LinksServerError", "kvznlink.ini", "500", ""},
        {"LinksCutShort", "kvznlink.ini", "short", ""},
        {"LinksStalled", "kvznlink.ini", "stall", ""},
        {"LinksErrorPageWithOk", "kvznlink.ini", "", "<html>Sorry, we moved</html>"},
        {"ChangeNumberNotFound", "kvznupdt.ini", "404", ""},
        {"ChangeNumberErrorPageWithOk", "kvznupdt.ini", "", "<html>Login to Wi-Fi</html>"},
        {"LinksDateOverflow", "kvznlink.ini", "", Damaged("links_date_overflow.ini")},
        {"LinksMonth13", "kvznlink.ini", "", Damaged("links_month_13.ini")},
        {"LinksLatestOverflow", "kvznlink.ini", "", Damaged("links_latest_overflow.ini")},
        {"ChangeNumberOverflow", "kvznupdt.ini", "", Damaged("update_overflow.ini")},
    };
    // Gives the local update file an older date than the served 20261201, so that replacing it
    // would show in its bytes.
    test::WriteFileBytes(LumoraUpdateFile(), "[System]\r\nLastUpdate=20261101\r\n");
    const std::string oldUpdate = test::ReadFileBytes(LumoraUpdateFile());
    for (const Case& c : cases) {
        // Starts the case from a new home, with the served files, dates and messages as they were
        // at the start.
        SetUp();
        // SetUp writes the user and links files but not this one, so it is put back for each case.
        test::WriteFileBytes(LumoraUpdateFile(), oldUpdate);
        // A file with ".mode" added to its name tells the server how to answer for the file beside
        // it.
        if (*c.mode)
            Serve(std::string(c.file) + ".mode", c.mode);
        if (!c.body.empty())
            Serve(c.file, c.body);
        // Both flags start opposite to the expected result. A server that answers badly still
        // counts as connected; it is the download that fails.
        bool downloaded = true, connected = false;
        RefreshLumoraFiles(true, service_, downloaded, connected);
        EXPECT_TRUE(connected) << c.name;
        EXPECT_FALSE(downloaded) << c.name;
        EXPECT_EQ(test::ReadFileBytes(LumoraLinksFile()), kOldLinks) << c.name;
        // When the links are what fails, the change number has arrived intact, and the test leaves
        // open whether its file was replaced.
        if (std::string(c.file) == "kvznupdt.ini") {
            EXPECT_EQ(test::ReadFileBytes(LumoraUpdateFile()), oldUpdate) << c.name;
        }
        EXPECT_EQ(test::ReadFileBytes(User()), kOldUserFile) << c.name;
        EXPECT_TRUE(messages_->shown.empty()) << c.name << ": a failed download ends quietly";
        std::size_t entries = 0;
        // The three entries are the user file, the links file and the update file; a partial
        // download left behind would be a fourth.
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(FolderPaths[fpSettings]))
            ++entries;
        EXPECT_EQ(entries, 3u) << c.name << ": no temporary file is left";
    }
}

TEST_F(LumoraCheckTest, NoServerSendsNothing)
{
    // An empty server name means that no service is set up. The flags below start as true, so the
    // refresh must clear them.
    service_.server = "";
    bool downloaded = true, connected = true;
    RefreshLumoraFiles(false, service_, downloaded, connected);
    EXPECT_FALSE(connected);
    EXPECT_FALSE(downloaded);
    EXPECT_TRUE(messages_->shown.empty());
    // With interval 0 the check is due at once, so its silence comes from the missing server and
    // not from the interval.
    LumoraAutoCheckInterval = 0;
    AutoCheckLumoraLinks(service_);
    EXPECT_TRUE(LumoraCheckDone);
    EXPECT_TRUE(messages_->shown.empty()) << "the automatic check of an unset service is silent";
    // Neither date moves, since nothing was asked of a server.
    EXPECT_EQ(test::ReadFileBytes(User()), kOldUserFile);
    // Asked for, the user learns why.
    ShowLumoraLinks(true, service_);
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_NE(messages_->Last().text.find("no server is set"), std::string::npos);
    EXPECT_EQ(displayed_, 1) << "the links already here are shown";
    EXPECT_EQ(server_->Log(), "");
}

TEST_F(LumoraCheckTest, AnUnreachableServerIsNoConnection)
{
    // Nothing is expected to listen on port 1 of the loopback address, so the connection itself
    // fails, unlike the bad answers above.
    service_.server = "127.0.0.1:1";
    // While old links exist they are displayed even without a server; removing them leaves nothing
    // to open.
    fs::remove(LumoraLinksFile());
    // A click on the news line asks for no messages, but the user still
    // learns, once, why no links open.
    ShowLumoraLinks(false, service_);
    ASSERT_EQ(messages_->shown.size(), 1u);
    // rfind with position 0 tests for a beginning, so the message may go on after this sentence.
    EXPECT_EQ(messages_->Last().text.rfind("Lumora was unable to obtain updated information, as "
                                           "there is no connection to the internet.",
                                           0),
              0u);
    EXPECT_EQ(messages_->Last().title, "Zenthra");
    EXPECT_EQ(displayed_, 0);
    messages_->Clear();
    ShowLumoraLinks(true, service_);
    EXPECT_EQ(messages_->shown.size(), 1u);
}

TEST_F(LumoraCheckTest, ShowingTheLinks)
{
    ShowLumoraLinks(true, service_);
    EXPECT_EQ(displayed_, 1);
    // Comes from the downloaded file, whose "Latest" section names item 2; the old file had no
    // such title.
    EXPECT_EQ(LumoraLatestTitle, "Mercury stations");
    EXPECT_TRUE(messages_->shown.empty());
    // Connected, but the server's list holds no links: no empty window.
    fs::remove(LumoraLinksFile());
    // The list just fetched is up to date by its number, so the local file was removed to force
    // another download, and that one now brings a list without items.
    Serve("kvznlink.ini", "[Categories]\r\n");
    ShowLumoraLinks(true, service_);
    // Still the one display from the first call.
    EXPECT_EQ(displayed_, 1);
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_NE(messages_->Last().text.find("There may be a temporary problem"), std::string::npos);
}

// Whether the automatic check goes to the server, by the last check's date
// against today (2026-12-17) and the interval in days.
TEST_F(LumoraCheckTest, TheIntervalDecidesWhetherTheAutomaticCheckRuns)
{
    struct Case {
        const char* name;
        const char* lastCheck; // nullptr: no key
        int interval;
        bool runs;
    };
    // The distance in days counts in both directions: from 20261217, both 20261210 and 20261224
    // are 7 days away and due, while 20261214 and 20261220 are 3 away and not. A missing or
    // unreadable date counts as due.
    const Case cases[] = {
        {"NeverChecked", nullptr, 7, true},
        {"ThreeDaysAgo", "20261214", 7, false},
        {"ExactlyTheInterval", "20261210", 7, true},
        {"AcrossTheYear", "20251217", 365, true},
        {"ClockSetBackByTheInterval", "20261224", 7, true},
        {"ClockSetBackALittle", "20261220", 7, false},
        {"IntervalZeroCheckedToday", "20261217", 0, true},
        {"NotANumber", "soon", 7, true},
    };
    for (const Case& c : cases) {
        SetUp();
        // LastDownload equals the served LastUpdate, so a check that runs logs one request and
        // offers no new links.
        test::WriteFileBytes(User(), c.lastCheck ? std::string("[System]\r\nLastDownload=20261201"
                                                               "\r\nLastCheck=") +
                                                       c.lastCheck + "\r\n"
                                                 : "[System]\r\nLastDownload=20261201\r\n");
        LumoraAutoCheckInterval = static_cast<std::int16_t>(c.interval);
        AutoCheckLumoraLinks(service_);
        // Set even when the interval held the check back: the question is settled for this run of
        // the program.
        EXPECT_TRUE(LumoraCheckDone) << c.name;
        EXPECT_EQ(server_->Log(), c.runs ? kOnlyUpdateFetched : "") << c.name;
        // A check that was not due must leave the stored date alone, or the interval would start
        // anew at each start and never run out.
        EXPECT_EQ(UserKey("LastCheck"), c.runs ? "20261217" : (c.lastCheck ? c.lastCheck : ""))
            << c.name;
    }
}

TEST_F(LumoraCheckTest, NewLinksFromTheAutomaticCheckAreOffered)
{
    // The answer has to be in place beforehand, because the question comes up inside the call
    // below.
    messages_->Answer(msg::Yes);
    AutoCheckLumoraLinks(service_);
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_EQ(messages_->Last().title, "Lumora");
    EXPECT_EQ(messages_->Last().style, msg::YesNo | msg::Information);
    EXPECT_EQ(messages_->Last().text,
              "There are new items available in the 'Lumora' list of internet links.\r\n\r\nDo "
              "you want to see them now?\r\n\r\nIf you do not want to see them now, you can see "
              "them later by choosing Help / Lumora.");
    // The Yes leads straight to the links.
    EXPECT_EQ(displayed_, 1);
    EXPECT_EQ(LumoraLatestTitle, "Mercury stations");

    // Not asked when the user turned the question off; the newest item still
    // reaches the main window.
    SetUp();
    LumoraAutoCheckShowOnUpdate = false;
    AutoCheckLumoraLinks(service_);
    EXPECT_TRUE(messages_->shown.empty());
    EXPECT_EQ(displayed_, 0);
    EXPECT_EQ(LumoraLatestTitle, "Mercury stations");
    EXPECT_EQ(LumoraLatestDate, (DateRecord{2026, 12, 15}));
}

} // namespace
} // namespace zn

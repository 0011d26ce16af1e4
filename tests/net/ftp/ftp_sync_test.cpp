// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/ftp/ftp_sync.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "net/ftp/ftp_test_server.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;
using test::FtpTestServer;

// One window's worth of backup state: the stop flag, the session with its one
// handle, and the context the actions run in.
struct BackupRig {
    // The string "use-server" is a marker, not a path: it is swapped for the certificate file the
    // test server made. Another value goes through unchanged, so a test passes "" to leave the
    // server's certificate unpinned. Building the rig opens no connection; the first action does
    // that.
    explicit BackupRig(const FtpTestServer& server, std::string caFile = "use-server",
                       std::string password = FtpTestServer::kPassword)
    {
        TransferOptions options;
        options.caFile = caFile == "use-server" ? server.CaFile() : caFile;
        options.connectTimeoutSeconds = 5;
        options.lowSpeedSeconds = 10;
        // The options keep the address of this object's flag, and the lambdas below capture
        // `this`, so a rig has to stay where it was built. Moving it would leave the session
        // watching the flag of the old object.
        options.stopRequested = &stop;
        // The callback returns true whatever happens, so a test cancels a transfer through the
        // stop flag and not through this result. `onProgress` is looked up at call time, which
        // lets a test set or clear it after the rig is built.
        options.progress = [this](std::int64_t done, std::int64_t total) {
            if (onProgress)
                onProgress(done, total);
            return true;
        };
        FtpServer address;
        std::string error;
        // A constructor cannot use ASSERT_TRUE, which needs to return from a void function, so a
        // bad address is reported here and construction goes on. The address has no scheme, which
        // the parser reads as explicit TLS.
        EXPECT_TRUE(ParseFtpServer(server.Address(), address, error)) << error;
        session = std::make_unique<FtpSession>(address, options);
        session->SetLogin(FtpTestServer::kUser, password);
        context = std::make_unique<SyncContext>(
            SyncContext{*session, stop, [this](const std::string& s) { statuses.push_back(s); }});
    }
    // Declared ahead of the session and the context so that it outlives both when the rig is
    // destroyed, since members are torn down in reverse order.
    bool stop = false;
    std::function<void(std::int64_t, std::int64_t)> onProgress;
    std::unique_ptr<FtpSession> session;
    std::unique_ptr<SyncContext> context;
    // Messages are kept in the order they arrive, which lets a test read the order of the
    // transfers from them.
    std::vector<std::string> statuses;
};

// Ends each entry with a newline, so one string serves both as failure output and for comparing
// positions: an entry that came earlier is found at a smaller offset.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

// Gives a test its own server and its own local folder, so neither files nor log lines carry over
// from one test to the next.
class FtpSyncTest : public testing::Test {
  protected:
    void SetUp() override
    {
        server_ = std::make_unique<FtpTestServer>();
        // The server counts as ready once a port number has been read from the file the script
        // writes. It waits for that file for at most 200 rounds of 25 ms, about five seconds.
        // Skipping in SetUp keeps the test body from running.
        if (!server_->Ready())
            GTEST_SKIP() << "python3-pyftpdlib, python3-openssl or openssl is missing";
        // The folder is named here but not created; the first call of Local() makes it. The
        // closing slash matters because paths are built by plain concatenation.
        local_ = test::MakeTempFolder("local") + "User Files/";
    }
    void Local(const std::string& relative, const std::string& bytes)
    {
        fs::create_directories(fs::path(local_ + relative).parent_path());
        test::WriteFileBytes(local_ + relative, bytes);
    }

    std::unique_ptr<FtpTestServer> server_;
    std::string local_;
};

TEST_F(FtpSyncTest, UploadMirrorsTheTreeMakingFoldersAndSkippingExclusions)
{
    // Twelve files, of which five may travel. The others differ in why they stay: an excluded name
    // at the top, the same name in another case, or a ticked folder name further down.
    Local("top.txt", "top");
    Local("map.ini", "[Map]");
    Local("iZenthra.ini", "installation");
    // The explicit length is needed because the text starts with a zero byte, where a plain C
    // string would end. The CR LF pair and the 0xFF byte would show a transfer that converts text.
    Local("Charts/Old/x.dat", std::string("\x00\x01\r\n\xff", 5));
    Local("Charts/a.dat", "a");
    Local("Recovery/r.dat", "r");
    Local("recovery/lower.dat", "r");
    Local("SwissEph/sepl_18.se1", "eph");
    Local("Pages/p.pag", "p");
    // With "Charts" ticked, this folder stays behind although it is nested and in lower case.
    // "Pages/Charts2" and "Eph" must still go, because sharing part of an excluded name is not a
    // match.
    Local("Pages/charts/deep.dat", "deep");
    Local("Pages/Charts2/ok.dat", "ok");
    Local("Eph/kept.dat", "kept");

    BackupRig rig(*server_);
    // The list holds what the user ticked. It adds to names that are held back without being
    // ticked, such as Recovery and SwissEph.
    SyncOutcome out = UploadUserFiles(*rig.context, local_, UserFilesExclusions({"Charts"}));
    EXPECT_EQ(out.end, SyncEnd::Completed) << Joined(out.failures);
    EXPECT_TRUE(out.failures.empty()) << Joined(out.failures);
    const std::string& remote = server_->Root();
    for (const char* sent :
         {"top.txt", "map.ini", "Pages/p.pag", "Pages/Charts2/ok.dat", "Eph/kept.dat"})
        EXPECT_EQ(test::ReadFileBytes(remote + sent), test::ReadFileBytes(local_ + sent)) << sent;
    for (const char* kept :
         {"iZenthra.ini", "Charts", "Recovery", "recovery", "SwissEph", "Pages/charts"})
        EXPECT_FALSE(fs::exists(remote + kept)) << kept;
    // The five are top.txt, map.ini, Pages/p.pag, Pages/Charts2/ok.dat and Eph/kept.dat; the seven
    // excluded files are not counted.
    EXPECT_EQ(out.transferred, 5);
    // Subfolders go before a folder's own files.
    EXPECT_LT(Joined(rig.statuses).find("Pages/p.pag"), Joined(rig.statuses).find("top.txt"));

    // Nothing ticked: Charts goes too, binary bytes exact, one connection for
    // both actions.
    out = UploadUserFiles(*rig.context, local_, UserFilesExclusions({}));
    EXPECT_EQ(out.end, SyncEnd::Completed) << Joined(out.failures);
    EXPECT_EQ(test::ReadFileBytes(remote + "Charts/Old/x.dat"), std::string("\x00\x01\r\n\xff", 5));
    EXPECT_TRUE(fs::exists(remote + "Pages/charts/deep.dat"));
    EXPECT_EQ(server_->Count("CONNECT"), 1);
}

TEST_F(FtpSyncTest, SwissEphemerisGoesUnderItsOwnServerFolder)
{
    // The files sit directly in the given folder, yet must arrive below "SwissEph/" on the server,
    // subfolder included.
    const std::string eph = test::MakeTempFolder("eph") + "SwissEph/";
    fs::create_directories(eph + "sub");
    test::WriteFileBytes(eph + "seas_18.se1", "se");
    test::WriteFileBytes(eph + "sub/x.se1", "sx");
    BackupRig rig(*server_);
    const SyncOutcome out = UploadSwissEph(*rig.context, eph);
    EXPECT_EQ(out.end, SyncEnd::Completed) << Joined(out.failures);
    EXPECT_EQ(test::ReadFileBytes(server_->Root() + "SwissEph/seas_18.se1"), "se");
    EXPECT_EQ(test::ReadFileBytes(server_->Root() + "SwissEph/sub/x.se1"), "sx");
}

TEST_F(FtpSyncTest, NestedDownloadIntoAFreshFolder)
{
    server_->Put("top.txt", "top");
    server_->Put("map.ini", "[Map]");
    server_->Put("iVorrel.ini", "installation");
    server_->Put("Charts/Old/Older/x.dat", "deep x");
    // A blank and a semicolon in the name catch a listing parser that splits the line in the wrong
    // place and cuts the name short.
    server_->Put("Charts/My Chart; one.dat", "blank and semicolon");
    server_->Put("SwissEph/s.se1", "eph");
    server_->Put("Recovery/r.dat", "r");
    fs::create_directories(server_->Root() + "Empty");
    // Writing a file and then removing the whole tree leaves the local folder itself missing, so
    // the download has to create it along with the nested folders.
    Local("Charts/Old/Older/x.dat", "old local copy");
    fs::remove_all(local_);
    ASSERT_FALSE(fs::exists(local_));

    BackupRig rig(*server_);
    const SyncOutcome out = DownloadUserFiles(*rig.context, local_, UserFilesExclusions({}));
    EXPECT_EQ(out.end, SyncEnd::Completed) << Joined(out.failures);
    EXPECT_TRUE(out.failures.empty()) << Joined(out.failures);
    EXPECT_EQ(test::ReadFileBytes(local_ + "Charts/Old/Older/x.dat"), "deep x");
    EXPECT_EQ(test::ReadFileBytes(local_ + "Charts/My Chart; one.dat"), "blank and semicolon");
    EXPECT_EQ(test::ReadFileBytes(local_ + "map.ini"), "[Map]");
    EXPECT_EQ(test::ReadFileBytes(local_ + "top.txt"), "top");
    // "Empty" is not excluded, but it holds no file, and local folders appear only where a file is
    // stored.
    for (const char* kept : {"iVorrel.ini", "SwissEph", "Recovery", "Empty"})
        EXPECT_FALSE(fs::exists(local_ + kept)) << kept;
    // Logged() compares whole lines, while Count() compares the beginning of a line.
    EXPECT_FALSE(server_->Logged("LIST SwissEph")) << "an excluded folder is not even listed";
    EXPECT_EQ(out.transferred, 4);

    // A second run overwrites the local copies.
    test::WriteFileBytes(local_ + "top.txt", "changed here");
    EXPECT_EQ(DownloadUserFiles(*rig.context, local_, UserFilesExclusions({})).end,
              SyncEnd::Completed);
    EXPECT_EQ(test::ReadFileBytes(local_ + "top.txt"), "top");
}

TEST_F(FtpSyncTest, NamesThatLeaveTheFolderAreRefusedAndReported)
{
    // This is the one file put on the server. The other names the report must mention come from
    // the server's listing and not from files made here.
    server_->Put("evil/good.txt", "good");
    // Steps up twice, because the first parent_path() merely drops the closing slash:
    // ".../local/User Files/" becomes ".../local/". A name such as "../x" joined to the download
    // folder would land there, while joined to "evil/" it would land in the download folder, so
    // both places are checked below.
    const std::string outer = fs::path(local_).parent_path().parent_path().string() + "/";
    BackupRig rig(*server_);
    const SyncOutcome out = DownloadUserFiles(*rig.context, local_, UserFilesExclusions({}));
    // A refused name is listed as a failure but does not end the action, unlike a file the server
    // refuses to transfer.
    EXPECT_EQ(out.end, SyncEnd::Completed);
    EXPECT_EQ(test::ReadFileBytes(local_ + "evil/good.txt"), "good");
    EXPECT_EQ(out.transferred, 1);
    const std::string report = Joined(out.failures);
    for (const char* name : {"\"../x\"", "\"/etc/passwd\"", "\"a\\b\"", "\"../up\""})
        EXPECT_NE(report.find(name), std::string::npos) << name << "\n" << report;
    // The closing quote is part of the search, so that the reported "../x" and "../up" do not
    // match.
    EXPECT_EQ(report.find("\"..\""), std::string::npos) << "the parent line is no failure";
    EXPECT_NE(report.find("cannot be read: no-blank-ends-these-facts"), std::string::npos)
        << report;
    EXPECT_FALSE(fs::exists(local_ + "x"));
    EXPECT_FALSE(fs::exists(outer + "x"));
    EXPECT_FALSE(fs::exists(local_ + "evil/a\\b"));
    EXPECT_EQ(server_->Count("SENT"), 1);
}

TEST_F(FtpSyncTest, AFailedConnectionSendsAndFetchesNothing)
{
    Local("top.txt", "top");
    struct Case {
        const char* name;
        std::string ca;
        std::string password;
        bool closed;
    };
    // ClosedPort has to stay last, since it kills the one server the cases share.
    const std::vector<Case> cases = {
        {"WrongPassword", "use-server", "wrong", false},
        // The system's store does not know the test's own certificate.
        {"UnpinnedCertificate", "", FtpTestServer::kPassword, false},
        {"ClosedPort", "use-server", FtpTestServer::kPassword, true},
    };
    for (const Case& c : cases) {
        // Without this, the login checks would also see lines logged for the case before.
        server_->ClearLog();
        if (c.closed)
            server_->Kill();
        // Kill() leaves the port number in place, so the address still names the old port, where
        // nothing listens any more.
        BackupRig rig(*server_, c.ca, c.password);
        const SyncOutcome up = UploadUserFiles(*rig.context, local_, UserFilesExclusions({}));
        EXPECT_EQ(up.end, SyncEnd::NoConnection) << c.name;
        EXPECT_FALSE(up.connectionError.empty()) << c.name;
        const SyncOutcome down = DownloadSwissEph(*rig.context, local_ + "SwissEph/");
        EXPECT_EQ(down.end, SyncEnd::NoConnection) << c.name;
        EXPECT_FALSE(fs::exists(server_->Root() + "top.txt")) << c.name;
        EXPECT_FALSE(server_->Logged("LOGIN")) << c.name;
        if (std::string(c.name) == "UnpinnedCertificate") {
            EXPECT_EQ(server_->Count("LOGIN"), 0) << "no password went to an unverified peer";
        }
    }
}

TEST_F(FtpSyncTest, ARefusedFileEndsTheUserFilesActionsAndIsNamed)
{
    // The names are chosen for their order: a.dat goes before the refused file and z.dat would
    // follow it, which shows both that earlier work stays and that nothing comes after.
    Local("Charts/a.dat", "a");
    Local("Charts/refuse.dat", "r");
    Local("Charts/z.dat", "z");
    BackupRig rig(*server_);
    SyncOutcome out = UploadUserFiles(*rig.context, local_, UserFilesExclusions({}));
    EXPECT_EQ(out.end, SyncEnd::Failed);
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_NE(out.failures[0].find("refuse.dat"), std::string::npos) << out.failures[0];
    EXPECT_TRUE(fs::exists(server_->Root() + "Charts/a.dat")) << "sent before stays";
    EXPECT_FALSE(fs::exists(server_->Root() + "Charts/z.dat"));

    // The server still holds Charts/a.dat from the upload. The local tree is removed next, so that
    // the download starts from nothing.
    server_->Put("Charts/b.dat", "b");
    server_->Put("Charts/refuse.dat", "r");
    server_->Put("nolist/n.dat", "n");
    fs::remove_all(local_);
    out = DownloadUserFiles(*rig.context, local_, UserFilesExclusions({}));
    EXPECT_EQ(out.end, SyncEnd::Failed);
    const std::string report = Joined(out.failures);
    // The report has to name the refused folder and the refused file, so a listing that fails is
    // noted without keeping the action from going on to fetch files.
    EXPECT_NE(report.find("/nolist/"), std::string::npos) << "a refused listing is reported\n"
                                                          << report;
    EXPECT_NE(report.find("/Charts/refuse.dat"), std::string::npos) << report;
    // The log is not cleared between the upload and the download, so this count spans both.
    EXPECT_EQ(server_->Count("REFUSED"), 2);
}

TEST_F(FtpSyncTest, SwissEphemerisDownloadSkipsThreeFailuresAndEndsAtTheFourth)
{
    server_->Put("SwissEph/a.se1", "a");
    server_->Put("SwissEph/sub/b.se1", "b");
    // Three refusals are tolerated in this action, whereas one is enough to end a user files
    // action. The two good files, one of them in a subfolder, must still arrive.
    for (int i = 1; i <= 3; ++i)
        server_->Put("SwissEph/refuse" + std::to_string(i) + ".se1", "x");
    const std::string eph = test::MakeTempFolder("eph") + "SwissEph/";
    BackupRig rig(*server_);
    SyncOutcome out = DownloadSwissEph(*rig.context, eph);
    EXPECT_EQ(out.end, SyncEnd::Completed);
    EXPECT_EQ(out.failures.size(), 3u) << "each failed file is reported";
    EXPECT_EQ(test::ReadFileBytes(eph + "a.se1"), "a");
    EXPECT_EQ(test::ReadFileBytes(eph + "sub/b.se1"), "b");

    for (int i = 4; i <= 6; ++i)
        server_->Put("SwissEph/refuse" + std::to_string(i) + ".se1", "x");
    // The first run logged three refusals, which would otherwise be added to the count below.
    server_->ClearLog();
    out = DownloadSwissEph(*rig.context, eph);
    EXPECT_EQ(out.end, SyncEnd::Failed);
    // Six files would now be refused, but the fourth refusal ends the action, leaving two unasked.
    // The tolerance starts afresh with the action: had the three earlier failures counted, the
    // first refusal would have ended it with one entry.
    EXPECT_EQ(out.failures.size(), 4u) << Joined(out.failures);
    EXPECT_EQ(server_->Count("REFUSED"), 4) << "nothing is asked after the fourth failure";
    EXPECT_FALSE(rig.session->Connected()) << "the failed action drops the connection";
}

TEST_F(FtpSyncTest, AnUnwritableSwissEphemerisFolderIsRefusedBeforeConnecting)
{
    server_->Put("SwissEph/a.se1", "a");
    // A plain file stands where a parent folder is needed, so creating the folder fails whoever
    // runs the test. Taking away permissions would not stop root.
    const std::string blocker = test::MakeTempFolder("eph") + "plain-file";
    test::WriteFileBytes(blocker, "not a folder");
    BackupRig rig(*server_);
    const SyncOutcome out = DownloadSwissEph(*rig.context, blocker + "/SwissEph/");
    EXPECT_EQ(out.end, SyncEnd::Failed);
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_NE(out.failures[0].find("cannot be written"), std::string::npos);
    // Zero connections shows that the local folder is checked before the network is touched.
    EXPECT_EQ(server_->Count("CONNECT"), 0);
}

TEST_F(FtpSyncTest, ExplicitTlsNeverFallsBackToPlain)
{
    // A second server beside the fixture's own, with TLS off and no throttle. Its address carries
    // no scheme, so the client still asks for explicit TLS.
    FtpTestServer plain(FtpTestServer::Options{false, 0});
    ASSERT_TRUE(plain.Ready());
    Local("top.txt", "top");
    // The empty CA file is passed because a server without TLS makes no certificate; the default
    // would name a file that does not exist.
    BackupRig rig(plain, "");
    const SyncOutcome out = UploadUserFiles(*rig.context, local_, UserFilesExclusions({}));
    EXPECT_EQ(out.end, SyncEnd::NoConnection);
    EXPECT_EQ(plain.Count("LOGIN"), 0) << "the password never went in the clear";
}

TEST(FtpStopTest, StopMidFileSendsNoFurtherFileAndDoesNotReconnect)
{
    // The throttle is 64 KiB per second. At that rate the 16 MiB file below would need 256
    // seconds, far beyond the six the test allows.
    FtpTestServer server(FtpTestServer::Options{true, 64 * 1024});
    if (!server.Ready())
        GTEST_SKIP() << "python3-pyftpdlib, python3-openssl or openssl is missing";
    const std::string local = test::MakeTempFolder("stop");
    // Larger than the loopback socket buffers can hold, so the stop lands
    // while the file is still on its way.
    test::WriteFileBytes(local + "a.bin", std::string(std::size_t{16} * 1024 * 1024, 'a'));
    test::WriteFileBytes(local + "b.bin", "b");
    test::WriteFileBytes(local + "c.bin", "c");
    BackupRig rig(server);
    // STOP pressed while a yield of the running transfer lets window events in.
    rig.onProgress = [&](std::int64_t done, std::int64_t) {
        // The flag is set from inside the transfer, at the first report of 65536 bytes or more, so
        // the action has to notice it in the middle of a file.
        if (done >= std::int64_t{64} * 1024)
            rig.stop = true;
    };
    const auto started = std::chrono::steady_clock::now();
    SyncOutcome out = UploadUserFiles(*rig.context, local, UserFilesExclusions({}));
    EXPECT_EQ(out.end, SyncEnd::Stopped);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(6))
        << "the transfer ends inside the file, not after it";
    // An FTP upload ends where its data connection closes, so the server may
    // log the cut file as stored: what it holds is the proof it was cut.
    const std::string stored = server.Root() + "a.bin";
    // The file may be missing or short, but not complete. The existence test comes first because
    // file_size() throws for a missing file.
    EXPECT_FALSE(fs::exists(stored) && fs::file_size(stored) == std::uintmax_t{16} * 1024 * 1024);
    EXPECT_FALSE(fs::exists(server.Root() + "b.bin"));
    EXPECT_FALSE(fs::exists(server.Root() + "c.bin"));
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_NE(out.failures[0].find("a.bin"), std::string::npos) << "the cut file is named";
    // With the flag still set, a further action does nothing at all.
    out = UploadUserFiles(*rig.context, local, UserFilesExclusions({}));
    EXPECT_EQ(out.end, SyncEnd::Stopped);
    EXPECT_EQ(server.Count("CONNECT"), 1);

    // The next action, flag cleared, connects anew.
    rig.stop = false;
    rig.onProgress = nullptr;
    test::WriteFileBytes(local + "a.bin", "small now");
    out = UploadUserFiles(*rig.context, local, UserFilesExclusions({}));
    EXPECT_EQ(out.end, SyncEnd::Completed) << Joined(out.failures);
    // The second connection shows that the stop had dropped the first one; the action in between,
    // run with the flag set, added none.
    EXPECT_EQ(server.Count("CONNECT"), 2);
    EXPECT_EQ(test::ReadFileBytes(server.Root() + "c.bin"), "c");
}

TEST(FtpStopTest, StopMidDownloadKeepsTheLocalFileAsItWas)
{
    FtpTestServer server(FtpTestServer::Options{true, 64 * 1024});
    if (!server.Ready())
        GTEST_SKIP() << "python3-pyftpdlib, python3-openssl or openssl is missing";
    // At 64 KiB per second these 512 KiB take about eight seconds, and the stop comes after
    // roughly an eighth of them.
    server.Put("Charts/a.dat", std::string(std::size_t{512} * 1024, 'n'));
    // A folder's own files are fetched before its subfolders'.
    server.Put("Charts/Later/b.dat", "b");
    const std::string local = test::MakeTempFolder("stopdl");
    fs::create_directories(local + "Charts");
    // The old copy has to survive the cut, so the new bytes may not be written into this file
    // before they have all arrived.
    test::WriteFileBytes(local + "Charts/a.dat", "the old copy");
    BackupRig rig(server);
    rig.onProgress = [&](std::int64_t done, std::int64_t) {
        if (done >= std::int64_t{64} * 1024)
            rig.stop = true;
    };
    const SyncOutcome out = DownloadUserFiles(*rig.context, local, UserFilesExclusions({}));
    EXPECT_EQ(out.end, SyncEnd::Stopped);
    EXPECT_EQ(test::ReadFileBytes(local + "Charts/a.dat"), "the old copy");
    EXPECT_FALSE(fs::exists(local + "Charts/Later"));
    std::vector<std::string> names;
    // Listing the folder catches a leftover whatever its name, which a check for one particular
    // temporary name would not.
    for (const auto& e : fs::directory_iterator(local + "Charts"))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"a.dat"}) << "no temporary file is left behind";
    EXPECT_EQ(server.Count("CONNECT"), 1);
    EXPECT_EQ(server.Count("SENT"), 0);
}

TEST(FtpServerSettingTest, Forms)
{
    const struct {
        const char* text;
        bool ok;
        const char* host;
        int port;
        FtpSecurity security;
    } cases[] = {
        {"backup.example.net", true, "backup.example.net", 21, FtpSecurity::ExplicitTls},
        {" backup.example.net:2121/ ", true, "backup.example.net", 2121, FtpSecurity::ExplicitTls},
        {"ftp://backup.example.net", true, "backup.example.net", 21, FtpSecurity::Plain},
        {"FTP://10.0.0.2:2100", true, "10.0.0.2", 2100, FtpSecurity::Plain},
        {"ftps://backup.example.net", true, "backup.example.net", 990, FtpSecurity::ImplicitTls},
        {"[::1]:2121", true, "[::1]", 2121, FtpSecurity::ExplicitTls},
        {"", false, "", 0, FtpSecurity::ExplicitTls},
        {"https://backup.example.net", false, "", 0, FtpSecurity::ExplicitTls},
        {"user:pw@backup.example.net", false, "", 0, FtpSecurity::ExplicitTls},
        {"backup.example.net/folder", false, "", 0, FtpSecurity::ExplicitTls},
        {"backup.example.net:0", false, "", 0, FtpSecurity::ExplicitTls},
        {"backup.example.net:99999", false, "", 0, FtpSecurity::ExplicitTls},
        {"backup.example.net:21x", false, "", 0, FtpSecurity::ExplicitTls},
        {"backup\x01.example.net", false, "", 0, FtpSecurity::ExplicitTls},
        {"backup.example.net\r\nDELE x", false, "", 0, FtpSecurity::ExplicitTls},
        {"ftp://b\x7f.example.net", false, "", 0, FtpSecurity::ExplicitTls},
        {"b\xc3\xa4"
         "ckup.example.net",
         false, "", 0, FtpSecurity::ExplicitTls},
        {"\xfd\xfd", false, "", 0, FtpSecurity::ExplicitTls},
    };
    for (const auto& c : cases) {
        FtpServer server;
        std::string error;
        ASSERT_EQ(ParseFtpServer(c.text, server, error), c.ok) << c.text;
        // A refused text must come with an error message. The host, port and security in such a
        // row are fillers and are not compared.
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(server.host, c.host) << c.text;
        EXPECT_EQ(server.port, c.port) << c.text;
        EXPECT_EQ(server.security, c.security) << c.text;
    }
}

} // namespace
} // namespace zn

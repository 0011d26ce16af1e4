// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/net/server_sync_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <optional>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/event_pump.h"
#include "net/ftp/ftp_test_server.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/main/main_window.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

namespace fs = std::filesystem;
using test::FtpTestServer;

// Stands for the window system's event loop: what the user does while an
// action yields.
class ScriptedPump : public EventPump {
  public:
    // Runs the script inside the caller's own stack, so a callback can click a button while the
    // action that yielded is still unfinished.
    void RunPendingEvents() override
    {
        // Tests without a script leave the function empty, and calling an empty std::function
        // throws.
        if (onEvents)
            onEvents();
    }
    // A script may capture a test's locals by reference, so it is good only while that test body
    // runs.
    std::function<void()> onEvents;
};

// Gives a test a private home with a small user files tree, one file of known content to upload
// and a pump it can script. The test servers are made by the tests themselves, as some need none.
class ServerSyncTest : public testing::Test {
  protected:
    // The order counts: the state is reset, then the home is made, and after that the paths are
    // built from FolderPaths.
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        fs::create_directories(FolderPaths[fpSettings]);
        // Points the settings into the private home, where FilesHolding can also search what
        // WriteSetting leaves behind.
        MainSettingsFile = FolderPaths[fpSettings] + kSettingsFileName;
        for (const char* sub : {"Charts", "Pages", "Recovery"})
            fs::create_directories(FolderPaths[fpUserFiles] + sub);
        // The upload tests compare the server's copy with exactly these bytes.
        test::WriteFileBytes(FolderPaths[fpUserFiles] + "Charts/mine.dat", "my charts");
        // The fixture keeps its own pointer, so a test can still set onEvents after the pump is
        // installed.
        pump = std::make_shared<ScriptedPump>();
        InstallEventPump(pump);
    }
    // The pump goes first, so a script left by a test cannot run into the next one; the home goes
    // last, after the state is reset.
    void TearDown() override
    {
        InstallEventPump(nullptr);
        test::ResetProgramState();
        home.reset();
    }
    // Every file below the private home that holds `text`.
    std::vector<std::string> FilesHolding(const std::string& text) const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(home->Path())) {
            // Folders are skipped, as they have no bytes to read. The search covers the raw bytes
            // of the whole file, so the text is found at any offset and in any kind of file.
            if (entry.is_regular_file() &&
                test::ReadFileBytes(entry.path().string()).find(text) != std::string::npos)
                found.push_back(entry.path().string());
        }
        return found;
    }

    // Optional, so that SetUp can make the home after the reset and TearDown can end it at a
    // chosen moment.
    std::optional<test::TempHome> home;
    std::shared_ptr<ScriptedPump> pump;
};

TEST_F(ServerSyncTest, OpensWithTheFoldersTheStoredLoginAndAnEmptyPassword)
{
    // Stored before the window is built, because the window fills its login box without any
    // further call.
    WriteSetting(kQuellboxLoginKey, "astro42");
    ServerSyncWindow window;
    window.resize(900, 640);
    EXPECT_EQ(window.windowTitle(), "Internet Server Sync");
    // The Settings folder is made with the settings file.
    ASSERT_EQ(window.listIgnoredFolders->count(), 4);
    EXPECT_EQ(window.listIgnoredFolders->item(0)->text(), "Charts");
    EXPECT_EQ(window.listIgnoredFolders->item(2)->text(), "Recovery");
    EXPECT_EQ(window.listIgnoredFolders->item(3)->text(), "Settings");
    EXPECT_EQ(window.listIgnoredFolders->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(window.txtLogin->text(), "astro42");
    EXPECT_TRUE(window.txtPassword->text().isEmpty());
    EXPECT_EQ(window.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(window.labelZNUFpath->text().toStdString(),
              "Your local Zenthra User Files folder is: " + FolderPaths[fpUserFiles]);

    // The tick must reach the model by itself. The rows are Charts 0, Pages 1, Recovery 2 and
    // Settings 3, so row 1 gives "Pages" alone.
    window.listIgnoredFolders->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(window.Model().IgnoredFolderText(), std::vector<std::string>{"Pages"});

    // isVisible() is true only when the parents are shown too, so the window must be shown before
    // the panels are checked.
    window.show();
    EXPECT_TRUE(window.frameEasy->isVisible());
    EXPECT_FALSE(window.frameStatus->isVisible());
    window.grab().save(QString::fromStdString(test::ArtifactPath("server_sync.png")));
    // Switches the panels directly, with no action running, so this check needs no server.
    window.ShowRunning(true);
    window.ShowStatus("SENDING FILE: " + FolderPaths[fpUserFiles] + "Charts/mine.dat");
    EXPECT_FALSE(window.frameEasy->isVisible()) << "the wait panel covers the actions";
    EXPECT_TRUE(window.cmdStop->isVisible());
    window.grab().save(QString::fromStdString(test::ArtifactPath("server_sync_running.png")));
    window.ShowRunning(false);
}

// Each action's explanation must be readable whole beside its button, both
// at the size the window opens with and at the smallest it can be made.
TEST_F(ServerSyncTest, ExplanationsAreNeverClippedOrOverlapping)
{
    ServerSyncWindow window;
    window.show();
    // The sizes are read below, and they mean little until the window has been laid out and
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The opening size is taken here, before the loop resizes the window. The smallest size comes
    // last, so the picture saved after the loop shows that one.
    const QSize sizes[] = {window.size(), window.minimumSizeHint()};
    for (const QSize& size : sizes) {
        window.resize(size);
        // Lets the pending layout work run, otherwise the geometry read next could still belong to
        // the former size.
        QApplication::processEvents();
        std::vector<QWidget*> parts;
        // The children can include objects that are no widgets, such as a layout; the cast leaves
        // those out.
        for (QObject* child : window.frameEasy->children())
            if (auto* widget = qobject_cast<QWidget*>(child))
                parts.push_back(widget);
        // The exact count keeps the loops below honest: with parts missing they would pass without
        // having compared them.
        ASSERT_EQ(parts.size(), 9u) << "four buttons, four explanations and SAVE";
        for (QWidget* part : parts) {
            if (auto* label = qobject_cast<QLabel*>(part)) {
                // heightForWidth() is the height the text needs at the label's present width. A
                // label whose text needs 48 pixels there fails at 47, as its last line would be
                // cut.
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << label->text().left(30).toStdString() << " at " << size.width() << "x"
                    << size.height();
            }
            // Compares the parts in both directions: 9 parts make 72 comparisons at one size, and
            // an overlap is reported twice, once from either side.
            for (QWidget* other : parts) {
                if (other != part) {
                    EXPECT_FALSE(part->geometry().intersects(other->geometry()))
                        << part->objectName().toStdString() << " / "
                        << other->objectName().toStdString();
                }
            }
        }
    }
    window.grab().save(QString::fromStdString(test::ArtifactPath("server_sync_smallest.png")));

    // The tab order runs down the actions as they stand, SAVE beside its download.
    const QWidget* expected[] = {window.cmdCopyAll, window.cmdCopySwissEPH, window.cmdDownloadAll,
                                 window.bef, window.cmdDownloadSwissEPH};
    // Five widgets make four pairs. nextInFocusChain() also counts widgets that take no focus, so
    // anything standing between two of these would fail the check.
    for (std::size_t i = 0; i + 1 < std::size(expected); ++i)
        EXPECT_EQ(expected[i]->nextInFocusChain(), expected[i + 1])
            << expected[i]->objectName().toStdString();
}

TEST_F(ServerSyncTest, WithoutAServerNothingIsSentAndTheUserIsTold)
{
    // Records the messages for the checks below. It is declared before the window, so it also
    // outlives it.
    ScopedRecordingMessages messages;
    ServerSyncWindow window;
    window.txtLogin->setText("astro42");
    window.txtPassword->setText("pw");
    // No server was stored or typed in, so the click has to end in one message that names what is
    // missing.
    window.cmdCopyAll->click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("QuellboxServer"), std::string::npos);
    EXPECT_FALSE(window.Model().Connected());
}

TEST_F(ServerSyncTest, TheLoginIsStoredAndThePasswordInNoFile)
{
    FtpTestServer server;
    // Missing tools on the machine skip the test and do not fail it. GTEST_SKIP returns from the
    // function it stands in, so it has to be in the test body.
    if (!server.Ready())
        GTEST_SKIP() << "python3-pyftpdlib, python3-openssl or openssl is missing";
    WriteSetting(kQuellboxServerKey, server.Address());
    ScopedRecordingMessages messages;
    {
        // The inner block ends the window's life before the files are searched, so anything
        // written while it closes is searched as well.
        ServerSyncWindow window;
        // Set before the first click, because that click opens the connection which needs the
        // certificate file.
        window.Model().SetCertificateFile(server.CaFile());
        window.txtLogin->setText(FtpTestServer::kUser);
        window.txtPassword->setText(FtpTestServer::kPassword);
        window.cmdCopyAll->click();
        // The text after << is evaluated only on failure, when there is a message, so Last() is
        // not asked of an empty list.
        EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
        // The action runs to its end inside click(), so the uploaded file can be read straight
        // away.
        EXPECT_EQ(test::ReadFileBytes(server.Root() + "Charts/mine.dat"), "my charts");
        EXPECT_TRUE(window.Model().Connected()) << "the connection stays for the next action";
        // Closing must drop the connection by itself; the destructor has not run yet when this is
        // checked.
        window.close();
        EXPECT_FALSE(window.Model().Connected());
    }
    EXPECT_EQ(ReadSetting(kQuellboxLoginKey), FtpTestServer::kUser);
    EXPECT_TRUE(FilesHolding(FtpTestServer::kPassword).empty());

    ServerSyncWindow again;
    EXPECT_EQ(again.txtLogin->text().toStdString(), FtpTestServer::kUser);
    EXPECT_TRUE(again.txtPassword->text().isEmpty());
}

// Utilities > Internet Server Sync... from the main window: the server typed
// into the window is used, and kept for the next time.
TEST_F(ServerSyncTest, TheUtilitiesMenuOpensItAndTheServerTypedInIsUsed)
{
    FtpTestServer server;
    if (!server.Ready())
        GTEST_SKIP() << "python3-pyftpdlib, python3-openssl or openssl is missing";
    ScopedRecordingMessages messages;
    MainMenu main;
    QAction* item = main.MenuItem("UtilServerSync");
    // An assertion that stops the test, because the pointer is used on the next line.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), "Internet Server S&ync...");
    item->trigger();
    ServerSyncWindow* window = ShowServerSync();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->txtServer->text().isEmpty());
    window->Model().SetCertificateFile(server.CaFile());
    // The blanks around the address must be dropped: the stored setting is compared with the bare
    // address further down.
    window->txtServer->setText(QString::fromStdString(" " + server.Address() + " "));
    window->txtLogin->setText(FtpTestServer::kUser);
    window->txtPassword->setText(FtpTestServer::kPassword);
    window->cmdCopyAll->click();
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    EXPECT_EQ(test::ReadFileBytes(server.Root() + "Charts/mine.dat"), "my charts");
    EXPECT_EQ(ReadSetting(kQuellboxServerKey), server.Address());
    window->close();
    // Deleted by the test, so the window is gone before the main window, the messages and the
    // server are.
    delete window;
}

TEST_F(ServerSyncTest, AWrongPasswordIsTheConnectionError)
{
    FtpTestServer server;
    if (!server.Ready())
        GTEST_SKIP() << "python3-pyftpdlib, python3-openssl or openssl is missing";
    WriteSetting(kQuellboxServerKey, server.Address());
    ScopedRecordingMessages messages;
    ServerSyncWindow window;
    window.Model().SetCertificateFile(server.CaFile());
    window.txtLogin->setText(FtpTestServer::kUser);
    window.txtPassword->setText("not-it");
    window.cmdDownloadAll->click();
    ASSERT_EQ(messages->shown.size(), 1u);
    // rfind with position 0 looks at the start only, so this asks whether the message begins with
    // the text.
    EXPECT_EQ(messages->Last().text.rfind("Connection Error - wrong Login/Password", 0), 0u);
    // The window was not shown, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the panel would show with its window.
    EXPECT_TRUE(window.frameEasy->isVisibleTo(&window));
}

TEST_F(ServerSyncTest, PlainFtpOnlyAfterTheUserAgreesToTheWarning)
{
    FtpTestServer server(FtpTestServer::Options{false, 0});
    if (!server.Ready())
        GTEST_SKIP() << "python3-pyftpdlib is missing";
    WriteSetting(kQuellboxServerKey, "ftp://" + server.Address());
    ScopedRecordingMessages messages;
    ServerSyncWindow window;
    window.txtLogin->setText(FtpTestServer::kUser);
    window.txtPassword->setText(FtpTestServer::kPassword);

    // The answer is set before the click, since the question is asked inside it.
    messages->Answer(msg::No);
    window.cmdCopyAll->click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("unencrypted"), std::string::npos);
    EXPECT_EQ(server.Count("CONNECT"), 0) << "nothing went before the answer";

    messages->Answer(msg::Yes);
    window.cmdCopyAll->click();
    EXPECT_EQ(test::ReadFileBytes(server.Root() + "Charts/mine.dat"), "my charts");
    window.cmdCopyAll->click();
    // No gave the first message and Yes the second; the third click adds none. A refusal is asked
    // again, while consent holds for this window.
    EXPECT_EQ(messages->shown.size(), 2u) << "asked once per window";
}

TEST_F(ServerSyncTest, StopEndsTheActionInsideTheFile)
{
    FtpTestServer server(FtpTestServer::Options{true, 64 * 1024});
    if (!server.Ready())
        GTEST_SKIP() << "python3-pyftpdlib, python3-openssl or openssl is missing";
    WriteSetting(kQuellboxServerKey, server.Address());
    // 16 MiB, so that the upload yields many times before it could end.
    test::WriteFileBytes(FolderPaths[fpUserFiles] + "Charts/big.dat",
                         std::string(std::size_t{16} * 1024 * 1024, 'b'));
    // Another file for the same action: its absence on the server shows that the whole action
    // ended and not just the one upload.
    test::WriteFileBytes(FolderPaths[fpUserFiles] + "zlast.txt", "z");
    ScopedRecordingMessages messages;
    ServerSyncWindow window;
    window.Model().SetCertificateFile(server.CaFile());
    window.txtLogin->setText(FtpTestServer::kUser);
    window.txtPassword->setText(FtpTestServer::kPassword);
    int yields = 0;
    bool panelWasUp = false;
    pump->onEvents = [&] {
        // The && counts only the yields during big.dat, and == 20 is true once, so Stop is clicked
        // a single time, well after the file was begun.
        if (window.labelStatus->text().contains("big.dat") && ++yields == 20) {
            // Recorded here, because the panel is hidden again by the time click() returns.
            panelWasUp = window.frameStatus->isVisibleTo(&window);
            window.cmdStop->click();
        }
    };
    window.cmdCopyAll->click();
    EXPECT_TRUE(panelWasUp);
    EXPECT_EQ(window.labelStatus->text(), "THE CONNECTION IS STOPPING...");
    EXPECT_TRUE(window.frameEasy->isVisibleTo(&window)) << "the wait panel is gone";
    // The server may log the cut upload as stored (an FTP upload ends where
    // its data connection closes): its size shows it was cut.
    const std::string stored = server.Root() + "Charts/big.dat";
    // Both outcomes are accepted: no file at all, or one of another size than the full 16777216
    // bytes.
    EXPECT_FALSE(fs::exists(stored) && fs::file_size(stored) == std::uintmax_t{16} * 1024 * 1024);
    EXPECT_FALSE(fs::exists(server.Root() + "zlast.txt"));
    // One connection in total: the action does not connect again after the stop.
    EXPECT_EQ(server.Count("CONNECT"), 1);
    EXPECT_TRUE(messages->shown.empty());
    // Unlike an action that ends normally, a stopped one leaves no connection open for the next.
    EXPECT_FALSE(window.Model().Connected());
}

} // namespace
} // namespace zn

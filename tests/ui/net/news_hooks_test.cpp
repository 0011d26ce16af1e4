// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "net/news/lumora_check.h"
#include "net/news/lumora_options.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/profile.h"
#include "support/loopback_web.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/main/current_time_panel_model.h"
#include "ui/main/main_window.h"
#include "ui/net/links_window.h"
#include "ui/net/lumora_options_window.h"
#include "ui/net/news_service.h"

namespace zn {
namespace {

// The main window's news hooks against a plain loopback server written into
// the settings (an explicit http:// address is the user's own choice).
class NewsHooksTest : public ::testing::Test {
  protected:
    // The order matters: folders before the settings file, the news files before the server, and
    // the server's address in the settings before the main window is built.
    void SetUp() override
    {
        test::ResetProgramState();
        home_ = std::make_unique<test::TempHome>();
        for (int folder : {fpSettings, fpAppDataLocal, fpAppDataRoaming})
            std::filesystem::create_directories(FolderPaths[folder]);
        MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
        // The date is fixed at 17 December 2026, so the results do not depend on the day the tests
        // run. The news files carry dates shortly before it.
        InstallClock(std::make_shared<FixedClock>(LocalTime{2026, 12, 17, 10, 0, 0}));
        root_ = test::MakeTempFolder("newsroot");
        std::filesystem::create_directories(root_ + "kvznlive");
        test::WriteFileBytes(root_ + "kvznlive/kvznupdt.ini",
                             "[System]\r\nLastUpdate=20261201\r\n");
        test::WriteFileBytes(root_ + "kvznlive/kvznlink.ini",
                             "[Categories]\r\nCat1=Articles\r\n[Cat1]\r\nName=Articles\r\n"
                             "Item1Title=Mercury stations\r\nItem1Date=20261215\r\n"
                             "Item1Url=https://news.example.org/mercury\r\n");
        server_ = std::make_unique<test::LoopbackWebServer>(root_, false);
        // Skipping leaves SetUp here and the test body does not run, but TearDown still does. The
        // main window is then null, which its reset allows.
        if (!server_->Ready())
            GTEST_SKIP() << "python3 is missing";
        WriteSetting(kNewsServerKey, server_->Base());
        main_ = std::make_unique<MainMenu>();
    }
    // The window goes first, while the server and the settings it was built with are still there;
    // the home folder goes after everything that may use it.
    void TearDown() override
    {
        main_.reset();
        server_.reset();
        InstallClock(nullptr);
        MainSettingsFile.clear();
        home_.reset();
        test::ResetProgramState();
    }
    std::unique_ptr<test::TempHome> home_;
    std::string root_;
    std::unique_ptr<test::LoopbackWebServer> server_;
    std::unique_ptr<MainMenu> main_;
    ScopedRecordingMessages messages_;
};

TEST_F(NewsHooksTest, TheThirtiethTickChecksOnceAndRenewsTheNewsLine)
{
    // The check depends on this setting being on after a reset, so it is asserted before the tick
    // is blamed for a failure.
    ASSERT_TRUE(LumoraAutoCheck);
    // The check asks one question, and the answer has to be waiting before the tick.
    messages_->Answer(msg::No);
    main_->MainWindowActive = true;
    // Sets the counter to the tick that starts the check and calls the timer's handler directly,
    // so the test does not have to wait for thirty real ticks.
    PanelTickCount = 30;
    main_->Timer1_Timer();
    EXPECT_TRUE(LumoraCheckDone);
    // The update file is asked for first and the links after it, each once. The handler returns
    // only when both are done, so the log can be read straight away.
    EXPECT_EQ(server_->Log(), "GET /kvznlive/kvznupdt.ini\nGET /kvznlive/kvznlink.ini\n");
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_EQ(messages_->Last().title, "Lumora");
    EXPECT_TRUE(main_->txtLive->text().contains("\"Mercury stations\""))
        << main_->txtLive->text().toStdString();
    // Never a second time in this run.
    server_->ClearLog();
    // The same tick is set up again, so an empty log means that the check already done in this run
    // is what holds back a second one.
    PanelTickCount = 30;
    main_->Timer1_Timer();
    EXPECT_EQ(server_->Log(), "");
}

TEST_F(NewsHooksTest, ALongTitleLeavesTheDateInTheNewsLine)
{
    const std::string title = "Mercury stations direct in Sagittarius: what the retrograde "
                              "period of this winter means for contracts, travel, letters, "
                              "the written word and every kind of message over the months";
    // Replaces the links file while the server is running, before anything has been requested from
    // it. Neither this file nor the test needs a Name for the category.
    test::WriteFileBytes(root_ + "kvznlive/kvznlink.ini",
                         "[Categories]\r\nCat1=Articles\r\n[Cat1]\r\nItem1Title=" + title +
                             "\r\nItem1Date=20261215\r\n");
    messages_->Answer(msg::No);
    main_->MainWindowActive = true;
    PanelTickCount = 30;
    main_->Timer1_Timer();
    // The title is stored whole; only the text in the line is shortened.
    ASSERT_EQ(LumoraLatestTitle, title);
    QLabel* line = main_->txtLive;
    const QString text = line->text();
    EXPECT_TRUE(text.endsWith("(Dec 15 2026)")) << text.toStdString();
    EXPECT_TRUE(text.startsWith(" Lumora Latest: \"Mercury stations")) << text.toStdString();
    // Measured with the label's own font against the space inside its frame, so the check holds
    // for whatever font the system supplies.
    EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(text), line->contentsRect().width());
    EXPECT_TRUE(line->toolTip().contains(QString::fromStdString(title)));
    std::filesystem::create_directories(ZN_ARTIFACTS_DIR);
    EXPECT_TRUE(line->grab().save(QString(ZN_ARTIFACTS_DIR) + "news_line_long.png"));
}

TEST_F(NewsHooksTest, TheHelpCommandsOpenTheirWindows)
{
    // Each window is modal: it is closed from the event loop it runs. The
    // download's own busy window is left to the download.
    QString seen;
    const auto closeWhenShown = [&seen] {
        auto* timer = new QTimer;
        // The timer holds a reference to `seen`, which therefore has to outlive it. It deletes
        // itself after the first window it closes, so each command needs a new watch.
        QObject::connect(timer, &QTimer::timeout, [timer, &seen] {
            if (QWidget* modal = QApplication::activeModalWidget();
                modal && modal->objectName() != "NewsDownload") {
                // The name is taken before close(), since a window may be gone afterwards.
                seen = modal->objectName();
                modal->close();
                timer->deleteLater();
            }
        });
        timer->start(20);
    };
    // Started before the command, because RunCommand does not return until the window it opens has
    // been closed.
    closeWhenShown();
    main_->RunCommand("mnuLumora");
    EXPECT_EQ(seen, "frmLumoraLinks");
    EXPECT_TRUE(messages_->shown.empty());
    EXPECT_TRUE(main_->txtLive->text().contains("\"Mercury stations\""));
    // Cleared so that the second check cannot pass on the name left by the first window.
    seen.clear();
    closeWhenShown();
    main_->RunCommand("mnuLumoraOptions");
    EXPECT_EQ(seen, "frmLumoraOptions");
}

// A news download shows the busy pointer and a window with Stop; Stop ends
// the download, and the pointer and the window go with the service.
TEST_F(NewsHooksTest, ANewsDownloadIsBusyUntilStopped)
{
    {
        // Lives in a block of its own, because the end of the service is what takes away the
        // window and the pointer.
        const LumoraService service = ProgramLumoraService(main_.get());
        ASSERT_TRUE(service.transfer.progress);
        // The return value steers the transfer: true lets it go on, false ends it. The first call
        // is also what brings up the window and the busy pointer.
        EXPECT_TRUE(service.transfer.progress(10, 100));
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        auto* window = main_->findChild<QProgressDialog*>("NewsDownload");
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(service.transfer.progress(50, 100)) << "one window for the whole download";
        EXPECT_EQ(main_->findChildren<QProgressDialog*>("NewsDownload").size(), 1);
        // Has the effect of pressing Stop. The window only notes it, and the transfer learns of it
        // from its next progress call.
        window->cancel();
        EXPECT_FALSE(service.transfer.progress(60, 100));
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Not found at all, so the window has been deleted and is not merely hidden under the main
    // window.
    EXPECT_EQ(main_->findChild<QProgressDialog*>("NewsDownload"), nullptr);
}

} // namespace
} // namespace zn

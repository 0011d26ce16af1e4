// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/records/chart_record_bytes.h"
#include "core/settings/program_settings.h"
#include "core/shell/update_checks.h"
#include "net/mail/mail_link.h"
#include "net/mail/support_addresses.h"
#include "platform/clipboard.h"
#include "platform/helper_libs.h"
#include "platform/message_service.h"
#include "platform/process_runner.h"
#include "support/fixed_download.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/chart_list_windows.h"
#include "ui/main/about_window.h"
#include "ui/main/desktop_open.h"
#include "ui/main/help_pages.h"
#include "ui/main/help_window.h"
#include "ui/main/main_window.h"
#include "ui/main/outside_program_model.h"
#include "ui/main/support_mail.h"
#include "ui/net/mail_desktop.h"
#include "ui/shell/qt_process_runner.h"

namespace zn {
namespace {

// Runs the help, web, mail, update and outside-program commands of the main window and checks what
// would leave the program: started processes, opened addresses, mail links, clipboard text and
// messages. The fixture gives each test a fresh window, a temporary home, a download with fixed
// contents and a URL opener that only records. A test sets the settings or the download, queues an
// answer where a question will be asked, calls RunCommand and then reads the records, which grow
// from command to command. The plain tests call the argument, version and file-writing functions
// directly and need no window.
class HelpAndOutsideTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home = std::make_unique<test::TempHome>();
        for (int folder : {fpSettings, fpAppDataLocal, fpAppDataRoaming, fpCharts})
            std::filesystem::create_directories(FolderPaths[folder]);
        MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
        download = std::make_shared<test::FixedDownload>();
        // The fixture keeps a second reference to the installed service, so a test can change its
        // description or make it fail between two commands and read the addresses asked for.
        InstallDownloadService(download);
        main = std::make_unique<MainMenu>();
        // Records the address in place of opening it; true tells the caller that the page was
        // opened.
        DesktopUrlOpener = [this](const QUrl& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        };
    }
    void TearDown() override
    {
        // The window goes first, while the services and the temporary home are still there for
        // whatever it does as it closes.
        main.reset();
        InstallDownloadService(nullptr);
        // The support mail test installs an opener that refers to a vector local to that test.
        // Clearing it here, not at the end of the test, also covers a failed ASSERT, which leaves
        // the test body early.
        DesktopMailLinkOpener = nullptr;
        InstallClipboard(nullptr);
        home.reset();
        test::ResetProgramState();
    }
    // Lists a named chart and returns its id, not its slot: the id is what the outside programs
    // receive, and ChartSlotOfId leads back to the slot. Saved is -1, so the chart does not count
    // as a new, unsaved one.
    int ListChart(const char* name)
    {
        int slot = TakeChartSlot();
        CalcChartSlot& s = ChartSlot(slot);
        s.ChartId = NextChartId();
        s.Chart.Details.Name = name;
        s.Saved = -1;
        AddChartToList(slot, false, true, false);
        return s.ChartId;
    }
    std::unique_ptr<test::TempHome> home;
    ScopedRecordingMessages messages;
    std::shared_ptr<test::FixedDownload> download;
    std::unique_ptr<MainMenu> main;
    std::vector<std::string> opened;
};

TEST(OutsideProgramArguments, EachValueIsOneArgument)
{
    // The settings hold bare names and the extension is added here: plan&ch becomes plan&ch.pts.
    // The last flag only adds the closing "9", which is the difference between the Maps and
    // MapsLite commands.
    EXPECT_EQ(MapsArguments(12, "plan&ch", "tradit", true),
              (std::vector<std::string>{"12", "plan&ch.pts", "tradit.cpt", "9"}));
    EXPECT_EQ(MapsArguments(12, "plan&ch", "tradit", false),
              (std::vector<std::string>{"12", "plan&ch.pts", "tradit.cpt"}));
    // The chart id comes last here, not first, and a blank inside a name does not split the
    // argument.
    EXPECT_EQ(PlanetariumArguments("brady", "my points", 0),
              (std::vector<std::string>{"brady.fst", "my points.pts", "0"}));
    // Only a blank inside a name counts: "my points" has one, while " plan&ch " has them at its
    // ends alone.
    EXPECT_TRUE(MapsNamesHaveBlank("my points", "tradit"));
    EXPECT_FALSE(MapsNamesHaveBlank(" plan&ch ", "tradit"));
    // read is false when the program's version could not be read. patch is the expected answer in
    // both loops, for the maps patch and for the report writer's update.
    struct VersionCase {
        bool read;
        ProgramFileVersion version;
        bool patch;
    };
    for (const VersionCase& c :
         {VersionCase{true, {3, 0, 0, 12}, true}, VersionCase{true, {3, 0, 0, 13}, false},
          VersionCase{true, {3, 1, 0, 2}, false}, VersionCase{false, {}, false}})
        EXPECT_EQ(MapsNeedsPatch(c.read, c.version), c.patch) << c.version.Revision;
    // The report writer: 1.5.2 asks for its update, 1.5.3 runs, and one whose
    // version cannot be read runs too.
    for (const VersionCase& c :
         {VersionCase{true, {1, 5, 2, 0}, true}, VersionCase{true, {1, 5, 3, 0}, false},
          VersionCase{true, {2, 0, 0, 0}, false}, VersionCase{false, {}, false}})
        EXPECT_EQ(ReportWriterNeedsUpdate(c.read, c.version), c.patch) << c.version.Build;
}

// A hand-over file that cannot be put in place reports it and leaves no
// partial file behind: the folder is missing, or a folder holds the name.
TEST(OutsideProgramHandOver, AFileThatCannotBePlacedLeavesNothing)
{
    const test::TempHome home;
    ChartRecord chart;
    chart.Details.Name = "Ann Lee";
    const std::string missing = home.Path() + "nowhere/ZNStart.cht";
    EXPECT_FALSE(WriteHandOverChart(missing, chart));
    EXPECT_FALSE(std::filesystem::exists(missing + ".part"));
    const std::string taken = home.Path() + "ZNStart.cht";
    // The folder inside keeps the name taken: an empty folder could be removed to make room for
    // the file, one with contents cannot. The last check proves that those contents are still
    // there.
    std::filesystem::create_directories(taken + "/inside");
    EXPECT_FALSE(WriteHandOverChart(taken, chart));
    EXPECT_FALSE(std::filesystem::exists(taken + ".part"));
    EXPECT_TRUE(std::filesystem::is_directory(taken + "/inside"));
}

TEST_F(HelpAndOutsideTest, MapsAndPlanetariumStartWithTheirArgumentLists)
{
    // Starts are recorded and not carried out, so neither program has to exist in the program
    // folder.
    ScopedRecordingProcessRunner runner;
    ProgramSettings.StarFileName = "brady";
    ProgramSettings.PointFileName = "plan&ch";
    ProgramSettings.ColPntFileName = "tradit";
    main->RunCommand("Planetarium");
    ASSERT_EQ(runner->started.size(), 1u);
    EXPECT_EQ(runner->started[0].program, FolderPaths[fpProgram] + kPlanetariumProgram);
    EXPECT_EQ(runner->started[0].arguments,
              (std::vector<std::string>{"brady.fst", "plan&ch.pts", "0"}))
        << "no chart: id 0";
    main->RunCommand("Maps");
    EXPECT_EQ(runner->started.size(), 1u) << "no chart: the maps program is not started";

    // The listed chart is the one both commands take. The planetarium start is still entry 0, so
    // these two starts are entries 1 and 2.
    const int id = ListChart("Ann Lee");
    main->RunCommand("Maps");
    main->RunCommand("MapsLite");
    ASSERT_EQ(runner->started.size(), 3u);
    EXPECT_EQ(runner->started[1].arguments,
              (std::vector<std::string>{std::to_string(id), "plan&ch.pts", "tradit.cpt", "9"}));
    EXPECT_EQ(runner->started[2].arguments,
              (std::vector<std::string>{std::to_string(id), "plan&ch.pts", "tradit.cpt"}));

    // The blank stops the start: the count stays at 3 and the message names both files.
    ProgramSettings.PointFileName = "my points";
    main->RunCommand("Maps");
    EXPECT_EQ(runner->started.size(), 3u);
    EXPECT_EQ(messages->Last().text, MapsBlankNameText("my points", "tradit"));
}

// A real start: a script of ours writes every argument it receives on a line
// of its own, so shell characters arrive as they were given.
TEST_F(HelpAndOutsideTest, ShellCharactersReachTheProgramUnchanged)
{
    // A recording runner would show only the list handed over; this one starts a real process, so
    // the test sees what the process receives.
    InstallProcessRunner(std::make_shared<QtProcessRunner>());
    const std::string folder = home->Path() + "program/";
    std::filesystem::create_directories(folder);
    const std::string out = home->Path() + "argv.txt";
    const std::string script = folder + kPlanetariumProgram;
    // The script writes to a .tmp file and renames it at the end. The wait below looks only for
    // the final name, so that name must not appear before the text is complete. The quotes around
    // $@ keep an argument with blanks in one piece.
    test::WriteFileBytes(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                     out + ".tmp\" && mv \"" + out + ".tmp\" \"" + out + "\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    FolderPaths[fpProgram] = folder;
    // A shell would split the first name at the blank and the semicolon and would run both $(x)
    // and the backquoted id.
    ProgramSettings.StarFileName = "a;b $(x)";
    ProgramSettings.PointFileName = "`id`";
    main->RunCommand("Planetarium");
    // The program runs alongside the test, so its file is awaited for at most 100 times 50 ms,
    // about 5 seconds. If it never comes, the text read is empty and the comparison fails instead
    // of hanging.
    for (int wait = 0; wait < 100 && !std::filesystem::exists(out); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream file(out);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "a;b $(x).fst\n`id`.pts\n0\n");
    EXPECT_TRUE(messages->shown.empty());
}

// The hand-over file of the chart-wheel program: a version 2 chart file
// titled "ZN5 Charts" with one 292-byte record, put in place whole; only
// the first selected chart goes.
TEST_F(HelpAndOutsideTest, TheChartWheelProgramGetsTheFirstSelectedChartInAFile)
{
    ScopedRecordingProcessRunner runner;
    const std::string folder = home->Path() + "ostrel/";
    std::filesystem::create_directories(folder);
    const std::string program = folder + "ostrel";
    test::WriteFileBytes(program, "#!/bin/sh\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // This program's path comes from the settings, not from the program folder, and the hand-over
    // file is expected beside the program.
    WriteIniString("External Programs", "Ostrel", program);
    const int first = ListChart("Ann Lee");
    ListChart("Bob Ray");
    main->lvCharts->selectAll();
    main->RunCommand("mnuOstrel");
    ASSERT_EQ(runner->started.size(), 1u);
    const std::string file = folder + "ZNStart.cht";
    EXPECT_EQ(runner->started[0].arguments, (std::vector<std::string>{file, "1"}));
    const std::string bytes = test::ReadFileBytes(file);
    // The header slot (version word 2, the 80-character title) and the one
    // 292-byte record, as the chart record writer packs it.
    ASSERT_EQ(bytes.size(), 2u * 292u);
    // The length 2 is needed because the zero byte would otherwise end the literal. The version
    // word is stored low byte first.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x02\x00", 2));
    EXPECT_EQ(bytes.substr(2, 80), "ZN5 Charts" + std::string(70, ' '));
    RecordWriter record;
    // The expected record is packed from the first chart's own slot, so a file holding the second
    // chart would fail.
    WriteChartRecordBytes(record, ChartSlot(ChartSlotOfId(first)).Chart);
    EXPECT_EQ(bytes.substr(292), record.Bytes());
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
}

TEST_F(HelpAndOutsideTest, HelpPagesOpenInTheHelpWindow)
{
    EXPECT_EQ(HelpContextPage(8), "guide.html#timepanel");
    // A context number without a page of its own leads to the start of the guide.
    EXPECT_EQ(HelpContextPage(4242), kHelpGuidePage);
    main->RunCommand("HelpIndex");
    HelpWindow& help = TheHelpWindow();
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(help.Browser->source().toString().endsWith("guide.html"));
    EXPECT_EQ(help.Browser->documentTitle().toStdString(), "Zenthra User Guide");
    main->RunCommand("HelpEncylopedia");
    EXPECT_EQ(help.Browser->documentTitle().toStdString(), "Encyclopedia of Astrological Terms");
    EXPECT_TRUE(help.Browser->toPlainText().contains("Ascendant"));
    // The picture is kept for looking at; no check depends on it.
    std::filesystem::create_directories(ZN_ARTIFACTS_DIR);
    help.grab().toImage().save(QString(ZN_ARTIFACTS_DIR) + "help_window.png");
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(HelpAndOutsideTest, WebCommandsOpenOnlyWebPages)
{
    main->RunCommand("HelpKVWebsite");
    main->RunCommand("mnuHelpAstroSchools");
    // The address is read from the settings at each command, so the same command now leads to the
    // new home with the same page path behind it.
    WriteIniString("Support", "Home", "https://home.example/");
    main->RunCommand("mnuHelpAstroSchools");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], DefaultWebsiteAddress());
    EXPECT_EQ(opened[1], DefaultWebsiteAddress() + "teachers/astrologyschools.html");
    EXPECT_EQ(opened[2], "https://home.example/teachers/astrologyschools.html");
    // The first three have a scheme other than http or https; the last has the right scheme but no
    // host.
    for (const char* address :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://x.example/", "https://"})
        EXPECT_FALSE(IsOpenableWebAddress(address)) << address;
    EXPECT_TRUE(IsOpenableWebAddress("http://www.example.org/a?b=c"));
}

// The maker's social-media and products pages open as web pages, and none
// of their addresses stands as plain text in the program file.
TEST_F(HelpAndOutsideTest, HiddenPagesOpenButAreNotPlainInTheProgram)
{
    for (const char* command : {"HelpTwitterSite", "HelpFacebookSite", "mnuHelpOtherProducts"})
        main->RunCommand(command);
    ASSERT_EQ(opened.size(), 3u);
    // No command opens this page here, so it is added by hand for both loops to cover it.
    opened.push_back(ReportWriterPatchPage());
    for (const std::string& address : opened)
        EXPECT_TRUE(IsOpenableWebAddress(address)) << address;
    const std::string program = std::string(ZN_BUILD_DIR) + "zenthra";
    // The addresses have been checked by now; only the search in the program file is skipped.
    if (!std::filesystem::exists(program))
        GTEST_SKIP() << "the program is not built";
    const std::string bytes = test::ReadFileBytes(program);
    for (const std::string& address : opened)
        EXPECT_EQ(bytes.find(address.substr(8)), std::string::npos) << address;
}

// The update description decides: a major release with no page of its own
// sends to the home address; the first program update section that applies
// wins; an equal version does not apply.
TEST_F(HelpAndOutsideTest, UpdateCheckFollowsTheDescription)
{
    download->description = "[Program]\r\nNextAvailable=1\r\nURL=\r\n";
    messages->Answer(msg::Yes);
    main->RunCommand("HelpCheckUpdate");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], DefaultWebsiteAddress());
    EXPECT_EQ(download->addresses.back().rfind("https://", 0), 0u) << "fetched over https only";

    // Emptied so that the counts below see only pages opened from here on.
    opened.clear();
    download->description = "[Program Update1]\r\nMajorRequired=99\r\nMajor=100\r\n"
                            "URL=https://first.example/\r\n"
                            "[Program Update2]\r\nMajorRequired=0\r\nMajor=99\r\n"
                            "URL=https://second.example/\r\n";
    messages->Answer(msg::Cancel);
    main->RunCommand("HelpCheckUpdate");
    EXPECT_NE(messages->Last().text.find("A free program update is available."), std::string::npos);
    EXPECT_TRUE(opened.empty()) << "Cancel opens nothing";

    // The version is packed as major * 1000000 + minor * 1000 + revision. 9005012 would give 9,
    // then 9005 % 1000 = 5, then 12.
    const std::int32_t own = OwnVersionNumber();
    const int major = own / 1000000, minor = own / 1000 % 1000, revision = own % 1000;
    download->description =
        "[Program Update1]\r\nMajorRequired=0\r\nMajor=" + std::to_string(major) +
        "\r\nMinor=" + std::to_string(minor) + "\r\nRevision=" + std::to_string(revision) + "\r\n";
    main->RunCommand("HelpCheckUpdate");
    EXPECT_EQ(messages->Last().text.rfind("No new updates were found.", 0), 0u);

    // The equal version opened nothing, so the one address expected below comes from the failed
    // download.
    download->fail = true;
    messages->Answer(msg::OK);
    main->RunCommand("HelpCheckUpdate");
    ASSERT_EQ(opened.size(), 1u) << "a failed download offers the updates page";
}

TEST_F(HelpAndOutsideTest, TheSupportMailCarriesTheDataWithSecretsHidden)
{
    const std::string bar(36, '=');
    EXPECT_EQ(SupportMailText("dirs", "sys", "[S]\r\nPlace=Here\r\nFTPPassword=abc\r\n", "oth"),
              "Dear Zenthra Technical Support,\r\n\r\nMy support query is...\r\n\r\n\r\n\r\n"
              "To help us with our enquiries, please leave all of the following data unchanged."
              "\r\n=DIR" +
                  bar + "\r\ndirs\r\n=SYS" + bar + "\r\nsys\r\n=INI" + bar +
                  "\r\n[S]\r\nPlace=Here\r\nFTPPassword=(hidden)\r\n\r\n=OTH" + bar +
                  "\r\noth\r\n");
    // The key and its line end stay as they were and everything after the equals sign is replaced,
    // the blank before "y" included.
    EXPECT_EQ(HiddenSecretsText("MailCredentials=x\nToken = y\nName=z"),
              "MailCredentials=(hidden)\nToken =(hidden)\nName=z");

    // Links only, so the test does not depend on a mail program; the
    // settings make the body too long for a link.
    ProgramSettings.ForceWebEmail = -1;
    std::vector<std::string> links;
    DesktopMailLinkOpener = [&links](const std::string& link) {
        links.push_back(link);
        return true;
    };
    auto clipboard = std::make_shared<RecordingClipboard>();
    InstallClipboard(clipboard);
    WriteIniString("Backup", "FtpPassword", "s3cret");
    WriteIniString("Places", "Notes", std::string(1600, 'n'));
    messages->Answer(msg::No);
    main->RunCommand("HelpSupport");
    ASSERT_EQ(links.size(), 1u);
    // Only the start of the link is compared: the body is a short note that the text is too big,
    // and the full text goes to the clipboard.
    EXPECT_EQ(links[0].rfind("mailto:" + EncodeMailtoText(StoredTechAddress()) +
                                 "?Subject=Tech%20Support&Body=Email%20body%20too%20big",
                             0),
              0u)
        << links[0];
    EXPECT_EQ(clipboard->text.rfind("Dear Zenthra Technical Support,", 0), 0u);
    EXPECT_NE(clipboard->text.find("FtpPassword=(hidden)\r\n"), std::string::npos);
    // The password must be missing from the whole text, not just from its own line.
    EXPECT_EQ(clipboard->text.find("s3cret"), std::string::npos);
    EXPECT_NE(clipboard->text.find("\r\nCPU: "), std::string::npos);
    EXPECT_NE(clipboard->text.find("\r\nZenthra: " ZN_VERSION_STRING "\r\n"), std::string::npos);

    messages->Answer(msg::OK);
    main->RunCommand("HelpSuggest");
    ASSERT_EQ(links.size(), 2u);
    // The suggestion text is short enough to travel whole in the link.
    EXPECT_EQ(links[1], "mailto:" + EncodeMailtoText(StoredSuggestionsAddress()) +
                            "?Subject=Suggestion&Body=" + EncodeMailtoText(SuggestionMailText()));
}

} // namespace
} // namespace zn

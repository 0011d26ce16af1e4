// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/files/folder_paths.h"
#include "core/records/chart_record.h"
#include "core/shell/outside_programs.h"
#include "platform/message_service.h"
#include "platform/process_runner.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/shell/qt_process_runner.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Recording stubs of xdg-open, xdg-email and stellarium first on PATH: each
// writes its arguments, one a line, to <name>.args (the planetarium stub also
// keeps a copy of its script).
class OutsideProgramsTest : public testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home_ = std::make_unique<test::TempHome>();
        // Done after the state is reset and the temporary home is made, so the folder is created
        // from the paths the test will use.
        MakeFolderPath(FolderPaths[fpTemporary]);
        bin_ = test::MakeTempFolder("bin");
        for (const char* name : {"xdg-open", "xdg-email", "stellarium"}) {
            const std::string stub = bin_ + name;
            // The arguments go to a .tmp file that is renamed last, so an .args file is complete
            // as soon as it exists. The planetarium's script is copied before the rename, so its
            // copy is there by then too. Quoting "$@" keeps an argument with spaces in one piece.
            test::WriteFileBytes(stub,
                                 "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                     bin_ + name +
                                     ".args.tmp'\n"
                                     "if [ \"$1\" = --startup-script ]; then cp \"$2\" '" +
                                     bin_ + "script.copy'; fi\nmv '" + bin_ + name +
                                     ".args.tmp' '" + bin_ + name + ".args'\n");
            // Without the execute permission the stub could not be started as a program.
            fs::permissions(stub, fs::perms::owner_all);
        }
        // PATH has to be set, since a string can't be built from null. It is copied because setenv
        // below may invalidate the pointer.
        oldPath_ = std::getenv("PATH");
        // Standing first, the stubs win over installed programs of the same name. The old folders
        // stay behind them because the stubs themselves need cp and mv.
        setenv("PATH", (bin_ + ":" + oldPath_).c_str(), 1);
        previous_ = std::make_shared<QtProcessRunner>();
        InstallProcessRunner(previous_);
    }
    void TearDown() override
    {
        InstallProcessRunner(nullptr);
        // The environment belongs to the whole process, so later tests would go on finding the
        // stubs.
        setenv("PATH", oldPath_.c_str(), 1);
        home_.reset();
        test::ResetProgramState();
    }
    // Waits up to ten seconds, since the stub runs as a process of its own, then takes each line
    // as one argument. An empty argument gives an empty line and is kept; one that contains a line
    // break would come back as two.
    std::vector<std::string> ArgsOf(const std::string& name)
    {
        const std::string file = bin_ + name + ".args";
        EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(file); }, 10000)) << name;
        std::vector<std::string> lines;
        std::string text = test::ReadFileBytes(file), line;
        for (char c : text) {
            // Only a line break completes an entry. The stub ends every argument with one, so
            // nothing is left over after the loop.
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return lines;
    }

    std::unique_ptr<test::TempHome> home_;
    std::shared_ptr<ProcessRunner> previous_;
    std::string bin_, oldPath_;
    ScopedRecordingMessages messages_;
};

// The zone counts hours to add to local time to reach universal time, and longitude is positive to
// the west. The casts expect values that fit the record: 16 bits for the year, 8 for the other
// parts.
ChartDetails Chart(int year, int month, int day, int hour, int minute, float zone, float lon,
                   float lat)
{
    ChartDetails c;
    c.DateTime.year = static_cast<std::int16_t>(year);
    c.DateTime.month = static_cast<std::uint8_t>(month);
    c.DateTime.day = static_cast<std::uint8_t>(day);
    c.DateTime.hour = static_cast<std::uint8_t>(hour);
    c.DateTime.minute = static_cast<std::uint8_t>(minute);
    c.Zone.hours = zone;
    c.Longitude = lon;
    c.Latitude = lat;
    return c;
}

TEST_F(OutsideProgramsTest, PlanetariumScriptHoldsTheMomentInUniversalTimeAndThePlace)
{
    struct Case {
        ChartDetails chart;
        std::string date, place;
    };
    // 23:30 on 31 December with zone 5 becomes 04:30 in the next year, and zone -2 takes 06:00
    // back to 04:00. Longitude changes sign, 74 to -74, but 0 must not turn into "-0". The year
    // 500 gets no leading zero.
    for (const Case& c :
         {Case{Chart(2020, 12, 31, 23, 30, 5, 74, 40.5f), "2021-01-01T04:30:00", "-74, 40.5"},
          Case{Chart(1900, 1, 1, 12, 0, 0, -138.5f, -34.75f), "1900-01-01T12:00:00",
               "138.5, -34.75"},
          Case{Chart(500, 6, 15, 6, 0, -2, 0, 0), "500-06-15T04:00:00", "0, 0"}}) {
        const std::string text = PlanetariumScriptText(c.chart);
        EXPECT_EQ(text, "core.setTimeRate(0);\r\ncore.setDate(\"" + c.date +
                            "\", \"utc\");\r\ncore.setObserverLocation(" + c.place +
                            ", 0, 0, \"\", \"Earth\");\r\n");
    }
}

TEST_F(OutsideProgramsTest, PlanetariumGetsItsScriptByFullPathAndTheScriptGoesWhenItEnds)
{
    const std::string program = FindPlanetarium();
    EXPECT_EQ(program, bin_ + "stellarium");
    ASSERT_TRUE(StartPlanetarium(program, Chart(2020, 12, 31, 23, 30, 5, 74, 40.5f)));
    const std::vector<std::string> args = ArgsOf("stellarium");
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0], "--startup-script");
    // rfind with start 0 gives 0 only if the path begins with the temporary folder.
    EXPECT_EQ(args[1].rfind(FolderPaths[fpTemporary], 0), 0u) << args[1];
    // Read from the stub's copy, because the script itself may already be deleted when its program
    // has ended.
    EXPECT_NE(test::ReadFileBytes(bin_ + "script.copy").find("2021-01-01T04:30:00"),
              std::string::npos);
    // The wait keeps the event loop running, so the end of the process can be noticed and the
    // script removed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fs::exists(args[1]); }, 10000));
    EXPECT_EQ(PlanetariumScriptPath(), "");
}

TEST_F(OutsideProgramsTest, EmailAttachesTheFilesThatExist)
{
    const std::string dir = test::MakeTempFolder("mail");
    test::WriteFileBytes(dir + "chart.ZNcht", "c");
    test::WriteFileBytes(dir + "wheel.png", "p");
    // The empty name and the missing file are dropped without failing the call, and each file that
    // is left gets an --attach of its own.
    ASSERT_TRUE(EmailFiles("Chart", "See attached",
                           {dir + "chart.ZNcht", "", dir + "missing.txt", dir + "wheel.png"}));
    EXPECT_EQ(ArgsOf("xdg-email"),
              (std::vector<std::string>{"--subject", "Chart", "--body", "See attached", "--attach",
                                        dir + "chart.ZNcht", "--attach", dir + "wheel.png"}));
}

// The mail program gets the body's lines with LF breaks whichever breaks
// the text was written with: xdg-email would turn a CR LF into two breaks.
TEST_F(OutsideProgramsTest, EmailBodyReachesTheMailProgramWithLfLines)
{
    const struct {
        const char* written;
        const char* handed;
    } cases[] = {
        {"Charts\r\nfrom Zenthra\r\n", "Charts\nfrom Zenthra\n"},
        {"one\rtwo\r", "one\ntwo\n"},
        {"one\ntwo", "one\ntwo"},
        {"one\r\n\r\ntwo", "one\n\ntwo"},
    };
    // Keeps each argument whole in memory. The stub's file has one argument a line and couldn't
    // tell a break inside the body from the end of an argument.
    ScopedRecordingProcessRunner runner;
    for (const auto& c : cases) {
        // Emptied each round, so the count of 1 below refers to this case alone.
        runner->started.clear();
        ASSERT_TRUE(EmailFiles("Charts", c.written, {}));
        ASSERT_EQ(runner->started.size(), 1u);
        EXPECT_EQ(runner->started[0].program, "xdg-email");
        EXPECT_EQ(runner->started[0].arguments,
                  (std::vector<std::string>{"--subject", "Charts", "--body", c.handed}))
            << c.written;
    }
}

TEST_F(OutsideProgramsTest, DocumentsOpenWithTheDesktopAndAMissingProgramIsTold)
{
    const std::string doc = test::MakeTempFolder("doc") + "notes.txt";
    test::WriteFileBytes(doc, "n");
    ASSERT_TRUE(LaunchDocument(doc, {}));
    EXPECT_EQ(ArgsOf("xdg-open"), (std::vector<std::string>{doc}));
    // The path doesn't exist, so starting fails: the caller gets false and the user one message
    // naming the program and its parameters.
    EXPECT_FALSE(LaunchDocument("/no/such/program", {"a b"}));
    ASSERT_EQ(messages_->shown.size(), 1u);
    // Only the beginning is compared, which leaves open the error code that follows it.
    EXPECT_EQ(
        messages_->Last().text.rfind("Unable to launch application.\r\n\r\nApplication: "
                                     "/no/such/program\r\nParameters: a b\r\n\r\nError Code: ",
                                     0),
        0u);
}

} // namespace
} // namespace zn

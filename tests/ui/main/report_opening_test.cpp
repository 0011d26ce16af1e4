// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_record.h"
#include "core/records/date_time_record.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "data/clients/appointment_list.h"
#include "data/clients/client_list.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/process_runner.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/clients/appointments_manager_window.h"
#include "ui/database/new_chart.h"
#include "ui/main/main_window.h"
#include "ui/main/startup.h"
#include "ui/shell/qt_process_runner.h"
#include "ui/views/interp_commands.h"

namespace zn {
namespace {

// A saved report reaches whatever the machine has to show it, from the
// program's own start: the process runner the start installs, the settings
// of a first run, and programs found on PATH. PATH holds only this test's
// stand-ins: shell scripts that write their name and each argument on a
// line of their own into a log, and end with the exit code they are given.
class ReportOpeningTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        handOver = test::MakeTempFolder("runtime");
        test::WriteFileBytes(SystemSettingsFolder() + "Zenthra9.ini",
                             "[Zenthra]\r\nSystemDataPath=/opt/zenthra\r\n"
                             "BypassINIRepair=2\r\nFromInstallation=1\r\n");
        bin = test::MakeTempFolder("bin");
        log = bin + "calls.log";
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        setenv("PATH", bin.c_str(), 1);
        // The program's own runner of outside programs, as its Main installs
        // it before the start (the message boxes stay recorded).
        InstallProcessRunner(std::make_shared<QtProcessRunner>());
        messages->Answer(msg::No); // the first run's news question
        startup = std::make_unique<Startup>(handOver);
        ASSERT_EQ(startup->Run("", false), StartupOutcome::Running);
        messages->Clear();
    }
    void TearDown() override
    {
        if (frmAppointmentsManager* manager = ShownAppointmentsManagerWindow())
            manager->close();
        startup.reset();
        setenv("PATH", savedPath.c_str(), 1);
        InstallProcessRunner(nullptr);
        test::ResetProgramState();
        home.reset();
    }

    // A stand-in on PATH (or at `folder` + name) that logs and exits.
    std::string FakeProgram(const std::string& name, int exitCode = 0,
                            const std::string& folder = {})
    {
        const std::string file = (folder.empty() ? bin : folder) + name;
        std::ofstream out(file, std::ios::binary);
        out << "#!/bin/sh\nprintf '%s\\n' '" << name << "' \"$@\" >> '" << log << "'\n";
        if (name == "xdg-mime")
            out << "case \"$2\" in filetype) echo text/rtf;; default) echo writer.desktop;; "
                   "esac\n";
        out << "exit " << exitCode << "\n";
        out.close();
        ::chmod(file.c_str(), 0755);
        return file;
    }
    // The log's lines once `lines` are in (or a few seconds have passed),
    // the event loop running meanwhile.
    std::vector<std::string> Calls(std::size_t lines)
    {
        QElapsedTimer waited;
        waited.start();
        std::vector<std::string> read;
        while (true) {
            read.clear();
            std::ifstream in(log);
            for (std::string line; std::getline(in, line);)
                read.push_back(line);
            if (read.size() >= lines || waited.elapsed() > 5000)
                return read;
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    // Runs the event loop until a message is shown or a few seconds passed.
    void AwaitMessage()
    {
        QElapsedTimer waited;
        waited.start();
        while (messages->shown.empty() && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // The test chart (21 March 1950, 14:30 CET, Paris) in the chart list.
    int ListTestChart()
    {
        ChartRecord natal;
        InitChartRecord(natal, CalcOptions());
        natal.Details.Name = "Test Chart";
        natal.Details.Place = "Paris";
        natal.Details.Country = "France";
        natal.Details.DateTime.year = 1950;
        natal.Details.DateTime.month = 3;
        natal.Details.DateTime.day = 21;
        natal.Details.DateTime.hour = 14;
        natal.Details.DateTime.minute = 30;
        natal.Details.Zone = MakeZoneRecord(-1.0F, "CET");
        natal.Details.Latitude = 48.8667F;
        natal.Details.Longitude = -2.3333F;
        const int slot = CalcRadixChart(natal, "", EventList{}, "", 0, 0, CalcOptions());
        EXPECT_GE(slot, 1);
        KeepNewChart(slot, 0, false);
        return slot;
    }

    // Interps > Full Report..., then View in its dialog.
    void ViewFullReport()
    {
        QTimer::singleShot(0, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            QPushButton* view = nullptr;
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->isDefault() || b->text().contains("View"))
                    view = b;
            ASSERT_NE(view, nullptr);
            view->click();
        });
        ASSERT_TRUE(startup->Main()->RunCommand("InterpsFull"));
    }

    // A receipt of the appointments manager for a client's appointment.
    void ShowReceipt()
    {
        ClientRecord client = Clients().NewClient();
        client->Firstname = "Anna";
        client->Lastname = "Berg";
        AppointmentRef a = AppointmentList().NewAppointment();
        a->ClientID = client->ID;
        // Today's, so that the manager's day list holds it.
        const LocalTime now = CurrentClock().Now();
        char when[32];
        std::snprintf(when, sizeof when, "%04d-%02d-%02d 09:00:00", now.year, now.month, now.day);
        a->SetAppointmentTime(when);
        a->Duration = 3600;
        frmAppointmentsManager& manager = AppointmentsManagerWindow();
        manager.show();
        manager.Model().Load();
        manager.Model().RowClicked(a->ID);
        manager.Model().Receipt_Click();
    }

    ScopedRecordingMessages messages;
    std::optional<test::TempHome> home;
    std::string handOver, bin, log, savedPath;
    std::unique_ptr<Startup> startup;
};

std::vector<std::string> LoggedCall(const std::string& program, const std::string& file)
{
    return {program, file};
}

TEST_F(ReportOpeningTest, EveryReportGoesToTheWordProcessorFound)
{
    FakeProgram("lowriter");
    FakeProgram("xdg-open");
    const int slot = ListTestChart();
    const std::string reports = ViewedReportsFolder();
    const std::string ext = ProgramSettings.RTFOn ? ".rtf" : ".txt";
    struct Case {
        const char* name;
        std::function<void()> show;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"Interps > Full Report > View", [this] { ViewFullReport(); }, reports + "interps" + ext},
        {"firdaria", [slot] { ShowFirdariaInterps(slot, 0, 1); }, reports + "firdaria" + ext},
        {"midpoints", [slot] { ShowMidpointInterps(slot, 0, 45.0F, 1.5); },
         reports + "Midpoint" + ext},
        {"receipt", [this] { ShowReceipt(); }, reports + "TemporaryReceipt.rtf"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file of the user's with the report's name, in the folder last
        // saved into, is not the program's to replace.
        const std::string mine =
            FolderPaths[fpReportsGraphics] + std::filesystem::path(c.file).filename().string();
        test::WriteFileBytes(mine, "the user's own file");
        c.show();
        EXPECT_EQ(test::ReadFileBytes(mine), "the user's own file");
        for (const std::string& line : LoggedCall("lowriter", c.file))
            expected.push_back(line);
        EXPECT_EQ(Calls(expected.size()), expected);
        EXPECT_TRUE(std::filesystem::is_regular_file(c.file));
        EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    }
}

TEST_F(ReportOpeningTest, WhatOpensAReport)
{
    const int slot = ListTestChart();
    const std::string report =
        ViewedReportsFolder() + "firdaria" + (ProgramSettings.RTFOn ? ".rtf" : ".txt");
    const std::string own = test::MakeTempFolder("own");
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> programs; // on PATH, exit code
        std::string chosen; // the "WordProcessor" setting, "UseDefaultWP" off
        std::vector<std::string> calls;
        bool cannotView;
    };
    const std::vector<Case> cases = {
        {"the user's own word processor first",
         {{"lowriter", 0}, {"xdg-open", 0}},
         own + "mywp",
         {"mywp", report},
         false},
        {"AbiWord when Writer is missing",
         {{"abiword", 0}, {"xdg-open", 0}},
         "",
         {"abiword", report},
         false},
        {"the desktop's handler last", {{"xdg-open", 0}}, "", {"xdg-open", report}, false},
        {"the desktop's program for the type is the user's choice",
         {{"xdg-mime", 0}, {"lowriter", 0}, {"xdg-open", 0}},
         "",
         {"xdg-mime", "query", "filetype", report, "xdg-mime", "query", "default", "text/rtf",
          "xdg-open", report},
         false},
        {"a handler that finds nothing", {{"xdg-open", 3}}, "", {"xdg-open", report}, true},
        {"nothing at all", {}, "", {}, true},
        {"a Windows name from older settings",
         {{"xdg-open", 0}},
         "WRITE.EXE",
         {"xdg-open", report},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(bin))
            std::filesystem::remove(entry.path());
        for (const auto& [program, code] : c.programs)
            FakeProgram(program, code);
        if (!c.chosen.empty() && c.chosen.rfind(own, 0) == 0)
            FakeProgram("mywp", 0, own);
        ProgramSettings.WordProcessor = c.chosen;
        ProgramSettings.UseDefaultWP = c.chosen.empty();
        messages->Clear();
        ShowFirdariaInterps(slot, 0, 1);
        EXPECT_EQ(Calls(c.calls.size()), c.calls);
        if (c.cannotView)
            AwaitMessage();
        if (!c.cannotView) {
            EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
            continue;
        }
        // Said once, with where the report is.
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->Last().title, "Cannot View Report");
        EXPECT_NE(messages->Last().text.find(report), std::string::npos) << messages->Last().text;
        EXPECT_EQ(messages->Last().text.find(".EXE"), std::string::npos);
    }
}

} // namespace
} // namespace zn

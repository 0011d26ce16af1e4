// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "calc/chart/radix_chart.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_record.h"
#include "core/settings/calc_settings.h"
#include "core/time/zone_text.h"
#include "data/places/atlas_file.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/database/new_chart.h"
#include "ui/main/main_window.h"
#include "ui/main/startup.h"

namespace zn::test {

// The data of a birth chart as the entry window takes them.
struct Birth {
    const char* name;
    const char* place;
    const char* country;
    int year, month, day, hour, minute;
    float zoneHours; // west positive
    const char* zoneAbbreviation;
    float latitude, longitude; // north and west positive
};

// The program started as a user starts it, in a home of its own, with the
// installation's settings copy, the shipped atlas and the computer's clock
// and zone fixed by the test (Clock() and Zone() before Start()).
class StartedProgramTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (FindInstalledAtlasFile().empty())
            GTEST_SKIP() << "the atlas file is missing: run scripts/install-deps.sh";
        ResetProgramState();
        home.emplace();
        handOver = MakeTempFolder("runtime");
        WriteFileBytes(SystemSettingsFolder() + "Zenthra9.ini",
                       "[Zenthra]\r\nSystemDataPath=/opt/zenthra\r\n"
                       "BypassINIRepair=2\r\nFromInstallation=1\r\nFirstRun=0\r\n");
        if (const char* tz = std::getenv("TZ"))
            savedTz = tz;
    }
    void TearDown() override
    {
        startup.reset();
        ResetProgramState();
        home.reset();
        if (savedTz)
            setenv("TZ", savedTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        InstallClock(std::make_shared<SystemClock>());
    }

    // The computer's zone (an IANA name) and its clock's local time.
    void Computer(const char* zone, LocalTime now)
    {
        setenv("TZ", zone, 1);
        tzset();
        InstallClock(std::make_shared<FixedClock>(now));
    }
    StartupOutcome Start(const std::string& userSettings = {})
    {
        if (!userSettings.empty()) {
            MakeFolderPath(FolderPaths[fpSettings]);
            WriteFileBytes(FolderPaths[fpSettings] + "Zenthra9.ini", userSettings);
        }
        startup = std::make_unique<Startup>(handOver);
        return startup->Run("", false);
    }
    MainMenu& Main() { return *startup->Main(); }
    // The user closes the main window (settings saved on exit) and starts
    // the program again in the same home.
    StartupOutcome Restart()
    {
        Main().close();
        startup.reset();
        ResetProgramState();
        startup = std::make_unique<Startup>(handOver);
        return startup->Run("", false);
    }

    // A birth chart made as a new chart is, calculated and listed; its slot.
    int AddBirthChart(const Birth& b)
    {
        ChartRecord r;
        InitChartRecord(r, CalcOptions());
        r.Details.Name = b.name;
        r.Details.Place = b.place;
        r.Details.Country = b.country;
        r.Details.DateTime.year = static_cast<std::int16_t>(b.year);
        r.Details.DateTime.month = static_cast<std::uint8_t>(b.month);
        r.Details.DateTime.day = static_cast<std::uint8_t>(b.day);
        r.Details.DateTime.hour = static_cast<std::uint8_t>(b.hour);
        r.Details.DateTime.minute = static_cast<std::uint8_t>(b.minute);
        r.Details.Zone = MakeZoneRecord(b.zoneHours, b.zoneAbbreviation);
        r.Details.Latitude = b.latitude;
        r.Details.Longitude = b.longitude;
        const int slot = CalcStoredChart(r, "", EventList{}, "", 0, 0, CalcOptions());
        KeepNewChart(slot, 0, false);
        return slot;
    }

    ScopedRecordingMessages messages;
    std::optional<TempHome> home;
    std::string handOver;
    std::optional<std::string> savedTz;
    std::unique_ptr<Startup> startup;
};

} // namespace zn::test

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/text/regional_settings.h"
#include "data/clients/appointment_list.h"
#include "data/clients/client_list.h"
#include "data/clients/practice_files.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/clients/practice_services.h"

namespace zn::test {

// A fresh user files tree with empty client and appointment files, the
// message boxes and the services the client windows hand over to recorded.
class ClientsFixture : public ::testing::Test {
  protected:
    // The order matters: leftovers of an earlier test are cleared first, then the temporary home
    // is created, and the settings folder and file name are built from the folder paths after
    // that.
    void SetUp() override
    {
        ResetProgramState();
        home.emplace();
        MakeFolderPath(FolderPaths[fpSettings]);
        MainSettingsFile = FolderPaths[fpSettings] + kSettingsFileName;
        InstallMessageSink(sink);
        InstallPracticeServices(services);
        // A fixed time keeps results that depend on the current date the same on each run.
        InstallClock(std::make_shared<FixedClock>(LocalTime{2026, 12, 19, 11, 30, 15}));
    }
    // The temporary home goes last, after the program state has been reset and the clock and
    // message sink taken out.
    void TearDown() override
    {
        ResetProgramState();
        InstallClock(nullptr);
        InstallMessageSink(nullptr);
        home.reset();
    }

    // A client in the one list (not saved).
    ClientRecord AddClient(const std::string& first, const std::string& last,
                           const std::string& birthday = {}, const std::string& email = {})
    {
        // The returned handle refers to the entry in the list, so tests can change the client
        // through it later.
        ClientRecord c = Clients().NewClient();
        c->Firstname = first;
        c->Lastname = last;
        c->Email = email;
        c->SetBirthday(birthday);
        c->SetCreatedTime("");
        c->SetModifiedTime("");
        return c;
    }
    // Links the appointment to its client by ID alone, without checking that the client exists.
    // The length is in seconds, so 3600 is an hour. Nothing is saved here.
    AppointmentRef AddAppointment(std::int32_t client, const std::string& when,
                                  std::int32_t seconds, const std::string& notes = {})
    {
        AppointmentRef a = AppointmentList().NewAppointment();
        a->ClientID = client;
        a->SetAppointmentTime(when);
        a->SetCreatedTime("");
        a->SetModifiedTime("");
        a->Duration = seconds;
        a->Notes = notes;
        return a;
    }

    // Optional, so that SetUp and TearDown decide when the folder exists.
    std::optional<TempHome> home;
    ScopedRegionalSettings regional{false, true};
    // The test keeps its own share of the sink, so it can queue answers and read messages after
    // installing it.
    std::shared_ptr<RecordingMessageSink> sink = std::make_shared<RecordingMessageSink>();
    std::shared_ptr<RecordingPracticeServices> services =
        std::make_shared<RecordingPracticeServices>();
};

} // namespace zn::test

// SPDX-License-Identifier: AGPL-3.0-or-later
// Deleting a client takes its appointments with it in one change: killed
// (SIGKILL) before each call that changes a file, the lists loaded again
// hold the client with all its appointments or neither, never appointments
// of a client that is gone ("<MISSING CLIENT>").
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "data/clients/appointment_list.h"
#include "data/clients/client_list.h"
#include "data/clients/practice_files.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/kill_harness.h"
#include "support/program_state.h"
#include "support/temp_home.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Starts from a saved practice of three clients with two appointments each and keeps the bytes of
// both files, so that each killed run can begin from the same state. Restore writes those bytes
// back, the harness runs the deletion and kills it, and the check loads both files afresh. Client
// and appointments must then agree with each other, whichever moment the kill came at.
class ClientDeleteKill : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        ASSERT_TRUE(EnsureDatabasesFolder());
        ClientListClass clients;
        AppointmentListClass appointments;
        for (const char* name : {"Anna", "Bo", "Cai"}) {
            ClientAddFields fields;
            fields.Firstname = name;
            fields.Lastname = "Berg";
            ids.push_back(clients.ClientAdd(fields));
        }
        for (const std::int32_t id : ids)
            for (int n = 0; n < 2; ++n)
                appointments.NewAppointment()->ClientID = id;
        ASSERT_TRUE(SaveClientsAndAppointments(clients, appointments));
        // Read back only after the save, so these are the bytes the program itself writes, and
        // Restore needs no knowledge of the format.
        clientBytes = Bytes(kClientFileName);
        appointmentBytes = Bytes(kAppointmentFileName);
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }
    static std::string Bytes(const char* name)
    {
        std::string bytes;
        ReadWholeFile(PracticeFilePath(name), bytes);
        return bytes;
    }
    void Restore() const
    {
        // An empty name yields the folder itself. The whole folder goes, not just the two files,
        // so that leftovers of one killed run cannot influence the next.
        const std::string folder = PracticeFilePath("");
        fs::remove_all(folder);
        ASSERT_TRUE(EnsureDatabasesFolder());
        ASSERT_TRUE(WriteFileAtomically(PracticeFilePath(kClientFileName), clientBytes));
        ASSERT_TRUE(WriteFileAtomically(PracticeFilePath(kAppointmentFileName), appointmentBytes));
    }

    std::optional<test::TempHome> home;
    ScopedRecordingMessages messages;
    std::vector<std::int32_t> ids;
    std::string clientBytes, appointmentBytes;
};

TEST_F(ClientDeleteKill, TheClientAndItsAppointmentsGoTogether)
{
    // The middle client, so records of other clients lie on both sides of the one removed.
    const std::int32_t gone = ids[1];
    // The three callables are the reset to the starting state, the change under test and the check
    // of what is left on disk. The result is the number of changes found, compared at the end with
    // a minimum so that a run that killed nothing cannot pass.
    const int changes = test::KillAtEveryChange(
        [this] { Restore(); },
        [gone] {
            ClientListClass clients;
            AppointmentListClass appointments;
            clients.LoadClients();
            appointments.LoadAppointments();
            // Both deletions touch only the lists in memory; the files change in the one save that
            // follows, which is what lets the two go together.
            clients.DeleteClient(gone);
            appointments.DeleteClientAppointments(gone);
            SaveClientsAndAppointments(clients, appointments);
        },
        [gone](int killedAt) {
            // Loaded as the client window loads them, in this process.
            ClientListClass clients;
            AppointmentListClass appointments;
            EXPECT_TRUE(clients.LoadClients()) << killedAt;
            EXPECT_TRUE(appointments.LoadAppointments()) << killedAt;
            const bool clientThere = clients.ClientByID(gone) != nullptr;
            // Six appointments were saved: two of the deleted client and four of the others. The
            // valid outcomes are 3 clients with 2 + 4 appointments, or 2 clients with 0 + 4.
            int ofGone = 0, ofOthers = 0;
            for (int n = 1; n <= appointments.Count(); ++n) {
                const std::int32_t client = appointments.Appointment(n)->ClientID;
                EXPECT_NE(clients.ClientByID(client), nullptr)
                    << "an appointment of a missing client, killed at change " << killedAt;
                (client == gone ? ofGone : ofOthers) += 1;
            }
            EXPECT_EQ(clients.Count(), clientThere ? 3 : 2) << killedAt;
            EXPECT_EQ(ofGone, clientThere ? 2 : 0) << killedAt;
            EXPECT_EQ(ofOthers, 4) << killedAt;
            // Zero marks the run that was not killed; there the deletion must have gone through,
            // since keeping the client would otherwise satisfy the checks above.
            if (killedAt == 0) {
                EXPECT_FALSE(clientThere);
            }
            // The load has finished or removed whatever the dead writer left.
            for (const auto& entry : fs::directory_iterator(PracticeFilePath(""))) {
                const std::string name = entry.path().filename().string();
                EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name << ", " << killedAt;
                EXPECT_EQ(name.find(".znj"), std::string::npos) << name << ", " << killedAt;
            }
        });
    EXPECT_GE(changes, 4);
    EXPECT_TRUE(messages->shown.empty());
}

} // namespace
} // namespace zn

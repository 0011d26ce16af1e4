// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>

#include "core/text/regional_settings.h"
#include "data/clients/appointment_list.h"
#include "data/clients/client_list.h"
#include "data/clients/practice_files.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/bytes.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"

namespace zn {
namespace {

using test::Bytes;

// One appointment record built by hand:
// 0 ID | 4 ClientID | 8 moment(50) | 58 Duration i32 | 62 Notes(1000)
// | 1062 created(50) | 1112 changed(50) | 1162 RecordingPath(150)
// | 1312 reserved(50) | 1362 reserved(8)
std::string AppointmentFixture(std::int32_t id, std::int32_t client = 2,
                               const std::string& when = "2023-08-05 09:30:00")
{
    // Positions not written stay zero, which covers the reserved bytes at the end. Writing the
    // appointment back must reproduce them as well.
    Bytes b(1370);
    // Runs on from offset 0: two numbers of 4 bytes, 50 bytes of date, the duration at 58 and the
    // notes at 62, ending at 1062. 5400 seconds are an hour and a half.
    b.At(0).I32(id).I32(client).Text(when, 50).I32(5400).Text("First session", 1000);
    b.At(1062).Text("2023-08-01 10:00:00", 50).Text("2023-08-05 11:00:00", 50);
    b.At(1162).Text("/home/a/Recordings/one.wav", 150);
    return b.Str();
}

// Runs each test in a temporary home folder with a recording message sink and a fixed clock. The
// tests put raw bytes in the appointments file, load them through AppointmentListClass and compare
// the list, the messages and the bytes saved.
class AppointmentFile : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // The home folder has to exist before the databases folder is created in it at the end of
        // SetUp.
        home.emplace();
        InstallMessageSink(sink);
        // Any moment taken from the clock is known in advance; the damaged-file test finds this
        // one in place of a date that cannot be read.
        InstallClock(std::make_shared<FixedClock>(LocalTime{2026, 12, 19, 11, 30, 15}));
        ASSERT_TRUE(EnsureDatabasesFolder());
    }
    void TearDown() override
    {
        // Clock and sink are taken out before the home folder goes, and the program state is reset
        // last, so nothing installed here carries over to the next test.
        InstallClock(nullptr);
        InstallMessageSink(nullptr);
        home.reset();
        test::ResetProgramState();
    }
    void WriteFile(const std::string& bytes)
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a test loads it.
        std::ofstream(PracticeFilePath(kAppointmentFileName), std::ios::binary) << bytes;
    }
    std::string FileBytes(const std::string& name = kAppointmentFileName)
    {
        std::string bytes;
        ReadWholeFile(PracticeFilePath(name), bytes);
        return bytes;
    }

    // Optional so that the folder is created and removed at chosen points in SetUp and TearDown
    // and not with the fixture object.
    std::optional<test::TempHome> home;
    // Shared with the program, so a test can read here what was shown while the sink was
    // installed.
    std::shared_ptr<RecordingMessageSink> sink = std::make_shared<RecordingMessageSink>();
};

// Covers decoding and encoding at once. The bytes must match in full, so saving may not renew the
// changed time, although the clock stands at 2026. Appointments are numbered from 1.
TEST_F(AppointmentFile, HandBuiltRecordDecodesAndWritesBackByteForByte)
{
    const std::string fixture = AppointmentFixture(4);
    WriteFile(fixture);
    AppointmentListClass list;
    ASSERT_TRUE(list.LoadAppointments());
    ASSERT_EQ(list.Count(), 1);
    const AppointmentClass& a = *list.Appointment(1);
    EXPECT_EQ(a.ID, 4);
    EXPECT_EQ(a.ClientID, 2);
    EXPECT_EQ(a.ADate()->UniformDateTimeString(), "2023-08-05 09:30:00");
    EXPECT_EQ(a.Duration, 5400);
    EXPECT_EQ(a.Notes, "First session");
    EXPECT_EQ(a.Created()->UniformDateTimeString(), "2023-08-01 10:00:00");
    EXPECT_EQ(a.Modified()->UniformDateTimeString(), "2023-08-05 11:00:00");
    EXPECT_EQ(a.RecordingPath, "/home/a/Recordings/one.wav");
    ASSERT_TRUE(list.SaveAppointments());
    EXPECT_EQ(FileBytes(), fixture);
}

// A record of zeros between two good ones is passed over without a message, and the later one
// moves up to position 2. The ID counter follows the highest ID, 7, not the number of
// appointments.
TEST_F(AppointmentFile, AnAllZeroRecordIsAGap)
{
    WriteFile(AppointmentFixture(3) + std::string(1370, '\0') + AppointmentFixture(7));
    // No load is called here: the program's shared list reads the file by itself before it is
    // first counted.
    AppointmentListClass& list = AppointmentList();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Appointment(1)->ID, 3);
    EXPECT_EQ(list.Appointment(2)->ID, 7);
    EXPECT_EQ(list.IDCounter(), 7);
    EXPECT_TRUE(sink->shown.empty());
}

// Three records are damaged in different ways and 100 stray bytes follow them. All three
// appointments are kept, one message names every problem, and saving preserves the file as it was
// found.
TEST_F(AppointmentFile, ADamagedFileKeepsEveryAppointmentWithOneMessage)
{
    const std::string found = AppointmentFixture(3, 2, "someday") + AppointmentFixture(0, 5) +
                              AppointmentFixture(-4, 6) + std::string(100, 'z');
    WriteFile(found);
    AppointmentListClass list;
    ASSERT_TRUE(list.LoadAppointments());
    ASSERT_EQ(list.Count(), 3);
    // The date "someday" cannot be read, so the appointment takes the clock's current time.
    EXPECT_EQ(list.Appointment(1)->ADate()->UniformDateTimeString(), "2026-12-19 11:30:15");
    // IDs below 1 are replaced by the next free numbers: 3 is in use, so 0 becomes 4 and -4
    // becomes 5. The client IDs are kept.
    EXPECT_EQ(list.Appointment(2)->ID, 4);
    EXPECT_EQ(list.Appointment(3)->ID, 5);
    EXPECT_EQ(list.Appointment(3)->ClientID, 6);
    ASSERT_EQ(sink->shown.size(), 1u);
    for (const char* part : {"someday", "ID 0", "ID -4", "100 bytes"})
        EXPECT_NE(sink->Last().text.find(part), std::string::npos) << part;
    ASSERT_TRUE(list.SaveAppointments());
    EXPECT_EQ(FileBytes("myAppointments.damaged"), found);
}

// A folder in the place of the file makes opening fail. The list must then refuse to save, even
// after a new appointment, because it never read what is stored there.
TEST_F(AppointmentFile, AFailedLoadIsReportedAndRefusesToSave)
{
    ::mkdir(PracticeFilePath(kAppointmentFileName).c_str(), 0700);
    AppointmentListClass& list = AppointmentList();
    // Checked first because the next lines read the first two messages by index.
    ASSERT_GE(sink->shown.size(), 2u);
    EXPECT_EQ(sink->shown[0].title, "File Open Error");
    EXPECT_EQ(sink->shown[1].text,
              "impossible to open the appointments database file in " + list.FilePath());
    list.NewAppointment();
    EXPECT_FALSE(list.SaveAppointments());
}

// Client 2 has two neighbouring appointments and the last one, the places where deleting while
// walking the list would skip an entry or run past the end. The ID counter stays at 5, so the IDs
// of deleted appointments are not given out again.
TEST_F(AppointmentFile, DeleteClientAppointmentsKeepsTheOthersInOrder)
{
    AppointmentListClass list;
    for (std::int32_t client : {1, 2, 2, 3, 2})
        list.NewAppointment()->ClientID = client;
    list.DeleteClientAppointments(2);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Appointment(1)->ClientID, 1);
    EXPECT_EQ(list.Appointment(2)->ClientID, 3);
    EXPECT_EQ(list.IDCounter(), 5);
}

// The appointment stores only the client's ID and looks up the name on each call. The same object
// therefore changes its text once the client is deleted.
TEST_F(AppointmentFile, BriefDescNamesTheClientOrItsAbsence)
{
    ScopedRegionalSettings dayFirst(false, true);
    ClientRecord client = Clients().NewClient();
    client->Firstname = "Anna";
    client->Lastname = "Berg";
    AppointmentClass a;
    a.ClientID = client->ID;
    a.SetAppointmentTime("2023-08-05 09:30:00");
    EXPECT_EQ(a.BriefDesc(), "Anna Berg 5 Aug 2023 09:30");
    Clients().DeleteClient(client->ID);
    EXPECT_EQ(a.BriefDesc(), "<MISSING CLIENT> 5 Aug 2023 09:30");
}

struct DurationCase {
    const char* name;
    std::int32_t seconds;
    // Chooses the clock form h:mm:ss, which is exact; otherwise the text gives hours and minutes
    // rounded to the minute.
    bool showSeconds;
    const char* text;
};

class DurationText : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationText, WritesTheLength)
{
    AppointmentClass a;
    a.Duration = GetParam().seconds;
    EXPECT_EQ(a.DurationString(GetParam().showSeconds), GetParam().text);
}

// Rounding comes before the split into hours: 3599 s become 60 minutes and read "1 hr 0 mins", not
// "0 hrs 60 mins". Half a minute rounds up, so 8130 s = 2 h 15 min 30 s give 16 mins, and 30 s
// give 1 while 29 s give 0. The hours are left out below one hour, but the clock form keeps them
// as 0.
INSTANTIATE_TEST_SUITE_P(Lengths, DurationText,
                         ::testing::Values(DurationCase{"5400", 5400, false, "1 hr 30 mins"},
                                           DurationCase{"8130", 8130, false, "2 hrs 16 mins"},
                                           DurationCase{"2700", 2700, false, "45 mins"},
                                           DurationCase{"3599", 3599, false, "1 hr 0 mins"},
                                           DurationCase{"29", 29, false, "0 mins"},
                                           DurationCase{"30", 30, false, "1 mins"},
                                           DurationCase{"7200", 7200, false, "2 hrs 0 mins"},
                                           DurationCase{"5415 s", 5415, true, "1:30:15"},
                                           DurationCase{"45 s", 45, true, "0:00:45"},
                                           DurationCase{"36000 s", 36000, true, "10:00:00"}),
                         test::NameOfCase());

struct TypedCase {
    const char* name;
    const char* text;
    std::int32_t seconds;
};

class TypedDuration : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedDuration, ReadsTheLength)
{
    AppointmentClass a;
    // A value that no case expects, so texts that cannot be read must really set the duration to 0
    // and not leave it alone.
    a.Duration = 99;
    a.SetDurationFromString(GetParam().text);
    EXPECT_EQ(a.Duration, GetParam().seconds);
}

// A number without a unit means minutes, so "1.5" is 90 seconds, while "1:30" is hours and
// minutes. A colon together with a unit is refused and gives 0. Pairs may come in either order and
// without spaces. A number too large is held at 2147483647, the largest 32-bit value, and does not
// wrap round.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedDuration,
    ::testing::Values(TypedCase{"hr and mins", "1 hr 30 mins", 5400},
                      TypedCase{"hrs and mins", "2 hrs 15 mins", 8100},
                      TypedCase{"capital HRS", "2 HRS", 7200}, TypedCase{"mins", "45 mins", 2700},
                      TypedCase{"bare number", "45", 2700}, TypedCase{"decimal minutes", "1.5", 90},
                      TypedCase{"colon", "1:30", 5400}, TypedCase{"two colons", "1:30:15", 5415},
                      TypedCase{"colon and hrs", "1:30 hrs", 0}, TypedCase{"empty", "", 0},
                      TypedCase{"word", "abc", 0},
                      TypedCase{"pairs run together", "1hr30min", 5400},
                      TypedCase{"long words", "2 hours 15 minutes", 8100},
                      TypedCase{"minutes first", "30 mins 1 hr", 5400},
                      TypedCase{"ten hours", "10 hrs", 36000},
                      TypedCase{"six hundred minutes", "600 mins", 36000},
                      TypedCase{"ten hours with colon", "10:00:00", 36000},
                      TypedCase{"decimal hours", "1.5 hrs", 5400},
                      TypedCase{"huge", "99999999999999999999 hrs", 2147483647}),
    test::NameOfCase());

// Whole minutes lose nothing to rounding, so the written text must give back the exact duration.
// The loop covers 0 to 539 minutes, including texts without hours and those with "1 hr" or "hrs".
TEST(DurationRoundTrip, EveryMinuteBelowNineHoursReadsBack)
{
    AppointmentClass a, back;
    for (std::int32_t minutes = 0; minutes < 9 * 60; ++minutes) {
        a.Duration = minutes * 60;
        back.SetDurationFromString(a.DurationString(false));
        ASSERT_EQ(back.Duration, a.Duration) << a.DurationString(false);
    }
}

} // namespace
} // namespace zn

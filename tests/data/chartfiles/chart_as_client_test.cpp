// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/chartfiles/chart_as_client.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Records what the client list is asked.
class RecordingClients : public ChartClientList {
  public:
    void SplitName(const std::string& name, std::string& first, std::string& last) override
    {
        // Logged before splitting, so a test can tell whether a name was passed in at all.
        splits.push_back(name);
        // Cuts at the last blank, so "Nils Karl Holgersson" gives the first name "Nils Karl". A
        // name without a blank counts as a last name.
        const size_t blank = name.rfind(' ');
        first = blank == std::string::npos ? "" : name.substr(0, blank);
        last = blank == std::string::npos ? name : name.substr(blank + 1);
    }
    std::string FormatDateString(int y, int m, int d, int h, int mi, int s) override
    {
        // Numbers are not padded, which gives "1944-6-6 6:30:0" for the chart below.
        return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d) + " " +
               std::to_string(h) + ":" + std::to_string(mi) + ":" + std::to_string(s);
    }
    std::int32_t ClientAdd(const ChartClientFields& client) override
    {
        added.push_back(client);
        // Counted after the push, so the first client gets 101. Numbers from 101 up can't be
        // confused with the 0 that means nothing was added.
        return static_cast<std::int32_t>(100 + added.size());
    }
    std::vector<std::string> splits;
    std::vector<ChartClientFields> added;
};

ChartRecord Chart(const char* name, int chartClass, int eventType)
{
    ChartRecord c;
    c.ChartClass = static_cast<std::uint8_t>(chartClass);
    c.EventType = static_cast<std::uint8_t>(eventType);
    c.Details.Name = name;
    c.Details.Place = "Lund";
    c.Details.Country = "Sweden";
    // Clears the fields not set below; the seconds stay 0 and show up as ":0" in the expected
    // birthday.
    c.Details.DateTime = {};
    c.Details.DateTime.year = 1944;
    c.Details.DateTime.month = 6;
    c.Details.DateTime.day = 6;
    c.Details.DateTime.hour = 6;
    c.Details.DateTime.minute = 30;
    c.Source = "Mother";
    return c;
}

// googletest builds a new fixture for each test, so the recorded lists start empty and numbering
// restarts at 101.
class ChartAsClient : public ::testing::Test {
  protected:
    void SetUp() override
    {
        HeldChartFile image;
        // Records are addressed from 1. The second has chart class 2 and must be refused; the
        // third is natal with an empty name and event type 0; the others have event types 1 and 2,
        // which become "Mr." and "Ms.".
        image.Entries = {{Chart("Nils Karl Holgersson", 1, 1), {}, ""},
                         {Chart("Progressed Nils", 2, 1), {}, ""},
                         {Chart("", 1, 0), {}, ""},
                         {Chart("Selma Lagerlof", 1, 2), {}, ""}};
        // Set by hand to match the four entries above.
        image.Header.Count = 4;
        // A fatal failure here skips the test body, which would otherwise run against a file that
        // wasn't written.
        ASSERT_TRUE(WriteChartFileImage(path, ChartFileV67, image));
    }
    void TearDown() override { test::ResetProgramState(); }

    ScopedRecordingMessages messages;
    RecordingClients clients;
    std::string path = test::MakeTempFolder("clients") + "people.ZNcht";
};

TEST_F(ChartAsClient, NatalChartsBecomeClientsWithTitleNameAndBirthData)
{
    EXPECT_EQ(AddChartAsClient(path, 1, clients), 101);
    EXPECT_EQ(AddChartAsClient(path, 4, clients), 102);
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(clients.added.size(), 2u);
    const ChartClientFields& nils = clients.added[0];
    EXPECT_EQ(nils.Title, "Mr.");
    EXPECT_EQ(nils.Firstname, "Nils Karl");
    EXPECT_EQ(nils.Lastname, "Holgersson");
    EXPECT_EQ(nils.Birthday, "1944-6-6 6:30:0");
    // Place and country arrive padded with blanks to 20 characters (4 + 16 and 6 + 14) and the
    // notes to 30, while the name parts carry no padding.
    EXPECT_EQ(nils.Birthplace, "Lund" + std::string(16, ' '));
    EXPECT_EQ(nils.Birthcountry, "Sweden" + std::string(14, ' '));
    EXPECT_EQ(nils.Notes, "Mother" + std::string(24, ' '));
    EXPECT_EQ(clients.added[1].Title, "Ms.");
}

TEST_F(ChartAsClient, OtherChartsMissingRecordsAndFilesAddNothing)
{
    EXPECT_EQ(AddChartAsClient(path, 2, clients), 0) << "a progressed chart";
    EXPECT_EQ(AddChartAsClient(path, 9, clients), 0) << "beyond the file";
    EXPECT_EQ(AddChartAsClient(path + ".gone", 1, clients), 0);
    // A return of 0 must also mean that ClientAdd was not called.
    EXPECT_TRUE(clients.added.empty());

    // An empty name doesn't stop a natal chart from being added; with event type 0 it gets no
    // title either.
    EXPECT_EQ(AddChartAsClient(path, 3, clients), 101);
    // The list covers the refused calls above too, so none of them split a name.
    EXPECT_TRUE(clients.splits.empty()) << "an empty name is not split";
    EXPECT_EQ(clients.added[0].Firstname, "");
    EXPECT_EQ(clients.added[0].Title, "");
}

} // namespace
} // namespace zn

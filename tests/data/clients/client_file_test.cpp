// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <optional>

#include "core/files/folder_paths.h"
#include "data/clients/client_list.h"
#include "data/clients/practice_files.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/temp_home.h"

namespace zn {
namespace {

using test::Bytes;

// One client record as the file holds it, built by hand:
// 0 ID | 4 RateID | 8 CategoryID | 12 Title(50) | 62 Firstname | 112 Lastname
// | 162 Address1 | 212 Address2 | 262 City | 312 State | 362 Country | 412 Zip
// | 462 PhoneHome | 512 PhoneWork | 562 Cell | 612 Fax | 662 Email
// | 712 Website | 762 Notes(1000) | 1762 birthday(50) | 1812 Birthplace
// | 1862 Skype | 1912 created(50) | 1962 changed(50) | 2012 Birthcountry
// | 2062 ReferredBy | 2112 CompanyName | 2162 reserved(50) | 2212 reserved(8)
std::string ClientFixture(std::int32_t id, const std::string& last = "Berg",
                          const std::string& birthday = "1985-03-07 14:05:00",
                          const std::string& created = "2023-01-02 03:04:05")
{
    // Each Text call fills its width and moves on, so a chain covers neighbouring fields: from 12,
    // three texts of 50 bytes lead to Address1 at 162. At sets the position again wherever a chain
    // would not land on the next field.
    Bytes b(2220);
    b.At(0).I32(id).I32(7).I32(3);
    b.At(12).Text("Ms.", 50).Text("Anna", 50).Text(last, 50).Text("1 Main St", 50);
    b.At(212).Text("", 50).Text("Paris, France", 50);
    // Blanks the nine fields from State at 312 to Website at 712; Email at 662 is among them and
    // is overwritten just below, so that order matters.
    for (size_t at = 312; at < 762; at += 50)
        b.At(at).Text("", 50);
    b.At(662).Text("anna@example.org", 50);
    b.At(762).Text("Line one", 1000);
    b.At(1762).Text(birthday, 50).Text("Adelaide", 50).Text("anna.skype", 50);
    b.At(1912).Text(created, 50).Text("2024-05-06 07:08:09", 50);
    b.At(2012).Text("Australia", 50).Text("Bob", 50).Text("Berg & Co", 50);
    return b.Str();
}

// Gives each test an empty databases folder, a sink that records messages instead of showing them,
// and a clock standing still, so that messages and creation times can be compared exactly. Tests
// put raw bytes in place with WriteFile, run the list class over them, and look at the result with
// FileBytes.
class ClientFile : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        InstallMessageSink(sink);
        // New clients, and loaded ones whose creation date cannot be read, take this time; the
        // tests expect it as 2026-12-19 11:30:15.
        InstallClock(std::make_shared<FixedClock>(LocalTime{2026, 12, 19, 11, 30, 15}));
        ASSERT_TRUE(EnsureDatabasesFolder());
    }
    void TearDown() override
    {
        InstallClock(nullptr);
        InstallMessageSink(nullptr);
        home.reset();
        test::ResetProgramState();
    }
    void WriteFile(const std::string& bytes)
    {
        // Goes around the list's own save, so the file can hold damage that a save would not
        // produce. Opening the stream truncates, so a second call replaces the first content.
        std::ofstream(PracticeFilePath(kClientFileName), std::ios::binary) << bytes;
    }
    std::string FileBytes(const std::string& name = kClientFileName)
    {
        std::string bytes;
        ReadWholeFile(PracticeFilePath(name), bytes);
        return bytes;
    }

    std::optional<test::TempHome> home;
    // Held here as well as installed, so a test can read the messages after the list has reported
    // them.
    std::shared_ptr<RecordingMessageSink> sink = std::make_shared<RecordingMessageSink>();
};

TEST_F(ClientFile, HandBuiltRecordDecodesFieldByFieldAndWritesBackByteForByte)
{
    const std::string fixture = ClientFixture(5);
    WriteFile(fixture);
    ClientListClass list;
    ASSERT_TRUE(list.LoadClients());
    ASSERT_EQ(list.Count(), 1);
    // Clients are numbered from 1, not from 0.
    const ClientRecordClass& c = *list.Client(1);
    EXPECT_EQ(c.ID, 5);
    EXPECT_EQ(c.RateID, 7);
    EXPECT_EQ(c.CategoryID, 3);
    EXPECT_EQ(c.Title, "Ms.");
    EXPECT_EQ(c.FullName(), "Anna Berg");
    EXPECT_EQ(c.Address1, "1 Main St");
    EXPECT_EQ(c.City, "Paris, France");
    EXPECT_EQ(c.Email, "anna@example.org");
    EXPECT_EQ(c.Notes, "Line one");
    ASSERT_TRUE(c.Birthday());
    EXPECT_EQ(c.Birthday()->UniformDateTimeString(), "1985-03-07 14:05:00");
    EXPECT_EQ(c.Birthplace, "Adelaide");
    EXPECT_EQ(c.SkypeAddress, "anna.skype");
    EXPECT_EQ(c.Created()->UniformDateTimeString(), "2023-01-02 03:04:05");
    EXPECT_EQ(c.Modified()->UniformDateTimeString(), "2024-05-06 07:08:09");
    EXPECT_EQ(c.Birthcountry, "Australia");
    EXPECT_EQ(c.ReferredBy, "Bob");
    EXPECT_EQ(c.CompanyName, "Berg & Co");
    EXPECT_TRUE(sink->shown.empty());

    ASSERT_TRUE(list.SaveClients());
    // Equality over all 2220 bytes also covers the padding and the reserved tail, which the field
    // checks above do not look at.
    EXPECT_EQ(FileBytes(), fixture);
}

TEST_F(ClientFile, NoBirthdayIsFiftyBlanksAndTextsAreCutToTheirWidths)
{
    ClientListClass list;
    ASSERT_TRUE(list.LoadClients());
    ClientRecord c = list.NewClient();
    // Both texts are longer than their fields, 60 against 50 and 1200 against 1000. They are cut
    // to the full width with no byte kept for a terminator.
    c->Lastname = std::string(60, 'L');
    c->Notes = std::string(1200, 'n');
    c->Firstname = "Ren\u00e9e";
    c->SetBirthday("no date");
    EXPECT_FALSE(c->Birthday());
    ASSERT_TRUE(list.SaveClients());
    const std::string bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 2220u);
    EXPECT_EQ(bytes.substr(1762, 50), std::string(50, ' '));
    EXPECT_EQ(bytes.substr(112, 50), std::string(50, 'L'));
    EXPECT_EQ(bytes.substr(762, 1000), std::string(1000, 'n'));
    // The accented letter takes one byte in the file, so the name fills five bytes and the sixth
    // is padding. The literal is split because "e" is a hex digit and would otherwise be read as
    // part of the escape.
    EXPECT_EQ(bytes.substr(62, 6), "Ren\xE9"
                                   "e ");
    // The 50 + 8 reserved bytes are written as zeros, unlike text fields, which are padded with
    // blanks.
    EXPECT_EQ(bytes.substr(2162, 58), std::string(58, '\0'));
}

TEST_F(ClientFile, AMissingFileLoadsEmptyAndIsCreatedPrivate)
{
    ClientListClass list;
    EXPECT_TRUE(list.LoadClients());
    EXPECT_EQ(list.Count(), 0);
    struct stat info {};
    ASSERT_EQ(::stat(list.FilePath().c_str(), &info), 0);
    // The load itself has created the file, with no record in it yet.
    EXPECT_EQ(info.st_size, 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(FolderPaths[fpDatabases].c_str(), &info), 0);
}

TEST_F(ClientFile, SavedFilesArePrivateAndTheFolderToo)
{
    ::rmdir(FolderPaths[fpDatabases].c_str());
    ClientListClass list;
    ASSERT_TRUE(list.LoadClients());
    list.NewClient()->Lastname = "Berg";
    // The mode is loosened after the load, so the 0600 found below must come from the save and not
    // from the file's creation.
    const std::string path = list.FilePath();
    ::chmod(path.c_str(), 0644);
    ASSERT_TRUE(list.SaveClients());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(FolderPaths[fpDatabases].c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(ClientFile, AFourThousandFourHundredFortyOneByteFileHoldsTwoRecords)
{
    // 2 x 2220 + 1 = 4441 bytes: two whole records, and one byte over that is reported but does
    // not make the load fail.
    WriteFile(ClientFixture(1) + ClientFixture(2) + std::string(1, 'x'));
    ClientListClass list;
    ASSERT_TRUE(list.LoadClients());
    EXPECT_EQ(list.Count(), 2);
    ASSERT_EQ(sink->shown.size(), 1u);
    EXPECT_NE(sink->Last().text.find("1 bytes that are no whole record"), std::string::npos);
}

TEST_F(ClientFile, IdentifierTables)
{
    WriteFile(ClientFixture(5) + ClientFixture(7) + ClientFixture(9));
    {
        ClientListClass list;
        ASSERT_TRUE(list.LoadClients());
        // The counter follows the highest ID and not the number of records: three clients, but the
        // next ID is 10.
        EXPECT_EQ(list.IDCounter(), 9);
        EXPECT_EQ(list.NewClient()->ID, 10);
    }
    WriteFile(ClientFixture(1) + ClientFixture(1) + ClientFixture(1) + ClientFixture(10));
    // The shared list loads on first use, so the file has to be written before this call.
    ClientListClass& list = Clients();
    ASSERT_EQ(sink->shown.size(), 1u);
    EXPECT_EQ(sink->Last().text, "Duplicate Client IDs detected and fixed");
    EXPECT_EQ(sink->Last().title, "Client Database Error");
    std::vector<std::int32_t> ids;
    for (int i = 1; i <= list.Count(); ++i)
        ids.push_back(list.Client(i)->ID);
    // The first record with ID 1 keeps it. The two repeats get numbers above the highest ID in the
    // file, 10, and so become 11 and 12, while the record that already had 10 stays as it is. The
    // next new client then gets 13.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 11, 12, 10}));
    EXPECT_EQ(list.NewClient()->ID, 13);
    EXPECT_EQ(&Clients(), &list); // loaded once
}

TEST_F(ClientFile, ADamagedFileKeepsEveryRecordWithOneMessageAndACopy)
{
    // Four whole records, with an unreadable creation date, an ID of zero and a negative ID among
    // them, then 100 bytes too few for a record.
    const std::string found = ClientFixture(3, "BadDate", "", "yesterday-ish") +
                              ClientFixture(0, "Zero") + ClientFixture(-4, "Minus") +
                              ClientFixture(8, "Fine") + std::string(100, 'z');
    WriteFile(found);
    ClientListClass list;
    ASSERT_TRUE(list.LoadClients());
    ASSERT_EQ(list.Count(), 4);
    std::vector<std::pair<std::string, std::int32_t>> rows;
    for (int i = 1; i <= list.Count(); ++i)
        rows.emplace_back(list.Client(i)->Lastname, list.Client(i)->ID);
    // Valid IDs 3 and 8 stay. Zero and -4 are replaced in file order by the numbers after the
    // highest, 9 and 10, and the records keep their places.
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::int32_t>>{
                        {"BadDate", 3}, {"Zero", 9}, {"Minus", 10}, {"Fine", 8}}));
    EXPECT_EQ(list.Client(1)->Created()->UniformDateTimeString(), "2026-12-19 11:30:15");
    EXPECT_FALSE(list.Client(1)->Birthday());
    // All the damage is gathered into one message, which must name each problem by the value
    // found.
    ASSERT_EQ(sink->shown.size(), 1u);
    const std::string& text = sink->Last().text;
    for (const char* part : {"yesterday-ish", "ID 0", "ID -4", "100 bytes"})
        EXPECT_NE(text.find(part), std::string::npos) << part;

    ASSERT_TRUE(list.SaveClients());
    // The copy holds the file as it was before the repair, trailing bytes included; the client
    // file itself now has just the four whole records.
    EXPECT_EQ(FileBytes("myClients.damaged"), found);
    EXPECT_EQ(FileBytes().size(), 4u * 2220);
}

TEST_F(ClientFile, AFailedSaveLeavesTheOldFileByteIdentical)
{
    const std::string old = ClientFixture(1) + ClientFixture(2);
    WriteFile(old);
    ClientListClass list;
    ASSERT_TRUE(list.LoadClients());
    // The deletion must reach the list only, so that a save refused by the read-only file leaves
    // both clients on disk.
    list.DeleteClient(1);
    ::chmod(list.FilePath().c_str(), 0444);
    EXPECT_FALSE(list.SaveClients());
    EXPECT_EQ(FileBytes(), old);
    ASSERT_EQ(sink->shown.size(), 1u);
    EXPECT_NE(sink->Last().text.find("keeps its previous contents"), std::string::npos);
}

TEST_F(ClientFile, AFailedLoadRefusesToSave)
{
    ::mkdir(PracticeFilePath(kClientFileName).c_str(), 0700);
    // A directory standing under the file's name makes the load fail, which differs from a missing
    // file, where the list simply starts empty.
    ClientListClass list;
    EXPECT_FALSE(list.LoadClients());
    EXPECT_TRUE(list.LoadFailed());
    EXPECT_EQ(sink->Last().title, "File Open Error");
    // Even with a client to store, the save must refuse: after a failed load the list does not
    // know what the file holds and would replace it unseen.
    list.NewClient()->Lastname = "New";
    EXPECT_FALSE(list.SaveClients());
    EXPECT_NE(sink->Last().text.find("not saved"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(list.FilePath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(ClientFile, SavingAnEmptyListRemovesTheFile)
{
    WriteFile(ClientFixture(1));
    ClientListClass list;
    ASSERT_TRUE(list.LoadClients());
    list.DeleteClient(1);
    // False is the expected result here although the file is removed as intended, so a caller
    // cannot take false alone as a failed write.
    EXPECT_FALSE(list.SaveClients());
    EXPECT_FALSE(FileExists(list.FilePath()));
}

TEST_F(ClientFile, UnstorableCharactersAreNamed)
{
    EXPECT_TRUE(UnstorableCharacters("Ren\u00e9e \u20ac?").empty());
    // Only characters without a place in the file's one-byte text are listed, each once and in
    // order of first appearance: the repeated first letter shows up a single time, and the
    // accented "o" passes, as the euro sign does above.
    EXPECT_EQ(UnstorableCharacters("\u0141\u00f3d\u017a \u0141"),
              (std::vector<std::string>{"\u0141", "\u017a"}));
}

TEST_F(ClientFile, NamesAndClientAdd)
{
    ClientRecordClass c;
    c.Firstname = "Anna";
    c.Lastname = "Berg";
    EXPECT_EQ(c.ClientName(), "Anna Berg");
    c.Firstname.clear();
    // With one name part empty, no blank is left in front of the other.
    EXPECT_EQ(c.ClientName(), "Berg");
    c.Lastname.clear();
    c.CompanyName = "Stars Ltd";
    // ClientName looks at the personal names alone; FullName falls back to the company when both
    // are empty.
    EXPECT_EQ(c.ClientName(), "");
    EXPECT_EQ(c.FullName(), "Stars Ltd");

    ClientListClass list;
    ClientAddFields fields;
    // Without any name nothing is added, and 0 is returned in place of an ID; real IDs start at 1.
    EXPECT_EQ(list.ClientAdd(fields), 0);
    EXPECT_EQ(list.Count(), 0);
    fields.Lastname = "Smith";
    // Slashes, a one-digit day and a 12-hour time are accepted: 02:05:00 PM is stored as 14:05:00.
    fields.Birthday = "1985/03/7 02:05:00 PM";
    EXPECT_EQ(list.ClientAdd(fields), 1);
    const ClientRecord added = list.ClientByID(1);
    EXPECT_EQ(added->Birthday()->UniformDateTimeString(), "1985-03-07 14:05:00");
    EXPECT_EQ(added->Created()->UniformDateTimeString(), "2026-12-19 11:30:15");
}

} // namespace
} // namespace zn

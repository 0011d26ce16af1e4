// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/fixed_star_files.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks that star files are written and read correctly: a record must survive encoding byte for
// byte, and a file must load with its texts. Star and File build the bytes in memory; tests write
// them to a temporary folder and read them back, either through LoadFixedStarFile into the shared
// FixedStars table or through ReadFixedStarFile into lists passed by the caller. The two differ on
// a damaged file: the table keeps its old contents, the lists keep what was read so far. A lookup
// of asteroid names is tested at the end.
FixedStarRecord Star(const std::string& name, std::int32_t textPos, std::int16_t textLen)
{
    FixedStarRecord r;
    r.StarName = name;
    r.StarDesignation = "alTst";
    r.StarConstellation = 78;
    r.StarData = {68.98, 16.51, 63450, -188940, 489};
    r.StarTextPos = textPos;
    r.StarTextLen = textLen;
    return r;
}

// count (2) | record 1 (78) | record 2 (78) | texts from byte 159 (1-based)
std::string File(const std::vector<FixedStarRecord>& stars, const std::string& texts)
{
    // Text positions are not computed here, so callers of Star must work them out: two records
    // give 2 + 2 * 78 = 158 bytes, hence a first text at 159; a single record would give 81.
    std::string bytes = test::Bytes().I16(static_cast<int>(stars.size())).Str();
    for (const FixedStarRecord& s : stars)
        bytes += EncodeFixedStarRecord(s);
    return bytes + texts;
}

class FixedStarFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        folder_ = test::MakeTempFolder("stars");
        // Cleared last, so that the message count in a test holds only what the test itself
        // caused.
        messages->Clear();
    }
    void TearDown() override { test::ResetProgramState(); }
    std::string folder_;
    ScopedRecordingMessages messages;
};

TEST_F(FixedStarFileTest, RecordRoundTripsByteExact)
{
    const std::string bytes = EncodeFixedStarRecord(Star("Aldebaran", 200, 5));
    ASSERT_EQ(bytes.size(), static_cast<size_t>(kStarRecordBytes));
    EXPECT_EQ(bytes.substr(0, 10), "Aldebaran ");
    EXPECT_EQ(bytes.substr(32, 2), std::string("\x4E\x00", 2)); // 78
    // The last six bytes of the record: position 200 as C8 00 00 00 and length 5 as 05 00, low
    // byte first. The explicit size 6 is needed because the literal contains zero bytes.
    EXPECT_EQ(bytes.substr(72, 6), std::string("\xC8\x00\x00\x00\x05\x00", 6));
    EXPECT_EQ(EncodeFixedStarRecord(DecodeFixedStarRecord(bytes)), bytes);
}

TEST_F(FixedStarFileTest, ReadsRecordsAndTheirTexts)
{
    const std::string path = folder_ + "two.fst";
    test::WriteFileBytes(path, File({Star("Aldebaran", 159, 5), Star("Plain", 0, 0)}, "Hello"));
    std::string loaded;
    std::int16_t count = 0;
    bool failed = true;
    LoadFixedStarFile(path, loaded, count, failed);
    ASSERT_FALSE(failed);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(loaded, path);
    EXPECT_EQ(FixedStars.StarRecord[1].StarName, "Aldebaran               ");
    EXPECT_EQ(FixedStars.StarText[1], "Hello");
    EXPECT_TRUE(FixedStars.StarText[2].empty());
    EXPECT_EQ(FixedStars.StarRecord[2].StarData.properMotionDeclination, -188940);

    // The same name in other letter case is not read again.
    test::WriteFileBytes(path, File({Star("Changed", 0, 0)}, ""));
    std::string upper = path;
    // The last 7 characters are "two.fst", so only the file name changes. Since the file on disk
    // now holds "Changed", finding Aldebaran afterwards proves that the table was kept.
    upper.replace(upper.size() - 7, 3, "TWO");
    LoadFixedStarFile(upper, loaded, count, failed);
    EXPECT_EQ(FixedStars.StarRecord[1].StarName.substr(0, 9), "Aldebaran");
}

TEST_F(FixedStarFileTest, CountZeroIsAnEmptySuccess)
{
    const std::string path = folder_ + "none.fst";
    test::WriteFileBytes(path, std::string("\0\0", 2));
    std::string loaded;
    // Count and failed start with wrong values, so the checks pass only if the call sets both.
    std::int16_t count = 5;
    bool failed = true;
    ReadFixedStarFile(path, loaded, count, FixedStars.StarRecord, FixedStars.StarText, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(count, 0);
}

TEST_F(FixedStarFileTest, DamagedFileKeepsTheLoadedTableWholeAndSaysWhy)
{
    const std::string good = folder_ + "good.fst";
    test::WriteFileBytes(good, File({Star("Good", 0, 0)}, ""));
    std::string loaded;
    std::int16_t count = 0;
    bool failed = true;
    LoadFixedStarFile(good, loaded, count, failed);
    ASSERT_FALSE(failed);

    const std::string damaged = folder_ + "damaged.fst";
    std::string bytes = File({Star("One", 0, 0), Star("Two", 0, 0)}, "");
    // Two records make 158 bytes. Cutting 10 leaves the first whole and the second with 68 of its
    // 78 bytes, while the count in front still says 2.
    bytes.resize(bytes.size() - 10);
    test::WriteFileBytes(damaged, bytes);
    LoadFixedStarFile(damaged, loaded, count, failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(FixedStars.LoadedStarFile, good);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Zenthra");
    // No star of the damaged file mixes into the loaded table.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(FixedStars.StarCount, 1);
    EXPECT_EQ(FixedStars.StarRecord[1].StarName.substr(0, 4), "Good");

    // The good file, asked for again, is taken as loaded and is still whole.
    LoadFixedStarFile(good, loaded, count, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(FixedStars.StarRecord[1].StarName.substr(0, 4), "Good");
}

// The routine that reads into given lists keeps the stars read before the
// damage, as its callers expect.
TEST_F(FixedStarFileTest, ReadingIntoListsKeepsTheStarsBeforeTheDamage)
{
    const std::string damaged = folder_ + "damaged.fst";
    std::string bytes = File({Star("One", 0, 0), Star("Two", 0, 0)}, "");
    bytes.resize(bytes.size() - 10);
    test::WriteFileBytes(damaged, bytes);
    std::string loaded;
    std::int16_t count = 0;
    bool failed = false;
    std::vector<FixedStarRecord> records;
    std::vector<std::string> texts;
    ReadFixedStarFile(damaged, loaded, count, records, texts, failed);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(loaded.empty());
    // Stars are numbered from 1, so slot 0 plus the two announced by the count make 3, although
    // only the first record was complete.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].StarName.substr(0, 3), "One");
}

TEST_F(FixedStarFileTest, ShippedCatalogueHoldsTheBrightStars)
{
    const std::string path =
        std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/sefstars.fst";
    std::string loaded;
    std::int16_t count = 0;
    bool failed = true;
    LoadFixedStarFile(path, loaded, count, failed);
    ASSERT_FALSE(failed);
    EXPECT_GT(count, 1000);
    int found = 0;
    for (int i = 1; i <= count; ++i) {
        const FixedStarRecord& r = FixedStars.StarRecord[static_cast<size_t>(i)];
        // The space after the name rules out longer names that merely begin with the same letters;
        // it is there because names are padded with spaces.
        if (r.StarName.rfind("Regulus ", 0) == 0) {
            ++found;
            EXPECT_EQ(r.StarData.properMotionRA, -248730);
            EXPECT_EQ(r.StarData.parallax, 411);
            EXPECT_EQ(r.StarConstellation, 46); // Leo
            EXPECT_GE(r.StarTextLen, 1);
        }
    }
    EXPECT_EQ(found, 1);
}

} // namespace
} // namespace zn

#include "calc/ephemeris/orbital_elements.h"
#include "data/selections/asteroid_selection.h"
#include "reports/text/extra_point_sources.h"

namespace zn {
namespace {

TEST(AsteroidNames, FromElementFilesAndTheLibrarysList)
{
    test::ResetProgramState();
    const std::string folder = test::MakeTempFolder("names");
    ElementFileHeader header;
    header.name = "Eros";
    header.stepDays = 40;
    header.epochTimesTen = 24515450;
    test::WriteFileBytes(folder + "N0043319.ELM", EncodeElementFile(header, {}));
    EXPECT_EQ(AsteroidNameFromFile(folder + "N0043319.ELM", 433), "Eros");
    SwissEphAsteroidNames.assign(500, std::string());
    SwissEphAsteroidNames[433] = "Eros (list)";
    // No SE1 file is written, so this name can come only from entry 433 of the list, which was
    // sized to 500 to make that index valid.
    EXPECT_EQ(AsteroidNameFromFile(folder + "se00433s.SE1", 433), "Eros (list)");
    EXPECT_EQ(AsteroidNameFromFile(folder + "missing.elm", 1), "");
    // There is no fixture to tidy up after this test. The checks above are EXPECTs, so a mismatch
    // still reaches this call.
    ResetAsteroidSelections();
}

} // namespace
} // namespace zn

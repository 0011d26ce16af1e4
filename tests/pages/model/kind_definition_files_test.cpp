// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/files/folder_paths.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/model/kind_definition_files.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

using test::F32At;
using test::I16At;
using test::I32At;

// Runs the writer of the definition files on a fresh catalogue in a temporary folder and checks
// the resulting bytes, the files left unwritten and the messages recorded. The column callback
// stands in for the caller's table: it describes columns 1 and 2, then answers with number 0, and
// plist.dfn ends after those two lines. Some tests change a kind in the program-wide catalogue
// before writing, which is why the catalogue is built anew before each test and the program state
// reset after it.
TableColumnInfo TwoPointColumns(int16_t n)
{
    if (n == 1)
        return {1, "Point's Symbol", -1, 5, "Sym"};
    if (n == 2)
        return {2, "Longitude", 0, 9, "Long"};
    return {0, "", 0, 0, "-"};
}

class KindDefinitionFilesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::MakeStandardCatalogue();
        folder = test::MakeTempFolder("dfn");
        messages->Clear();
    }
    void TearDown() override { test::ResetProgramState(); }

    std::string folder;
    ScopedRecordingMessages messages;
};

TEST_F(KindDefinitionFilesTest, ObjectsFileHoldsEveryKind)
{
    WriteObjectClassDefinitions(folder, TwoPointColumns, {});
    const std::string b = test::ReadFileBytes(folder + "objects.dfn");
    // One record of 219 bytes for each of the 91 kinds: 91 * 219 = 19929.
    ASSERT_EQ(b.size(), 19929u);

    // Record 80: type 0 | abbreviation 2 | name 10 | description 50 | group 177
    // | order 197 | shape 199 | fixed 201 | text 203 | blocks 205 | ratio 207
    // | charts 211 | frame 213 | OCU 215.
    const size_t r = size_t{79} * 219;
    // Kinds count from 1 and records from byte 0, so kind 80 starts at 79 * 219 = 17301.
    EXPECT_EQ(I16At(b, r), 1);
    EXPECT_EQ(b.substr(r + 2, 8), "Wheel   ");
    EXPECT_EQ(b.substr(r + 10, 40), "QuinquiWheel" + std::string(28, ' '));
    EXPECT_EQ(b.substr(r + 50, 39), "Wheel containing five concentric charts");
    EXPECT_EQ(b.substr(r + 177, 20), "Chart Wheels        ");
    EXPECT_EQ(I16At(b, r + 197), 105);
    EXPECT_EQ(I16At(b, r + 199), 1);
    EXPECT_EQ(I16At(b, r + 205), 1);
    EXPECT_FLOAT_EQ(F32At(b, r + 207), 1.0f);
    EXPECT_EQ(I16At(b, r + 211), 5);
    EXPECT_EQ(I16At(b, r + 213), 2);
    // The flags need the 32-bit read: 0x20018 is 131096, which does not fit in 16 bits.
    EXPECT_EQ(I32At(b, r + 215), 0x20018);

    // The eight-byte abbreviation field is padded with blanks when the name is short and cut when
    // it is long, as in "Dignitie".
    EXPECT_EQ(b.substr(0 * 219 + 2, 8), "Caption ");
    EXPECT_EQ(b.substr(35 * 219 + 2, 8), "Dignitie");
    EXPECT_EQ(b.substr(41 * 219 + 2, 8), "Asteroid");
    EXPECT_EQ(b.substr(64 * 219 + 2, 8), "Extra Bo");
    EXPECT_EQ(b.substr(90 * 219 + 2, 8), "ZR perio");
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(KindDefinitionFilesTest, ColumnAndListFiles)
{
    WriteObjectClassDefinitions(folder, TwoPointColumns, {});
    // A line does not follow the order of the struct: it holds the first value, the fourth, the
    // second in quotes, then the third. The short name is not written.
    EXPECT_EQ(test::ReadFileBytes(folder + "plist.dfn"),
              "1,5,\"Point's Symbol\",-1\r\n2,9,\"Longitude\",0\r\n");
    // The last argument was passed as {}, and then no alist.dfn is made.
    EXPECT_FALSE(FileExists(folder + "alist.dfn"));
    EXPECT_EQ(test::ReadFileBytes(folder + "partlist.dfn"), "28\r\n4\r\n11\r\n12\r\n");
    EXPECT_EQ(test::ReadFileBytes(folder + "ringlist.dfn"), "1\r\n4\r\n8\r\n28\r\n");
    EXPECT_EQ(test::ReadFileBytes(folder + "starlist.dfn"),
              "28\r\n4\r\n8\r\n9\r\n29\r\n30\r\n31\r\n32\r\n34\r\n35\r\n36\r\n");
    EXPECT_EQ(test::ReadFileBytes(folder + "astrlist.dfn"), "28\r\n4\r\n8\r\n11\r\n12\r\n");
}

TEST_F(KindDefinitionFilesTest, StopsAtTheFirstUnknownKind)
{
    // An abbreviation of "Unknown" ends the output before that kind, so kinds 1 to 4 give 4 * 219
    // = 876 bytes although later kinds still have names.
    PageObjectKinds->Class(5)->Abbreviation = "Unknown";
    EXPECT_EQ(KindDefinitionBytes(*PageObjectKinds).size(), 4u * 219);
}

TEST_F(KindDefinitionFilesTest, FrameTypeBeyondSixteenBitsWritesNothing)
{
    test::WriteFileBytes(folder + "objects.dfn", "old");
    // The frame type goes into a 16-bit field whose largest value is 32767, so 40000 overflows.
    // The old file stays and the lists that would follow are not started.
    PageObjectKinds->Class(7)->DefaultFrameType = 40000;
    WriteObjectClassDefinitions(folder, TwoPointColumns, {});
    EXPECT_EQ(test::ReadFileBytes(folder + "objects.dfn"), "old");
    EXPECT_FALSE(FileExists(folder + "partlist.dfn"));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Cannot Write");
    EXPECT_EQ(messages->Last().text,
              "Unable to write file " + folder + "objects.dfn\r\n\r\nOverflow");
}

TEST_F(KindDefinitionFilesTest, ReadOnlyObjectsFileStopsTheRun)
{
    const std::string objects = folder + "objects.dfn";
    test::WriteFileBytes(objects, "old");
    // Mode 0444 takes away write permission. The refusal on the first file ends the run, so there
    // is one message and not one for each file.
    chmod(objects.c_str(), 0444);
    WriteObjectClassDefinitions(folder, TwoPointColumns, {});
    chmod(objects.c_str(), 0644);
    EXPECT_EQ(test::ReadFileBytes(objects), "old");
    EXPECT_FALSE(FileExists(folder + "plist.dfn"));
    EXPECT_FALSE(FileExists(folder + "partlist.dfn"));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().style, msg::Critical);
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/basic/counted_strings.h"

#include <gtest/gtest.h>

#include <string>

#include "core/basic/file_open.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/test_env.h"

namespace zn {
namespace {

// The fixture holds "Café", the empty text and "€ °C–£x", each as an Int32
// character count and one Windows-1252 byte per character:
//   04 00 00 00 | 43 61 66 E9 | 00 00 00 00 | 07 00 00 00 | 80 20 B0 43 96 A3 78
TEST(CountedString, MatchesTheHandWrittenFixtureByteForByte)
{
    const std::string fixture = test::ReadFileBytes(test::FixturePath("core/counted_strings.bin"));
    // Three counts of 4 bytes plus 4, 0 and 7 characters make 23 bytes; a damaged fixture stops
    // the test before the comparison.
    ASSERT_EQ(fixture.size(), 23u);
    RecordWriter writer;
    // The count is in characters, not in UTF-8 bytes: é takes two bytes in UTF-8 but counts once
    // and is stored as E9.
    PutCountedString(writer, "Café");
    PutCountedString(writer, "");
    PutCountedString(writer, "€ °C–£x");
    EXPECT_EQ(writer.Bytes(), fixture);

    RecordReader reader(fixture);
    EXPECT_EQ(GetCountedString(reader), "Café");
    EXPECT_EQ(GetCountedString(reader), "");
    EXPECT_EQ(GetCountedString(reader), "€ °C–£x");
    // Strings follow each other without separators, so a wrong length in one would shift those
    // after it and show up here at the latest.
    EXPECT_EQ(reader.Remaining(), 0u);
}

// The same fixture through the file table: written by file number into a
// binary file and read back from it at the current position.
TEST(CountedString, ThroughAFileNumberMatchesTheFixture)
{
    // Records messages instead of showing them; the last check uses it to prove that even the
    // failed read at the end of the file stays silent.
    ScopedRecordingMessages messages;
    const std::string fixture = test::ReadFileBytes(test::FixturePath("core/counted_strings.bin"));
    const std::string path = test::MakeTempFolder("counted") + "strings.bin";
    std::int16_t f = OpenDataFile(path, dfBinary);
    ASSERT_NE(f, 0);
    EXPECT_TRUE(PutCountedString(f, "Café"));
    EXPECT_TRUE(PutCountedString(f, ""));
    EXPECT_TRUE(PutCountedString(f, "€ °C–£x"));
    // Closed before the bytes are compared, so that everything written has reached the disk.
    CloseDataFile(f);
    EXPECT_EQ(test::ReadFileBytes(path), fixture);

    f = OpenDataFile(path, dfBinary);
    ASSERT_NE(f, 0);
    std::string text = "old";
    for (const char* expected : {"Café", "", "€ °C–£x"}) {
        EXPECT_TRUE(GetCountedString(f, text));
        EXPECT_EQ(text, expected);
    }
    EXPECT_FALSE(GetCountedString(f, text)) << "nothing is left";
    CloseDataFile(f);
    EXPECT_TRUE(messages->shown.empty());
}

TEST(CountedString, ThroughAFileNumberRefusesATruncatedFile)
{
    ScopedRecordingMessages messages;
    // A count of 2,000,000,000 with three characters behind it.
    const std::string path = test::MakeTempFolder("counted") + "short.bin";
    // The count is little-endian: 0x77359400 is 2,000,000,000. The literal is split because a, b
    // and c are hex digits and would otherwise join the \x77 escape, and the length is explicit
    // because the first byte is a NUL.
    test::WriteFileBytes(path, std::string("\x00\x94\x35\x77"
                                           "abc",
                                           7));
    std::int16_t f = OpenDataFile(path, dfBinary);
    ASSERT_NE(f, 0);
    std::string text = "old";
    EXPECT_FALSE(GetCountedString(f, text));
    // A failed read clears the text; the old value does not survive.
    EXPECT_EQ(text, "");
    // File positions count from 1, so the four bytes of the count have been given back as well.
    EXPECT_EQ(DataFileOf(f)->Position(), 1) << "the read gives its position back";
    CloseDataFile(f);
    EXPECT_FALSE(GetCountedString(f, text)) << "a closed number";
    EXPECT_FALSE(PutCountedString(f, "x"));
}

TEST(CountedString, NegativeCountIsEmptyAndTooLongIsRefused)
{
    // Four FF bytes are -1 as a signed Int32. The z behind them must stay unread, so the position
    // ends at 4, counted from 0 here.
    const std::string negativeBytes("\xFF\xFF\xFF\xFFz", 5);
    RecordReader negative(negativeBytes);
    EXPECT_EQ(GetCountedString(negative), "");
    EXPECT_EQ(negative.Position(), 4u);
    const std::string truncatedBytes("\x05\x00\x00\x00"
                                     "abc",
                                     7);
    RecordReader truncated(truncatedBytes);
    // A count of 5 with only three characters left: the record reader throws where the file
    // version returns false.
    EXPECT_THROW(GetCountedString(truncated), ShortRecordError);
}

} // namespace
} // namespace zn

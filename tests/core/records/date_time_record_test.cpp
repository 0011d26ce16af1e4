// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/records/date_time_record.h"
#include "platform/codepage.h"
#include "platform/record_io.h"

namespace zn {
namespace {

// The abbreviation's field counts characters, as its five bytes in a file
// do: a character of two UTF-8 bytes is kept whole ("ABCDÉ" once read back
// as "ABCD?"), and the padding makes five characters.
TEST(ZoneAbbreviationField, CountsCharactersNotBytes)
{
    struct {
        const char* typed;
        const char* field;
    } cases[] = {{"ABCDÉ", "ABCDÉ"}, {"ÉÉÉÉÉÉ", "ÉÉÉÉÉ"}, {"CET", "CET  "},        {"", "     "},
                 {"AB€", "AB€  "},   {"ABCDEF", "ABCDE"}, {"ABCD\xC3", "ABCD\xC3"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZoneAbbreviationField(c.typed), c.field) << c.typed;
        // Through a five-byte field of a file and back.
        RecordWriter out;
        out.FixedText(ZoneAbbreviationField(c.typed), ZoneAbbreviationChars);
        EXPECT_EQ(out.Bytes().size(), 5u);
    }
    RecordWriter out;
    out.FixedText(MakeZoneRecord(-1, "ABCDÉ").abbreviation, ZoneAbbreviationChars);
    const std::string bytes = out.Take();
    RecordReader in(bytes);
    EXPECT_EQ(in.FixedText(ZoneAbbreviationChars), "ABCDÉ");
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include <cstring>

#include "calc/aspects/extra_point_selection.h"
#include "support/bytes.h"

namespace zn {
namespace {

// Checks how an extra point selection is read from and written to its binary file form. Byte
// strings built by hand go through the decoder; one decoded selection is then changed, encoded as
// version 2, checked field by field at fixed offsets and read back. The second test feeds damaged
// or implausible bytes and counts what survives. The two small readers here do no bounds checks,
// so the size must be asserted before they are used.
double DoubleAt(const std::string& bytes, std::size_t offset)
{
    double v = 0;
    // Copying avoids a misaligned read: the doubles checked below start at 1138, which is not a
    // multiple of 8.
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

int Int16At(const std::string& bytes, std::size_t offset)
{
    // The low byte comes first. The unsigned casts keep a high byte from spreading its sign, and
    // the final cast restores it, so FF FF reads as -1.
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[offset]) |
                                     (static_cast<unsigned char>(bytes[offset + 1]) << 8));
}

// A version 1 file: 0 version | 2 name(80) | 82 stars | 337 parts |
// 592 asteroids (255 each) | 847 pairs | 849 positions | 851 lists
std::string VersionOneFile()
{
    test::Bytes b(851);
    b.At(0).I16(1).Text("", 80, '\0').Text("brady", 255).Text("allparts", 255).Text("mine", 255);
    b.At(847).I16(3).I16(2);
    // Three pairs take 12 bytes, so the positions start at 863. The count includes (3, 3), so a
    // reader must step over its bytes to find the positions.
    b.I16(1).I16(3).I16(5).I16(12).I16(3).I16(3);
    b.F64(12.5).F64(300.25);
    return b.Str();
}

TEST(ExtraPointSelectionFile, VersionOneReadsWithItsListsAndSavesAsVersionTwo)
{
    const std::string v1 = VersionOneFile();
    const ExtraPointSelection s = DecodeExtraPointSelection(v1);
    EXPECT_EQ(s.header.File1, "brady");
    EXPECT_EQ(s.header.File2, "allparts");
    EXPECT_EQ(s.header.File3, "mine");
    EXPECT_EQ(s.header.File4, "");
    // Version 1 stores neither flags nor a fourth list, so both come out at their empty values.
    // Flags are numbered from 1.
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(s.header.Flags.at(static_cast<std::size_t>(n)), 0);
    // (3, 3) is not ascending and is passed over.
    ASSERT_EQ(s.midpoints.size(), 2U);
    EXPECT_EQ(s.midpoints[0], std::make_pair(1, 3));
    EXPECT_EQ(s.midpoints[1], std::make_pair(5, 12));
    ASSERT_EQ(s.positions.size(), 2U);
    EXPECT_DOUBLE_EQ(s.positions[1], 300.25);

    ExtraPointSelection out = s;
    out.header.File4 = "bodies";
    out.header.Flags.fill(-1);
    const std::string v2 = EncodeExtraPointSelection(out);
    // 1130 + 8 + 16 = 1154 bytes. The assertion protects the fixed-offset reads that follow.
    ASSERT_EQ(v2.size(), 1130U + 4 * 2 + 8 * 2);
    EXPECT_EQ(Int16At(v2, 0), 2);
    EXPECT_EQ(v2.substr(2, 80), std::string(80, '\0'));
    EXPECT_EQ(v2.substr(82, 255), "brady" + std::string(250, ' '));
    // The pair count is now 2, not the 3 of the source file, since the rejected pair is not
    // written back.
    EXPECT_EQ(Int16At(v2, 847), 2);
    EXPECT_EQ(Int16At(v2, 849), 2);
    EXPECT_EQ(v2.substr(851, 255), "bodies" + std::string(249, ' '));
    // Twelve flags of two bytes fill 1106 to 1129, right up to the first pair.
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(Int16At(v2, 1106 + 2 * n), -1);
    EXPECT_EQ(Int16At(v2, 1130), 1);
    EXPECT_EQ(Int16At(v2, 1132), 3);
    EXPECT_EQ(Int16At(v2, 1134), 5);
    EXPECT_EQ(Int16At(v2, 1136), 12);
    EXPECT_DOUBLE_EQ(DoubleAt(v2, 1138), 12.5);
    EXPECT_DOUBLE_EQ(DoubleAt(v2, 1146), 300.25);

    // The dynamic runs read the same bytes back.
    ExtraPointsHeader h;
    ASSERT_TRUE(ReadExtraPointsHeader(v2, h));
    EXPECT_EQ(h.File4, "bodies");
    EXPECT_EQ(DecodeExtraPointSelection(v2).midpoints, out.midpoints);
}

TEST(ExtraPointSelectionFile, CountsAreBoundedByTheBytesPresent)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t pairs, positions;
    };
    test::Bytes claims(1130);
    // Both counts claim 30000, but only six bytes follow: one whole pair (2, 9) and half of
    // another. One pair is kept and no positions.
    claims.At(0).I16(2).At(847).I16(30000).I16(30000).At(1130).I16(2).I16(9).I16(7);
    test::Bytes negative(1130);
    negative.At(0).I16(2).At(847).I16(-4).I16(-1);
    test::Bytes outside(1130);
    // Each pair breaks one rule: 0 is below 1, 51 is above 50, and 50 before 49 descends.
    outside.At(847).I16(3).At(1130).I16(0).I16(5).I16(4).I16(51).I16(50).I16(49);
    // Version 2, no pairs, four positions of which two are longitudes.
    test::Bytes positions(1130);
    // NaN and 1e300 are dropped; 12.5 and -359 remain, so a negative longitude is accepted.
    positions.At(0).I16(2).At(847).I16(0).I16(4).At(1130).F64(12.5).F64(std::nan(""));
    positions.F64(1e300).F64(-359.0);
    const Case cases[] = {
        {"positions no chart has are dropped", positions.Str(), 0, 2},
        {"empty file", "", 0, 0},
        {"header cut short", VersionOneFile().substr(0, 800), 0, 0},
        {"counts beyond the end", claims.Str(), 1, 0},
        {"negative counts", negative.Str(), 0, 0},
        {"pairs outside 1 to 50 or descending", outside.Str(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExtraPointSelection s = DecodeExtraPointSelection(c.bytes);
        EXPECT_EQ(s.midpoints.size(), c.pairs);
        EXPECT_EQ(s.positions.size(), c.positions);
    }
    // The runs refuse what the editor reads in part.
    ExtraPointsHeader h;
    // The same bytes gave the decoder one pair above.
    EXPECT_FALSE(ReadExtraPointsHeader(claims.Str(), h));
}

} // namespace
} // namespace zn

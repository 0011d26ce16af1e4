// SPDX-License-Identifier: AGPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_setups.h"
#include "core/files/folder_paths.h"
#include "core/values/angle_text.h"
#include "platform/record_io.h"
#include "support/bytes.h"
#include "support/temp_home.h"

namespace zn {
namespace {

using test::Bytes;
using test::F32At;
using test::I16At;

// A version 1 record as an earlier version wrote it (294 bytes).
Bytes Version1Record(const std::string& name, int period, int progMethod, int dirMethod)
{
    // The file names start at byte 98 and take 8 bytes each, which puts the two method words at
    // 162 and the filler at 166 to 293.
    Bytes b(294);
    b.I16(1).Text(name, 40).Text("1 Jan 2020", 14).I16(period).I16(3).I16(-1);
    // Nearly every switch has its own value, so a word that is shifted or swapped by the upgrade
    // changes the result.
    for (int n = 1; n <= 16; ++n)
        b.I16(n == 5 ? -1 : n);
    b.F32(2360);
    for (int f = 1; f <= 8; ++f)
        b.Text("FILE" + std::to_string(f), 8);
    // The filler is deliberately not zero: the upgraded record must not carry any of it over.
    b.I16(progMethod).I16(dirMethod).Fill(128, 'z');
    return b;
}

// The version 2 record the upgrade must make of it, laid out by hand.
Bytes Version2OfVersion1(const std::string& name, int period, int progMethod, int dirMethod)
{
    Bytes b(870);
    b.I16(2).Text(name, 40).Text("1 Jan 2020", 14).I16(period).I16(3).I16(-1);
    for (int n = 1; n <= 16; ++n)
        b.I16(n == 5 ? -1 : n);
    b.F32(2360);
    // Each name field grows from 8 to 80 bytes, which moves the method words from 162 to 738.
    for (int f = 1; f <= 8; ++f)
        b.Text("FILE" + std::to_string(f), 80);
    b.I16(progMethod).I16(dirMethod).I16(0); // 744-869 stay zero
    return b;
}

TEST(DynamicSetupUpgrade, VersionOneAndZeroFilesBecomeVersionTwoByteForByte)
{
    const Bytes r1 = Version1Record("Solar arcs", 30, 4, 7);
    const Bytes r2 = Version1Record("Transits", 12, 15, 8);
    const std::string v1 = r1.Str() + r2.Str() + "xy"; // a trailing fragment is dropped
    const std::string v2 = UpgradedDynamicSetupBytes(v1);
    ASSERT_EQ(v2.size(), 1740u);
    EXPECT_EQ(v2, Version2OfVersion1("Solar arcs", 30, 4, 7).Str() +
                      Version2OfVersion1("Transits", 12, 15, 8).Str());

    // Version 0: 136 bytes; through version 1 (word 1, the bytes, 156 blanks).
    Bytes v0(136);
    // This layout has no version word and starts directly with the name; it also has five file
    // names and no method words.
    v0.Text("Old one", 40).Text("5.5.1995", 14).I16(6).I16(2).I16(0);
    for (int n = 1; n <= 16; ++n)
        v0.I16(n == 1 ? -1 : 0);
    v0.F32(360);
    for (int f = 1; f <= 5; ++f)
        v0.Text("P" + std::to_string(f), 8);
    Bytes expected(870);
    // The 96 bytes from the name to the rate are carried over unchanged behind the new version
    // word.
    expected.I16(2).Raw(v0.Str().substr(0, 96));
    for (int f = 1; f <= 8; ++f)
        expected.Text(f <= 5 ? "P" + std::to_string(f) : "", 80);
    // The method words of the intermediate record lie within the 156 added blanks, so each is read
    // as two spaces, 0x2020, and not as zero.
    expected.I16(0x2020).I16(0x2020).I16(0);
    EXPECT_EQ(UpgradedDynamicSetupBytes(v0.Str()), expected.Str());

    // Version 2 files and files too short for one record stay as they are.
    const std::string current = expected.Str() + "tail";
    EXPECT_EQ(UpgradedDynamicSetupBytes(current), current);
    // The version word says 1, but 200 bytes are less than the 294 such a record needs.
    EXPECT_EQ(UpgradedDynamicSetupBytes(r1.Str().substr(0, 200)), r1.Str().substr(0, 200));
    EXPECT_EQ(UpgradedDynamicSetupBytes("a"), "a");
}

TEST(DynamicSetupRecordCodec, PacksTheDateRuleAtTheEnd)
{
    DynamicSetupRecord r;
    r.Name = "Mine";
    r.Switches[13] = 3;
    r.PackedRate = 3045;
    r.PointFiles[7] = "last";
    r.DirectionMethod = 6;
    r.NoAutoDST = -1;
    // Takes the last 12 bytes. The year and the -7 are two-byte values, low byte first: 2024 is
    // 0x07E8 and becomes E8 07, and -7 becomes F9 FF.
    r.DateRule = {4, 2024, 3, 20, 12, 30, 15, 2, -7, 3};
    const std::string bytes = PackDynamicSetupRecord(r);
    ASSERT_EQ(bytes.size(), 870u);
    EXPECT_EQ(I16At(bytes, 0), 2);
    // Switch 13 is the thirteenth word, so switches count from 1, whereas PointFiles[7] is the
    // eighth name and counts from 0.
    EXPECT_EQ(I16At(bytes, 62 + 12 * 2), 3);
    EXPECT_EQ(F32At(bytes, 94), 3045.0f);
    EXPECT_EQ(bytes.substr(98 + 7 * 80, 80), std::string("last") + std::string(76, ' '));
    EXPECT_EQ(I16At(bytes, 740), 6);
    EXPECT_EQ(I16At(bytes, 742), -1);
    EXPECT_EQ(bytes.substr(744, 114), std::string(114, '\0'));
    EXPECT_EQ(bytes.substr(858), Bytes::Of({4, 0xE8, 0x07, 3, 20, 12, 30, 15, 2, 0xF9, 0xFF, 3}));
    const DynamicSetupRecord back = UnpackDynamicSetupRecord(bytes);
    EXPECT_EQ(back.DateRule, r.DateRule);
    // The blanks that padded the name to 80 bytes are removed again on reading.
    EXPECT_EQ(back.PointFiles[7], "last");
    // A record short by a single byte is refused, not filled up.
    EXPECT_THROW(UnpackDynamicSetupRecord(bytes.substr(0, 869)), ShortRecordError);
}

} // namespace
} // namespace zn

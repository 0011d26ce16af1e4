// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/subsidiary_request_bytes.h"

#include <gtest/gtest.h>

#include "support/bytes.h"

namespace zn {
namespace {

// A request with a distinct value in every field the task form keeps.
SubsidiaryRequestRecord DistinctRequest()
{
    SubsidiaryRequestRecord r;
    r.ChartClass = 17;
    r.ChartType = 3;
    r.Details.Name = "Ann";
    r.Details.Place = "Lyon";
    r.Details.Country = "France";
    r.Details.Longitude = -4.8f;
    r.Details.Latitude = 45.75f;
    r.Details.DateTime.year = 2024;
    r.Details.DateTime.month = 3;
    r.Details.DateTime.day = 1;
    r.Details.DateTime.hour = 8;
    r.Details.DateTime.minute = 15;
    r.Details.DateTime.second = 30;
    // The abbreviation is given with its two trailing blanks, five characters in all, which is the
    // width of its field in the encoded form.
    r.Details.Zone = MakeZoneRecord(-1.0f, "CET  ");
    r.Details.CalendarStyle = 2;
    r.Relocate = -1;
    r.ProgressionDayType = 1;
    r.ParamA = 11;
    r.ParamB = 12;
    r.OptionFlags = 3;
    r.ParamC = 14;
    r.Rate = 0.25;
    // Only the first and last of the 30 reserved bytes are set, so both ends of the block are
    // pinned: 'x' belongs at offset 144 and 'y' at 144 + 29 = 173.
    r.Reserved[0] = 'x';
    r.Reserved[29] = 'y';
    r.LunarPhaseValue = 2.5f;
    r.Occurrence = 2;
    r.Alternative = 1;
    r.TargetPosition = -1.0;
    r.NumberOfReturns = 9;
    return r;
}

TEST(TaskSubsidiaryRequestBytes, EveryFieldAtItsAlignedOffset)
{
    // class 0 | type 1 | 2-3 | details 4 (name 4, place 56, country 76, long 96,
    // lat 100, date 104, zone 112, abbrev 116, calendar 124) | Relocate 128 |
    // day type 130 | ParamA 131 | ParamB 132 | options 133 | ParamC 134 | 135 |
    // Rate 136 | reserved 144 (30) | 174-175 | phase 176 | occurrence 180 |
    // alternative 181 | 182-183 | target 184 | returns 192 | 193-195
    test::Bytes want(196);
    // At() jumps to an offset where alignment leaves a gap. The name starts at 4 and is 50 wide,
    // so it ends at 54 and the place needs At(56); place and country then follow without a gap, 56
    // + 20 = 76 and 76 + 20 = 96.
    want.U8(17).U8(3).At(4).Text("Ann", 50).At(56).Text("Lyon", 20).Text("France", 20);
    want.F32(-4.8f).F32(45.75f).I16(2024).U8(3).U8(1).U8(8).U8(15).U8(30).U8(0);
    want.F32(-1.0f).Text("CET", 5).At(124).U8(2);
    want.At(128).I16(-1).U8(1).U8(11).U8(12).U8(3).U8(14);
    want.At(136).F64(0.25).Text("x", 29, '\0').U8('y');
    want.At(176).F32(2.5f).U8(2).U8(1).At(184).F64(-1.0).U8(9);

    const std::string bytes = EncodeTaskSubsidiaryRequest(DistinctRequest());
    EXPECT_EQ(bytes, want.Str());

    const SubsidiaryRequestRecord back = DecodeTaskSubsidiaryRequest(bytes);
    // Encoding the decoded record again compares all the stored fields at once. The single checks
    // below guard against a mistake that both directions share.
    EXPECT_EQ(EncodeTaskSubsidiaryRequest(back), bytes);
    EXPECT_EQ(back.Details.Name, "Ann");
    EXPECT_EQ(back.Details.DateTime, DistinctRequest().Details.DateTime);
    EXPECT_EQ(back.Rate, 0.25);
    EXPECT_EQ(back.TargetPosition, -1.0);
    EXPECT_EQ(back.Relocate, -1);
}

TEST(TaskSubsidiaryRequestBytes, ShortBytesGiveAClearedRequest)
{
    // One byte less than the full 196. The filler is not zero, so a class or rate read from it
    // would show up as something other than 0.
    const SubsidiaryRequestRecord r = DecodeTaskSubsidiaryRequest(std::string(195, '\x7f'));
    EXPECT_EQ(r.ChartClass, 0);
    EXPECT_EQ(r.Rate, 0.0);
}

} // namespace
} // namespace zn

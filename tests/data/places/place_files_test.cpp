// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/places/country_index.h"
#include "data/places/place_file.h"
#include "data/places/place_lookup.h"
#include "data/places/place_record.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// One 73-byte place record built by hand:
//  0         20        40            54      62       71
//  |name(20) |country  |zone(14)     |lat(8) |lon(9)  |table Int16 LE
std::string RecordBytes(std::string_view name, std::string_view country, std::string_view zone,
                        std::string_view lat, std::string_view lon, std::int16_t table)
{
    // Text pads a short value with blanks to its field width, so the widths add up to
    // 20+20+14+8+9+2 = 73 bytes. Expected records are built here without EncodePlaceRecord, so a
    // mistake shared by the encoder and the decoder cannot hide in a round trip.
    return test::Bytes()
        .Text(name, 20)
        .Text(country, 20)
        .Text(zone, 14)
        .Text(lat, 8)
        .Text(lon, 9)
        .I16(table);
}

TEST(PlaceRecords, HandBuiltRecordDecodesAndEncodesByteForByte)
{
    // The table number has two different bytes, 0x01 and 0x02. If the byte order were swapped,
    // 0x0102 (258) would decode as 0x0201 (513).
    const std::string bytes =
        RecordBytes("Adelaide", "SA", "ACST -9:30", "34S56", "138E36", 0x0102);
    ASSERT_EQ(bytes.size(), 73u);
    const PlaceRecord r = DecodePlaceRecord(bytes);
    EXPECT_EQ(r.placeName, "Adelaide");
    EXPECT_EQ(r.country, "SA");
    EXPECT_EQ(r.zoneText, "ACST -9:30");
    EXPECT_EQ(r.latitudeText, "34S56");
    EXPECT_EQ(r.longitudeText, "138E36");
    EXPECT_EQ(r.zoneTable, 0x0102);
    // The whole record is compared, so the blanks that pad each field must come back as well as
    // the values.
    EXPECT_EQ(EncodePlaceRecord(r), bytes);
}

TEST(PlaceRecords, NamesAreWindows1252InTheirFields)
{
    // In memory the name is UTF-8, where ü takes two bytes and "Zürich" seven. The field widths
    // count Windows-1252 bytes, so the conversion has to come before the padding.
    PlaceRecord r;
    r.placeName = "Zürich";
    r.country = "Switzerland";
    const std::string bytes = EncodePlaceRecord(r);
    ASSERT_EQ(bytes.size(), 73u);
    // Six characters, six bytes: ü is byte 0xFC, then 14 blanks.
    EXPECT_EQ(bytes.substr(0, 20), std::string("Z\xFCrich") + std::string(14, ' '));
    EXPECT_EQ(DecodePlaceRecord(bytes).placeName, "Zürich");
    // A name longer than its field is cut to 20 characters, not 20 UTF-8 bytes.
    r.placeName = "Ängelholms kommun äää";
    // The name has 21 characters but 25 UTF-8 bytes. Cutting at 20 UTF-8 bytes would split the
    // first ä of the last word; cutting after conversion drops just the final ä.
    EXPECT_EQ(DecodePlaceRecord(EncodePlaceRecord(r)).placeName, "Ängelholms kommun ää");
}

TEST(PlaceRecords, CountIsTheFloorOfLengthOverRecordSize)
{
    const std::string folder = test::MakeTempFolder("plc");
    struct Case {
        size_t bytes;
        size_t records;
        std::int64_t trailing;
    };
    // The cases cover an empty file, a file shorter than one record, an exact multiple (146 = 2 *
    // 73) and a multiple with a rest (156 = 2 * 73 + 10). Having a rest is not a failure: the read
    // still returns true and gives the rest through trailing.
    for (const Case c : {Case{0, 0, 0}, Case{50, 0, 50}, Case{146, 2, 0}, Case{156, 2, 10}}) {
        std::string data;
        // Whole records are added while another one fits; the bytes still wanted are then filled
        // with 0x7F. For 156 this gives two records and 10 filler bytes.
        while (data.size() + 73 <= c.bytes)
            data += RecordBytes("P" + std::to_string(data.size()), "X", "+1", "1N00", "1W00", 0);
        data.append(c.bytes - data.size(), '\x7F');
        test::WriteFileBytes(folder + "f.plc", data);
        std::vector<PlaceRecord> records;
        // Starting at -1 makes the cases that expect 0 fail if the reader leaves trailing unset.
        std::int64_t trailing = -1;
        ASSERT_TRUE(ReadPlaceFileRecords(folder + "f.plc", records, trailing));
        EXPECT_EQ(records.size(), c.records) << c.bytes;
        EXPECT_EQ(trailing, c.trailing) << c.bytes;
    }
}

// The tests work on the global PlaceFile and on a real file in a new temporary folder. The usual
// order is Write, LoadPlaceFile, then setting PlaceIsNew or PlaceEdited and calling
// SavePlaceRecord, after which Read shows what reached the disk.
class PlaceFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        folder = test::MakeTempFolder("places");
        // LoadPlaceFile and SavePlaceRecord are given just the folder and take the file name from
        // here. It must match the name that Write and Read use, and it is set after the reset so
        // that the reset cannot undo it.
        PlaceFile.fileName = "test";
    }
    void Write(const std::string& bytes)
    {
        test::WriteFileBytes(PlaceFilePath("test", folder), bytes);
    }
    std::string Read() { return test::ReadFileBytes(PlaceFilePath("test", folder)); }
    std::vector<std::string> ListedNames()
    {
        std::vector<std::string> keys;
        // List positions count from 1 to PlaceCount. PlaceOrder turns a position into the index of
        // its key in PlaceKeys, so the keys themselves need not be stored in sorted order.
        for (int p = 1; p <= PlaceFile.PlaceCount; ++p)
            keys.push_back(PlaceFile.PlaceKeys[static_cast<size_t>(PlaceFile.PlaceOrder[p])]);
        return keys;
    }

    std::string folder;
    // Messages are recorded in shown instead of waiting for a user, and Answer sets the reply that
    // a question will get.
    ScopedRecordingMessages messages;
};

TEST_F(PlaceFileTest, EmptyAndShortFilesLoadEmpty)
{
    // 72 bytes is the longest file that still holds no whole record. A CurrentPlaceRecord of 0
    // means that no record is current, since record numbers start at 1.
    for (const std::string& bytes : {std::string(), std::string(72, 'x')}) {
        Write(bytes);
        ASSERT_TRUE(LoadPlaceFile(folder));
        EXPECT_EQ(PlaceFile.PlaceCount, 0);
        EXPECT_EQ(PlaceFile.CurrentPlaceRecord, 0);
    }
}

TEST_F(PlaceFileTest, StrayBytesAfterTheLastRecordAreReportedAndNeverRead)
{
    Write(RecordBytes("Perth", "WA", "-8", "31S57", "115E51", 0) +
          RecordBytes("Adelaide", "SA", "-9:30", "34S56", "138E36", 0) + std::string(10, 'Z'));
    // Stray bytes do not make the load fail. CurrentPlaceRecord is a number in file order, not a
    // list position: Adelaide is the second record but heads the sorted list, so loading selects
    // record 2.
    ASSERT_TRUE(LoadPlaceFile(folder));
    EXPECT_EQ(PlaceFile.PlaceCount, 2);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("10 bytes"), std::string::npos);
    // List order: Adelaide first.
    EXPECT_EQ(PlaceFile.CurrentPlaceRecord, 2);
    EXPECT_EQ(PlaceFile.PlaceRecordBuffer.placeName, "Adelaide");
}

TEST_F(PlaceFileTest, MoreRecordsThanTheListTakesKeepTheFirstAndSaySo)
{
    std::string bytes;
    // 32768 is one more than a signed 16-bit number can hold. The names repeat after 100 records,
    // so the count of 32767 also shows that equal places are kept as separate records.
    for (int i = 0; i < 32768; ++i)
        bytes += RecordBytes("P" + std::to_string(i % 100), "X", "+1", "1N00", "1W00", 0);
    Write(bytes);
    ASSERT_TRUE(LoadPlaceFile(folder));
    EXPECT_EQ(PlaceFile.PlaceCount, 32767);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Too Many Places");
    EXPECT_EQ(messages->Last().text, "The selected place database is too big to read into "
                                     "Zenthra. Only the first 32767 records can be used.");
}

TEST_F(PlaceFileTest, NameOrderDecidesTheSortKeys)
{
    // Richmond occurs twice, so the second part of the key has to decide between the two.
    Write(RecordBytes("Richmond", "VIC", "-10", "37S49", "145E00", 0) +
          RecordBytes("Richmond", "NSW", "-10", "33S36", "150E45", 0) +
          RecordBytes("Albury", "NSW", "-10", "36S05", "146E55", 0));
    PlaceFile.order = PlaceNameOrder::CityFirst;
    ASSERT_TRUE(LoadPlaceFile(folder));
    // A key is the first name, a tab, and the second name padded to 20 characters: "NSW" needs 17
    // blanks, "Richmond" 12 and "Albury" 14. The first name is not padded.
    const std::string f20 = std::string(17, ' ');
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Albury\tNSW" + f20, "Richmond\tNSW" + f20,
                                                       "Richmond\tVIC" + f20}));
    // The new order takes effect by loading again, because the keys are built during the load.
    PlaceFile.order = PlaceNameOrder::CountryFirst;
    ASSERT_TRUE(LoadPlaceFile(folder));
    const std::string n12 = std::string(12, ' ');
    EXPECT_EQ(ListedNames(),
              (std::vector<std::string>{"NSW\tAlbury" + std::string(14, ' '), "NSW\tRichmond" + n12,
                                        "VIC\tRichmond" + n12}));
    // With the country first, the place name is the part after the tab, and its padding is
    // removed.
    EXPECT_EQ(PlaceNameOfKey(ListedNames()[1], PlaceNameOrder::CountryFirst), "Richmond");
}

TEST_F(PlaceFileTest, NewRecordFollowingATableIsAppendedAndMarksTheIndexStale)
{
    Write(RecordBytes("Perth", "WA", "-8", "31S57", "115E51", 0));
    ASSERT_TRUE(LoadPlaceFile(folder));
    PlaceFile.PlaceIsNew = true;
    messages->Answer(msg::OK);
    // The table number is taken from the typed zone text, and the degree and minute signs are
    // dropped for storage: 12°S28' becomes 12S28.
    const PlaceSaveResult result =
        SavePlaceRecord({"Darwin", "NT", "Uses Table #12", "12°S28'", "130°E50'"}, folder);
    ASSERT_EQ(result, PlaceSaveResult::Saved);
    EXPECT_EQ(messages->Last().title, "Save Changes?");
    const std::string bytes = Read();
    ASSERT_EQ(bytes.size(), 146u);
    EXPECT_EQ(bytes.substr(73),
              RecordBytes("Darwin", "NT", "Uses Table #12", "12S28", "130E50", 12));
    EXPECT_TRUE(CountryIndexStale);
    EXPECT_FALSE(PlaceFile.PlaceIsNew);
    EXPECT_EQ(PlaceFile.PlaceCount, 2);
    // The new record goes to the end of the file as number 2 and becomes current, although it
    // sorts first. PlaceListPositionOf counts from 0, unlike PlaceOrder.
    EXPECT_EQ(PlaceFile.CurrentPlaceRecord, 2);
    EXPECT_EQ(PlaceListPositionOf(2), 0); // Darwin sorts before Perth
    const PlaceFields shown = ShowCurrentPlaceRecord(folder);
    EXPECT_EQ(shown.TimezoneEntry, "Uses Table #12");
    EXPECT_EQ(shown.Latitude, "12°S28'");
    EXPECT_EQ(shown.Longitude, "130°E50'");
}

TEST_F(PlaceFileTest, NewRecordWithAnUnreadableLatitudeIsNotSaved)
{
    Write("");
    ASSERT_TRUE(LoadPlaceFile(folder));
    PlaceFile.PlaceIsNew = true;
    // 95 degrees lies beyond the pole. The refusal keeps PlaceIsNew set, so the entry is still
    // treated as new, whereas cancelling clears the flag.
    EXPECT_EQ(SavePlaceRecord({"Nowhere", "X", "+1", "95N00", "1W00"}, folder),
              PlaceSaveResult::Refused);
    EXPECT_TRUE(PlaceFile.PlaceIsNew);
    EXPECT_EQ(Read(), "");
}

// A place record keeps its table number in 16 bits: a typed number out of
// 1..32767 is refused with a message, never stopped by an overflow.
TEST_F(PlaceFileTest, NewRecordNamingNoPossibleTableIsRefused)
{
    Write("");
    ASSERT_TRUE(LoadPlaceFile(folder));
    // Cut down to 16 bits, 99999 would become -31073, so the range has to be checked on the full
    // number.
    for (const char* zone : {"Uses Table #99999", "Uses Table #0", "Uses Table #-3"}) {
        messages->Clear();
        PlaceFile.PlaceIsNew = true;
        EXPECT_EQ(SavePlaceRecord({"Darwin", "NT", zone, "12S28", "130E50"}, folder),
                  PlaceSaveResult::Refused)
            << zone;
        // One message in all means the refusal comes before the "Save Changes?" question is asked.
        ASSERT_EQ(messages->shown.size(), 1u) << zone;
        EXPECT_EQ(messages->Last().title, "Invalid Time Zone");
        EXPECT_EQ(Read(), "");
    }
}

// A stored latitude that does not parse ("836") is shown as it stands, and
// the record fills no entry: never a place at 0 degrees.
TEST_F(PlaceFileTest, ARecordWhoseLatitudeDoesNotParseFillsNothing)
{
    Write(RecordBytes("Oddtown", "X", "+1", "836", "1W00", 0));
    ASSERT_TRUE(LoadPlaceFile(folder));
    PlaceFile.CurrentPlaceRecord = 1;
    const PlaceFields shown = ShowCurrentPlaceRecord(folder);
    EXPECT_EQ(shown.Latitude, "836");
    PlaceEntry entry;
    // This marker shows that a failed conversion leaves the caller's entry as it was.
    entry.placeName = "before";
    messages->Clear();
    EXPECT_FALSE(PlaceEntryOfRecord(PlaceFile.PlaceRecordBuffer, DateTimeRecord{}, entry, folder));
    EXPECT_EQ(entry.placeName, "before");
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Error in Latitude");
}

TEST_F(PlaceFileTest, EditWithoutCurrentRecordWritesNothing)
{
    const std::string before = RecordBytes("Perth", "WA", "-8", "31S57", "115E51", 0);
    Write(before);
    ASSERT_TRUE(LoadPlaceFile(folder));
    // An edit is written over the current record, and with number 0 there is none. The save is
    // refused and the edit flag dropped, even though the user's answer would be OK.
    PlaceFile.CurrentPlaceRecord = 0;
    PlaceFile.PlaceEdited = true;
    messages->Answer(msg::OK);
    EXPECT_EQ(SavePlaceRecord({"Perth", "WA", "-9", "31S57", "115E51"}, folder),
              PlaceSaveResult::Refused);
    EXPECT_EQ(messages->Last().title, "Data Not Saved");
    EXPECT_EQ(Read(), before);
    EXPECT_FALSE(PlaceFile.PlaceEdited);
}

TEST_F(PlaceFileTest, EditKeepsTheZoneTableAndAChangedCountryMarksTheIndexStale)
{
    Write(RecordBytes("Perth", "WA", "Uses Table #3", "31S57", "115E51", 3) +
          RecordBytes("Albany", "WA", "-8", "35S01", "117E53", 0));
    ASSERT_TRUE(LoadPlaceFile(folder));
    ASSERT_EQ(PlaceFile.CurrentPlaceRecord, 2); // Albany
    // Loading selects Albany, so Perth is made current by hand. The save must then overwrite bytes
    // 0 to 72 and not the record that heads the list.
    PlaceFile.CurrentPlaceRecord = 1;
    PlaceFile.PlaceEdited = true;
    messages->Answer(msg::OK);
    ASSERT_EQ(
        SavePlaceRecord({"Perth", "Western Aust", "Uses Table #3", "31°S57'", "115°E51'"}, folder),
        PlaceSaveResult::Saved);
    EXPECT_EQ(Read().substr(0, 73),
              RecordBytes("Perth", "Western Aust", "Uses Table #3", "31S57", "115E51", 3));
    EXPECT_TRUE(CountryIndexStale);
}

TEST_F(PlaceFileTest, CancelledNewRecordLeavesTheFileAlone)
{
    Write("");
    ASSERT_TRUE(LoadPlaceFile(folder));
    PlaceFile.PlaceIsNew = true;
    messages->Answer(msg::Cancel);
    EXPECT_EQ(SavePlaceRecord({"Darwin", "NT", "-9:30", "12S28", "130E50"}, folder),
              PlaceSaveResult::Cancelled);
    EXPECT_EQ(Read(), "");
    // Cancelling ends the new record, and since nothing was written the country index stays valid.
    EXPECT_FALSE(PlaceFile.PlaceIsNew);
    EXPECT_FALSE(CountryIndexStale);
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "calc/aspects/aspect_files.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/orb_spans.h"
#include "calc/aspects/shipped_aspect_files.h"
#include "core/files/folder_paths.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks how aspect sets are written to bytes, read back from current and older file layouts, made
// current, and turned into the derived tables and orb spans that searches use. Each test starts
// from reset program state and a temporary folder registered as the Aspects folder, so sets can be
// loaded by path or by bare name. Most of the state is program-wide: a load replaces
// CurrentAspectSet, and the tables are built from that set. A test that edits the enabled flags by
// hand must therefore rebuild the tables before searching them.
class AspectSetTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The reset comes first so that it cannot undo the folder path and the cleared message
        // list set up after it.
        test::ResetProgramState();
        folder = test::MakeTempFolder("asp");
        FolderPaths[fpAspects] = folder;
        messages->Clear();
    }
    void TearDown() override { test::ResetProgramState(); }

    // The standard set with one record changed, as a file in the Aspects folder.
    std::string WriteSet(const std::string& name, const AspectSet& set)
    {
        // The name is appended directly, so the folder string has to end with its separator.
        const std::string path = folder + name + ".asp";
        test::WriteFileBytes(path, AspectSetBytes(set));
        return path;
    }

    // Returns a fresh copy, so a test can change records without touching CurrentAspectSet.
    static AspectSet Standard()
    {
        AspectSet set;
        MakeStandardAspectSet(set);
        return set;
    }

    std::string folder;
    ScopedRecordingMessages messages;
};

// Header 92 bytes, records of 145 at 92 + 145 (i - 1), ratios after record 26.
TEST_F(AspectSetTest, StandardSetFileHasItsValuesAtTheirOffsetsAndRoundTrips)
{
    const std::string bytes = AspectSetBytes(Standard());
    // 92 header bytes + 26 x 145 record bytes = 3862, and the remaining 400 bytes are 100 ratios
    // of 4 bytes each.
    ASSERT_EQ(bytes.size(), 4262u);
    EXPECT_EQ(test::I16At(bytes, 0), 1);
    EXPECT_EQ(bytes.substr(2, 80), "Standard Aspect Set" + std::string(61, ' '));
    EXPECT_EQ(test::I16At(bytes, 90), 26);
    // Records count from 1 in the set but from 0 in the offset, so aspect 3 starts at 92 + 290 =
    // 382.
    const std::size_t trine = 92 + 145 * 2;
    EXPECT_EQ(test::I16At(bytes, trine), 3);
    EXPECT_EQ(bytes.substr(trine + 2, 20), "Trine" + std::string(15, ' '));
    EXPECT_EQ(bytes.substr(trine + 22, 4), "Tri ");
    EXPECT_EQ(test::F64At(bytes, trine + 27), 120.0);
    EXPECT_EQ(test::I16At(bytes, trine + 35), 70);
    EXPECT_EQ(test::F32At(bytes, trine + 37), 3.0f);
    EXPECT_EQ(test::I16At(bytes, trine + 41), -1);
    EXPECT_EQ(test::I32At(bytes, trine + 43), 0xFF0000); // blue in the high byte
    EXPECT_EQ(test::F64At(bytes, trine + 49), 9.0);      // applying luminary natal
    EXPECT_EQ(test::F64At(bytes, trine + 57), 1.0);      // applying luminary progressed
    const std::size_t septile = 92 + 145 * 13;
    EXPECT_EQ(test::F64At(bytes, septile + 27), 51.4286);
    EXPECT_EQ(test::I16At(bytes, septile + 41), 0);
    const std::size_t contra = 92 + 145 * 25;
    // The twelfth and last orb: 49 + 88 = 137, and its 8 bytes end exactly at the record length of
    // 145.
    EXPECT_EQ(test::F64At(bytes, contra + 49 + size_t{8} * 11), 1.0); // separating other transit

    const std::string path = folder + "std.asp";
    test::WriteFileBytes(path, bytes);
    AspectSet read;
    // Starts at the failure value, so the check for 0 passes only if the reader reports success
    // itself.
    std::int16_t result = -1;
    ReadAspectFile(path, true, false, read, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(AspectSetBytes(read), bytes);
}

// A set read into a target that held other ratios writes the file's bytes
// again: the ratios of points beyond the current count are the file's too.
TEST_F(AspectSetTest, EveryRatioOfTheFileReadsBackWhateverTheTargetHeld)
{
    AspectSet written;
    MakeStandardAspectSet(written);
    // Steps of an eighth are exact in a float, so the ratios can be compared for equality after
    // the round trip; ratio 100 is 1 + 12.5 = 13.5.
    for (int p = 1; p <= kPlanetOrbRatioCount; ++p)
        written.PlanetOrbRatios[p] = 1.0f + static_cast<float>(p) / 8;
    const std::string bytes = AspectSetBytes(written);
    const std::string path = folder + "ratios.asp";
    test::WriteFileBytes(path, bytes);
    AspectSet target;
    MakeStandardAspectSet(target);
    // A filler that shows up if the reader stops short: ratio 100 would stay 7 instead of becoming
    // 13.5.
    target.PlanetOrbRatios.fill(7.0f);
    std::int16_t result = -1;
    ReadAspectFile(path, true, false, target, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(target.PlanetOrbRatios[kPlanetOrbRatioCount], 1.0f + 100.0f / 8);
    EXPECT_EQ(AspectSetBytes(target), bytes);
}

// Compares byte for byte, so a change to the generator or to the standard values fails here until
// the files in the resources folder are written again.
TEST_F(AspectSetTest, ShippedFilesAreWhatTheGeneratorWrites)
{
    for (const ShippedFile& file : ShippedAspectAndPointFiles()) {
        SCOPED_TRACE(file.relativePath);
        EXPECT_EQ(
            test::ReadFileBytes(std::string(ZN_RESOURCES_DIR) + "User Files/" + file.relativePath),
            file.bytes);
    }
}

// The headerless layout: 50-byte records (Enabled, then 12 Singles column by
// column: luminary applying, luminary separating, other applying, other
// separating).
std::string OldLayout(int records)
{
    test::Bytes out;
    for (int slot = 1; slot <= records; ++slot) {
        out.I16(slot == 1 ? -1 : 0);
        // Each value names its own place: slot x 100 + column, so 304 can only be slot 3, column
        // 4. A record is 2 + 12 x 4 = 50 bytes.
        for (int k = 0; k < 12; ++k)
            out.F32(static_cast<float>(slot * 100 + k));
    }
    return out.Str();
}

TEST_F(AspectSetTest, OlderLayoutsAreReadSlotBySlot)
{
    const std::string path = folder + "Old Orbs.asp";
    test::WriteFileBytes(path, OldLayout(26));
    ASSERT_EQ(test::ReadFileBytes(path).size(), 1300u);
    AspectSet set;
    std::int16_t result = -1;
    ReadAspectFile(path, true, false, set, result);
    ASSERT_EQ(result, 0);
    // This layout has no header to hold a description, so the reader makes one from the file name
    // without its extension.
    EXPECT_EQ(set.Description, "Edit this description in the Aspect Editor - Old Orbs");
    EXPECT_TRUE(set.Aspects[1].Enabled);
    EXPECT_FALSE(set.Aspects[2].Enabled);
    const AspectRecord& trine = set.Aspects[3];
    EXPECT_EQ(trine.Orb(opApplying, okLuminary, ocNatal), 300);
    EXPECT_EQ(trine.Orb(opSeparating, okLuminary, ocNatal), 301);
    EXPECT_EQ(trine.Orb(opApplying, okOther, ocNatal), 302);
    EXPECT_EQ(trine.Orb(opSeparating, okOther, ocNatal), 303);
    // The category changes slowest here: column 4 = 4 x 1 + 0 is the first progressed orb and
    // column 11 = 4 x 2 + 3 the last transit one. In the 145-byte records the category changes
    // fastest, so the two orders must not be mixed up.
    EXPECT_EQ(trine.Orb(opApplying, okLuminary, ocProgressed), 304);
    EXPECT_EQ(trine.Orb(opSeparating, okOther, ocTransit), 311);
    // The old records hold just the enabled flag and the orbs; the harmonic has to come from the
    // standard set.
    EXPECT_EQ(trine.Harmonic, 3);

    test::WriteFileBytes(path, OldLayout(20)); // 1000 bytes: slots 21..26 stay standard
    ReadAspectFile(path, true, false, set, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(set.Aspects[20].Orb(opApplying, okLuminary, ocNatal), 2000);
    // The same target held 2100 here after the 26-record read, so 1.5 shows that the reader starts
    // again from the standard set instead of keeping earlier contents.
    EXPECT_EQ(set.Aspects[21].Orb(opApplying, okLuminary, ocNatal), 1.5);
    EXPECT_EQ(set.Aspects[26].Name, "ContraParallel");
}

TEST_F(AspectSetTest, Version1KeepsTheProgramsAnglesAndNumbersItsExtras)
{
    AspectSet set = Standard();
    set.Aspects[3].Angle = 125;
    set.Aspects[1].Angle = 2;
    AspectRecord extra = set.Aspects[10];
    extra.Name = "Vigintile";
    extra.Abbreviation = "Vig";
    extra.Angle = 18;
    extra.Enabled = true;
    AspectRecord disabled = extra;
    disabled.Name = "Tredecile";
    disabled.Enabled = false;
    disabled.Number = 99;
    // Element 0 is unused, so begin() + 25 is slot 25. The extras go in front of the two
    // parallels, which move from 25 and 26 to 27 and 28, and Count has to be raised by hand to
    // match.
    set.Aspects.insert(set.Aspects.begin() + 25, {extra, disabled});
    set.Count = 28;
    const std::string path = WriteSet("extras", set);

    std::int16_t result = -1;
    LoadAspectSet(true, result, path);
    ASSERT_EQ(result, 0);
    const AspectSet& current = CurrentAspectSet;
    // The file's 125 gives way to the program's own angle for aspect 3.
    EXPECT_EQ(current.Aspects[3].Angle, 120);
    EXPECT_EQ(current.Aspects[1].Angle, 2); // the base conjunction is 0: not restored
    EXPECT_EQ(current.Aspects[25].Harmonic, 0);
    EXPECT_EQ(current.Aspects[25].Number, 27);
    EXPECT_EQ(current.Aspects[26].Number, 99); // disabled extras keep their number
    EXPECT_EQ(current.Aspects[27].Number, kParallelNumber);
    EXPECT_EQ(current.Aspects[27].Harmonic, 1);
    EXPECT_EQ(current.Aspects[28].Number, kContraparallelNumber);
    EXPECT_EQ(current.Aspects[28].Harmonic, 2);
    EXPECT_EQ(CurrentAspectCount, 28);
    // The 28 records less the two parallels; the disabled extra is counted too.
    EXPECT_EQ(CurrentLongitudeAspectCount, 26);

    AspectRecord record;
    GetAspectRecord(kParallelNumber, record);
    EXPECT_EQ(record.Name, "Parallel");
    // The lookup goes by number, not by slot: number 27 is the extra in slot 25, while slot 27
    // holds the parallel.
    GetAspectRecord(27, record);
    EXPECT_EQ(record.Name, "Vigintile");
    record.Name = "untouched";
    // A number that no record has leaves the caller's record as it was.
    GetAspectRecord(-1, record);
    EXPECT_EQ(record.Name, "untouched");

    // The same extra aspect from another file gets the same number.
    const std::string other = WriteSet("other", set);
    LoadAspectSet(true, result, other);
    EXPECT_EQ(CurrentAspectSet.Aspects[25].Number, 27);
    EXPECT_EQ(ExtraAspects.size(), 2u);
}

struct RefusedFile {
    const char* name;
    std::string bytes;
    const char* title; // message shown when messages are on; "" none
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// file bytes.
void PrintTo(const RefusedFile& f, std::ostream* os)
{
    *os << f.name;
}

class RefusedAspectFiles : public AspectSetTest,
                           public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedAspectFiles, LeaveTheCurrentSetAndSayNotRead)
{
    const std::string path = folder + "bad.asp";
    test::WriteFileBytes(path, GetParam().bytes);
    // A marker that any overwrite of the current set would destroy, including a fallback to the
    // standard set.
    CurrentAspectSet.Description = "previous";
    for (bool showMessages : {false, true}) {
        messages->Clear();
        std::int16_t result = 0;
        LoadAspectSet(showMessages, result, path);
        EXPECT_EQ(result, -1);
        EXPECT_EQ(CurrentAspectSet.Description, "previous");
        if (showMessages) {
            ASSERT_EQ(messages->shown.size(), 1u);
            EXPECT_EQ(messages->Last().title, GetParam().title);
        } else {
            EXPECT_TRUE(messages->shown.empty());
        }
    }
}

std::string Version2()
{
    // The factory lambda is needed because MakeStandardAspectSet fills an existing set rather than
    // returning one.
    std::string bytes = AspectSetBytes(AspectSet{[] {
        AspectSet s;
        MakeStandardAspectSet(s);
        return s;
    }()});
    // The version is a little-endian 16-bit number at offset 0, so its low byte is enough to turn
    // 1 into 2.
    bytes[0] = 2;
    return bytes;
}

std::string Standard26()
{
    // Puts version 1 back, which gives a valid file for the cases below to cut or patch.
    return Version2().replace(0, 1, 1, '\1');
}

// The values are built while tests are being registered, before any SetUp, so the helpers must not
// rely on the fixture. Cutting at 50 ends inside the description, and cutting at 92 + 145 x 20 =
// 2992 ends after 20 whole records. The count patch writes 25 and passes its length of 2, since
// the zero byte would otherwise end the literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedAspectFiles,
    ::testing::Values(
        RefusedFile{"Empty", "", "Empty File"}, RefusedFile{"OneByte", "\x01", "Damaged File"},
        RefusedFile{"Version2", Version2(), "Wrong Version"},
        RefusedFile{"EndsInHeader", Standard26().substr(0, 50), "Damaged File"},
        RefusedFile{"EndsInRecords", Standard26().substr(0, 92 + 145 * 20), "Damaged File"},
        RefusedFile{"FewerThan26", Standard26().replace(90, 2, "\x19\0", 2), "Damaged File"}),
    test::NameOfCase{});

TEST_F(AspectSetTest, EmptyFileGivesAnotherTargetTheStandardSetAndCurrentRatios)
{
    const std::string path = folder + "empty.asp";
    test::WriteFileBytes(path, "");
    CurrentAspectSet.PlanetOrbRatios[7] = 0.25f;
    AspectSet other;
    other.Description = "x";
    std::int16_t result = 0;
    ReadAspectFile(path, false, false, other, result);
    // The read still counts as failed although the target is now filled, so callers have to look
    // at the result and not at the set.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(other.Description, "Standard Aspect Set");
    EXPECT_EQ(other.PlanetOrbRatios[7], 0.25f);
}

TEST_F(AspectSetTest, ReadOnlyShippedFilesOpen)
{
    const std::string path = WriteSet("readonly", Standard());
    ::chmod(path.c_str(), 0444);
    std::int16_t result = -1;
    LoadAspectSet(true, result, path);
    EXPECT_EQ(result, 0);
    // The unchanged size shows that loading neither truncated nor rewrote the file.
    EXPECT_EQ(test::ReadFileBytes(path).size(), 4262u);
}

TEST_F(AspectSetTest, DerivedTablesSortEnabledAspectsByAngle)
{
    EXPECT_EQ(EnabledAspectCount, 9);
    // The leading 0 is the unused element 0; the nine aspect numbers follow in order of angle,
    // which is why ten elements are compared.
    const std::vector<std::int16_t> expected = {0, 1, 8, 6, 5, 4, 3, 7, 9, 2};
    EXPECT_EQ(std::vector<std::int16_t>(AspectsByAngle.begin(), AspectsByAngle.begin() + 10),
              expected);
    EXPECT_EQ(MaxOrbByColumn[1], 9);
    EXPECT_EQ(MaxOrbByColumn[3], 1);
}

struct Bracket {
    const char* name;
    std::vector<int> enabled;
    float arc;
    std::int16_t aspect;
    float aspectArc;
};

void PrintTo(const Bracket& b, std::ostream* os)
{
    *os << b.name;
}

class FindBracketing : public AspectSetTest, public ::testing::WithParamInterface<Bracket> {};

TEST_P(FindBracketing, ReturnsTheNextAspectForward)
{
    // Clears the longitude aspects only. The parallels in slots 25 and 26 stay enabled, and the
    // search must still not return them.
    for (int i = 1; i <= 24; ++i)
        CurrentAspectSet.Aspects[i].Enabled = false;
    for (int i : GetParam().enabled)
        CurrentAspectSet.Aspects[i].Enabled = true;
    // The search works on the derived tables, so the new flags have no effect until these are
    // rebuilt.
    BuildAspectTables();
    // -7 marks an output as unwritten; the case with nothing enabled expects it back in aspect and
    // aspectArc, while position is set to 0.
    std::int16_t position = -7, aspect = -7;
    float aspectArc = -7;
    FindBracketingAspect(GetParam().arc, position, aspect, aspectArc);
    EXPECT_EQ(aspect, GetParam().aspect);
    EXPECT_FLOAT_EQ(aspectArc, GetParam().aspectArc);
    if (GetParam().aspect == -7) {
        EXPECT_EQ(position, 0);
    }
}

// An aspect also counts at its mirrored arc, 360 less its angle: 270 for the square, 240 for the
// trine. An arc of exactly 90 moves on to the trine, yet exactly 270 returns the mirrored square
// itself. From 150 the next is 240, and from 300, beyond 270, the search wraps round to 90.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindBracketing,
    ::testing::Values(Bracket{"SquarePassedOver", {aspSquare, aspTrine}, 90, aspTrine, 120},
                      Bracket{"MirroredSquareReturned", {aspSquare}, 270, aspSquare, 270},
                      Bracket{"PastTheLastGoesBack", {aspSquare, aspTrine}, 150, aspTrine, 240},
                      Bracket{"WrapsPast360", {aspSquare, aspTrine}, 300, aspSquare, 90},
                      Bracket{"NoneEnabledLeavesOutputs", {}, 90, -7, -7}),
    test::NameOfCase{});

TEST_F(AspectSetTest, ColoursAndStandardSetLeaveWhatTheyDoNotOwn)
{
    AspectSet set = Standard();
    set.TrueBody = true;
    // Rebuilding over an existing set keeps TrueBody, which is not part of the standard values.
    MakeStandardAspectSet(set);
    EXPECT_TRUE(set.TrueBody);

    AspectRecord extra = set.Aspects[10];
    extra.Number = 27;
    extra.Colour = 0x123456;
    set.Aspects.insert(set.Aspects.begin() + 25, extra);
    set.Count = 27;
    AspectColourTable[3] = 0x00AA00;
    // The colour table reaches aspect 3, but the extra in slot 25 keeps the colour stored in its
    // own record.
    SetAspectColours(set);
    EXPECT_EQ(set.Aspects[3].Colour, 0x00AA00);
    EXPECT_EQ(set.Aspects[25].Colour, 0x123456);
}

TEST_F(AspectSetTest, ManagerSwitchesAndReloadsOnlyWhenNeeded)
{
    // Three files that differ in their descriptions, so CurrentAspectSet.Description tells which
    // one was loaded last.
    AspectSet base = Standard();
    base.Description = "base";
    WriteSet("standard", base);
    AspectSet stars = Standard();
    stars.Description = "stars";
    WriteSet("stars", stars);
    AspectSet temp = Standard();
    temp.Description = "temp";
    WriteSet("temp", temp);

    AspectManager& m = TheAspectManager;
    m.ReadIni(AspectFileSettings{});
    EXPECT_EQ(m.BaseAspectFile(), "standard");
    EXPECT_EQ(m.AsteroidFile(), "asteroid");
    EXPECT_EQ(m.PartFile(), "parts");
    m.SetCurrentFileType(aftStars, true);
    EXPECT_EQ(CurrentAspectSet.Description, "stars");

    m.ResetAspectFile(true);
    EXPECT_EQ(CurrentAspectSet.Description, "base");
    // Changes only the set in memory; a reload would bring back "base", so a surviving "edited"
    // proves that none took place.
    CurrentAspectSet.Description = "edited";
    m.ResetAspectFile(true); // already the base file: no reload
    EXPECT_EQ(CurrentAspectSet.Description, "edited");

    m.SetTempAspects("standard", true); // already current: type only
    EXPECT_EQ(m.CurrentType(), aftTemporary);
    EXPECT_EQ(CurrentAspectSet.Description, "edited");
    m.SetTempAspects("temp", true);
    EXPECT_EQ(CurrentAspectSet.Description, "temp");

    // Selecting the temporary type by itself drops the "temp" name and falls back to the base
    // file's name, while the type stays temporary.
    m.SetCurrentFileType(aftTemporary, true);
    EXPECT_EQ(m.AspectFile(), "standard");
    EXPECT_EQ(m.CurrentType(), aftTemporary);

    m.SetCurrentFileType(aftStars, false);
    // With the stars type current, the new name becomes the star file. No such file was written to
    // the folder, and the names change all the same.
    m.SetAspectFile("mystars", 0, false);
    EXPECT_EQ(m.StarFile(), "mystars");
    EXPECT_EQ(m.AspectFile(), "mystars");
}

TEST_F(AspectSetTest, ParseAspectOrderAcceptsOnlyAPermutationOf24)
{
    std::string text;
    // Two digits per aspect, "010203" up to "24", 48 characters in all.
    for (int i = 1; i <= 24; ++i)
        text += (i < 10 ? "0" : "") + std::to_string(i);
    std::string swapped = text;
    // Characters 2 to 5 are the second and third pairs, so aspects 2 and 3 trade places.
    swapped.replace(2, 4, "0302");
    ParseAspectOrder(swapped);
    EXPECT_EQ(AspectOrderTable[2], 3);
    EXPECT_EQ(AspectOrderTable[3], 2);
    // A blank in place of the leading zero is accepted.
    ParseAspectOrder(" 2 1" + text.substr(4));
    EXPECT_EQ(AspectOrderTable[1], 2);

    // In turn: one pair short, 1 given twice so that 2 is missing, a zero, 25 in place of 24, and
    // no text.
    const std::string bad[] = {text.substr(0, 46), "0101" + text.substr(4), "00" + text.substr(2),
                               text.substr(0, 46) + "25", ""};
    for (const std::string& b : bad) {
        // Loads a valid, different order first, so the check proves that bad text resets the table
        // to 1 to 24 rather than leaving it alone.
        ParseAspectOrder(swapped);
        ParseAspectOrder(b);
        for (int i = 1; i <= 24; ++i)
            ASSERT_EQ(AspectOrderTable[i], i) << "'" << b << "'";
    }
}

TEST_F(AspectSetTest, OrbSpans)
{
    EXPECT_EQ(MinAspectOrbSpan(-1, ""), 2.0); // the parallels: 1 + 1
    // The span is the applying plus the separating orb, here 9 + 9.
    EXPECT_EQ(MinAspectOrbSpan(aspTrine, ""), 18.0);
    EXPECT_EQ(MinAspectOrbSpan(0, ""), 30);
    for (AspectRecord& r : CurrentAspectSet.Aspects)
        r.Enabled = false;
    EXPECT_EQ(MinAspectOrbSpan(-1, ""), 30);
    // A file that cannot be read gives the widest span, never 0.
    EXPECT_EQ(MinAspectOrbSpan(-1, "missing"), 30);
    test::WriteFileBytes(folder + "empty.asp", "");
    // Reading an empty file fills its target with the standard set, whose narrowest span is 2;
    // getting 30 shows that the failed result is what counts.
    EXPECT_EQ(MinAspectOrbSpan(-1, "empty"), 30);

    // Brings back the flags cleared above, so that the parallels are enabled again for the next
    // checks.
    ResetAspectSets();
    for (int i = 1; i <= 24; ++i)
        CurrentAspectSet.Aspects[i].Enabled = false;
    CurrentAspectSet.Aspects[25].Orb(opSeparating, okOther, ocNatal) = 4;
    EXPECT_EQ(MaxAspectOrb(ocNatal), 4); // the parallel counts
    CurrentAspectSet.Aspects[25].Enabled = false;
    CurrentAspectSet.Aspects[26].Enabled = false;
    // With nothing enabled the largest orb is 0, whereas the smallest span falls back to its
    // widest value, 30.
    EXPECT_EQ(MaxAspectOrb(ocNatal), 0);
}

TEST_F(AspectSetTest, IndexArraysAndAxisPairs)
{
    std::array<std::int16_t, 6> a{9, 9, 9, 9, 9, 9};
    // The arguments are a first index and a count, so a count of 0 writes nothing. First 2 and
    // count 3 set elements 2, 3 and 4 to their own indexes and leave their neighbours alone.
    FillIndexArray(a, 2, 0);
    EXPECT_EQ(a, (std::array<std::int16_t, 6>{9, 9, 9, 9, 9, 9}));
    FillIndexArray(a, 2, 3);
    EXPECT_EQ(a, (std::array<std::int16_t, 6>{9, 9, 2, 3, 4, 9}));
    std::array<std::int32_t, 4> l{};
    FillLongIndexArray(l, 1, 3);
    EXPECT_EQ(l, (std::array<std::int32_t, 4>{0, 1, 2, 3}));

    // The pairs match in either order, but a point does not pair with itself, nor with a member of
    // another pair: 20 goes with 21 and 22 with 39, so 20 and 22 fail.
    EXPECT_TRUE(IsAxisPointPair(3, 2));
    EXPECT_TRUE(IsAxisPointPair(2, 3));
    EXPECT_TRUE(IsAxisPointPair(21, 20));
    EXPECT_TRUE(IsAxisPointPair(39, 22));
    EXPECT_FALSE(IsAxisPointPair(2, 2));
    EXPECT_FALSE(IsAxisPointPair(3, 4));
    EXPECT_FALSE(IsAxisPointPair(20, 22));
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/dignity_files.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/files/folder_paths.h"
#include "core/tables/rulers.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks the data files behind the dignities and the functions that read them. The first tests
// take the shipped files apart byte by byte, without the program's readers, and compare them with
// known tables of terms, triplicities and rulers. The almuten tests then parse shipped and
// hand-built records, and the fixture at the end damages copies of the files to see them refused.
// The last test covers the arithmetic that turns a longitude into sign, element, decan and degree.
// These constants are the point numbers as the files store them.
constexpr int kMoon = 1, kSun = 3, kMercury = 5, kVenus = 6, kMars = 7, kJupiter = 8, kSaturn = 9;

// The path is joined as it stands, so the resource folder has to end in a separator.
std::string Shipped(const std::string& relative)
{
    return test::ReadFileBytes(std::string(ZN_RESOURCES_DIR) + relative);
}

// Byte `column` of the 360 degree records of the shipped degdig2.fil.
std::vector<int> TermColumn(int column)
{
    const std::string bytes = Shipped("degdig2.fil");
    std::vector<int> rulers;
    // The size test ends the loop early on a short file, so the result has fewer than 360 entries
    // and the caller's length check fails instead of a read past the end.
    for (std::size_t d = 0; d < 360 && d * 5 + static_cast<std::size_t>(column) < bytes.size(); ++d)
        rulers.push_back(
            static_cast<unsigned char>(bytes[d * 5 + static_cast<std::size_t>(column)]));
    return rulers;
}

// The last degree of each term of one sign (a ruler's run ends where the
// next begins).
std::vector<int> TermEnds(const std::vector<int>& rulers, int sign)
{
    std::vector<int> ends;
    for (int within = 1; within <= 30; ++within) {
        // Degrees run on through the zodiac from index 0: the first degree of sign 2 is (2 - 1) *
        // 30 + 1 - 1 = 30.
        const auto d = static_cast<std::size_t>((sign - 1) * 30 + within - 1);
        // The test for 30 must come first. In sign 12 that degree is index 359, and looking at the
        // next one would leave the vector. It also ends a term at the sign's border when the next
        // sign opens with the same ruler.
        if (within == 30 || rulers[d] != rulers[d + 1])
            ends.push_back(within);
    }
    return ends;
}

TEST(ShippedDignityFiles, DegreeFileHoldsThreeTermSetsSignBySign)
{
    ASSERT_EQ(Shipped("degdig2.fil").size(), 360u * 5);
    const std::set<int> planets{kMercury, kVenus, kMars, kJupiter, kSaturn};
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        const std::vector<int> rulers = TermColumn(column);
        ASSERT_EQ(rulers.size(), 360u);
        // Each sign: five terms covering its 30 degrees, one for each of the
        // five planets.
        for (int sign = 1; sign <= 12; ++sign) {
            SCOPED_TRACE(sign);
            const std::vector<int> ends = TermEnds(rulers, sign);
            ASSERT_EQ(ends.size(), 5u);
            // Five ends whose owners form a set of five planets mean that each planet rules
            // exactly one term; a planet with two terms would leave the set short.
            std::set<int> owners;
            for (int end : ends)
                owners.insert(rulers[static_cast<std::size_t>((sign - 1) * 30 + end - 1)]);
            EXPECT_EQ(owners, planets);
        }
    }
    // The wheel's first terms ring (Ptolemaic) changes in Aries at 6, 14,
    // 21, 26 and 30 degrees: Jupiter, Venus, Mercury, Mars, Saturn.
    const std::vector<int> ptolemaic = TermColumn(0);
    EXPECT_EQ(TermEnds(ptolemaic, 1), (std::vector<int>{6, 14, 21, 26, 30}));
    EXPECT_EQ(ptolemaic[0], kJupiter);
    EXPECT_EQ(ptolemaic[12], kVenus);
    // Egyptian Aries: Jupiter 6, Venus 12, Mercury 20, Mars 25, Saturn 30.
    const std::vector<int> egyptian = TermColumn(1);
    EXPECT_EQ(TermEnds(egyptian, 1), (std::vector<int>{6, 12, 20, 25, 30}));
    // Index 12 is the thirteenth degree. It is past the Egyptian Venus term, which ends at 12, but
    // inside the Ptolemaic one, which ends at 14, so this entry tells the two columns apart.
    EXPECT_EQ(egyptian[12], kMercury);
    // Bytes 3 and 4 are not read.
    for (int column : {3, 4})
        for (int ruler : TermColumn(column))
            ASSERT_EQ(ruler, 0);
}

// The degrees each planet's terms add up to over the zodiac.
std::map<int, int> Years(const std::vector<int>& rulers)
{
    // A ruler not seen before starts from zero. Rulers that never occur have no entry, so
    // comparing whole maps also catches a stray point number.
    std::map<int, int> years;
    for (int r : rulers)
        ++years[r];
    return years;
}

// The totals catch what the sign-by-sign check lets through: a boundary moved by one degree still
// leaves five terms, but takes a degree from one planet and gives it to another. Both sets add up
// to 360.
TEST(ShippedDignityFiles, TermTotalsAreThePlanetsYears)
{
    // The Egyptian terms give each planet its "years" (Tetrabiblos I.20).
    EXPECT_EQ(Years(TermColumn(1)),
              (std::map<int, int>{
                  {kSaturn, 57}, {kJupiter, 79}, {kMars, 66}, {kVenus, 82}, {kMercury, 76}}));
    // The Chaldean terms by day give Ptolemy's totals (Tetrabiblos I.21).
    EXPECT_EQ(Years(TermColumn(2)),
              (std::map<int, int>{
                  {kSaturn, 78}, {kJupiter, 72}, {kMars, 69}, {kVenus, 75}, {kMercury, 66}}));
}

TEST(ShippedDignityFiles, TriplicityFileByRoleAndScheme)
{
    const std::string bytes = Shipped("tripdig2.fil");
    // Four elements with three roles in three schemes each, one byte per ruler.
    ASSERT_EQ(bytes.size(), 4u * 9);
    // Byte (role - 1) * 3 + scheme of record e: role 1 day, 2 night,
    // 3 participating; scheme 0 Ptolemy, 1 Lilly, 2 Dorothean.
    const auto ruler = [&](int element, int role, int scheme) {
        // Element 4, role 3, scheme 2 gives 27 + 6 + 2 = 35, the last byte of the file.
        const int at = (element - 1) * 9 + (role - 1) * 3 + scheme;
        return static_cast<int>(static_cast<unsigned char>(bytes[static_cast<std::size_t>(at)]));
    };
    struct Case {
        int element, role, scheme, point;
    };
    // A point of 0, as for element 1, role 3, scheme 0, means that the role has no ruler.
    const std::vector<Case> cases{
        {1, 1, 0, kSun},     {1, 2, 0, kJupiter}, {1, 3, 0, 0},      {1, 3, 2, kSaturn},
        {2, 1, 1, kVenus},   {2, 2, 1, kMoon},    {2, 3, 2, kMars},  {3, 1, 2, kSaturn},
        {3, 2, 0, kMercury}, {3, 3, 2, kJupiter}, {4, 1, 0, kVenus}, {4, 2, 0, kMoon},
        {4, 3, 0, kMars},    {4, 1, 1, kMars},    {4, 2, 1, kMars},  {4, 1, 2, kVenus},
        {4, 2, 2, kMars},    {4, 3, 2, kMoon},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ruler(c.element, c.role, c.scheme), c.point)
            << "element " << c.element << " role " << c.role << " scheme " << c.scheme;
}

TEST(ShippedDignityFiles, RulershipFileHasTheSignRulerLayout)
{
    const std::string bytes = Shipped("User Files/Settings/rulers2.fil");
    ASSERT_EQ(bytes.size() % 163, 0u);
    const auto at = [&](int record, int sign, int b) {
        // Each record has 55 bytes before its twelve sign blocks of nine, together 163. In record
        // 1, sign 12, byte 8 is 55 + 99 + 8 = 162, the record's last byte.
        const int at = (record - 1) * 163 + 55 + 9 * (sign - 1) + b;
        return static_cast<int>(static_cast<unsigned char>(bytes[static_cast<std::size_t>(at)]));
    };
    // In every scheme the bytes the dignities read name points 1..50 (the
    // ruler and the three faces never 0), and the fall of a sign is the
    // exaltation ruler of the opposite sign.
    for (int record = 1; record <= static_cast<int>(bytes.size() / 163); ++record)
        for (int s = 1; s <= 12; ++s) {
            SCOPED_TRACE(std::to_string(record) + "/" + std::to_string(s));
            for (int b : {0, 6, 7, 8}) {
                EXPECT_GE(at(record, s, b), 1);
                EXPECT_LE(at(record, s, b), 50);
            }
            // No lower bound here, because a sign may have no exaltation ruler and then holds 0.
            EXPECT_LE(at(record, s, 2), 50);
            // The expression steps six signs on and wraps within 1 to 12: sign 1 gives 7, and sign
            // 7 gives 12 % 12 + 1 = 1.
            EXPECT_EQ(at(record, s, 5), at(record, (s + 5) % 12 + 1, 2));
        }
    // Record 2, the traditional scheme: domiciles, exaltations, and the
    // Chaldean faces (Aries Mars, Sun, Venus; Pisces Saturn, Jupiter, Mars).
    const std::array<int, 12> domiciles{kMars,  kVenus, kMercury, kMoon,   kSun,    kMercury,
                                        kVenus, kMars,  kJupiter, kSaturn, kSaturn, kJupiter};
    // Signs 3, 5, 8, 9 and 11 hold 0, as no planet is exalted there.
    const std::array<int, 12> exaltations{kSun,    kMoon, 0, kJupiter, 0, kMercury,
                                          kSaturn, 0,     0, kMars,    0, kVenus};
    for (int s = 1; s <= 12; ++s) {
        EXPECT_EQ(at(2, s, 0), domiciles[static_cast<std::size_t>(s - 1)]) << s;
        EXPECT_EQ(at(2, s, 2), exaltations[static_cast<std::size_t>(s - 1)]) << s;
    }
    EXPECT_EQ((std::array<int, 3>{at(2, 1, 6), at(2, 1, 7), at(2, 1, 8)}),
              (std::array<int, 3>{kMars, kSun, kVenus}));
    EXPECT_EQ((std::array<int, 3>{at(2, 12, 6), at(2, 12, 7), at(2, 12, 8)}),
              (std::array<int, 3>{kSaturn, kJupiter, kMars}));
}

TEST(ShippedDignityFiles, AlmutenFilesReadBackFieldByField)
{
    const std::string program = ZN_RESOURCES_DIR;
    for (const char* name : {"hyleg.alm", "house.alm", "essdig.alm", "general.alm"}) {
        SCOPED_TRACE(name);
        const std::string bytes = Shipped(name);
        ASSERT_EQ(bytes.size() % kAlmutenTypeLength, 0u);
        // Byte-exact round trip of every record.
        for (std::size_t at = 0; at < bytes.size(); at += kAlmutenTypeLength) {
            const std::string record = bytes.substr(at, kAlmutenTypeLength);
            // This shows that nothing is lost between parsing and writing. Two fields swapped in
            // both directions would pass as well, so the checks below look at fields by value.
            EXPECT_EQ(AlmutenTypeBytes(ParseAlmutenType(record)), record);
        }
    }

    const std::optional<std::vector<AlmutenType>> hyleg = ReadAlmutenTypes(program + "hyleg.alm");
    // Has to stop the test on failure, since the optional is dereferenced right after.
    ASSERT_TRUE(hyleg.has_value());
    ASSERT_EQ(hyleg->size(), 4u);
    const std::array<const char*, 4> labels{"Places of life", "Aspected lights", "Sect and almuten",
                                            "Sect and almuten"};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const AlmutenType& t = (*hyleg)[k];
        EXPECT_EQ(t.Label, labels[k]);
        EXPECT_EQ((std::array<int, 7>{t.Weights[1], t.Weights[2], t.Weights[3], t.Weights[4],
                                      t.Weights[5], t.Weights[6], t.Weights[7]}),
                  (std::array<int, 7>{5, 4, 3, 0, 0, 2, 1}));
        EXPECT_EQ(t.TriplicityScheme, 0);
        EXPECT_EQ(t.TermScheme, 0);
        EXPECT_EQ(t.FortuneDayFormula, 0);
        EXPECT_EQ(t.RulershipNumber, 2);
        EXPECT_EQ(t.HouseSystem, 9);
        // Exact comparison is sound because 5.0 has an exact float representation.
        EXPECT_EQ(t.CuspOffsets[1], 5.0F);
        EXPECT_EQ(t.CuspOffsets[2], 5.0F);
        EXPECT_EQ(t.CuspOffsets[3], 5.0F);
        EXPECT_EQ(t.DegreeOffset, 0);
        // The first two types apply without regard to sect. The third gives 2 - 1 = 1 and the
        // fourth 3 - 1 = 2, so the pair with the same label differs in its sect.
        EXPECT_EQ(t.SectRestriction, k < 2 ? 0 : static_cast<int>(k) - 1);
        EXPECT_EQ(t.Places[1], k < 2 ? 0 : 3);
        EXPECT_EQ(t.Places[5], k < 2 ? 0 : 103);
        EXPECT_EQ(t.Places[6], 0);
    }

    const auto house = ReadAlmutenTypes(program + "house.alm");
    ASSERT_TRUE(house.has_value());
    ASSERT_EQ(house->size(), 1u);
    EXPECT_EQ(house->front().Label, "House almutens");
    EXPECT_EQ(house->front().TermScheme, 1);
    EXPECT_EQ(house->front().PerPoint, 0);
    EXPECT_EQ(house->front().PeregrineWeight, 0);

    const auto essdig = ReadAlmutenTypes(program + "essdig.alm");
    ASSERT_TRUE(essdig.has_value());
    ASSERT_EQ(essdig->size(), 1u);
    // Unlike the house almutens, this type is scored per point and gives a peregrine planet a
    // negative weight.
    const AlmutenType& e = essdig->front();
    EXPECT_EQ(e.Label, "Essential dignities");
    EXPECT_NE(e.PerPoint, 0);
    EXPECT_EQ(e.TriplicityScheme, 1);
    EXPECT_EQ(
        (std::array<int, 9>{e.Weights[1], e.Weights[2], e.Weights[3], e.Weights[4], e.Weights[5],
                            e.Weights[6], e.Weights[7], e.Weights[8], e.Weights[9]}),
        (std::array<int, 9>{5, 4, 3, 0, 0, 2, 1, -5, -4}));
    EXPECT_EQ(e.PeregrineWeight, -5);
    EXPECT_EQ(e.RulershipNumber, 2);

    // The scores table's types: the almuten of the chart by Lilly's scores
    // over the five places of life, then one place each, the light of the
    // sect by day and by night.
    const auto general = ReadAlmutenTypes(program + "general.alm");
    ASSERT_TRUE(general.has_value());
    ASSERT_EQ(general->size(), 5u);
    const AlmutenType& g = general->front();
    EXPECT_EQ(g.Name, "Almuten of the chart (Lilly)");
    EXPECT_EQ(
        (std::array<int, 9>{g.Weights[1], g.Weights[2], g.Weights[3], g.Weights[4], g.Weights[5],
                            g.Weights[6], g.Weights[7], g.Weights[8], g.Weights[9]}),
        (std::array<int, 9>{5, 4, 3, 0, 0, 2, 1, -5, -4}));
    EXPECT_EQ(g.PeregrineWeight, -5);
    // Five places are filled and the sixth is 0, an unused slot.
    EXPECT_EQ((std::array<int, 6>{g.Places[1], g.Places[2], g.Places[3], g.Places[4], g.Places[5],
                                  g.Places[6]}),
              (std::array<int, 6>{3, 1, 22, 26, 103, 0}));
    // Both lists are indexed by record. The last two pair the Sun with sect 1 and the Moon with
    // sect 2, the day and night lights.
    const std::array<int, 5> places{3, 22, 23, 3, 1};
    const std::array<int, 5> sects{0, 0, 0, 1, 2};
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ((*general)[k].RulershipNumber, 2);
        EXPECT_EQ((*general)[k].SectRestriction, sects[k]);
        // The first record has five places, which were compared in full above.
        if (k > 0) {
            EXPECT_EQ((*general)[k].Places[1], places[k]);
        }
        EXPECT_FALSE((*general)[k].Name.empty());
    }
}

// An almuten type record built independently of the codec:
//   0 label(20) | 20 name(40) | 60 description(255) | 315 weights 16 x i16 |
//   347 house weights 12 x i16 | 371 triplicity i16 | 373 terms i16 |
//   375 receptions 5 x i16 | 385 per point i16 | 387 places 36 x i16 |
//   459 min i16 | 461 fortune i16 | 463 rulers i16 | 465 houses i16 |
//   467 offsets 3 x f32 | 479 degree offset i16 | 481 sect i16 |
//   483 peregrine i16 | 485 parts file(80) | 565 unread(14)
std::string AlmutenRecord(int triplicity, int place1, float offset3)
{
    test::Bytes b(kAlmutenTypeLength);
    // These three texts take 20 + 40 + 255 = 315 bytes and so end where the weights begin.
    b.Text("Label", 20).Text("Name", 40).Text("Description", 255);
    b.At(315).I16(5).I16(4);
    // The twelfth weight lies eleven shorts after the first, at 369, right before the triplicity
    // scheme.
    b.At(347 + 2 * 11).I16(7); // house weight 12
    b.At(371).I16(triplicity).I16(3);
    // Writing goes on from the position set, so the per point flag lands at 385 and the first
    // place at 387.
    b.At(385).I16(-1).I16(place1);
    b.At(461).I16(-1).I16(2).I16(5);
    b.At(467).F32(1.5F).F32(2.5F).F32(offset3);
    b.At(479).I16(1).I16(2).I16(-3);
    // No position is set here: the three shorts from 479 end at 485, where the parts file begins.
    // 80 bytes lead to 565 and the last 14 complete the record at 579.
    b.Text("parts", 80).Fill(14, ' ');
    return b.Str();
}

TEST(AlmutenTypeFile, FieldsAndRangeChecks)
{
    // These arguments all lie inside the accepted ranges, so the record also shows that the fault
    // text is empty for a good type.
    const AlmutenType t = ParseAlmutenType(AlmutenRecord(2, 1003, 3.5F));
    EXPECT_EQ(t.Label, "Label");
    EXPECT_EQ(t.Description, "Description");
    EXPECT_EQ(t.Weights[1], 5);
    EXPECT_EQ(t.Weights[2], 4);
    EXPECT_EQ(t.HouseWeights[12], 7);
    EXPECT_EQ(t.TriplicityScheme, 2);
    EXPECT_EQ(t.TermScheme, 3);
    EXPECT_EQ(t.PerPoint, -1);
    EXPECT_EQ(t.Places[1], 1003);
    EXPECT_EQ(t.FortuneDayFormula, -1);
    EXPECT_EQ(t.RulershipNumber, 2);
    EXPECT_EQ(t.HouseSystem, 5);
    EXPECT_EQ(t.CuspOffsets[3], 3.5F);
    EXPECT_EQ(t.DegreeOffset, 1);
    EXPECT_EQ(t.SectRestriction, 2);
    EXPECT_EQ(t.PeregrineWeight, -3);
    EXPECT_EQ(t.PartsFile, "parts");
    EXPECT_EQ(AlmutenTypeFault(t), "");

    struct Case {
        const char* name;
        std::string record;
        bool accepted;
    };
    // Apart from the last, each record has one value out of range. A place holds its type in the
    // thousands, so 7003 is type 7 and is refused, while 6301 is part 301 of type 6 and passes.
    // Offsets of 31 are refused and -30 is allowed. NaN needs its own case because it compares
    // false with both limits.
    const std::vector<Case> cases{
        {"triplicity scheme 3", AlmutenRecord(3, 3, 0), false},
        {"place of type 7", AlmutenRecord(0, 7003, 0), false},
        {"place code 60", AlmutenRecord(0, 60, 0), false},
        {"cusp offset not finite", AlmutenRecord(0, 3, std::numeric_limits<float>::quiet_NaN()),
         false},
        {"cusp offset 31", AlmutenRecord(0, 3, 31), false},
        {"part 301 of type 6", AlmutenRecord(0, 6301, -30), true},
    };
    test::TempHome home;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = home / "type.alm";
        // The same path is overwritten for each case, so a record must be written before it is
        // read.
        test::WriteFileBytes(path, c.record);
        EXPECT_EQ(ReadAlmutenTypes(path).has_value(), c.accepted);
    }
    // A file of two records less one byte holds one type.
    const std::string two = AlmutenRecord(0, 3, 0) + AlmutenRecord(0, 3, 0);
    test::WriteFileBytes(home / "short.alm", two.substr(0, two.size() - 1));
    ASSERT_TRUE(ReadAlmutenTypes(home / "short.alm").has_value());
    // 2 * 579 - 1 bytes hold one whole record. The incomplete second one is dropped and does not
    // make the read fail, whereas a file that does not exist gives no value at all.
    EXPECT_EQ(ReadAlmutenTypes(home / "short.alm")->size(), 1u);
    EXPECT_FALSE(ReadAlmutenTypes(home / "missing.alm").has_value());
}

// Gives each test its own copies of the three shipped files, which it can then damage freely. The
// rulers go to the settings folder and the other two to the program folder. The temporary home has
// to exist before the settings path is used, and the reset comes first so that it cannot undo
// these paths.
class DignityFilesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        program_ = test::MakeTempFolder("program");
        home_.emplace(program_);
        MakeFolderPath(FolderPaths[fpSettings]);
        test::WriteFileBytes(FolderPaths[fpSettings] + "rulers2.fil",
                             Shipped("User Files/Settings/rulers2.fil"));
        test::WriteFileBytes(program_ + "tripdig2.fil", Shipped("tripdig2.fil"));
        test::WriteFileBytes(program_ + "degdig2.fil", Shipped("degdig2.fil"));
    }
    void TearDown() override { test::ResetProgramState(); }

    std::string program_;
    std::optional<test::TempHome> home_;
};

TEST_F(DignityFilesTest, ShippedFilesReadAndFaultsAreRefused)
{
    ScopedRecordingMessages rec;
    DignityTables tables;
    ASSERT_TRUE(ReadDignityFiles(0, tables)); // 0 is taken as record 1
    EXPECT_EQ(tables.rulers.name, "Modern");
    ASSERT_TRUE(ReadDignityFiles(2, tables));
    EXPECT_EQ(tables.rulers.name, "Traditional");
    // Signs, elements and degrees are numbered from 1 in these tables, while the second index
    // starts at 0. Degree 31 is therefore the first of Taurus, and column 1 is the Egyptian set.
    EXPECT_EQ(tables.rulers.sign[11][0], kSaturn);
    EXPECT_EQ(tables.triplicities[1][0], kSun);
    EXPECT_EQ(tables.degrees[31][1], kVenus); // 0 Taurus, Egyptian: Venus
    EXPECT_TRUE(rec->shown.empty());

    EXPECT_FALSE(ReadDignityFiles(4, tables)); // no fourth scheme
    std::string trip = Shipped("tripdig2.fil");
    // Byte 7 is element 1, role 3, scheme 1, from 6 + 1. One point number that is out of range is
    // enough to refuse the whole file, even though the other bytes are unchanged.
    trip[7] = static_cast<char>(101);
    test::WriteFileBytes(program_ + "tripdig2.fil", trip);
    EXPECT_FALSE(ReadDignityFiles(1, tables));
    EXPECT_NE(rec->Last().text.find("tripdig2.fil"), std::string::npos);
    // The good file is put back first, so the next refusal can come from the degree file alone.
    test::WriteFileBytes(program_ + "tripdig2.fil", Shipped("tripdig2.fil"));
    // One degree record too few: 359 of the 360.
    test::WriteFileBytes(program_ + "degdig2.fil",
                         Shipped("degdig2.fil").substr(0, std::size_t{359} * 5));
    EXPECT_FALSE(ReadDignityFiles(1, tables));
    EXPECT_NE(rec->Last().text.find("degdig2.fil"), std::string::npos);
}

TEST(DignityPositions, OffsetMovesSignAndDecanNotDegree)
{
    // 0.5 Taurus with offset 1 lies in Aries for sign, element and decan,
    // while its degree number stays 31.
    EXPECT_EQ(DignitySign(30.5, 1), 1);
    EXPECT_EQ(DignityElement(DignitySign(30.5, 1)), 1);
    // The shifted position is 29.5 Aries, in the third ten degrees of the sign. Without the
    // offset, 0.5 Taurus is in the first.
    EXPECT_EQ(DignityDecan(30.5, 1), 3);
    EXPECT_EQ(DignityDegreeNumber(30.5), 31);
    EXPECT_EQ(DignitySign(30.5, 0), 2);
    EXPECT_EQ(DignityDecan(30.5, 0), 1);
    // 10.5 less 1 is 9.5, so the offset moves the position back from the second decan to the
    // first.
    EXPECT_EQ(DignityDecan(10.5, 1), 1);
    EXPECT_EQ(DignityDegreeNumber(359.9999999), 360);
    // A position this close to 360 counts as the start of Aries for the sign, while the degree
    // number above stays at 360 and does not wrap to 1.
    EXPECT_EQ(DignitySign(359.9999999, 0), 1);
    // The elements repeat every four signs, so sign 12 is the last of the third round.
    EXPECT_EQ(DignityElement(12), 4);
}

} // namespace
} // namespace zn

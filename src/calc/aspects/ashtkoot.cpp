// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/ashtkoot.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "calc/chart/coordinates.h"
#include "calc/chart/point_lists.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/resource_strings.h"
#include "core/tables/vocabulary.h"
#include "core/text/entry_text.h"
#include "core/text/text_case.h"
#include "core/values/zodiac_text.h"
#include "platform/program_state.h"
#include "platform/seam.h"

namespace zn {

// Scores two charts as a couple by table lookup. InitAshtkootTables fills the shared tables and
// has to run before ScoreAshtkoot. SettleAshtkootGenders, or SetAshtkootPartner directly, writes
// each Moon as text into AshtkootRecord; ScoreAshtkoot parses that text back into classes, uses
// them as table indexes, and writes the eight scores into KootaTable and the class names into the
// record. All of this lives in globals, so entering a new pair replaces the last one.
std::array<std::array<std::string, 4>, 9> KootaTable;
std::array<std::string, 5> VarnaNames;
std::array<std::string, 5> VasyaNames;
std::array<std::string, 4> GanaNames;
std::array<std::string, 15> YoniNames;
std::array<std::string, 4> NadiNames;
std::array<std::string, 8> SignLordNames;
std::array<std::array<std::int16_t, 4>, 15> SignKootaTable{};
std::array<std::array<std::int16_t, 4>, 28> NakshatraKootaTable{};
std::array<std::array<std::int16_t, 5>, 5> VarnaPoints{};
std::array<std::array<double, 5>, 5> VasyaPoints{};
std::array<std::array<double, 10>, 10> TaraPoints{};
std::array<std::array<std::int16_t, 15>, 15> YoniPoints{};
std::array<std::array<double, 8>, 8> GrahaMaitriPoints{};
std::array<std::array<std::int16_t, 4>, 4> GanaPoints{};
std::array<std::array<std::int16_t, 13>, 13> RasiPoints{};
std::array<std::array<std::int16_t, 4>, 4> NadiPoints{};
AshtkootRecordType AshtkootRecord;
double AshtkootLongitudeOffset = 0;

namespace {

// Without a window the genders cannot be asked: the question is cancelled.
class NoGenderAsker : public PartnerGenderAsker {
  public:
    bool Ask(int, int, std::string&, std::string&) override { return false; }
};

Seam<PartnerGenderAsker, NoGenderAsker> g_genderAsker;

// Whatever is not "male" in some letter case, an empty text included, gives "Male".
std::string Opposite(const std::string& gender)
{
    return UpperCaseAscii(gender) == "MALE" ? "Female" : "Male";
}

// Expects the upper-case words of ChartGenderWord; other spellings give an empty text.
std::string Proper(const std::string& word)
{
    return word == "MALE" ? "Male" : word == "FEMALE" ? "Female" : "";
}

// A whole number 1..limit from an entered field, or nothing.
std::optional<int> FieldNumber(const std::string& text, int limit)
{
    const std::string t = TrimBlanks(text);
    if (t.empty())
        return std::nullopt;
    // strtol stops at the first character it cannot use, so "5x" and "5.5" leave end short of the
    // terminator and are refused. A number too big for long comes back as the largest long and
    // fails the limit. The sign "0" of a chart without its Moon fails the lower bound.
    char* end = nullptr;
    const long value = std::strtol(t.c_str(), &end, 10);
    if (*end != '\0' || value < 1 || value > limit)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> FieldDegree(const std::string& text)
{
    const std::string t = TrimBlanks(text);
    if (t.empty())
        return std::nullopt;
    double value = 0;
    // Written as !(value >= 0) so that a NaN is refused too. Exactly 30 is let through because
    // rounding to two decimals can produce "30.00".
    if (!ParseNumber(t, value) || !(value >= 0) || value > 30)
        return std::nullopt;
    return value;
}

std::string ScoreText(double score)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, score);
    return std::string(buffer, written.ptr);
}

// sign is 1..12, row 1..14 and nakshatra 1..27, each a direct table index. sign is kept beside row
// because RasiPoints and SignNames know no rows 13 and 14.
struct PartnerClasses {
    int sign = 0, row = 0, nakshatra = 0;
};

// Works from the entered texts alone, not from the chart, so the classes follow the Moon as
// rounded to hundredths of a degree.
std::optional<PartnerClasses> ClassesOf(const AshtkootPartner& partner)
{
    const std::optional<int> sign = FieldNumber(partner.MoonSign, 12);
    const std::optional<double> degree = FieldDegree(partner.MoonDegree);
    if (!sign || !degree)
        return std::nullopt;
    PartnerClasses c;
    c.sign = *sign;
    c.row = c.sign;
    // Exactly 15.00 still belongs to the first half; sign 9 at 15.01 moves to row 13, sign 10 to
    // row 14.
    if ((c.sign == 9 || c.sign == 10) && *degree > 15)
        c.row = c.sign + 4;
    const double start = SignKootaTable[static_cast<std::size_t>(c.sign)][0];
    // Each nakshatra spans 13 1/3 degrees. Sign 4 at 12.50 is 90 + 12.5 = 102.5; divided by 13.33
    // that is 7.69, so the nakshatra is 8.
    c.nakshatra = static_cast<int>(Int((*degree + start) / (360.0 / 27))) + 1;
    if (c.nakshatra > 27) // 30.00 in Pisces, a rounded 29.995
        c.nakshatra = 27;
    return c;
}

// Column 0 of both rows is skipped: it holds the start longitude in one and the tara group in the
// other, and the tara group is scored but has no name. The indexes are not checked here; they rely
// on the ranges ClassesOf keeps.
void WriteNames(AshtkootPartner& p, const PartnerClasses& c)
{
    const auto& row = SignKootaTable[static_cast<std::size_t>(c.row)];
    const auto& nak = NakshatraKootaTable[static_cast<std::size_t>(c.nakshatra)];
    p.Varna = VarnaNames[static_cast<std::size_t>(row[1])];
    p.Vasya = VasyaNames[static_cast<std::size_t>(row[2])];
    p.Lord = SignLordNames[static_cast<std::size_t>(row[3])];
    p.Nakshatra = GetResourceTextPart(700, c.nakshatra, 1);
    p.Yoni = YoniNames[static_cast<std::size_t>(nak[1])];
    p.Gana = GanaNames[static_cast<std::size_t>(nak[2])];
    p.Nadi = NadiNames[static_cast<std::size_t>(nak[3])];
    p.Sign = SignNames[static_cast<std::size_t>(c.sign)];
}

} // namespace

// Until this has run the point tables are all zeros, and a score would look like a genuine 0. The
// name lists, class columns and point tables share one numbering, so reordering one of them means
// changing the others too.
void InitAshtkootTables()
{
    // The maximum points 1 to 8 add up to 36. Assigning the whole table also empties the scores
    // column.
    KootaTable = {{{"", "", "", ""},
                   {"Varna", "Working capabilities", "1", ""},
                   {"Vasya", "Mutual relations", "2", ""},
                   {"Tara", "Understanding each other ", "3", ""},
                   {"Yoni", "Sexual compatibility", "4", ""},
                   {"Graha Maitri", "Nature, friendliness", "5", ""},
                   {"Gana", "Temperament", "6", ""},
                   {"Rasi", "Daily life, love", "7", ""},
                   {"Nadi", "Issues about children, health", "8", ""}}};
    VarnaNames = {"", "Brahmin", "Kshtriya", "Vaishya", "Sudra"};
    VasyaNames = {"", "BiPed/Dwipada", "Quadruped/Chatushpada", "Jalachara", "Keeta"};
    GanaNames = {"", "Deva", "Rakshasa", "Manushya"};
    YoniNames = {"",    "Horse",   "Elephant", "Sheep", "Serpent", "Dog",  "Cat",     "Rat",
                 "Cow", "Buffalo", "Tiger",    "Hare",  "Monkey",  "Lion", "Mongoose"};
    NadiNames = {"", "Adi", "Madhya", "Antya"};
    SignLordNames = {"", "Sun", "Moon", "Mars", "Mercury", "Jupiter", "Venus", "Saturn"};

    // Rows 13 and 14 repeat the start, varna and lord of rows 9 and 10; just the vasya differs.
    // That is why ClassesOf may read the start by sign instead of by row.
    SignKootaTable = {{{0, 0, 0, 0},
                       {0, 3, 2, 3},
                       {30, 4, 2, 6},
                       {60, 3, 1, 4},
                       {90, 1, 4, 2},
                       {120, 2, 2, 1},
                       {150, 4, 1, 4},
                       {180, 2, 1, 6},
                       {210, 1, 4, 3},
                       {240, 2, 1, 5},
                       {270, 4, 2, 7},
                       {300, 3, 1, 7},
                       {330, 1, 3, 5},
                       {240, 2, 2, 5},
                       {270, 4, 3, 7}}};

    // These three lists hold one class for each of the 27 nakshatras, counted from 0, hence the n
    // - 1 below. The tara group needs no list, as it repeats every nine: nakshatras 1, 10 and 19
    // are all group 1.
    const std::int16_t yoni[] = {1, 2,  3,  4,  4, 5,  6,  3,  6,  7, 7,  8, 9, 10,
                                 9, 10, 11, 11, 5, 12, 14, 12, 13, 1, 13, 8, 2};
    const std::int16_t gana[] = {1, 3, 2, 3, 1, 3, 1, 1, 2, 2, 3, 3, 1, 2,
                                 1, 2, 1, 2, 2, 3, 3, 1, 2, 2, 3, 3, 1};
    const std::int16_t nadi[] = {1, 2, 3, 3, 2, 1, 1, 2, 3, 3, 2, 1, 1, 2,
                                 3, 3, 2, 1, 1, 2, 3, 3, 2, 1, 1, 2, 3};
    for (int n = 1; n <= 27; ++n)
        NakshatraKootaTable[static_cast<std::size_t>(n)] = {
            static_cast<std::int16_t>((n - 1) % 9 + 1), yoni[n - 1], gana[n - 1], nadi[n - 1]};

    // The point is given when the female's varna number is equal to or above the male's: male 2
    // with female 3 scores 1, male 2 with female 1 scores 0.
    for (int m = 1; m <= 4; ++m)
        for (int f = 1; f <= 4; ++f)
            VarnaPoints[static_cast<std::size_t>(m)][static_cast<std::size_t>(f)] = f >= m ? 1 : 0;

    VasyaPoints = {{{0, 0, 0, 0, 0},
                    {0, 2, 0.5, 0.5, 1},
                    {0, 0.5, 2, 2, 2},
                    {0, 0.5, 2, 2, 2},
                    {0, 1, 2, 2, 2}}};

    // Each partner's own group adds 1.5 or nothing, so a pair gets 0, 1.5 or 3. Groups 3 and 4
    // together give 1.5.
    auto taraGroupPoints = [](int group) {
        return (group == 3 || group == 5 || group == 7) ? 0.0 : 1.5;
    };
    for (int m = 1; m <= 9; ++m)
        for (int f = 1; f <= 9; ++f)
            TaraPoints[static_cast<std::size_t>(m)][static_cast<std::size_t>(f)] =
                taraGroupPoints(m) + taraGroupPoints(f);

    // The full 4 points lie on the diagonal, where both have the same animal; cat and rat (6 and
    // 7) score 0 either way round.
    YoniPoints = {{{},
                   {0, 4, 2, 2, 3, 2, 2, 2, 1, 0, 1, 3, 3, 1, 2},
                   {0, 2, 4, 3, 3, 2, 2, 2, 2, 3, 1, 2, 3, 0, 2},
                   {0, 2, 3, 4, 2, 1, 2, 1, 3, 3, 1, 2, 0, 1, 3},
                   {0, 3, 3, 2, 4, 2, 1, 1, 1, 1, 2, 2, 2, 2, 0},
                   {0, 2, 2, 1, 2, 4, 2, 1, 2, 2, 1, 0, 2, 1, 1},
                   {0, 2, 2, 2, 1, 2, 4, 0, 2, 2, 1, 3, 3, 1, 2},
                   {0, 2, 2, 1, 1, 1, 0, 4, 2, 2, 2, 2, 2, 2, 1},
                   {0, 1, 2, 3, 1, 2, 2, 2, 4, 3, 0, 3, 2, 1, 2},
                   {0, 0, 3, 3, 1, 2, 2, 2, 3, 4, 1, 2, 2, 1, 2},
                   {0, 1, 1, 1, 2, 1, 1, 2, 0, 1, 4, 1, 1, 1, 2},
                   {0, 1, 2, 2, 2, 0, 3, 2, 3, 2, 1, 4, 2, 1, 2},
                   {0, 3, 3, 0, 2, 2, 3, 2, 2, 2, 1, 2, 4, 2, 3},
                   {0, 1, 0, 1, 2, 1, 1, 2, 1, 2, 1, 1, 2, 4, 2},
                   {0, 2, 2, 3, 0, 1, 2, 1, 2, 2, 2, 2, 3, 2, 4}}};

    GrahaMaitriPoints = {{{},
                          {0, 5, 5, 5, 4, 5, 0, 0},
                          {0, 5, 5, 4, 1, 4, 0.5, 0.5},
                          {0, 5, 4, 5, 0.5, 5, 3, 0.5},
                          {0, 4, 1, 0.5, 5, 0.5, 5, 4},
                          {0, 5, 4, 5, 0.5, 5, 0.5, 3},
                          {0, 0, 0.5, 3, 5, 0.5, 5, 5},
                          {0, 0, 0.5, 0.5, 4, 3, 5, 5}}};

    // Follows the order of GanaNames: 1 with 3 scores 6, 1 with 2 scores 1, and 2 with 3 scores 0.
    GanaPoints = {{{0, 0, 0, 0}, {0, 6, 1, 6}, {0, 1, 6, 0}, {0, 6, 0, 6}}};

    for (int m = 1; m <= 12; ++m) {
        for (int f = 1; f <= 12; ++f) {
            // Adding 12 keeps the left side of % from going negative. Male 11 and female 2 give (2
            // - 11 + 12) % 12 + 1 = 4, which scores 7; male 12 and female 1 give 2, which scores
            // 0.
            const int counted = (f - m + 12) % 12 + 1; // the male's own sign is the 1st
            // Swapping the partners turns a count c above 1 into 14 - c. The bad counts pair up
            // that way (2 and 12, 5 and 9, 6 and 8), so the table is symmetric.
            const bool bad = counted == 2 || counted == 5 || counted == 6 || counted == 8 ||
                             counted == 9 || counted == 12;
            RasiPoints[static_cast<std::size_t>(m)][static_cast<std::size_t>(f)] = bad ? 0 : 7;
        }
    }

    // The reverse of the other same-class rules: equal nadis score 0 and different ones the full
    // 8.
    for (int m = 1; m <= 3; ++m)
        for (int f = 1; f <= 3; ++f)
            NadiPoints[static_cast<std::size_t>(m)][static_cast<std::size_t>(f)] = m == f ? 0 : 8;
}

// The class names of an earlier scoring stay in the record, but with the Moon fields empty
// ClassesOf gives nothing and the pair cannot be scored.
void ResetAshtkootPartners()
{
    for (AshtkootPartner* p : {&AshtkootRecord.Male, &AshtkootRecord.Female}) {
        p->MoonDegree.clear();
        p->MoonSign.clear();
        p->BirthYear.clear();
        p->ChartId.clear();
        p->ChartName.clear();
    }
}

std::string ChartGenderWord(int slot)
{
    // Event type codes 0..4 are names 1..5.
    const int name = ChartSlot(slot).Chart.EventType + 1;
    // A code past the end of EventTypeNames means no gender, instead of a read outside the array.
    if (name >= static_cast<int>(EventTypeNames.size()))
        return {};
    const std::string word =
        UpperCaseAscii(TrimBlanks(EventTypeNames[static_cast<std::size_t>(name)]));
    return (word == "MALE" || word == "FEMALE") ? word : std::string{};
}

// Takes the Moon's stored longitude as it is, apart from the offset when flag is false; no zodiac
// conversion happens here, unlike in the overload with options.
void SetAshtkootPartner(int slot, bool flag, const std::string& sex)
{
    if (slot == 0)
        return;
    std::string word = UpperCaseAscii(TrimBlanks(sex));
    if (word != "MALE" && word != "FEMALE")
        word = ChartGenderWord(slot);
    if (word.empty())
        return;
    const CalcChartSlot& s = ChartSlot(slot);
    double moon = s.Longitude[ptMoon];
    if (!flag)
        moon -= AshtkootLongitudeOffset;
    // The subtraction can leave the circle, and the sign below comes out as 1..12 only for a
    // longitude from 0 up to 360. A Moon at 102.5 is entered as sign "4", degree "12.50".
    moon = Norm360(moon);
    const int sign = static_cast<int>(Int(moon / 30)) + 1;
    const std::string degree = FormatFixed(moon - (sign - 1) * 30.0, 2);
    // Two charts of the same sex would land in the same partner, the second overwriting the first;
    // SettleAshtkootGenders makes sure the genders differ before it calls.
    AshtkootPartner& p = word == "MALE" ? AshtkootRecord.Male : AshtkootRecord.Female;
    p.MoonDegree = degree;
    p.MoonSign = std::to_string(sign);
    p.BirthYear = std::to_string(s.Chart.Details.DateTime.year);
    p.ChartId = std::to_string(s.ChartId);
    p.ChartName = TrimBlanks(s.Chart.Details.Name);
}

void SetAshtkootPartner(int slot, const std::string& sex, const CalcSettings& options)
{
    if (slot == 0)
        return;
    std::string word = UpperCaseAscii(TrimBlanks(sex));
    if (word != "MALE" && word != "FEMALE")
        word = ChartGenderWord(slot);
    if (word.empty())
        return;
    CalcChartSlot& s = ChartSlot(slot);
    // Only an empty list is built, and it stays in the chart's slot afterwards. A list already
    // there is used even if it leaves out the Moon.
    if (s.DisplayedPointCount == 0)
        BuildDisplayedPointList(s, 0, options.alwaysShowAsc, options.alwaysShowMC);
    // sign stays 0 unless the loop finds the Moon, which also skips the zodiac step below.
    int sign = 0, degrees = 0, minutes = 0;
    for (int i = 1; i <= s.DisplayedPointCount; ++i) {
        if (s.DisplayedPoints[static_cast<std::size_t>(i)] == ptMoon) {
            LongitudeToSignDegMin(s.Longitude[ptMoon], sign, degrees, minutes);
            break;
        }
    }
    // Both parts are padded to two digits: 5 minutes are 8.33 hundredths and must read ".08", not
    // ".8". 59 minutes make 98, so the fraction cannot spill over into a whole degree.
    double degree = NumberFromText(Format(degrees, "00") + "." + Format(minutes / 0.6, "00"));
    if (sign != 0) {
        // A chart zodiac of 0 means the one chosen in the options. A chart that ends up in a
        // zodiac other than the tropical keeps its longitude unchanged.
        const int zodiac = s.Chart.Zodiac == 0 ? options.ayanamsa : s.Chart.Zodiac;
        if (zodiac == kTropicalZodiac)
            degree +=
                ZodiacOffset(options.sidAyanamsa, s.EphemerisJulianDay, s.NodeType != 0, options);
        // An offset moves the Moon into the sign before it (or, for a
        // positive offset, after it).
        if (degree < 0) {
            // A single step of 30 is enough as long as the offset is smaller than 30 degrees. Sign
            // 5 at 3.50 with an offset of -24.1 gives -20.60, which becomes 9.40 in sign 4.
            degree += 30;
            sign = sign == 1 ? 12 : sign - 1;
        } else if (degree >= 30) {
            degree -= 30;
            sign = sign == 12 ? 1 : sign + 1;
        }
    }
    AshtkootPartner& p = word == "MALE" ? AshtkootRecord.Male : AshtkootRecord.Female;
    p.MoonDegree = FormatFixed(degree, 2);
    p.MoonSign = std::to_string(sign);
    p.BirthYear = std::to_string(s.Chart.Details.DateTime.year);
    p.ChartId = std::to_string(s.ChartId);
    p.ChartName = TrimBlanks(s.Chart.Details.Name);
}

void InstallPartnerGenderAsker(std::shared_ptr<PartnerGenderAsker> asker)
{
    g_genderAsker.Install(std::move(asker));
}

bool SettleAshtkootGenders(int slot1, int slot2)
{
    ResetAshtkootPartners();
    std::string gender1 = Proper(ChartGenderWord(slot1));
    std::string gender2 = Proper(ChartGenderWord(slot2));
    // Two known, different genders match none of these branches and are used as they are. By the
    // third test the genders are either both empty or both filled.
    if (!gender1.empty() && gender2.empty())
        gender2 = Opposite(gender1);
    else if (gender1.empty() && !gender2.empty())
        gender1 = Opposite(gender2);
    else if (gender1.empty() || gender1 == gender2) {
        std::string chosen1, chosen2;
        // An answer that leaves one gender empty counts as cancelled too.
        if (!g_genderAsker.Current().Ask(slot1, slot2, chosen1, chosen2) || chosen1.empty() ||
            chosen2.empty())
            return false;
        gender1 = chosen1;
        // If the same gender was chosen twice, the first chart keeps it and the second gets the
        // opposite, so both partners get filled.
        gender2 = UpperCaseAscii(chosen2) == UpperCaseAscii(chosen1) ? Opposite(chosen1) : chosen2;
    }
    SetAshtkootPartner(slot1, true, gender1);
    SetAshtkootPartner(slot2, true, gender2);
    return true;
}

std::optional<double> ScoreAshtkoot()
{
    // Cleared before anything can fail, so scores of an earlier pair are not left beside a pair
    // that cannot be computed.
    for (int k = 1; k <= 8; ++k)
        KootaTable[static_cast<std::size_t>(k)][3].clear();
    const std::optional<PartnerClasses> male = ClassesOf(AshtkootRecord.Male);
    const std::optional<PartnerClasses> female = ClassesOf(AshtkootRecord.Female);
    // Both Moons must be readable before either partner's class names are changed.
    if (!male || !female)
        return std::nullopt;
    WriteNames(AshtkootRecord.Male, *male);
    WriteNames(AshtkootRecord.Female, *female);

    const auto& mRow = SignKootaTable[static_cast<std::size_t>(male->row)];
    const auto& fRow = SignKootaTable[static_cast<std::size_t>(female->row)];
    const auto& mNak = NakshatraKootaTable[static_cast<std::size_t>(male->nakshatra)];
    const auto& fNak = NakshatraKootaTable[static_cast<std::size_t>(female->nakshatra)];
    auto at = [](const auto& table, int m, int f) {
        return static_cast<double>(table[static_cast<std::size_t>(m)][static_cast<std::size_t>(f)]);
    };
    // The order must match rows 1 to 8 of KootaTable, since the loop below writes score k into row
    // k + 1. Rasi takes the signs, not the rows: a row of 13 or 14 would index past the table.
    const double scores[] = {
        at(VarnaPoints, mRow[1], fRow[1]),        at(VasyaPoints, mRow[2], fRow[2]),
        at(TaraPoints, mNak[0], fNak[0]),         at(YoniPoints, mNak[1], fNak[1]),
        at(GrahaMaitriPoints, mRow[3], fRow[3]),  at(GanaPoints, mNak[2], fNak[2]),
        at(RasiPoints, male->sign, female->sign), at(NadiPoints, mNak[3], fNak[3]),
    };
    // Two Moons both at 0.00 in sign 1 score 1 + 2 + 3 + 4 + 5 + 6 + 7 + 0 = 28; the equal nadis
    // cost the last 8.
    double total = 0;
    for (int k = 0; k < 8; ++k) {
        KootaTable[static_cast<std::size_t>(k) + 1][3] = ScoreText(scores[k]);
        total += scores[k];
    }
    return total;
}

// Emptying KootaTable removes the koota names and maximums as well, so InitAshtkootTables has to
// run again before they are shown. The other tables are left filled.
void ResetAshtkoot()
{
    AshtkootRecord = {};
    KootaTable = {};
    g_genderAsker.Install(nullptr);
    AshtkootLongitudeOffset = 0;
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 7, Ashtkoot, ResetAshtkoot);

} // namespace zn

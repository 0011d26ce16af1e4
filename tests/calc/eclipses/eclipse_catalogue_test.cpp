// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/eclipses/eclipse_catalogue.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/eclipses/eclipse_catalogue_file.h"
#include "calc/eclipses/eclipse_records.h"
#include "core/basic/vb.h"
#include "core/time/date_text.h"
#include "core/values/zodiac_text.h"
#include "platform/record_io.h"

// The library itself, as the oracle (its macros after our headers).
#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

using EclipseCatalogueTest = test::CalcTest;

// One minute as a fraction of a day, the unit of Julian dates.
constexpr double kMinute = 1.0 / 1440;

// NASA's Five Millennium Canon of Solar and Lunar Eclipses
// (eclipse.gsfc.nasa.gov): greatest eclipse in dynamical time with the
// canon's Delta T, Saros series, gamma, magnitude (lunar: umbral and
// penumbral) and the central duration in seconds (solar).
struct CanonEclipse {
    // Also becomes the suffix of the test's name, so it must be unique and hold nothing but
    // letters, digits or underscores.
    const char* name;
    int kind;
    int year, month, day;
    // Dynamical time, not UT: deltaT has to be subtracted before comparing with a catalogue time.
    int hourTD, minuteTD, secondTD;
    double deltaT; // seconds
    EclipseType type;
    int saros;
    // For a lunar eclipse magnitude is the umbral one and may be negative. Solar rows leave
    // penumbralMagnitude at 0.
    double gamma, magnitude, penumbralMagnitude;
    int duration;
};
// GoogleTest finds this overload by argument type and prints the name for a failing case instead
// of the raw bytes of the struct.
void PrintTo(const CanonEclipse& e, std::ostream* os)
{
    *os << e.name;
}

class Canon : public EclipseCatalogueTest, public ::testing::WithParamInterface<CanonEclipse> {};

// Searches forward from 0h of the published date, so the eclipse found must be that day's; finding
// a later one fails the day check.
TEST_P(Canon, CatalogueRecordMatchesThePublishedEclipse)
{
    const CanonEclipse& c = GetParam();
    const double dateJD = swe_julday(c.year, c.month, c.day, 0, SE_GREG_CAL);
    // For 8 April 2024, 18:18:29 less 69.1 seconds is 18:17:19.9 UT. The seconds may go negative
    // here, as the sum is taken in hours.
    const double greatestUT =
        dateJD + (c.hourTD + c.minuteTD / 60.0 + (c.secondTD - c.deltaT) / 3600.0) / 24;
    if (c.kind == kEclipseSolar) {
        const SolarEclipseFound f = FindSolarEclipse(dateJD, kEclipseAfter);
        ASSERT_FALSE(f.failed);
        // A record's day is a whole number and its calendar date begins half a day later: 2460408
        // stands for 8 April 2024, which starts at 2460408.5.
        EXPECT_EQ(f.record.day + 0.5, dateJD);
        EXPECT_EQ(f.record.type, c.type);
        // A record's time has no seconds, so a full minute of difference is allowed.
        EXPECT_NEAR(SolarEclipseTime(f.record), greatestUT, kMinute);
        // The series field holds the Saros number times ten plus one more digit; integer division
        // drops that digit, so 1390 to 1399 all give 139.
        EXPECT_EQ(f.record.series / 10, c.saros);
        EXPECT_NEAR(f.record.gamma, c.gamma, 0.002);
        EXPECT_NEAR(f.record.magnitude, c.magnitude, 0.002);
        EXPECT_NEAR(f.record.duration, c.duration, 2);
    } else {
        const LunarEclipseFound f = FindLunarEclipse(dateJD, kEclipseAfter);
        ASSERT_FALSE(f.failed);
        EXPECT_EQ(f.record.day + 0.5, dateJD);
        EXPECT_EQ(f.record.type, c.type);
        EXPECT_NEAR(LunarEclipseTime(f.record), greatestUT, kMinute);
        EXPECT_EQ(f.record.series / 10, c.saros);
        EXPECT_NEAR(f.record.gamma, c.gamma, 0.002);
        // The canon's negative umbral magnitude of a penumbral eclipse is
        // kept as the library's 0.
        EXPECT_NEAR(f.record.umbralMagnitude, std::max(0.0, c.magnitude), 0.002);
        EXPECT_NEAR(f.record.penumbralMagnitude, c.penumbralMagnitude, 0.002);
    }
}

using T = EclipseType;
// Six solar and six lunar eclipses of 2024 to 2026. Duration is 0 for the lunar and the partial
// solar ones, which have no central phase. The lambda names the tests after the cases instead of
// by index.
INSTANTIATE_TEST_SUITE_P(
    FiveMillenniumCanon, Canon,
    ::testing::Values(CanonEclipse{"Solar2024Apr08", 1, 2024, 4, 8, 18, 18, 29, 69.1, T::Total, 139,
                                   0.3431, 1.0566, 0, 268},
                      CanonEclipse{"Solar2024Oct02", 1, 2024, 10, 2, 18, 46, 13, 69.1, T::Annular,
                                   144, -0.3509, 0.9326, 0, 445},
                      CanonEclipse{"Solar2025Mar29", 1, 2025, 3, 29, 10, 48, 36, 69.1, T::Partial,
                                   149, 1.0405, 0.9376, 0, 0},
                      CanonEclipse{"Solar2025Sep21", 1, 2025, 9, 21, 19, 43, 4, 69.1, T::Partial,
                                   154, -1.0651, 0.8550, 0, 0},
                      CanonEclipse{"Solar2026Feb17", 1, 2026, 2, 17, 12, 13, 5, 69.1, T::Annular,
                                   121, -0.9743, 0.9630, 0, 140},
                      CanonEclipse{"Solar2026Aug12", 1, 2026, 8, 12, 17, 47, 5, 69.1, T::Total, 126,
                                   0.8977, 1.0386, 0, 138},
                      CanonEclipse{"Lunar2024Mar25", 2, 2024, 3, 25, 7, 13, 59, 69.1, T::Penumbral,
                                   113, 1.0610, -0.1303, 0.9558, 0},
                      CanonEclipse{"Lunar2024Sep18", 2, 2024, 9, 18, 2, 45, 25, 69.1, T::Partial,
                                   118, -0.9792, 0.0848, 1.0376, 0},
                      CanonEclipse{"Lunar2025Mar14", 2, 2025, 3, 14, 6, 59, 56, 69.1, T::Total, 123,
                                   0.3485, 1.1784, 2.2595, 0},
                      CanonEclipse{"Lunar2025Sep07", 2, 2025, 9, 7, 18, 12, 58, 69.1, T::Total, 128,
                                   -0.2752, 1.3619, 2.3440, 0},
                      CanonEclipse{"Lunar2026Mar03", 2, 2026, 3, 3, 11, 34, 52, 69.1, T::Total, 133,
                                   -0.3765, 1.1507, 2.1839, 0},
                      CanonEclipse{"Lunar2026Aug28", 2, 2026, 8, 28, 4, 14, 4, 69.1, T::Partial,
                                   138, 0.4964, 0.9299, 1.9645, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The library's own eclipse loop over 1900-2100: every eclipse in the
// catalogue on its date and minute, so the counts per decade agree too.
TEST_F(EclipseCatalogueTest, CatalogueHoldsEveryEclipseOfTheLibrary)
{
    const double from = swe_julday(1900, 1, 1, 0, SE_GREG_CAL);
    const double to = swe_julday(2100, 1, 1, 0, SE_GREG_CAL);
    // For one kind at a time, the first loop walks the library's eclipses and checks that the
    // catalogue has them; the second walks the catalogue alone. The first finds missing records,
    // and the comparison of counts finds surplus ones.
    for (int kind : {kEclipseSolar, kEclipseLunar}) {
        std::map<int, int> library, catalogue;
        double jd = from;
        for (;;) {
            double tret[10] = {0};
            char serr[AS_MAXCH] = {0};
            const int bits = kind == kEclipseSolar
                                 ? swe_sol_eclipse_when_glob(jd, SEFLG_SWIEPH, 0, tret, 0, serr)
                                 : swe_lun_eclipse_when(jd, SEFLG_SWIEPH, 0, tret, 0, serr);
            // The library returns the eclipse type as bits; 0 or a negative value means it found
            // none or failed, with the reason in serr.
            ASSERT_GT(bits, 0) << serr;
            if (tret[0] >= to)
                break;
            // Rounds the maximum to the whole minute a record can hold. Half a day is taken off
            // and put back so that minutes are counted from midnight, as in the record.
            const double minute = std::round((tret[0] - 0.5) * 1440) / 1440 + 0.5;
            const EclipseFound f = FindNextEclipse(jd, kEclipseAfter);
            ASSERT_FALSE(f.failed);
            const double found = EclipseTime(kind, f.solar, f.lunar);
            // FindNextEclipse answers with whichever kind comes first, so its time can be compared
            // directly only when the kinds agree.
            if (f.kind == kind) {
                // 0.00001 day is the fixed offset that record times carry; the tolerance is far
                // below a minute, so an error of one minute in a record fails.
                EXPECT_NEAR(found, minute + 0.00001, 1e-7) << kind << " " << tret[0];
            } else {
                // The other kind came first: look at this kind only.
                const double t = kind == kEclipseSolar ? FindSolarEclipse(jd, kEclipseAfter).jd
                                                       : FindLunarEclipse(jd, kEclipseAfter).jd;
                EXPECT_NEAR(t, minute + 0.00001, 1e-7) << kind << " " << tret[0];
            }
            int year = 0, month = 0, day = 0;
            double hour = 0;
            swe_revjul(tret[0], SE_GREG_CAL, &year, &month, &day, &hour);
            // Integer division gives the decade: 2024 counts under 202.
            ++library[year / 10];
            // One day is enough to pass this eclipse and too short to skip another of its kind,
            // which is at least a lunation away.
            jd = tret[0] + 1;
        }
        for (double t = from;;) {
            const double next = kind == kEclipseSolar ? FindSolarEclipse(t, kEclipseAfter).jd
                                                      : FindLunarEclipse(t, kEclipseAfter).jd;
            // A time of 0 is the failed lookup at the end of the catalogue; without this test the
            // loop would start again from day 1.
            if (next == 0 || next >= to)
                break;
            int year = 0, month = 0, day = 0;
            double hour = 0;
            swe_revjul(next, SE_GREG_CAL, &year, &month, &day, &hour);
            ++catalogue[year / 10];
            t = next + 1;
        }
        // Map equality compares the decades as well as their counts, so a decade found on one side
        // alone fails too.
        EXPECT_EQ(catalogue, library) << kind;
    }
}

// The shipped files are what the generator writes, byte for byte.
TEST_F(EclipseCatalogueTest, GeneratorWritesTheShippedFilesAgain)
{
    const std::filesystem::path out =
        std::filesystem::path(::testing::TempDir()) / "eclipse_catalogues_again";
    std::filesystem::create_directories(out);
    // The generator takes the ephemeris folder and then the output folder. Both are quoted because
    // the paths may contain spaces.
    const std::string command = std::string("\"") + ZN_ECLIPSE_GENERATOR + "\" \"" +
                                test::EphemerisFolder() + "\" \"" + out.string() + "\" >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : {"SEclipse.bin", "LEclipse.bin"}) {
        std::string shipped, again;
        ASSERT_TRUE(ReadWholeFile(std::string(ZN_RESOURCES_DIR) + name, shipped)) << name;
        ASSERT_TRUE(ReadWholeFile((out / name).string(), again)) << name;
        // A plain comparison keeps a failure from printing two whole binary files, as EXPECT_EQ
        // would.
        EXPECT_TRUE(shipped == again) << name;
    }
    std::filesystem::remove_all(out);
}

TEST(EclipseRecordTime, IsDayAndMinuteAfterTheFormatsOffset)
{
    SolarEclipseRecord s;
    s.day = 2460000;
    s.hour = 12;
    s.minute = 30;
    // A Julian day starts at noon, so midnight of the date is day + 0.5. Adding 12:30, or
    // 0.5208333, and the offset 0.00001 gives 1.0208433.
    EXPECT_NEAR(SolarEclipseTime(s), 2460000 + 1.0208433, 1e-7);
    LunarEclipseRecord l;
    l.day = 2460000;
    l.hour = 12;
    l.minute = 30;
    EXPECT_NEAR(LunarEclipseTime(l), 2460000 + 1.0208433, 1e-7);
    // Kind 0 is neither solar nor lunar: time and text come back empty whatever the records hold.
    EXPECT_EQ(EclipseTime(0, s, l), 0);
    EXPECT_EQ(EclipseDescriptionText(0, s, l), "");
    EXPECT_FALSE(IsNearEclipse(2460000, 3));
}

// Five solar and five lunar records ten days apart from day 2450000, written
// in the catalogue layout to a folder of their own.
class EclipseFixture : public EclipseCatalogueTest {
  protected:
    // The process id keeps test processes running side by side out of each other's folder.
    // Clearing it first removes files left by an earlier process with the same id.
    void SetUp() override
    {
        EclipseCatalogueTest::SetUp();
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("eclipse_fixture_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The moment of solar record i, counted from 0: half a day to midnight plus the offset
    // 0.00001, as the hour and minute are left at 0. Time(2) is 2450020.50001.
    static double Time(int i) { return kFirst + 10.0 * i + 0.50001; }

    // A failed ASSERT here leaves this helper but not the calling test, which goes on with the
    // failure recorded.
    void Write(const char* name, const std::string& bytes)
    {
        ASSERT_TRUE(WriteFileAtomically((folder_ / name).string(), bytes));
    }
    // The series numbers tell the records apart: solar record number 3 has index 2 and series
    // 1020, and the lunar one has 2020. A count of 0 writes a header without records and with a
    // span of no length.
    void WriteBoth(int count = 5)
    {
        EclipseCatalogueHeader h{count, kFirst, kFirst + 10 * count};
        std::vector<SolarEclipseRecord> solar(static_cast<size_t>(count));
        std::vector<LunarEclipseRecord> lunar(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            solar[static_cast<size_t>(i)].day = kFirst + 10 * i;
            solar[static_cast<size_t>(i)].series = static_cast<std::int16_t>(1000 + 10 * i);
            lunar[static_cast<size_t>(i)].day = kFirst + 10 * i + 5;
            lunar[static_cast<size_t>(i)].series = static_cast<std::int16_t>(2000 + 10 * i);
        }
        Write("SEclipse.bin", EncodeSolarCatalogue(h, solar));
        Write("LEclipse.bin", EncodeLunarCatalogue(h, lunar));
    }
    // Call it again after changing a file: a new catalogue object is put in place of the one the
    // lookups used before.
    void Install()
    {
        InstallEclipseCatalogue(std::make_shared<EclipseCatalogueFiles>(folder_.string() + "/"));
    }

    static constexpr int kFirst = 2450000;
    std::filesystem::path folder_;
};

// Record numbers start at 1, while Time and the series formula use an index from 0, hence the
// number - 1 in the checks.
TEST_F(EclipseFixture, LooksUpBothWaysAndNeverBeyondTheRecords)
{
    WriteBoth();
    Install();
    struct Case {
        double jd;
        int direction;
        long number; // 0: fails
    };
    // An exact hit counts in both directions. A moment before the span fails even looking forward,
    // where record 1 would follow; a moment after the last record fails forward but still finds
    // record 5 looking back.
    const Case cases[] = {
        {Time(2), kEclipseAfter, 3},        {Time(2), kEclipseBefore, 3},     // a hit
        {Time(2) + 1, kEclipseAfter, 4},    {Time(2) + 1, kEclipseBefore, 3}, // between
        {Time(0) - 1, kEclipseBefore, 0},   {Time(0) - 1, kEclipseAfter, 0},  // before the span
        {Time(0) - 1e-5, kEclipseAfter, 1},                                   // its first moment
        {Time(4) + 1, kEclipseAfter, 0},    {Time(4) + 1, kEclipseBefore, 5}, // after the last
    };
    for (const Case& c : cases) {
        const SolarEclipseFound f = FindSolarEclipse(c.jd, c.direction);
        EXPECT_EQ(f.failed, c.number == 0) << c.jd << " " << c.direction;
        EXPECT_EQ(f.number, c.number) << c.jd << " " << c.direction;
        if (c.number > 0) {
            EXPECT_EQ(f.record.series, 1000 + 10 * (c.number - 1));
            EXPECT_DOUBLE_EQ(f.jd, Time(static_cast<int>(c.number - 1)));
        }
    }
    // The lunar records lie five days after the solar ones.
    const EclipseFound next = FindNextEclipse(Time(1) + 1, kEclipseAfter);
    // From 2450011.5 the next lunar record is at 2450015.5 and the next solar one at 2450020.5, so
    // the lunar one wins.
    EXPECT_EQ(next.kind, kEclipseLunar);
    EXPECT_EQ(next.number, 2);
    // Looking back, solar record 2 at 2450010.5 is nearer than lunar record 1 at 2450005.5.
    const EclipseFound previous = FindNextEclipse(Time(1) + 1, kEclipseBefore);
    EXPECT_EQ(previous.kind, kEclipseSolar);
    EXPECT_EQ(previous.number, 2);
    SolarEclipseRecord s;
    LunarEclipseRecord l;
    EXPECT_TRUE(ReadSolarEclipseRecord(5, s));
    EXPECT_FALSE(ReadSolarEclipseRecord(0, s)); // the header slot is no record
    EXPECT_FALSE(ReadLunarEclipseRecord(6, l));
    // Set to the opposite of the expected answer before both calls, so the checks prove that the
    // function writes the flag itself.
    bool failed = true;
    ReadEclipseRecord(4, kEclipseLunar, s, l, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(l.series, 2030);
    failed = true;
    // Number 4 exists in both files; it is the unknown kind 3 that makes this fail.
    ReadEclipseRecord(4, 3, s, l, failed);
    EXPECT_TRUE(failed);
}

TEST_F(EclipseFixture, EmptyTruncatedOrMissingFilesAnswerNothing)
{
    // N = 0: a header alone.
    WriteBoth(0);
    Install();
    EXPECT_TRUE(FindSolarEclipse(Time(0), kEclipseAfter).failed);
    EXPECT_TRUE(FindNextEclipse(Time(0), kEclipseBefore).failed);
    // A file one byte short of the records its header promises.
    WriteBoth();
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile((folder_ / "SEclipse.bin").string(), bytes));
    // The file is rejected as a whole: the record looked up below is number 3, whose own bytes are
    // intact, and still the search fails.
    Write("SEclipse.bin", bytes.substr(0, bytes.size() - 1));
    Install();
    EXPECT_TRUE(FindSolarEclipse(Time(2), kEclipseAfter).failed);
    // The lunar file still answers.
    const EclipseFound next = FindNextEclipse(Time(2), kEclipseAfter);
    ASSERT_FALSE(next.failed);
    EXPECT_EQ(next.kind, kEclipseLunar);
    // Lunar record 3 lies at 2450025.5, the first after Time(2). The exact solar hit would have
    // come first had its file been readable.
    EXPECT_EQ(next.number, 3);
    // A missing lunar file: the solar one answers.
    WriteBoth();
    std::filesystem::remove(folder_ / "LEclipse.bin");
    Install();
    const EclipseFound solar = FindNextEclipse(Time(2) + 1, kEclipseAfter);
    ASSERT_FALSE(solar.failed);
    EXPECT_EQ(solar.kind, kEclipseSolar);
    // From Time(2) + 1 the next solar record is number 4 at 2450030.5. The lunar one at 2450025.5
    // is nearer, but its file is gone.
    EXPECT_EQ(solar.number, 4);
    EXPECT_TRUE(FindLunarEclipse(Time(2), kEclipseAfter).failed);
}

// Moon - Sun elongation in universal time, straight from the library.
double Elongation(double jdUT)
{
    double moon[6], sun[6];
    char error[AS_MAXCH];
    swe_calc_ut(jdUT, SE_MOON, SEFLG_SWIEPH, moon, error);
    swe_calc_ut(jdUT, SE_SUN, SEFLG_SWIEPH, sun, error);
    // Element 0 is the longitude. The remainder brings the difference into -180 to 180, so it
    // passes through 0 at new moon without a jump from 360.
    return std::remainder(moon[0] - sun[0], 360.0);
}

// Bisection for the moment of `target` elongation in [a, b].
double Bisect(double a, double b, double target)
{
    // The plain elongation jumps from 180 to -180 at full moon. Taking the target off and wrapping
    // again moves the zero there and the jump half a circle away.
    auto f = [&](double t) { return std::remainder(Elongation(t) - target, 360.0); };
    // Sixty halvings shrink a one-day interval far below what a double can resolve in a Julian
    // date.
    for (int i = 0; i < 60; ++i) {
        const double m = (a + b) / 2;
        // Keeps the half where the sign changes, so the interval given must contain exactly one
        // crossing of the target.
        if ((f(a) < 0) == (f(m) < 0))
            a = m;
        else
            b = m;
    }
    return (a + b) / 2;
}

TEST_F(EclipseCatalogueTest, PhaseTimesAreTheNewAndFullMoonOfTheRecord)
{
    const double from = swe_julday(2024, 1, 1, 0, SE_GREG_CAL);
    double jd = from;
    // Six steps from January 2024 cover both kinds: three lunar and three solar eclipses, up to
    // March 2025.
    for (int i = 0; i < 6; ++i) {
        const EclipseFound e = FindNextEclipse(jd, kEclipseAfter);
        ASSERT_FALSE(e.failed);
        const double maximum = EclipseTime(e.kind, e.solar, e.lunar);
        const double phase = EclipseTime(e.kind, e.solar, e.lunar, true);
        const double target = e.kind == kEclipseSolar ? 0 : 180;
        // The elongation grows by roughly 12 degrees a day, so half a day either side of the
        // maximum brackets the exact phase. The result must agree within a second.
        EXPECT_NEAR(phase, Bisect(maximum - 0.5, maximum + 0.5, target), 1.0 / 86400) << maximum;
        // The lookups answer the same records with the phase time.
        const EclipseFound again = FindNextEclipse(jd, kEclipseAfter, true);
        EXPECT_EQ(again.number, e.number);
        // Asking for phase times changes the moment returned, not which record is chosen.
        EXPECT_DOUBLE_EQ(again.jd, phase);
        // Steps from the maximum, so that the search goes on in the times used to find the record.
        jd = maximum + 1;
    }
}

TEST_F(EclipseCatalogueTest, DescribesTheEclipseOf2024April8)
{
    const SolarEclipseFound f =
        FindSolarEclipse(swe_julday(2024, 4, 1, 0, SE_GREG_CAL), kEclipseAfter);
    ASSERT_FALSE(f.failed);
    // The text functions take both records and the kind selects one; this one merely fills the
    // place of the lunar record.
    LunarEclipseRecord none;
    EXPECT_EQ(EclipseDescriptionText(kEclipseSolar, f.record, none, true), "Solar Total Eclipse");
    EclipseTextOptions phase;
    phase.phaseTimes = true;
    // With phase times the brief text gets a mark, (NM) for the new moon of a solar eclipse.
    EXPECT_EQ(EclipseDescriptionText(kEclipseSolar, f.record, none, true, phase),
              "Solar Total Eclipse (NM)");
    const std::string text = EclipseDescriptionText(kEclipseSolar, f.record, none);
    const std::string date = FormatDateText(8, 4, 2024);
    double sun[6];
    char error[AS_MAXCH];
    // The position is worked out from the library at the record's own time, so the expected text
    // does not depend on the function being tested.
    swe_calc_ut(SolarEclipseTime(f.record), SE_SUN, SEFLG_SWIEPH, sun, error);
    // 18:17 is the canon's 18:18:29 less Delta T. The 4.47 minutes are 268 seconds divided by 60,
    // and Saros 139 is 8 North in the second numbering, as in the table test below.
    EXPECT_EQ(text, "Solar Total Eclipse\r\n" + date +
                        " 18:17 (UT)\r\n"
                        "Position: " +
                        ZodiacDegMinText(sun[0]) +
                        "\r\n"
                        "Saros No (van den Bergh): 139\r\n"
                        "Saros No (Jansky/Brady): 8 North\r\n"
                        "Gamma: " +
                        CStr(f.record.gamma) + "\r\nMagnitude: " + CStr(f.record.magnitude) +
                        "\r\nDuration Total (mins): 4.47");
    std::string suffix;
    EXPECT_EQ(SolarEclipseTypeText(EclipseType::Hybrid, suffix), "Hybrid Solar");
    EXPECT_EQ(suffix, "");
    // The last argument asks for phase times: it fills suffix with the full moon mark, while the
    // returned name stays without it.
    EXPECT_EQ(LunarEclipseTypeText(EclipseType::Penumbral, suffix, false, true), "Lunar Appulse");
    EXPECT_EQ(suffix, " (FM)");
}

TEST(SarosNorthSouth, NumbersTheSeriesOfTheTable)
{
    // The cases take both edges: 108 still has a number while 107 has none, and 156 has one while
    // 157 has none. 109 and 110 lie inside that range but have no number either.
    const std::pair<int, const char*> cases[] = {
        {145, "1 North"}, {150, "1 South"}, {156, "13 South"}, {139, "8 North"}, {108, "12 South"},
        {110, "-"},       {109, "-"},       {107, "-"},        {157, "-"},       {0, "-"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(SarosNorthSouthText(n), text) << n;
}

} // namespace
} // namespace zn

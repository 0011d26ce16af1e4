// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/eclipses/eclipse_catalogue.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "calc/eclipses/eclipse_library.h"
#include "calc/ephemeris/point_record.h"
#include "calc/ephemeris/swiss_eph.h"
#include "platform/program_state.h"
#include "platform/seam.h"

namespace zn {

namespace {

// The catalogue files, and the library beyond them, until another catalogue
// is installed.
Seam<EclipseCatalogue, EclipseCatalogueWithLibrary> g_catalogue;

// Asked afresh for each search or read, so a newly installed catalogue answers from the next call
// on.
EclipseCatalogue& Catalogue()
{
    return g_catalogue.Current();
}

// New and Full Moon times of the records, worked out once each: the key is
// the kind and the record's minute.
std::unordered_map<std::int64_t, double> g_phaseTimes;

// Goes further than ClearEclipsePhaseTimes: it also drops an installed catalogue.
void ResetEclipsePhaseTimes()
{
    g_phaseTimes.clear();
    g_catalogue.Install(nullptr);
}
ZN_PROGRAM_STATE_RESET(kResetCalc + 5, EclipseCatalogue, ResetEclipsePhaseTimes);

// Packs day, hour, minute and kind into one number, unique while hours stay below 24, minutes
// below 60 and kinds within 0 to 3. Day 2, 3:04, kind 1 gives 51 hours, 3064 minutes and the key
// 12257. The day is widened first because a present-day Julian day times 5760 is beyond 32 bits.
std::int64_t PhaseKey(int kind, std::int32_t day, int hour, int minute)
{
    return ((static_cast<std::int64_t>(day) * 24 + hour) * 60 + minute) * 4 + kind;
}

// The moment (UT) at which the Moon - Sun elongation is `elongation`, by
// Newton's method from `fromUT`; the catalogue moment when the library gives
// no position.
double PhaseMoment(double fromUT, double elongation, double fallback)
{
    double t = fromUT + DeltaT(fromUT); // ephemeris time
    for (int step = 0; step < 30; ++step) {
        PointRecord moon, sun;
        std::string error;
        if (SwissEphCalc(t, kSweMoon, kSweFlagsSpeed, moon, error) < 0 ||
            SwissEphCalc(t, kSweSun, kSweFlagsSpeed, sun, error) < 0)
            return fallback;
        const double speed = moon.longitudeSpeed - sun.longitudeSpeed;
        // The Moon gains roughly 12 degrees a day on the Sun, so a slower or undefined speed means
        // unusable positions, and dividing by it would throw the time far off.
        if (!(speed > 1e-3))
            return fallback;
        // The remainder lies between -180 and 180, so the step goes to the nearest crossing. An
        // elongation of 359 with a target of 0 gives -1 and moves the time forward by about 0.08
        // day, not back by most of a month.
        const double d = std::remainder(moon.longitude - sun.longitude - elongation, 360.0);
        const double move = d / speed;
        t -= move;
        // Stops once a step is under a tenth of a millisecond. If 30 steps pass first, the last
        // time reached is used.
        if (std::fabs(move) < 1e-9)
            break;
    }
    // Universal time of the ephemeris-time moment.
    double ut = t - DeltaT(t);
    // DeltaT is looked up by universal time. The first pass had only the ephemeris time to give
    // it, so the second repeats the lookup with the estimate just made.
    ut = t - DeltaT(ut);
    return ut;
}

double PhaseTime(int kind, std::int32_t day, int hour, int minute, double maximum)
{
    const std::int64_t key = PhaseKey(kind, day, hour, minute);
    const auto it = g_phaseTimes.find(key);
    if (it != g_phaseTimes.end())
        return it->second;
    const double t = PhaseMoment(maximum - 0.1, kind == kEclipseSolar ? 0.0 : 180.0, maximum);
    // The catalogue maximum returned on failure is stored as well, so a failed record is not tried
    // again until the times are cleared.
    g_phaseTimes.emplace(key, t);
    return t;
}

} // namespace

void ClearEclipsePhaseTimes()
{
    g_phaseTimes.clear();
}

void InstallEclipseCatalogue(std::shared_ptr<EclipseCatalogue> catalogue)
{
    g_catalogue.Install(std::move(catalogue));
}

double SolarEclipseTime(const SolarEclipseRecord& record, bool phaseTimes)
{
    // The maximum serves three ends: the answer without phase times, the point the phase search
    // starts from, and the fallback if that search fails.
    const double maximum = SolarRecordMaximum(record);
    return phaseTimes ? PhaseTime(kEclipseSolar, record.day, record.hour, record.minute, maximum)
                      : maximum;
}

double LunarEclipseTime(const LunarEclipseRecord& record, bool phaseTimes)
{
    const double maximum = LunarRecordMaximum(record);
    return phaseTimes ? PhaseTime(kEclipseLunar, record.day, record.hour, record.minute, maximum)
                      : maximum;
}

double EclipseTime(int kind, const SolarEclipseRecord& solar, const LunarEclipseRecord& lunar,
                   bool phaseTimes)
{
    if (kind == kEclipseSolar)
        return SolarEclipseTime(solar, phaseTimes);
    if (kind == kEclipseLunar)
        return LunarEclipseTime(lunar, phaseTimes);
    return 0;
}

// The catalogue chooses the record without knowing of phase times, and only then is the time
// replaced. The returned moment can therefore lie slightly on the other side of `jd`.
SolarEclipseFound FindSolarEclipse(double jd, int direction, bool phaseTimes)
{
    SolarEclipseFound found = Catalogue().FindSolar(jd, direction);
    if (!found.failed && phaseTimes)
        found.jd = SolarEclipseTime(found.record, true);
    return found;
}

LunarEclipseFound FindLunarEclipse(double jd, int direction, bool phaseTimes)
{
    LunarEclipseFound found = Catalogue().FindLunar(jd, direction);
    if (!found.failed && phaseTimes)
        found.jd = LunarEclipseTime(found.record, true);
    return found;
}

EclipseFound FindNextEclipse(double jd, int direction, bool phaseTimes)
{
    EclipseFound found;
    const SolarEclipseFound s = FindSolarEclipse(jd, direction, phaseTimes);
    const LunarEclipseFound l = FindLunarEclipse(jd, direction, phaseTimes);
    if (s.failed && l.failed)
        return found;
    bool solar = !s.failed;
    // The nearer eclipse is the later one when looking back and the earlier one when looking
    // ahead. Looking back, a solar eclipse at day 100 and a lunar one at 115 give the lunar.
    if (!s.failed && !l.failed)
        solar = direction == kEclipseBefore ? s.jd >= l.jd : s.jd <= l.jd;
    found.failed = false;
    if (solar) {
        found.kind = kEclipseSolar;
        found.jd = s.jd;
        found.solar = s.record;
        found.number = s.number;
    } else {
        found.kind = kEclipseLunar;
        found.jd = l.jd;
        found.lunar = l.record;
        found.number = l.number;
    }
    return found;
}

// Starts a day early and looks forward, so one search covers both sides of `jd`. The first hit is
// enough, as eclipses of one kind are at least about a month apart.
bool IsNearEclipse(double jd, int kind, bool phaseTimes)
{
    if (kind == kEclipseSolar) {
        const SolarEclipseFound f = FindSolarEclipse(jd - 1, kEclipseAfter, phaseTimes);
        return !f.failed && std::fabs(f.jd - jd) <= 1;
    }
    if (kind == kEclipseLunar) {
        const LunarEclipseFound f = FindLunarEclipse(jd - 1, kEclipseAfter, phaseTimes);
        return !f.failed && std::fabs(f.jd - jd) <= 1;
    }
    return false;
}

bool ReadSolarEclipseRecord(long number, SolarEclipseRecord& record)
{
    return Catalogue().ReadSolar(number, record);
}

bool ReadLunarEclipseRecord(long number, LunarEclipseRecord& record)
{
    return Catalogue().ReadLunar(number, record);
}

void ReadEclipseRecord(long number, int kind, SolarEclipseRecord& solar, LunarEclipseRecord& lunar,
                       bool& failed)
{
    // Only the record of the kind asked for is passed on to be filled; the other stays as the
    // caller had it.
    if (kind == kEclipseSolar)
        failed = !ReadSolarEclipseRecord(number, solar);
    else if (kind == kEclipseLunar)
        failed = !ReadLunarEclipseRecord(number, lunar);
}

} // namespace zn

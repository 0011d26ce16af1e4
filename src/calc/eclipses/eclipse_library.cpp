// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/eclipses/eclipse_library.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/eclipses/eclipse_catalogue_file.h"
#include "calc/ephemeris/swiss_eph.h"

namespace zn {

namespace {

// Mean New Moon of lunation 0 (Julian day, ephemeris time) and the mean
// synodic month in days.
constexpr double kLunationZero = 2451550.09766;
constexpr double kSynodicMonth = 29.530588861;

// The record's day, hour and minute of a maximum: whole minutes from the day
// number's origin, so the carry from 23:59.5 goes into the next day.
void SetRecordMinute(double jdUT, std::int32_t& day, std::uint8_t& hour, std::uint8_t& minute)
{
    // Julian day 2451545.0, a noon, becomes day 2451544 with 720 minutes left, so 12:00. Rounding
    // before the split means minute can never come out as 60.
    const long long minutes = std::llround((jdUT - 0.5) * 1440.0);
    long long whole = minutes / 1440;
    long long rest = minutes % 1440;
    // Division truncates towards zero, so a moment before the origin leaves a negative rest. One
    // minute before it gives 0 and -1, corrected here to day -1 and 1439 minutes, which is 23:59.
    if (rest < 0) {
        rest += 1440;
        --whole;
    }
    day = static_cast<std::int32_t>(whole);
    hour = static_cast<std::uint8_t>(rest / 60);
    minute = static_cast<std::uint8_t>(rest % 60);
}

// Stores the series number times ten, so 136 becomes 1360. The limit of 999 keeps the product
// within 16 bits, and a series outside 1 to 999 is stored as 0.
std::int16_t SarosField(int series)
{
    return series > 0 && series < 1000 ? static_cast<std::int16_t>(series * 10) : std::int16_t{0};
}

// Half the time between two contacts, in minutes: 720 is half of the 1440 minutes in a day, so
// contacts 0.1 day apart give 72. A begin of zero or an end not after it gives 0, which is how a
// phase that does not occur is recorded.
std::int16_t SemiDurationMinutes(double begin, double end)
{
    return begin > 0 && end > begin ? static_cast<std::int16_t>(std::lround((end - begin) * 720.0))
                                    : std::int16_t{0};
}

// The lunation (0 at kLunationZero) of a New Moon (solar) or Full Moon
// (lunar) moment.
long LunationOf(int kind, double maximumUT)
{
    // The mean lunation formula is in ephemeris time, so the universal time is converted first.
    const double tt = maximumUT + DeltaT(maximumUT);
    const double offset = kind == kEclipseLunar ? kSynodicMonth / 2 : 0;
    // A true New or Full Moon differs from the mean one by far less than half a month, so rounding
    // lands on the right whole number.
    return std::lround((tt - kLunationZero - offset) / kSynodicMonth);
}

} // namespace

bool LibrarySolarEclipse(double jdUT, bool backward, SolarEclipseRecord& record)
{
    SwissEphEclipse e;
    // On failure the caller's record is left untouched; it is reset only once an eclipse has been
    // found.
    if (!SwissEphSolarEclipse(jdUT, backward, e))
        return false;
    record = SolarEclipseRecord{};
    SetRecordMinute(e.maximumUT, record.day, record.hour, record.minute);
    // The tests run in order and the first match wins, so hybrid takes precedence over total and
    // annular, and partial is what remains.
    record.type = SwissEphEclipseIsHybrid(e.typeBits)    ? EclipseType::Hybrid
                  : SwissEphEclipseIsTotal(e.typeBits)   ? EclipseType::Total
                  : SwissEphEclipseIsAnnular(e.typeBits) ? EclipseType::Annular
                                                         : EclipseType::Partial;
    record.series = SarosField(e.saros);
    record.gamma = static_cast<float>(SwissEphShadowGamma(e.maximumUT, false));
    record.magnitude = static_cast<float>(e.magnitude);
    // A partial eclipse has no central line on which to measure a duration, so the field keeps its
    // initial value.
    if (record.type != EclipseType::Partial)
        record.duration = static_cast<std::int16_t>(
            SwissEphCentralDuration(e.maximumUT, e.longitude, e.latitude));
    return true;
}

bool LibraryLunarEclipse(double jdUT, bool backward, LunarEclipseRecord& record)
{
    SwissEphEclipse e;
    if (!SwissEphLunarEclipse(jdUT, backward, e))
        return false;
    record = LunarEclipseRecord{};
    SetRecordMinute(e.maximumUT, record.day, record.hour, record.minute);
    record.type = SwissEphEclipseIsTotal(e.typeBits)     ? EclipseType::Total
                  : SwissEphEclipseIsPartial(e.typeBits) ? EclipseType::Partial
                                                         : EclipseType::Penumbral;
    record.series = SarosField(e.saros);
    record.gamma = static_cast<float>(SwissEphShadowGamma(e.maximumUT, true));
    // The umbral magnitude is negative when the Moon misses the umbra; the record holds 0 in that
    // case.
    record.umbralMagnitude = static_cast<float>(std::max(0.0, e.magnitude));
    record.penumbralMagnitude = static_cast<float>(e.penumbralMagnitude);
    // The library's partial phase runs from its 2nd to its 3rd contact.
    record.partialSemiDuration = SemiDurationMinutes(e.secondContact, e.thirdContact);
    record.totalSemiDuration = SemiDurationMinutes(e.totalityBegin, e.totalityEnd);
    return true;
}

long LibraryEclipseNumber(int kind, double maximumUT)
{
    return kLibraryEclipseNumbers + LunationOf(kind, maximumUT);
}

bool IsLibraryEclipseNumber(long number)
{
    // Lunations before the origin are negative, so library numbers also run below 10000000:
    // lunation -12 is 9999988. Halving the base leaves room for nearly five million of them while
    // staying far above catalogue numbers.
    return number > kLibraryEclipseNumbers / 2;
}

EclipseCatalogueWithLibrary::EclipseCatalogueWithLibrary()
    : inner_(std::make_shared<EclipseCatalogueFiles>())
{
}

// The lookups dereference inner without a test, so it must not be null.
EclipseCatalogueWithLibrary::EclipseCatalogueWithLibrary(std::shared_ptr<EclipseCatalogue> inner)
    : inner_(std::move(inner))
{
}

namespace {

// The solar and lunar lookups are alike; only their records differ.
template <class Found, class Record, class InnerFind, class Search, class Maximum>
Found FindWithLibrary(EclipseCatalogue& inner, int kind, double jd, int direction,
                      InnerFind innerFind, Search search, Maximum maximum)
{
    Found found;
    if (!std::isfinite(jd))
        return found;
    double first = 0, last = 0;
    const bool spanned = inner.Span(kind, first, last);
    // Even inside the span the inner catalogue can fail, for instance when jd is later than its
    // last record and the search runs forward. The library then takes over from the same jd.
    if (spanned && jd >= first && jd < last) {
        found = innerFind(jd, direction);
        if (!found.failed)
            return found;
    }
    Record r;
    // Returns a fresh result because found may have been overwritten by the failed inner lookup.
    if (!search(jd, direction == kEclipseBefore, r))
        return Found{};
    const double t = maximum(r);
    // Reached when jd lies outside the span but the nearest eclipse lies inside, such as a forward
    // search from before the first day. Asking again from t gives the eclipse its catalogue
    // number, since an exact hit counts in either direction.
    if (spanned && t >= first && t < last) {
        // The library's eclipse lies in the catalogue: answer with its record.
        found = innerFind(t, direction);
        if (!found.failed)
            return found;
    }
    found.record = r;
    found.jd = t;
    found.number = LibraryEclipseNumber(kind, t);
    found.failed = false;
    return found;
}

// Turns the number back into a mean New or Full Moon and searches forward from five days before
// it. That margin covers the gap between mean and true Moon yet stays well clear of the previous
// lunation.
template <class Record, class Search, class Maximum>
bool ReadOfNumber(int kind, long number, Record& record, Search search, Maximum maximum)
{
    const long lunation = number - kLibraryEclipseNumbers;
    const double offset = kind == kEclipseLunar ? kSynodicMonth / 2 : 0;
    const double tt = kLunationZero + offset + static_cast<double>(lunation) * kSynodicMonth;
    Record r;
    // Most lunations have no eclipse, and the search then runs on to a later one. Working out the
    // number again from what was found exposes that, and the record is left unchanged.
    if (!search(tt - DeltaT(tt) - 5, false, r) || LibraryEclipseNumber(kind, maximum(r)) != number)
        return false;
    record = r;
    return true;
}

} // namespace

SolarEclipseFound EclipseCatalogueWithLibrary::FindSolar(double jd, int direction)
{
    return FindWithLibrary<SolarEclipseFound, SolarEclipseRecord>(
        *inner_, kEclipseSolar, jd, direction,
        [this](double at, int d) { return inner_->FindSolar(at, d); }, LibrarySolarEclipse,
        SolarRecordMaximum);
}

LunarEclipseFound EclipseCatalogueWithLibrary::FindLunar(double jd, int direction)
{
    return FindWithLibrary<LunarEclipseFound, LunarEclipseRecord>(
        *inner_, kEclipseLunar, jd, direction,
        [this](double at, int d) { return inner_->FindLunar(at, d); }, LibraryLunarEclipse,
        LunarRecordMaximum);
}

bool EclipseCatalogueWithLibrary::ReadSolar(long number, SolarEclipseRecord& record)
{
    // The size of the number alone decides who answers, so a number from either source can be read
    // back without knowing where it came from.
    if (!IsLibraryEclipseNumber(number))
        return inner_->ReadSolar(number, record);
    return ReadOfNumber(kEclipseSolar, number, record, LibrarySolarEclipse, SolarRecordMaximum);
}

bool EclipseCatalogueWithLibrary::ReadLunar(long number, LunarEclipseRecord& record)
{
    if (!IsLibraryEclipseNumber(number))
        return inner_->ReadLunar(number, record);
    return ReadOfNumber(kEclipseLunar, number, record, LibraryLunarEclipse, LunarRecordMaximum);
}

} // namespace zn

#include "calc/eclipses/eclipse_catalogue.h"

#include <cmath>
#include <cstdio>

#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/vb.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/angle_text.h"
#include "platform/seam.h"

namespace zn {

namespace {

EclipseType SolarTypeOf(int bits)
{
    if (SwissEphEclipseIsHybrid(bits))
        return EclipseType::Hybrid;
    if (SwissEphEclipseIsTotal(bits))
        return EclipseType::Total;
    if (SwissEphEclipseIsAnnular(bits))
        return EclipseType::Annular;
    return EclipseType::Partial;
}

EclipseType LunarTypeOf(int bits)
{
    if (SwissEphEclipseIsTotal(bits))
        return EclipseType::Total;
    if (SwissEphEclipseIsPartial(bits))
        return EclipseType::Partial;
    return EclipseType::Penumbral;
}

class SwissEphEclipseSearch : public EclipseCatalogue {
  public:
    SolarEclipseFound FindSolar(double jd, int direction) override
    {
        SolarEclipseFound found;
        SwissEphEclipse e;
        if (!SwissEphSolarEclipse(jd, direction == kEclipseBefore, e))
            return found;
        SolarEclipseRecord& r = found.record;
        r.maximumUT = e.maximumUT;
        r.type = SolarTypeOf(e.typeBits);
        r.total = r.type == EclipseType::Total;
        r.longitude = e.longitude;
        r.latitude = e.latitude;
        r.magnitude = e.magnitude;
        r.beginUT = e.firstContact;
        r.endUT = e.fourthContact;
        r.centralBeginUT = e.totalityBegin;
        r.centralEndUT = e.totalityEnd;
        r.series = static_cast<std::int16_t>(e.saros * 10);
        found.jd = e.maximumUT;
        found.failed = false;
        return found;
    }

    LunarEclipseFound FindLunar(double jd, int direction) override
    {
        LunarEclipseFound found;
        SwissEphEclipse e;
        if (!SwissEphLunarEclipse(jd, direction == kEclipseBefore, e))
            return found;
        LunarEclipseRecord& r = found.record;
        r.maximumUT = e.maximumUT;
        r.type = LunarTypeOf(e.typeBits);
        r.umbralMagnitude = e.magnitude;
        r.penumbralMagnitude = e.penumbralMagnitude;
        r.penumbralBeginUT = e.firstContact;
        r.penumbralEndUT = e.fourthContact;
        r.partialBeginUT = e.secondContact;
        r.partialEndUT = e.thirdContact;
        r.totalBeginUT = e.totalityBegin;
        r.totalEndUT = e.totalityEnd;
        r.series = static_cast<std::int16_t>(e.saros * 10);
        found.jd = e.maximumUT;
        found.failed = false;
        return found;
    }
};

// The library's own eclipse search until another catalogue is installed.
Seam<EclipseCatalogue, SwissEphEclipseSearch> g_catalogue;

EclipseCatalogue& Catalogue()
{
    return g_catalogue.Current();
}

std::string TypeWord(EclipseType type)
{
    switch (type) {
    case EclipseType::Total:
        return "Total";
    case EclipseType::Annular:
        return "Annular";
    case EclipseType::Hybrid:
        return "Hybrid";
    case EclipseType::Penumbral:
        return "Penumbral";
    default:
        return "Partial";
    }
}

std::string UniversalTimeText(double jd)
{
    const DateTimeRecord t = DateTimeOfJulianDay(jd);
    return FormatDateText(t.day, t.month, t.year) + " " +
           FormatTimeText(t.hour, t.minute, t.second, true, true) + " UT";
}

// "1h 23m" of a span of days; empty when either end is missing.
std::string DurationText(double from, double to)
{
    if (from <= 0 || to <= from)
        return {};
    const long minutes = std::lround((to - from) * 1440);
    return std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m";
}

} // namespace

void InstallEclipseCatalogue(std::shared_ptr<EclipseCatalogue> catalogue)
{
    g_catalogue.Install(std::move(catalogue));
}

SolarEclipseFound FindSolarEclipse(double jd, int direction)
{
    return Catalogue().FindSolar(jd, direction);
}

LunarEclipseFound FindLunarEclipse(double jd, int direction)
{
    return Catalogue().FindLunar(jd, direction);
}

EclipseFound FindNextEclipse(double jd, int direction)
{
    EclipseFound found;
    const SolarEclipseFound s = FindSolarEclipse(jd, direction);
    const LunarEclipseFound l = FindLunarEclipse(jd, direction);
    if (s.failed && l.failed)
        return found;
    bool solar = !s.failed;
    if (!s.failed && !l.failed)
        solar = direction == kEclipseBefore ? s.jd >= l.jd : s.jd <= l.jd;
    found.failed = false;
    if (solar) {
        found.kind = kEclipseSolar;
        found.jd = s.jd;
        found.solar = s.record;
    } else {
        found.kind = kEclipseLunar;
        found.jd = l.jd;
        found.lunar = l.record;
    }
    return found;
}

double SolarEclipseTime(const SolarEclipseRecord& record)
{
    return record.maximumUT;
}
double LunarEclipseTime(const LunarEclipseRecord& record)
{
    return record.maximumUT;
}

std::string SolarEclipseTypeText(EclipseType type, std::string& suffix)
{
    suffix.clear();
    return TypeWord(type) + " Solar";
}

std::string LunarEclipseTypeText(EclipseType type, std::string& suffix)
{
    suffix.clear();
    return TypeWord(type) + " Lunar";
}

std::string EclipseDescriptionText(int kind, const SolarEclipseRecord& solar,
                                   const LunarEclipseRecord& lunar)
{
    std::string suffix;
    std::string text;
    if (kind == kEclipseSolar) {
        text = SolarEclipseTypeText(solar.type, suffix) + " Eclipse\r\n";
        text += "Maximum: " + UniversalTimeText(solar.maximumUT) + "\r\n";
        text += "Magnitude: " + FormatFixed(solar.magnitude, 4) + "\r\n";
        const std::string central = DurationText(solar.centralBeginUT, solar.centralEndUT);
        if (!central.empty())
            text += "Central phase: " + central + "\r\n";
        const std::string whole = DurationText(solar.beginUT, solar.endUT);
        if (!whole.empty())
            text += "Duration: " + whole + "\r\n";
        text += "Greatest eclipse: " + LatitudeText(solar.latitude) + " " +
                LongitudeText(solar.longitude);
    } else if (kind == kEclipseLunar) {
        text = LunarEclipseTypeText(lunar.type, suffix) + " Eclipse\r\n";
        text += "Maximum: " + UniversalTimeText(lunar.maximumUT) + "\r\n";
        text += "Umbral magnitude: " + FormatFixed(lunar.umbralMagnitude, 4) + "\r\n";
        text += "Penumbral magnitude: " + FormatFixed(lunar.penumbralMagnitude, 4);
        const std::string total = DurationText(lunar.totalBeginUT, lunar.totalEndUT);
        if (!total.empty())
            text += "\r\nTotality: " + total;
        const std::string partial = DurationText(lunar.partialBeginUT, lunar.partialEndUT);
        if (!partial.empty())
            text += "\r\nPartial phase: " + partial;
    }
    return text;
}

} // namespace zn

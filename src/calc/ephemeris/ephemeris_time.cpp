#include "calc/ephemeris/ephemeris_time.h"

#include "calc/chart/coordinates.h"
#include "calc/chart/point_positions.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"

namespace zn {

double SiderealTimeAtJD(double jd)
{
    return SiderealTimeAtJD(jd, DeltaT(jd));
}

DateTimeRecord LocalDateTimeOfJulianDay(double jd, float zoneHours, bool lessDeltaT)
{
    return LocalDateTimeOfJulianDay(jd, zoneHours, lessDeltaT ? DeltaT(jd) : 0.0);
}

double EquationOfTime(double jd, double sunRightAscension, double obliquity)
{
    double nutationLongitude = 0;
    double nutationObliquity = 0;
    ComputeNutation(JulianCenturies1900(jd) - 1, nutationLongitude, nutationObliquity);
    return EquationOfTime(jd, sunRightAscension, obliquity, nutationLongitude);
}

double LocalApparentTimeOffset(double jd, double longitude, bool useTrueObliquity)
{
    const double meanTimeOffset = longitude / 15;
    const double t = JulianCenturies1900(jd);
    double sunLongitude = -1;
    double sunDistance = 0;
    SunLongitudeDistance(t, 0, sunLongitude, sunDistance); // tropical, in a temporary slot
    if (sunLongitude < 0)
        return meanTimeOffset;
    const double obliquity = SwissEphObliquity(t, useTrueObliquity);
    double rightAscension = 0;
    double declination = 0;
    EclipticToEquatorial(sunLongitude, 0, SinDeg(obliquity), CosDeg(obliquity), rightAscension,
                         declination);
    return meanTimeOffset - EquationOfTime(jd, rightAscension, obliquity) / 60;
}

} // namespace zn

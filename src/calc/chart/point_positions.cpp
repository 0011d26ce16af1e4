// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/point_positions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/chart/coordinates.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/ephemeris_time.h"
#include "calc/ephemeris/fictitious_bodies.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"
#include "core/settings/calc_settings.h"
#include "core/tables/vocabulary.h"
#include "core/time/julian_day.h"
#include "platform/program_state.h"
#include "platform/seam.h"

namespace zn {

namespace {

bool g_runCompleted = false;

// Whether the user has been told of a moment or place that is not a number
// since the last run of positions that had none.
bool g_notANumberTold = false;

class NoNoticeMemory : public SwissEphNoticeMemory {
  public:
    std::string LastNotice() override { return {}; }
    void Remember(const std::string&) override {}
};

Seam<SwissEphNoticeMemory, NoNoticeMemory> g_noticeMemory;

// The library's messages of one run, each text once, and the points left
// without a position.
struct RunNotes {
    std::vector<std::string> texts;
    std::vector<int> missingPoints;
    void Add(const std::string& text)
    {
        if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(text);
    }
};

// One body into point p: longitude -1.0 when the call failed, the library's
// values otherwise (a fallback note keeps its result).
void StoreBody(CalcChartSlot& slot, int p, double jd, int body, int flags, double offset,
               RunNotes& notes)
{
    PointRecord position;
    // The fictitious bodies of a geocentric chart are the program's own work
    // on the library's elements; the library would read its elements file
    // again for each of them.
    if ((flags == kSweFlagsSpeed || flags == kSweFlagsNone) &&
        FictitiousBodyPosition(jd, body, position)) {
        position.longitude = Norm360(position.longitude + offset);
        SetPointRecord(slot, p, position);
        return;
    }
    std::string errorText;
    const int result = SwissEphCalc(jd, body, flags, position, errorText);
    // Hygeia, Astraea, Sedna and Eris need files of their own that the
    // packaged ephemeris does not hold: without them the point is simply not
    // there, as for any point the installed data cannot give, and no new user
    // is greeted by a warning about files they never asked for.
    const bool optionalFileMissing =
        result == kSweError && (p == ptHygeia || p == ptAstraea || p == ptSedna || p == ptEris) &&
        errorText.find("not found") != std::string::npos;
    if (!optionalFileMissing)
        notes.Add(errorText);
    if (result == kSweError && !optionalFileMissing)
        notes.missingPoints.push_back(p);
    position.longitude = result == kSweError ? -1.0 : Norm360(position.longitude + offset);
    SetPointRecord(slot, p, position);
}

void SetRetrograde(CalcChartSlot& slot, int p)
{
    slot.Retrograde[p] = slot.LongitudeSpeed[p] < 0 ? -1 : 0;
}

// The user is told once which files are missing, not at every start: the
// texts shown are remembered, and the same texts are not shown again. (A
// standard installation lacks the files of a few asteroids, which would
// otherwise greet every start of the program.)
// A date or place that is not a number is the chart's fault, not the
// files': told whenever a chart has one, but once for a run of them (a
// search stepping from such a chart).
void TellNotANumber()
{
    if (!g_notANumberTold)
        CheckSwissEphError(kSweError, kSwissEphNotANumberText, false);
    g_notANumberTold = true;
}

void ReportRun(const RunNotes& notes)
{
    if (std::find(notes.texts.begin(), notes.texts.end(), kSwissEphNotANumberText) !=
        notes.texts.end())
        return TellNotANumber();
    g_notANumberTold = false;
    if (g_runCompleted || notes.texts.empty())
        return;
    std::string text, noted;
    for (const std::string& line : notes.texts) {
        text += (text.empty() ? "" : "\r\n") + line;
        noted += (noted.empty() ? "" : " | ") + line;
    }
    SwissEphNoticeMemory& memory = g_noticeMemory.Current();
    if (memory.LastNotice() == noted)
        return;
    // The user learns which points are affected before the library's file
    // names: those points are left out, everything else is calculated.
    if (!notes.missingPoints.empty()) {
        std::string names;
        for (int p : notes.missingPoints)
            names +=
                (names.empty() ? "" : ", ") + (p >= 0 && p < static_cast<int>(PointNames.size())
                                                   ? PointNames[static_cast<size_t>(p)]
                                                   : "point " + std::to_string(p));
        text = "These points are not calculated, as their files are missing: " + names +
               ".\r\nEverything else is calculated.\r\n\r\n" + text;
    }
    CheckSwissEphError(0, text, false);
    memory.Remember(noted);
}

} // namespace

void VulcanNearMercury(CalcChartSlot& slot)
{
    auto& lon = slot.Longitude;
    auto& lat = slot.Latitude;
    slot.Retrograde[ptVulcan] = slot.Retrograde[ptMercury];
    slot.LongitudeSpeed[ptVulcan] = slot.LongitudeSpeed[ptMercury];
    slot.LatitudeSpeed[ptVulcan] = slot.LatitudeSpeed[ptMercury];
    if (slot.Chart.Coordinates == 2) {
        lon[ptVulcan] = lon[ptMercury];
        lat[ptVulcan] = lat[ptMercury];
        return;
    }
    const float e = static_cast<float>(Norm360(lon[ptMercury] - lon[ptSun] + 180) - 180);
    if (std::fabs(e) < 3) {
        lon[ptVulcan] = lon[ptSun];
        lat[ptVulcan] = lat[ptSun];
    } else {
        lon[ptVulcan] = Norm360(lon[ptMercury] - 3.0 * (e > 0 ? 1 : -1));
        lat[ptVulcan] = lat[ptMercury];
    }
}

void ComputePoint(CalcChartSlot& slot, int first, int last, double T, double zodiacOffset,
                  const CalcSettings& options, const PointRunNeeds& needs)
{
    SwissEphPointPosition(slot, first, last, T, zodiacOffset, options, needs);
}

void SwissEphPointPosition(CalcChartSlot& slot, int first, int last, double T, double zodiacOffset,
                           const CalcSettings& options, const PointRunNeeds& needs)
{
    if (first == 0)
        first = 1;
    if (last == 0)
        last = kFixedPoints;
    const double jd = T * 36525 + 2415020;
    const int speed = needs.speeds ? kSweFlagsSpeed : kSweFlagsNone;
    const int flags =
        slot.Chart.Coordinates == 2 ? speed | (kSweFlagsHeliocentric & ~kSweFlagsSpeed) : speed;
    RunNotes notes;

    if (first <= ptMoon) {
        StoreBody(slot, ptMoon, jd, kSweMoon, speed, zodiacOffset, notes);
        if (last == ptMoon)
            return ReportRun(notes);
    }
    if (needs.sunAlways || (first <= ptSun && last >= ptSun)) {
        StoreBody(slot, ptSun, jd, kSweSun, speed, zodiacOffset, notes);
        const double distance = slot.Distance[ptEarth];
        SetOppositePoint(slot, ptSun, ptEarth);
        slot.Distance[ptEarth] = distance;
    }
    if (last == ptSun)
        return ReportRun(notes);

    const int start = first == ptSouthNode ? ptNorthNode : std::max(first, int{ptVulcan});
    for (int p = start; p <= kFixedPoints; ++p) {
        if (p == ptSouthNode) {
            slot.Longitude[ptSouthNode] = Norm360(slot.Longitude[ptNorthNode] + 180);
            slot.LongitudeSpeed[ptSouthNode] = slot.LongitudeSpeed[ptNorthNode];
            slot.Retrograde[ptSouthNode] = slot.Retrograde[ptNorthNode];
        } else {
            const int body = SwissEphBodyOfPoint(p, slot.NodeType != 0, options.trueBlackMoon);
            if (body != kSweNoBody) {
                StoreBody(slot, p, jd, body, flags, zodiacOffset, notes);
                SetRetrograde(slot, p);
            }
        }
        if (p == last)
            break;
    }
    if (first <= ptVulcan && last >= ptVulcan && EffectiveVulcanCalc(options) == 2)
        VulcanNearMercury(slot);
    ReportRun(notes);
    g_runCompleted = true;
}

void InstallSwissEphNoticeMemory(std::shared_ptr<SwissEphNoticeMemory> memory)
{
    g_noticeMemory.Install(std::move(memory));
}

bool SwissEphRunCompleted()
{
    return g_runCompleted;
}
void ResetSwissEphRunCompleted()
{
    g_runCompleted = false;
    g_notANumberTold = false;
}

void ApplyMoonParallax(CalcChartSlot& slot, double T, double zodiacOffset, double latitude,
                       double longitude)
{
    slot.Longitude[ptMoon] = -1.0;
    if (!std::isfinite(T) || !std::isfinite(latitude) || !std::isfinite(longitude))
        return TellNotANumber();
    PointRecord moon;
    if (SwissEphTopocentricMoon(T, zodiacOffset, latitude, longitude, moon))
        SetPointRecord(slot, ptMoon, moon);
}

namespace {

// One point alone (the Moon or the Sun) in a temporary slot of a geocentric
// chart; longitude -1.0 when no slot is free or the body failed. Neither
// body depends on a calculation option, so no snapshot is asked for.
PointRecord PointAlone(int point, double T, double zodiacOffset)
{
    PointRecord position{-1.0, 0, 0, 0, 0, 0};
    TempChartSlot temp("PointAlone");
    if (!temp)
        return position;
    CalcChartSlot& slot = temp.slot();
    slot.Chart.Coordinates = 1;
    ComputePoint(slot, point, point, T, zodiacOffset, CalcSettings{});
    return GetPointRecord(slot, point);
}

} // namespace

void SunLongitudeDistance(double T, double zodiacOffset, double& longitude, double& distance)
{
    const PointRecord sun = PointAlone(ptSun, T, zodiacOffset);
    longitude = sun.longitude;
    distance = sun.distance;
}

void MoonLongitudeLatitude(double T, double zodiacOffset, double& longitude, double& latitude)
{
    const PointRecord moon = PointAlone(ptMoon, T, zodiacOffset);
    longitude = moon.longitude;
    latitude = moon.latitude;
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

ZN_PROGRAM_STATE_RESET(kResetCalc + 12, SwissEphRunCompleted, ResetSwissEphRunCompleted);
ZN_PROGRAM_STATE_RESET(kResetCalc + 22, SwissEphNoticeMemory,
                       [] { InstallSwissEphNoticeMemory(nullptr); });

} // namespace zn

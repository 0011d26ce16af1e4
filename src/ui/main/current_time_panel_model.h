// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/records/date_time_record.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"

namespace zn {

// The rules of the main window's current-time panel, without a window: which
// duties a tick of the clock timer runs, and every text the panel shows of
// the present sky at the default place.

// The timer's interval: one tick every two seconds for the whole run.
constexpr int kPanelTickMilliseconds = 2000;
// A count any command sets to have the next tick renew everything.
constexpr std::int16_t kPanelFullUpdateCount = 150;

// The timer's tick counter, 0 at program start.
extern std::int16_t PanelTickCount;

// What one tick does, decided from the counter before it advances.
struct PanelTickPlan {
    bool work = false;        // the main window is active and no run is busy
    bool lumoraCheck = false; // the once-per-run automatic news check
    bool birthdays = false;   // the birthday reminders check
    int planetCount = 0;      // 0 none, 1 the Moon alone, 12 every planet
};
struct PanelTickState {
    bool mainWindowActive = false;
    bool calcRunBusy = false;
    bool lumoraAutoCheck = false; // the option is on
    bool lumoraChecked = false;   // the automatic check has already run
    bool birthdaysDone = false;
};
PanelTickPlan PlanPanelTick(std::int16_t count, const PanelTickState& state);
// The counter after a tick: up by one, and from past 29999 on at 151, which
// keeps the one-minute and five-minute cadence without count 30 recurring.
std::int16_t NextPanelTickCount(std::int16_t count);

// The time box: the clock time alone when the computer's zone is the default
// zone, else the time, two blanks and the computer's offset.
std::string PanelTimeText(int hour, int minute, float localZoneHours, float defaultZoneHours);

// The present moment's Ascendant and MC at the default place, as the boxes
// show them ("Asc 12°♉34'"); `now` is the clock time in the default zone.
struct PanelAngleTexts {
    std::string ascendant, mc;
    double ascendantLongitude = 0, mcLongitude = 0;
};
PanelAngleTexts PanelAngles(const DateTimeRecord& now, const CalcSettings& options);

// A longitude as every box shows it: whole degrees, degree mark, sign glyph,
// minutes and minute mark.
std::string PanelDegreeText(double longitude);

// The zone in force at a Julian day (universal time) at the default place.
using PanelZoneLookup = std::function<ZoneRecord(double jd)>;
// The default place's zone at each event: the atlas when it knows the place,
// else the default zone itself.
PanelZoneLookup DefaultPlaceZones(const CalcSettings& options);

// One planet box: the point's glyph (glyph code bytes), its position text
// (UTF-8), colour and tool tip.
struct PanelPlanetBox {
    int point = 0;
    std::string glyph, text;
    bool retrograde = false; // drawn in dark red
    double longitude = 0, speed = 0;
    std::string tipTitle, tipText;
};
struct PanelSky {
    std::vector<PanelPlanetBox> planets; // the Moon alone, or all ten
    std::string phaseTip, eclipseTip;    // filled by a full update only
    bool full = false;
};
// The planet update for `count` 1 (the Moon) or 12 (the Moon, the Sun and
// Mercury to Pluto with the phase and eclipse tool tips), for `now` in the
// default zone (seconds are dropped). A search that finds nothing leaves its
// line out; nothing here shows a message.
PanelSky ComputePanelSky(const DateTimeRecord& now, int count, const CalcSettings& options,
                         const PanelZoneLookup& zoneAt);

// The lines of a tool tip, for the tests and the sky above: an event at
// `eventJD` (0: not found, no line) seen from `jde`, both ephemeris time.
std::string PanelEventEnding(double eventJD, bool universalTime, const CalcSettings& options,
                             const PanelZoneLookup& zoneAt);
// The moments (ephemeris time, 0 when not found) of the last and the next
// sign ingress of the Moon or the Sun at `longitude`, and of the last and the
// next New or Full Moon.
struct PanelEventTimes {
    double last = 0, next = 0;
};
PanelEventTimes PanelIngressTimes(int point, double longitude, double jde,
                                  const CalcSettings& options);
std::string PanelIngressTip(int point, double longitude, double jde, const CalcSettings& options,
                            const PanelZoneLookup& zoneAt);
std::string PanelStationTip(int point, double speed, double jde, const CalcSettings& options,
                            const PanelZoneLookup& zoneAt);
std::string PanelPhaseTip(double jde, const CalcSettings& options, const PanelZoneLookup& zoneAt);
std::string PanelEclipseTip(double jd, const CalcSettings& options, const PanelZoneLookup& zoneAt);

// The plan of this tick with the program as it stands; `checkStarted` when
// the window has already started the automatic news check.
PanelTickPlan PlanPanelTickNow(bool mainWindowActive, bool checkStarted);

// The panel's texts of the default place: its zone, "Place, Country", and
// its latitude and longitude.
struct PanelPlaceTexts {
    std::string zone, place, coordinates;
};
PanelPlaceTexts PanelPlaceTextsOf(const ProgramSettingsData& settings);

// The angles of now in the default zone (a failed calculation throws).
PanelAngleTexts PanelAnglesOfNow();
// The planets of now (to the minute) in the default zone; false when the
// calculation failed.
bool PanelSkyOfNow(int count, PanelSky& sky);

// Opens the desktop's own date and time settings, where there are some.
void OpenDesktopClockSettings();

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "calc/eclipses/eclipse_records.h"
#include "core/settings/calc_settings.h"

namespace zn {

// The eclipses the rest of the program asks for: the solar or lunar eclipse
// at or before, or at or after, a moment, its time, its texts. Behind the
// interface sits the catalogue pair SEclipse.bin and LEclipse.bin of the
// program folder (eclipse_catalogue_file.h) for the span they cover, and the
// library's own eclipse search before and after it (eclipse_library.h).
// Julian days are universal time.

// nullptr brings back the catalogue files of the program folder and the
// library beyond them.
void InstallEclipseCatalogue(std::shared_ptr<EclipseCatalogue> catalogue);

// With phaseTimes (the "EclipsePhaseTimes" setting of the caller) the time
// of an eclipse is the exact New Moon (solar) or Full Moon (lunar) moment
// instead of the catalogue's maximum; the answer's jd follows it.
SolarEclipseFound FindSolarEclipse(double jd, int direction, bool phaseTimes = false);
LunarEclipseFound FindLunarEclipse(double jd, int direction, bool phaseTimes = false);
// The nearer of the solar and the lunar eclipse in the direction (the solar
// one when both fall at the same moment); failed when neither is found, and
// the one found when only one catalogue answers.
EclipseFound FindNextEclipse(double jd, int direction, bool phaseTimes = false);

// True when an eclipse of the kind lies within a day of jd; false for any
// other kind.
bool IsNearEclipse(double jd, int kind, bool phaseTimes = false);

// Record `number` of a catalogue; false when there is none. ReadEclipseRecord
// reads the kind's catalogue and leaves `failed` alone for any other kind.
bool ReadSolarEclipseRecord(long number, SolarEclipseRecord& record);
bool ReadLunarEclipseRecord(long number, LunarEclipseRecord& record);
void ReadEclipseRecord(long number, int kind, SolarEclipseRecord& solar, LunarEclipseRecord& lunar,
                       bool& failed);

// The time of a record: its maximum (day + 0.50001 + hour / 24 + minute /
// 1440) or, with phaseTimes, the New or Full Moon found from 0.1 day before
// it, worked out once per record.
double SolarEclipseTime(const SolarEclipseRecord& record, bool phaseTimes = false);
double LunarEclipseTime(const LunarEclipseRecord& record, bool phaseTimes = false);
// Forgets the phase times worked out so far (a bench's cold start).
void ClearEclipsePhaseTimes();
// The time of the kind's record; 0 for any other kind.
double EclipseTime(int kind, const SolarEclipseRecord& solar, const LunarEclipseRecord& lunar,
                   bool phaseTimes = false);

// The texts follow the string table. What the texts of an eclipse depend on.
struct EclipseTextOptions {
    bool phaseTimes = false;
    CalcSettings calc; // the default zodiac of the positions
};

// "Total Solar" (type first) or "Solar Total"; "Appulse Lunar" or "Lunar
// Appulse". The suffix, returned apart, is " (NM)" or " (FM)" with phase
// times and empty otherwise.
std::string SolarEclipseTypeText(EclipseType type, std::string& suffix, bool typeFirst = true,
                                 bool phaseTimes = false);
std::string LunarEclipseTypeText(EclipseType type, std::string& suffix, bool typeFirst = true,
                                 bool phaseTimes = false);

// The type line ("Solar Total Eclipse (NM)") or, without typeLineOnly, the
// lines of the description joined by CR LF; empty for any other kind.
std::string EclipseDescriptionText(int kind, const SolarEclipseRecord& solar,
                                   const LunarEclipseRecord& lunar, bool typeLineOnly = false,
                                   const EclipseTextOptions& options = {});

// The date and time texts of a moment; without phase times the seconds are 0.
void EclipseDateTimeText(double jd, std::string& date, std::string& time, bool phaseTimes);

// The geocentric ecliptic longitude of point 1 (Moon) or 3 (Sun) at jd (UT)
// in the default zodiac.
double EclipsePointLongitude(double jd, int point, const CalcSettings& options);

// The north/south numbering of a van den Bergh Saros series: "1 North" for
// 145, "13 South" for 156, "-" for a series outside the table.
std::string SarosNorthSouthText(int series);

} // namespace zn

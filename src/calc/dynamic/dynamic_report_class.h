#pragma once

#include <memory>

namespace zn {

// The results of one dynamic run (transits, progressions, directions): the
// hits that the dynamic engine stores and the dynamic report, graphic
// ephemeris and calendar read. Start-up creates the three program-wide
// objects; their contents come with the dynamic techniques engine.
class DynamicReportClass {};

extern std::unique_ptr<DynamicReportClass> DynamicReport;          // the dynamic report
extern std::unique_ptr<DynamicReportClass> GraphicEphemerisReport; // the graphic ephemeris
extern std::unique_ptr<DynamicReportClass> CalendarReport;         // the astro-calendar

} // namespace zn

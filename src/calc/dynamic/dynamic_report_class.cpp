#include "calc/dynamic/dynamic_report_class.h"

namespace zn {

std::unique_ptr<DynamicReportClass> DynamicReport;
std::unique_ptr<DynamicReportClass> GraphicEphemerisReport;
std::unique_ptr<DynamicReportClass> CalendarReport;

} // namespace zn

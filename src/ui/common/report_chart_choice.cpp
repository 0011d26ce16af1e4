#include "ui/common/report_chart_choice.h"

namespace zn {

ReportChartChooser ReportViewChooseChart;

} // namespace zn

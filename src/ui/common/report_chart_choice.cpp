// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/report_chart_choice.h"

namespace zn {

ReportChartChooser ReportViewChooseChart;

} // namespace zn

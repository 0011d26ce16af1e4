#pragma once

namespace zn {

// 2 when the chart in the slot is female (its event type), else 1.
int ChartSex(int slot);

// Sets the names put into interpretation texts for "%1" and "%2" and the
// gender flags of the bracket choices from chart slots (slot2 0: none). A
// name is the first word of the chart's name; when two different charts
// share the first word but not the full name, both full names are used.
void SetInterpChartNames(int slot1, int slot2);

} // namespace zn

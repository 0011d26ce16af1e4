#pragma once

namespace zn {

// What the command that calculated a new chart (the slot CalcRadixChart or
// CalcChartRecord returned for target 0) does with it. With replaceInFile
// (the chart entry window's "Replace Chart in File" box) the chart is saved
// over its own record and neither retained nor listed. Otherwise it is saved
// when it is not saved yet and "AutoSave" is on, the chart commands are
// enabled, its own retained file is written and it is added to the chart
// list (selected when listFlag is 0). A slot below 1 does nothing.
void KeepNewChart(int slot, int listFlag, bool replaceInFile);

} // namespace zn

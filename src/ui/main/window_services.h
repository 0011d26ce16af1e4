#pragma once

#include "core/records/calc_chart_image.h"
#include "core/records/chart_record.h"

namespace zn {

// Installs what the lower layers reach of the window system and of the chart
// files: the folder browser and monitor count, the file choosers, the
// effects of choosing a file and the creator of empty chart files.
void InstallWindowServices();

// Installs, first thing in a run, the window behind the one message box, the
// event pump of long runs and the user-files wait window.
void InstallApplicationServices();

// Installs what the chart list, the ephemeris folder table and the chart
// file writers need of the calculation and the retained charts: reading a
// chart pushed out of the list back from its retained file, handing the
// ephemeris folder to the library (with its test run), and Delta T and chart
// positions for the other chart-wheel program's records.
void InstallCalculationServices();

// Installs what the lower layers need of the objects made at start-up (the
// glyph set, fonts, nakshatra set, display options, primary directions) and
// of the main window: the aspect code's glyphs and editors, the colour
// schemes' nakshatra colours, the chart file chooser of saving, the chart
// list's comment and field columns, what loading and saving the settings do
// beyond their own keys, the recent page menu items, the atlas and its
// look-up dialog. Called once those objects exist, before the atlas opens
// and the main window is made.
void InstallStartupServices();

// A chart calculated into a temporary slot and copied out, for the chart
// file writers that store positions (the slot is given back at once); false
// when no slot is free or the chart's kind has no calculation.
bool CalcChartForExport(const ChartRecord& chart, CalcChartImage& image);

// The two built-in aspect sets with their look-up tables, and the standard
// point order: made once the vocabulary is set up.
void MakeStandardAspectSets();

// The default printer answers a question about itself.
bool DefaultPrinterAnswers();
// The primary screen's logical dots per inch; 96 without a screen.
float ScreenDotsPerInch();

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/print_options_now.h"

#include "core/settings/program_settings.h"
#include "core/settings/report_settings.h"
#include "core/shell/startup_command_line.h"
#include "core/time/date_text.h"
#include "pages/fonts/font_manager.h"

namespace zn {

// Gathers a fresh snapshot of the print options from the program settings, the font manager and
// the clock, so a later change of settings needs a new call.
PrintOptions PrintOptionsNow()
{
    PrintOptions options;
    // Without a font manager, or with no printer font named, the default that PrintOptions starts
    // with stays in place.
    if (TheFontManager && !TheFontManager->PrinterFont().empty())
        options.PrinterFont = TheFontManager->PrinterFont();
    options.FontSize = static_cast<int>(ProgramSettings.RepFontSize);
    options.ColorsOn = ProgramSettings.RepColorsOn;
    options.DynColorsOn = ProgramSettings.DynColorsOn;
    options.Report = ReportSettingsOf(ProgramSettings);
    options.DateText = DateRecordText(CurrentDateTimeRecord(), 0);
    options.VersionText = VersionText;
    return options;
}

} // namespace zn

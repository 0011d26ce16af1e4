// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/program_settings_files.h"

#include <cstdint>

#include "calc/aspects/aspect_set.h"
#include "calc/directions/primary_directions_class.h"
#include "core/files/settings_access.h"
#include "core/settings/program_settings.h"
#include "core/settings/report_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/planet_order.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/nakshatra_set.h"
#include "pages/wheel/display_options.h"
#include "ui/common/colour_scheme_settings.h"
#include "ui/main/calculation_services.h"
#include "ui/views/report_view_model.h"

namespace zn {

// Moves settings between the settings file and the live objects that use them.
// ReadProgramSettingsFile loads ProgramSettings first and then passes its values on to the fonts,
// primary directions, planet order, colour schemes and aspects; SaveProgramSettings goes the other
// way and gathers values kept outside the table before saving. ReportWindowSettings puts together
// a separate record for reports, and MakeStandardAspectSets prepares the built-in aspect sets.
// PrimaryDirections and TheFontManager may be null, and calls on them are then left out.
ReportSettings ReportWindowSettings()
{
    ReportSettings settings = ReportSettingsNow();
    settings.RulershipSystem = ProgramSettings.RulershipLevel;
    settings.ReportZodiacSort = ReportZodiacSort;
    // The field is the opposite of the global: true while AshtkootReportMode is off.
    settings.AshtkootFromChartWindow = !AshtkootReportMode;
    settings.glyphs = ProgramReportGlyphs();
    return settings;
}

void ReadProgramSettingsFile(const std::string& fileName)
{
    SettingsLoadInput input;
    input.defaultInterpFont = FontManager::kStdScreenFont;
    // Without PrimaryDirections the counts passed to LoadSettings fall back to 7 rate methods and
    // 2 converse methods.
    input.primaryRateMethods = PrimaryDirections ? PrimaryDirections->NumRateMethods() : 7;
    input.primaryConverseMethods = PrimaryDirections ? PrimaryDirections->NumConverseMethods() : 2;
    LoadSettings(fileName, input);

    // A reference, not a copy, so the steps below see the table as LoadSettings left it and any
    // change made to it since.
    const ProgramSettingsData& s = ProgramSettings;
    const std::string file = SettingsFileOf(fileName);
    TheDisplayOptions().ReadINISettings(file);
    if (TheFontManager)
        TheFontManager->ReadINISettings(file);
    if (PrimaryDirections) {
        PrimaryDirections->SetPrimaryRateKey(static_cast<std::int16_t>(s.PrimRateMethod));
        PrimaryDirections->SetConverseMethod(static_cast<std::int16_t>(s.PrimRateConverse));
        PrimaryDirections->SetUserDirRate(s.UserDirRate);
    }
    ParsePlanetOrder(s.PlanetOrder);
    InitColourSchemes({s.ColSchemeScreen, s.ColSchemePrinter, s.ColSchemeLight, s.ColSchemeDark},
                      ColourSchemeOfSettings(s));
    // Entry 0 is loaded only after InitColourSchemes has been given the scheme names and colours
    // just read from the file.
    LoadColourSchemeIntoSettings(ColourSchemeTable[0], 0, ReadNakshatraColourFile);
    TakeSchemeAspectColours(AspectColours);
    ApplyAspectSettings(s);
}

bool SaveProgramSettings(const std::string& fileName)
{
    // The live rate key and planet order go back into the table before SaveSettings runs;
    // otherwise changes made since the last load would be missing from it.
    if (PrimaryDirections)
        ProgramSettings.PrimRateMethod = PrimaryDirections->PrimaryRateKey();
    ProgramSettings.PlanetOrder = PlanetOrderText();
    SettingsSaveInput input;
    input.writeFonts = true;
    if (TheFontManager) {
        input.screenFont = TheFontManager->ScreenFont();
        input.printerFont = TheFontManager->PrinterFont();
    }
    input.saveDisplayOptions = [](const std::string& file) {
        TheDisplayOptions().SaveINISettings(file);
    };
    return SaveSettings(fileName, input);
}

void MakeStandardAspectSets()
{
    MakeStandardAspectSet(CurrentAspectSet);
    MakeStandardAspectSet(BaseAspectSet);
    BuildAspectTables();
    InitPointOrderTable();
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/report_opening.h"

#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/settings/program_settings.h"
#include "platform/word_processor.h"
#include "reports/interpretations/interp_file.h"

namespace zn {

// Connects the program settings with opening reports and with the options of the dynamic
// interpretations report. Opening passes a local copy of the word processor choice and stores it
// back afterwards. Building the options first applies the chosen interpretation files, then
// combines settings, request and the shared DynamicState.
void OpenReportInWordProcessor(const std::string& path)
{
    // An empty word processor name selects the default one, whatever the switch says.
    WordProcessorChoice choice{ProgramSettings.UseDefaultWP ||
                                   ProgramSettings.WordProcessor.empty(),
                               ProgramSettings.WordProcessor};
    OpenInWordProcessor(path, choice);
    ProgramSettings.UseDefaultWP = choice.UseDefaultWP;
    ProgramSettings.WordProcessor = choice.WordProcessor;
}

DynamicInterpOptions MakeDynamicInterpOptions(const DynamicRequestBlock& request)
{
    ApplyInterpFileSettings();
    DynamicInterpOptions options;
    options.Rtf = ProgramSettings.RTFOn;
    options.OmitEmptyDynText = ProgramSettings.OmitEmptyDynText;
    options.OmitEmptyDynEntry = ProgramSettings.OmitEmptyDynEntry;
    // The run's methods: the request's switches, or the dialog's when the
    // request was run straight from it.
    DynamicRequestBlock methods = request;
    // Switches count from 1. The dialog can only add to the copied request: a switch the request
    // has on stays on when the dialog has it off.
    for (int n = 1; n <= kDynamicSwitchCount; ++n)
        if (DynamicState.Switch(n))
            methods.Switches[static_cast<std::size_t>(n)] = -1;
    SetDynamicInterpFamilies(options, methods);
    options.HeaderText = DynamicState.DynamicHeaderText;
    const DynamicReportZoneRecord zone = DynamicState.DynamicReportZone;
    // The zone is captured by value, so later changes to DynamicState don't alter the options
    // already made.
    options.ZoneHoursAt = [zone](double jd) { return zone.HoursAt(jd); };
    return options;
}

void ApplyInterpFileSettings()
{
    // The settings list starts at 0 and the choice list at 1: type 1 goes from InterpFile[0] to
    // names[1]. An empty setting leaves the present choice alone.
    for (int type = 1; type <= kInterpTypeCount; ++type) {
        const std::string& name = ProgramSettings.InterpFile[static_cast<std::size_t>(type - 1)];
        if (!name.empty())
            InterpFiles.Choice.names[static_cast<std::size_t>(type)] = name;
    }
}

} // namespace zn

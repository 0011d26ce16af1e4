// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/int_print_model.h"

#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "reports/interpretations/interp_chart_names.h"
#include "reports/interpretations/interp_file.h"
#include "ui/shell/report_opening.h"

namespace zn {

// Builds the values behind the report text dialog, keeps them in step as boxes and genders change,
// and runs the report from them. MakeIntPrintModel fills the model from the stored category bits,
// and UpdateIntPrintEnabling derives the usable boxes from the checked ones, so it has to run
// again after a box changes. Gender choices go both to the model and to the shared
// InterpFiles.InterpChartSexes. RunIntPrintReport turns the model into report options, builds the
// file inside busy and stores the categories afterwards.
IntPrintModel MakeIntPrintModel(int textCats, bool view, int slot1, int slot2)
{
    IntPrintModel m;
    m.view = view;
    m.checked = InterpSectionsOfBits(textCats);
    UpdateIntPrintEnabling(m);
    m.hasSecondChart = slot2 >= 1 && slot2 <= kChartSlots && slot2 != slot1 && slot1 >= 1;
    if (m.hasSecondChart) {
        SetInterpChartNames(slot1, slot2);
        for (int k = 0; k <= 1; ++k) {
            const auto i = static_cast<std::size_t>(k);
            m.genderCaptions[i] = InterpFiles.InterpChartNames[i];
            // ChartSex counts one higher than the model, so its 1 becomes 0 (male) and its 2
            // becomes 1 (female).
            m.gender[i] = ChartSex(k == 0 ? slot1 : slot2) - 1;
            InterpFiles.InterpChartSexes[i] = static_cast<std::uint8_t>(m.gender[i]);
        }
    }
    return m;
}

void UpdateIntPrintEnabling(IntPrintModel& m)
{
    // Only enabled is changed here. A box that becomes disabled keeps its check, which is still
    // passed on in the report's sections and in the stored bits.
    m.enabled.fill(true);
    const bool points = m.checked[irsChartPoints];
    m.enabled[irsRulerships] = points;
    m.enabled[irsAspects] = points;
    m.enabled[irsDegrees] = points;
    m.enabled[irsRays] = points || m.checked[irsBalances];
}

void ChooseIntPrintGender(IntPrintModel& m, int partner, int gender)
{
    if (!m.hasSecondChart || partner < 0 || partner > 1)
        return;
    // A value other than 1 counts as 0, so the shared byte holds 0 or 1 whatever the caller
    // passes.
    m.gender[static_cast<std::size_t>(partner)] = gender == 1 ? 1 : 0;
    InterpFiles.InterpChartSexes[static_cast<std::size_t>(partner)] =
        static_cast<std::uint8_t>(m.gender[static_cast<std::size_t>(partner)]);
}

int IntPrintTextCats(const IntPrintModel& m)
{
    return InterpBitsOfSections(m.checked);
}

const char* IntPrintOkCaption(const IntPrintModel& m)
{
    return m.view ? "&View..." : "&Export...";
}

std::string IntPrintViewPath(bool rtf)
{
    return ViewedReportsFolder() + "interps" + ReportFileExtension(rtf);
}

FullInterpReportOptions FullInterpReportOptionsOf(const IntPrintModel& model, bool rtf)
{
    FullInterpReportOptions o;
    o.rtf = rtf;
    o.sections = model.checked;
    o.topic.chartMode = true;
    o.topic.useTrueObliquity = ProgramSettings.UseTrueObliquity;
    o.topic.extraInterpFolder = FolderPaths[fpInterpretations] + "ExtraInterps/";
    return o;
}

void StoreIntPrintCategories(const IntPrintModel& model)
{
    ProgramSettings.TextCats = static_cast<std::int16_t>(IntPrintTextCats(model));
}

std::string IntPrintExportPath()
{
    return FolderPaths[fpReportsGraphics] + "interps.txt";
}

void RunIntPrintReport(const IntPrintModel& model, int slot1, const std::string& exportPath,
                       const std::function<void(const std::function<void()>& work)>& busy)
{
    if (!model.view) {
        if (!exportPath.empty())
            busy([&] {
                BuildFullInterpReport(slot1, exportPath, FullInterpReportOptionsOf(model, false),
                                      false);
            });
        StoreIntPrintCategories(model);
        return;
    }
    const bool rtf = ProgramSettings.RTFOn;
    const std::string path = IntPrintViewPath(rtf);
    // Set from inside the callback, so busy has to run the work before it returns. If the work is
    // not run, this stays false and no report is opened.
    bool written = false;
    busy([&] {
        written = BuildFullInterpReport(slot1, path, FullInterpReportOptionsOf(model, rtf), false);
    });
    // Only a report written whole is opened.
    if (written)
        OpenReportInWordProcessor(path);
    StoreIntPrintCategories(model);
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/unsaved_charts_model.h"

#include <algorithm>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/chart_type_names.h"
#include "core/text/path_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/record_comments.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "ui/database/chart_saving.h"

namespace zn {

namespace {

// Keeps the list of unsaved charts and writes the chosen ones into the target chart file. Load
// takes the target from the settings and the rows from the main chart list. Save passes each
// selected chart to SaveOne and keeps the rows that failed, but turns to ChooseFile when the
// target is missing. ChooseFile either picks another target or creates the family file named here
// and calls Save again, which then finds the file.
constexpr const char* kMyFamily = "My Family";

} // namespace

void UnsavedChartsModel::Load()
{
    Name = TrimTrailingBlanks(ProgramSettings.ChartFileName) +
           TrimTrailingBlanks(ProgramSettings.ChartFileExt);
    Extension = TrimTrailingBlanks(ProgramSettings.ChartFileExt);
    Folder = WithTrailingSlash(FolderPaths[fpCharts]);
    Rows.clear();
    // Walks from the end and inserts at the front, so rows 3, 2, 1 end up as 1, 2, 3, the order of
    // the list.
    for (int row = ChartListCount; row >= 1; --row) {
        const int chartId = ChartListIds[static_cast<size_t>(row)];
        int slot = ChartSlotOfId(chartId);
        // Declared outside the if, because slot may refer to it for the rest of this pass.
        TempChartSlot temporary("Unsaved charts");
        if (slot < 1) {
            // A chart that is in no slot and cannot be loaded either gets no row.
            if (!temporary || !LoadRetainedChart(chartId, temporary.number()))
                continue;
            slot = temporary.number();
        }
        const CalcChartSlot& s = ChartSlot(slot);
        if (!ChartNeedsSaving(slot, s.Saved != 0) || s.Retained != 0)
            continue;
        const ChartDetails& d = s.Chart.Details;
        Rows.insert(Rows.begin(),
                    UnsavedChartRow{ChartTypeShortName(s.Chart.ChartClass, s.Chart.ChartType,
                                                       s.Chart.EventType),
                                    chartId, TrimBlanks(ChartRecordTitle(s.Chart)),
                                    DateRecordText(d.DateTime, d.CalendarStyle),
                                    TimeRecordText(d.DateTime)});
    }
}

std::string UnsavedChartsModel::FrameCaption(int selected)
{
    if (selected == 0)
        return " Save Location ";
    // The two parts each bring a blank: 2 gives " Save Location  - 2 Charts Selected ".
    return std::string(" Save Location ") + " - " + std::to_string(selected) + " Chart" +
           (selected == 1 ? " Selected " : "s Selected ");
}

std::string UnsavedChartsModel::DiscardCaption() const
{
    return Rows.empty() ? "E&xit" : "&Discard All";
}

bool UnsavedChartsModel::SaveOne(int chartId)
{
    int slot = ChartSlotOfId(chartId);
    // A chart that left the slots is saved from its retained file.
    TempChartSlot temporary("Unsaved charts");
    if (slot < 1) {
        if (!temporary || !LoadRetainedChart(chartId, temporary.number()))
            return false;
        slot = temporary.number();
    }
    const std::string path = TargetPath();
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    if (file < 1)
        return false;
    const int kind = CurrentChartFileKind;
    CalcChartSlot& s = ChartSlot(slot);
    // The file is open by now, so a refusal has to close it before leaving.
    if (RefusesChart(kind, s.Chart)) {
        CloseChartFile(kind, file);
        return false;
    }
    // Appends: in a file of 12 records the chart becomes record 13. The 0 stands where an update
    // of an existing record passes its stored comment link.
    bool written =
        WriteRecordWithComment(kind, file, path, count + 1, 0, s.Chart, ChartSlotComment(slot),
                               CurrentChartSaveServices().OstrelPositions());
    // The events go under the same new number, and only when that record was written.
    if (written)
        StoreChartEvents(kind, file, count + 1, ChartSlotEvents(slot));
    CloseChartFile(kind, file);
    // Checked after the close: a held file still marked Changed was not written out, so the chart
    // must not count as saved.
    if (kind == ChartFileV67)
        if (HeldChartFile* held = HeldChartFileOf(HeldChartFileIndex(path)); held && held->Changed)
            written = false;
    if (!written) {
        ShowMessage("The chart could not be saved in " + path + ".", msg::OKOnly + msg::Critical,
                    "Save Error");
        return false;
    }
    s.Saved = -1;
    return true;
}

void UnsavedChartsModel::Save(const std::vector<int>& selected)
{
    // Nothing more is saved in this call; ChooseFile saves the selection itself only when it
    // creates the file.
    if (!DataFileExists(TargetPath())) {
        ChooseFile(selected);
        return;
    }
    // The remaining rows are collected apart, so the numbers in selected stay valid during the
    // loop. With 3 rows and 0 and 2 selected and saved, only the old row 1 is kept.
    std::vector<UnsavedChartRow> kept;
    for (size_t row = 0; row < Rows.size(); ++row) {
        const bool chosen =
            std::find(selected.begin(), selected.end(), static_cast<int>(row)) != selected.end();
        if (!chosen || !SaveOne(Rows[row].ChartId))
            kept.push_back(Rows[row]);
    }
    Rows = std::move(kept);
}

void UnsavedChartsModel::ChooseFile(const std::vector<int>& selected)
{
    // Taken before the target changes, because the end of the method asks about the old target.
    const bool exists = DataFileExists(TargetPath());
    const std::string stem = NameWithoutExtension(Name);
    if (!exists && stem == kMyFamily) {
        // The created file becomes the target, so the save finds it.
        Name = std::string(kMyFamily) + ".ZNcht";
        Extension = ".ZNcht";
        // Starts as a failure, so the save runs only if the creation sets it to 0.
        int status = -1;
        CreateChartFile(TargetPath(), ChartFileV67, kMyFamily, status);
        if (status == 0)
            Save(selected);
        return;
    }
    OpenFileManagerFor(fkChartTarget, stem, 0, Extension);
    // No choice leaves the target as it was.
    if (FileManagerChoice.empty())
        return;
    const std::string chosen = FileManagerChoice;
    Name = FileNameOf(chosen);
    Folder = WithTrailingSlash(FolderOf(chosen));
    // The last dot counts: "Clients.old.ZNcht" gives ".ZNcht", and a name without a dot gives an
    // empty extension.
    const auto dot = Name.rfind('.');
    Extension = dot == std::string::npos ? std::string() : Name.substr(dot);
    // The choice replaces the program's chart file only if the earlier target was missing;
    // otherwise it holds for this dialog alone.
    if (!exists) {
        ProgramSettings.ChartFileName = NameWithoutExtension(Name);
        ProgramSettings.ChartFileExt = Extension;
    }
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_saving.h"

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/text/path_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_comparisons.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_listing.h"
#include "data/chartfiles/record_comments.h"
#include "data/chartfiles/stored_details.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/seam.h"

namespace zn {

// State that outlasts a single SaveChart call. batch suppresses the question about a second copy
// and sends saves that do not ask for a file to batchFile, which the last asking save filled in.
// replacedDetails holds the birth data expected in the record that a replacing save is to write
// over.
ChartSaveStateData ChartSaveState;

namespace {

// Its empty answer counts as a cancelled choice, so an asking save ends without writing.
class CancellingChartSave : public ChartSaveServices {
  public:
    std::string ChooseChartFile() override { return {}; }
};

Seam<ChartSaveServices, CancellingChartSave> g_installedServices;

void Refuse(const std::string& text, const std::string& title)
{
    ShowMessage(text, msg::OKOnly + msg::Critical, title);
}

// The record a replacing save writes: the slot's own record when it lies in
// the file and still holds the chart's birth data; else a new one at the end.
std::int32_t ReplacedRecord(int kind, int file, std::int32_t count, const CalcChartSlot& slot,
                            const std::string& path, ChartRecord& stored)
{
    // A number outside the file means appending: with 40 records, both 0 and 41 give record 41.
    const std::int32_t r = slot.RecordNumber;
    if (r < 1 || r > count)
        return count + 1;
    // After an edit the slot's details differ from the stored ones, so the comparison must use the
    // expected details when they are given.
    const ChartDetails& expected =
        ChartSaveState.replacedDetails ? *ChartSaveState.replacedDetails : slot.Chart.Details;
    // The match guards against writing over a different chart that has since taken this number.
    // The read also fills stored, from which the caller takes the comment link.
    if (ReadChartFileRecord(kind, file, r, stored, static_cast<float>(ProgramSettings.UserSVP)) &&
        StoredDetailsMatch(kind, stored.Details, expected))
        return r;
    ShowMessage("Record " + std::to_string(r) + " of " + path +
                    " no longer holds this chart, so the chart has been added as a new one.",
                msg::OKOnly + msg::Information, "Save Chart To Disk");
    return count + 1;
}

} // namespace

// Shows the message itself, so the caller only has to close the file and stop. The first matching
// reason wins: a chart without data of its own is reported as unsavable whatever the file's kind.
bool RefusesChart(int kind, const ChartRecord& chart)
{
    if (!HasOwnChartData(chart.ChartClass, chart.ChartType)) {
        Refuse("The selected chart is not a savable chart.", "Unsavable Chart");
        return true;
    }
    if (kind == ChartFileV12) {
        Refuse("The selected file is not a valid chart file for saving.", "Invalid Chart File");
        return true;
    }
    // These two kinds take radix charts only; the other kinds that get this far take subsidiary
    // charts too.
    if ((kind == ChartFileV34 || kind == ChartFileOstrel) &&
        !IsRadixChartKind(chart.ChartClass, chart.ChartType)) {
        Refuse("The selected file is not a valid chart file for saving subsidiary charts.",
               "Invalid Chart File");
        return true;
    }
    return false;
}

void InstallChartSaveServices(std::shared_ptr<ChartSaveServices> services)
{
    g_installedServices.Install(std::move(services));
}

ChartSaveServices& CurrentChartSaveServices()
{
    return g_installedServices.Current();
}

std::string CurrentChartFilePath()
{
    return FolderPaths[fpCharts] + TrimBlanks(ProgramSettings.ChartFileName) +
           ProgramSettings.ChartFileExt;
}

// Chooses a file, opens it, settles the record number, writes record, comment and events, and only
// then marks the slot as saved. Both arguments are flags where any nonzero value means yes, and
// neither is changed.
bool SaveChart(std::int16_t& askForFile, std::int16_t& replace)
{
    const int slotNumber = CurrentChartSlot;
    // Checked before ChartSlot is called with the number.
    if (slotNumber < 1 || slotNumber > kChartSlots)
        return false;
    CalcChartSlot& slot = ChartSlot(slotNumber);
    const bool ask = askForFile != 0;
    const bool replacing = replace != 0;

    if (!ChartSaveState.batch && ask && !replacing && slot.Saved != 0 &&
        ShowMessage("This chart is already saved. Do you wish to save another copy?",
                    msg::OKCancel + msg::Question, "Save Chart To Disk") == msg::Cancel)
        return false;

    const std::string currentFile = CurrentChartFilePath();
    // Later choices override earlier ones: the current file, then the batch file, then the chart's
    // own file, then the one the user picks.
    std::string path = currentFile;
    if (!ask && ChartSaveState.batch)
        path = ChartSaveState.batchFile;
    // A chart that was never stored has no record to replace: it is appended.
    const bool replaceOwn = replacing && !TrimBlanks(slot.SavedFile).empty();
    if (replaceOwn)
        path = TrimBlanks(slot.SavedFile);
    if (ask) {
        std::string chosen = CurrentChartSaveServices().ChooseChartFile();
        // Leaving here keeps the batch file of an earlier choice.
        if (chosen.empty())
            return false;
        path = chosen;
        ChartSaveState.batchFile = chosen;
    }
    // Only the current file has this listing to renew. The flag is set before the write, so a save
    // that fails later sets it as well.
    if (SamePath(path, currentFile))
        ChartListingStale = true;

    const std::string name = StripAtNull(slot.Chart.Details.Name);
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    if (file < 1) {
        // A file that is not there opens without a word: say it here.
        if (!FileExists(path))
            ShowMessage("The chart could not be saved in " + path + ".",
                        msg::OKOnly + msg::Critical, "Save Error");
        return false;
    }
    const int kind = CurrentChartFileKind;
    if (RefusesChart(kind, slot.Chart)) {
        // From the opening on, each way out has to close the file.
        CloseChartFile(kind, file);
        return false;
    }

    ChartRecord stored;
    std::int32_t record = count + 1;
    std::int32_t link = 0; // the comment of the record written over, in this file
    if (replaceOwn) {
        record = ReplacedRecord(kind, file, count, slot, path, stored);
        // Only a record that is written over passes on its comment link. When ReplacedRecord falls
        // back to appending, stored may hold another chart's record, and its link must not be
        // used.
        if (record <= count)
            link = stored.CommentLink;
    }
    // The expected birth data belong to this one edit.
    if (replacing)
        ChartSaveState.replacedDetails.reset();
    // The name cut by StripAtNull goes into the slot only now, so a refused save leaves the slot's
    // name alone.
    slot.Chart.Details.Name = name;
    bool written = WriteRecordWithComment(kind, file, path, record, link, slot.Chart,
                                          ChartSlotComment(slotNumber),
                                          CurrentChartSaveServices().OstrelPositions());
    // Events are stored under the record number, so they follow only a record that was written.
    if (written)
        StoreChartEvents(kind, file, record, ChartSlotEvents(slotNumber));
    CloseChartFile(kind, file);
    // This has to come after CloseChartFile, which does the write-back: a file still marked as
    // changed was not written.
    if (kind == ChartFileV67)
        if (HeldChartFile* held = HeldChartFileOf(HeldChartFileIndex(path)); held && held->Changed)
            written = false; // the write-back failed; the charts stay held for a later close
    if (!written) {
        ShowMessage("The chart could not be saved in " + path + ".", msg::OKOnly + msg::Critical,
                    "Save Error");
        return false;
    }

    // Set only after success, so a failed save keeps the slot's earlier file and record. A later
    // replacing save finds its record through these values.
    slot.Saved = -1;
    slot.SavedFile = path;
    slot.RecordNumber = record;
    RetainChart(slotNumber, 1, 1);
    return true;
}

// Puts back the initial state and drops the installed services.
void ResetChartSaving()
{
    ChartSaveState = ChartSaveStateData{};
    InstallChartSaveServices(nullptr);
}

ZN_PROGRAM_STATE_RESET(kResetUi + 0, ChartSaving, ResetChartSaving);

} // namespace zn

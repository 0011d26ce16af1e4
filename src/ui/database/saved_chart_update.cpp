// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/saved_chart_update.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/text/path_text.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/record_comments.h"
#include "data/chartfiles/stored_details.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// Writes edits of a saved chart back into its file record, and finds the listed chart that belongs
// to a given record. UpdateSavedChart clears the slot's Saved mark, opens the file, checks kind,
// record number and birth data, and leaves the writing to WriteBack. The mark is set to -1 again
// only after the file is closed and no failure was found. TakesUpdate settles by kind whether the
// requested change can be stored at all.
bool TakesUpdate(int kind, bool updateRecord)
{
    switch (kind) {
    case ChartFileV34:
    case ChartFileV5:
        return updateRecord;
    case ChartFileV67:
        return true;
    default:
        return false;
    }
}

// Writes the comment and the record, or the events; false when a write failed.
bool WriteBack(int kind, int file, const std::string& path, std::int32_t r,
               const ChartRecord& stored, int slotNumber, bool updateRecord, bool updateEvents)
{
    CalcChartSlot& slot = ChartSlot(slotNumber);
    bool written = true;
    if (updateRecord) {
        written = WriteRecordWithComment(kind, file, path, r, stored.CommentLink, slot.Chart,
                                         ChartSlotComment(slotNumber));
    }
    // With updateRecord false, written is still true here, so events can be stored alone; after a
    // failed record write they are left out.
    if (updateEvents && written)
        StoreChartEvents(kind, file, r, ChartSlotEvents(slotNumber));
    return written;
}

} // namespace

void UpdateSavedChart(int slotNumber, bool updateRecord, bool updateEvents)
{
    if (slotNumber < 1 || slotNumber > kChartSlots)
        return;
    CalcChartSlot& slot = ChartSlot(slotNumber);
    if ((!updateRecord && !updateEvents) || slot.Saved == 0)
        return;
    // Cleared before the checks, so that every early return below leaves the chart unsaved.
    slot.Saved = 0;
    const std::string path = TrimBlanks(slot.SavedFile);
    const std::int32_t r = slot.RecordNumber;
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as a missing file.
    if (path.empty() || !std::filesystem::exists(path, ec))
        return;
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    if (file < 1)
        return;
    const int kind = CurrentChartFileKind;
    ChartRecord stored;
    bool written = false;
    // The order matters: the number is checked against the file's count before anything is read.
    // With 12 records, record 13 is never looked up.
    if (r >= 1 && r <= count && TakesUpdate(kind, updateRecord) &&
        ReadChartFileRecord(kind, file, r, stored, static_cast<float>(ProgramSettings.UserSVP)) &&
        StoredDetailsMatch(kind, stored.Details, slot.Chart.Details)) {
        written = WriteBack(kind, file, path, r, stored, slotNumber, updateRecord, updateEvents);
        if (!written)
            ShowMessage("The chart could not be saved in " + path + ".",
                        msg::OKOnly + msg::Critical, "Save Error");
    }
    CloseChartFile(kind, file);
    // For this kind the outcome shows only after the close: a held file still marked Changed
    // counts as a failed write.
    if (written && kind == ChartFileV67)
        if (HeldChartFile* held = HeldChartFileOf(HeldChartFileIndex(path));
            held && held->Changed) {
            ShowMessage("The chart could not be saved in " + path + ".",
                        msg::OKOnly + msg::Critical, "Save Error");
            written = false;
        }
    if (written)
        slot.Saved = -1;
}

bool FindCalculatedChartOfRecord(const std::string& path, std::int32_t recordNumber, int& slot)
{
    const std::string wanted = LowerCaseAscii(path);
    // The list is 1-based, so ChartListIds[0] is not examined.
    for (int n = 1; n <= ChartListCount; ++n) {
        slot = ChartSlotOfId(ChartListIds[static_cast<size_t>(n)]);
        // A listed chart without a valid slot has no saved file to compare here and is passed
        // over.
        if (slot < 1 || slot > kChartSlots)
            continue;
        const CalcChartSlot& s = ChartSlot(slot);
        if (LowerCaseAscii(TrimBlanks(s.SavedFile)) == wanted && s.RecordNumber == recordNumber)
            return true;
    }
    return false;
}

} // namespace zn

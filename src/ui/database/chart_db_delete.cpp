// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_db_delete.h"

#include <algorithm>

#include "core/messages/messages.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/resource_strings.h"
#include "core/text/text_cleaning.h"
#include "core/text/text_replace.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "data/chartfiles/chart_file_images.h"
#include "platform/message_service.h"
#include "ui/database/chart_saving.h"

namespace zn {

namespace {

// Deletes charts from a chart file, either the selected ones or duplicates, by reading the file's
// entries into memory, dropping some and writing the rest back. mnuDel_Click asks first, then
// opens, reads and closes the file before the entries go through KeepUnselected or
// RemoveDuplicateCharts. The file is written only when at least one chart was dropped. The result
// tells the caller whether to list again, how many charts went and which position to go to.
std::string DeleteText(int entry)
{
    return GetResourceText(1400, entry);
}

std::string ChartQuestion(const ChartRecord& chart)
{
    const ChartDetails& d = chart.Details;
    return DeleteText(11) + "\r\n\r\n" + TrimBlanks(StripAtNull(d.Name)) + "\r\n" +
           ChartTypeText(" ", chart.ChartClass, chart.ChartType, chart.TypeParam1) + "\r\n" +
           TrimTrailingBlanks(DateRecordText(d.DateTime, d.CalendarStyle)) + " " +
           TrimTrailingBlanks(TimeRecordText(d.DateTime)) + "\r\n" +
           TrimBlanks(StripAtNull(d.Place));
}

// The charts of the selected rows stay or go, in file order.
std::vector<HeldChartEntry> KeepUnselected(const ChartDbModel& model,
                                           const ChartDbSelection& selection, bool askEach,
                                           std::vector<HeldChartEntry> entries,
                                           std::int32_t& deleted)
{
    // One slot more than there are entries, so that a 1-based record number can be used as the
    // index; slot 0 stays unused.
    std::vector<bool> selected(entries.size() + 1, false);
    for (int row : selection.Rows) {
        const std::int32_t r = model.RecordOfRow(row);
        // Record numbers outside the entries just read are skipped, and a row given twice only
        // sets the same flag again.
        if (r >= 1 && r <= static_cast<std::int32_t>(entries.size()))
            selected[static_cast<size_t>(r)] = true;
    }
    bool stopAsking = false;
    std::vector<HeldChartEntry> kept;
    for (size_t r = 1; r <= entries.size(); ++r) {
        HeldChartEntry& entry = entries[r - 1];
        bool remove = selected[r];
        if (remove && askEach) {
            int answer = msg::No;
            if (!stopAsking)
                answer = ShowMessage(ChartQuestion(entry.Chart), msg::YesNoCancel + msg::Question,
                                     DeleteText(9));
            // Cancel holds for the rest of the run: this chart and the selected ones after it are
            // kept without a question, while earlier Yes answers stand. Three selected charts
            // answered Yes, then Cancel, lose one.
            stopAsking = stopAsking || answer == msg::Cancel;
            remove = answer == msg::Yes;
        }
        if (remove)
            ++deleted;
        else
            kept.push_back(std::move(entry));
    }
    return kept;
}

} // namespace

ChartDeleteResult mnuDel_Click(ChartDbModel& model, const ChartDbSelection& selection, int index)
{
    ChartDeleteResult result;
    // Starts one past the current row, so 0 when there is none. After selected charts are deleted
    // it moves up by their number less one: current row 4 with 3 deleted gives 5 - 3 + 1 = 3.
    std::int32_t p0 = selection.Current + 1;
    if (index == 1 && selection.Rows.empty())
        return result;
    const std::string path = model.FilePath();
    if (model.Listing.Kind == ChartFileV12) {
        ShowMessage("Charts cannot be deleted from this chart file: files of its old kind are read "
                    "only.\r\n\r\n" +
                        path,
                    msg::Exclamation, DeleteText(9));
        return result;
    }
    bool askEach = false;
    if (index == 1) {
        const int answer = ShowMessage(
            FillTextPlaceholders(DeleteText(8), {std::to_string(selection.Rows.size())}) + " " +
                DeleteText(7),
            msg::YesNoCancel + msg::Question, DeleteText(9));
        if (answer == msg::Cancel)
            return result;
        // No does not call the deletion off: it removes the selected charts without asking about
        // each. Only Cancel leaves the file alone.
        askEach = answer == msg::Yes;
    } else if (ShowMessage(DeleteText(10), msg::OKCancel + msg::Question, DeleteText(9)) ==
               msg::Cancel) {
        return result;
    }

    std::int32_t count = 0;
    int number = OpenChartFile(path, count);
    // Taken straight after the open, since the reading, closing and writing below all depend on
    // this kind.
    const int kind = CurrentChartFileKind;
    if (number == 0)
        return result;
    // Set as soon as the file has opened, so the caller lists again even when reading or writing
    // fails; the returns above leave it unset.
    result.Relist = true;
    std::vector<HeldChartEntry> entries;
    const bool read = ReadChartFileEntries(kind, number, path, count, entries);
    const std::string title = ChartFileTitle(kind, number);
    // The title is fetched while the file is still open, and the file is closed before the write,
    // which goes by path.
    CloseChartFile(kind, number);
    std::int32_t differing = 0;
    if (!read) {
        ShowMessage("A chart of this file, its life events or its comment could not be read, so "
                    "nothing was deleted.\r\n\r\n" +
                        path,
                    msg::Exclamation, DeleteText(9));
    } else {
        std::vector<HeldChartEntry> kept;
        if (index == 1) {
            kept = KeepUnselected(model, selection, askEach, std::move(entries), result.Deleted);
        } else {
            DuplicateRemoval removal = RemoveDuplicateCharts(std::move(entries));
            kept = std::move(removal.Kept);
            result.Deleted = removal.Deleted;
            differing = removal.DifferingComments;
        }
        if (result.Deleted >= 1) {
            HeldChartFile image = MakeChartFileImage(kind, title, std::move(kept));
            // A failed write counts as nothing deleted, and p0 then stays where it was.
            if (!WriteChartFileImage(path, kind, image,
                                     CurrentChartSaveServices().OstrelPositions()))
                result.Deleted = 0;
            else if (index == 1)
                p0 = p0 - result.Deleted + 1;
        }
    }
    const auto rowsBefore = static_cast<std::int32_t>(model.Listing.Rows.size());
    // With 10 rows, current row 9 and nothing deleted, p0 is 10 and comes back to 9. An empty
    // listing gives -1, which the next step raises to 0.
    if (p0 >= rowsBefore)
        p0 = rowsBefore - 1;
    result.Position = std::max<std::int32_t>(p0, 0);
    // Duplicates are reported even when the count is 0, as the user has not seen which charts were
    // compared; after a failed read the earlier message stands alone.
    if (index == 2 && read) {
        std::string text = FillTextPlaceholders(DeleteText(12), {std::to_string(result.Deleted)});
        if (differing > 0)
            text += "\r\n\r\n" + FillTextPlaceholders(DeleteText(13), {std::to_string(differing)});
        ShowMessage(text, msg::Information, DeleteText(14));
    }
    return result;
}

} // namespace zn

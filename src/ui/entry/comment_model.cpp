// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/comment_model.h"

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "core/messages/messages.h"
#include "core/tables/chart_type_names.h"
#include "core/text/entry_text.h"
#include "core/text/text_cleaning.h"
#include "platform/message_service.h"
#include "ui/database/saved_chart_update.h"
#include "ui/entry/chart_entry_model.h"

#include <cstdlib>

namespace zn {

// Converts comments between the box's line feeds and the stored CR LF pairs, and carries one
// comment from its owner to the editor and back. An opener sets Tag and Owner, Form_Activate loads
// Memo and keeps a copy in SavedCommentText, and btnSave_Click stores Memo and renews that copy.
// At closing, TakeShownComment must run before Form_QueryUnload, which asks only if Memo differs
// from the copy.
std::string CommentToBox(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A CR with its LF counts as one break, so converting a text twice changes nothing: "a\nb\r\nc"
// gives "a\r\nb\r\nc" both times.
std::string CommentFromBox(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

// The chart entry window's name and comment, as the editor's owner.
class EntryCommentBoxes : public CommentOwnerBoxes {
  public:
    explicit EntryCommentBoxes(ChartEntryModel& entry) : entry_(entry) {}
    std::string OwnerName() const override { return entry_.Text(ChartEntryField::ChartName); }
    std::string OwnerComment() const override { return entry_.Text(ChartEntryField::Comment); }
    void SetOwnerComment(const std::string& text) override
    {
        entry_.SetText(ChartEntryField::Comment, text);
    }

  private:
    ChartEntryModel& entry_;
};

} // namespace

void CommentModel::OpenForEntry(ChartEntryModel& entry)
{
    // The boxes object keeps a reference to entry, so the entry model must outlive its use here.
    openedOwner_ = std::make_unique<EntryCommentBoxes>(entry);
    Owner = openedOwner_.get();
    Tag = "-1";
}

void CommentModel::OpenForEvents(std::unique_ptr<CommentOwnerBoxes> owner)
{
    openedOwner_ = std::move(owner);
    Owner = openedOwner_.get();
    Tag = std::to_string(kCommentOwnerEvents);
}

void CommentModel::OpenForChart(int chartId)
{
    // Owner points into openedOwner_, so the two are cleared together; otherwise Owner would point
    // at a deleted object.
    openedOwner_.reset();
    Owner = nullptr;
    Tag = std::to_string(chartId);
}

void CommentModel::Form_Activate()
{
    if (CommentLoaded)
        return;
    // An empty or non-numeric Tag gives 0, which stands for no owner: neither branch runs, here or
    // in btnSave_Click.
    CommentOwner = std::atoi(TrimBlanks(Tag).c_str());
    if (CommentOwner < 0) {
        lblName = Owner ? Owner->OwnerName() : std::string();
        if (CommentOwner == kCommentOwnerDatabase) {
            // Only the part before the first tab is shown: "Name\tRest" becomes "Name".
            const size_t tab = lblName.find('\t');
            if (tab != std::string::npos)
                lblName.erase(tab);
        }
        Memo = Owner ? Owner->OwnerComment() : std::string();
    } else if (CommentOwner > 0) {
        const int slot = ChartSlotOfId(CommentOwner);
        // A result below 1 counts as not found, and the label and text stay as they are.
        if (slot >= 1) {
            const ChartRecord& chart = ChartSlot(slot).Chart;
            lblName =
                TrimBlanks(StripAtNull(chart.Details.Name)) + " - " + ChartTypeDescription(chart);
            Memo = ChartSlotComment(slot);
        }
    }
    SavedCommentText = Memo;
    CommentLoaded = true;
}

void CommentModel::btnSave_Click()
{
    if (CommentOwner < 0) {
        if (Owner)
            Owner->SetOwnerComment(Memo);
    } else if (CommentOwner > 0) {
        const int slot = ChartSlotOfId(CommentOwner);
        if (slot >= 1) {
            ChartSlotComment(slot) = Memo;
            CalcChartSlot& chart = ChartSlot(slot);
            chart.CommentLength = static_cast<std::int32_t>(Memo.size());
            // Only a chart with both a file name and a positive record number has a saved record
            // to update.
            if (!chart.SavedFile.empty() && chart.RecordNumber > 0)
                UpdateSavedChart(slot, true, false);
            RetainChart(slot, 1, 1);
            if (ChartSlot(slot).Retained)
                SaveRetainedCharts();
            CurrentChartSlot = static_cast<std::int16_t>(slot);
        }
    }
    SavedCommentText = Memo;
}

void CommentModel::TakeShownComment(const std::string& boxText)
{
    const std::string shown = CommentFromBox(boxText);
    // Both sides are compared with CR LF breaks, so the box's own conversion does not count as a
    // change. A saved "a\nb" reads back as "a\r\nb"; the two match after conversion, and Memo
    // keeps the saved "a\nb".
    if (shown != CommentFromBox(SavedCommentText))
        Memo = shown;
    else
        Memo = SavedCommentText;
}

bool CommentModel::Form_QueryUnload()
{
    if (Memo == SavedCommentText)
        return true;
    return ShowMessage("The text has been changed. Are you sure that you wish to exit without "
                       "saving the changes?",
                       msg::OKCancel + msg::Exclamation, "Exit Without Saving?") == msg::OK;
}

} // namespace zn

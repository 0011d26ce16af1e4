// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

namespace zn {

// The chart comment editor ("Edit Charts Comments"): one chart's free comment
// text. Its owner is given by the window's Tag, set by the opener: "-1" the
// chart entry window, "-2" the chart database window, "-3" the life events
// editor (the editor only moves text between its box and the owner's, and
// the owner stores it with its record), or a calculated chart's id (the
// editor stores the comment itself: in the slot, in the chart file it was
// saved to, and in its retained copy). Line breaks are CR LF.

constexpr int kCommentOwnerEntry = -1;
constexpr int kCommentOwnerDatabase = -2;
constexpr int kCommentOwnerEvents = -3;

// The name and comment boxes of an owner window (tags -1 to -3).
class CommentOwnerBoxes {
  public:
    virtual ~CommentOwnerBoxes() = default;
    virtual std::string OwnerName() const = 0;
    virtual std::string OwnerComment() const = 0;
    virtual void SetOwnerComment(const std::string& text) = 0;
};

class ChartEntryModel;

class CommentModel {
  public:
    // The openers: the chart entry window (Tag "-1"), whose name and comment
    // fields the editor reads and writes; the life events editor (Tag "-3"),
    // through its description and memo boxes; a calculated chart (Tag = its
    // chart id).
    void OpenForEntry(ChartEntryModel& entry);
    void OpenForEvents(std::unique_ptr<CommentOwnerBoxes> owner);
    void OpenForChart(int chartId);

    std::string Tag;
    // For tags -1 to -3: the owner's boxes.
    CommentOwnerBoxes* Owner = nullptr;

    std::string lblName;
    std::string Memo;

    bool CommentLoaded = false;
    int CommentOwner = 0;
    std::string SavedCommentText;

    // The first activation after an opening fills the label and the text.
    void Form_Activate();
    // Gives the text to its owner (or stores a chart's comment); the window
    // then closes without asking.
    void btnSave_Click();
    // Closing: true when the window may close. A changed text asks "Exit
    // Without Saving?"; Cancel keeps the window open.
    // The text the box shows as the window closes: only a text the box
    // changed counts, its own line breaks read back as CR LF first.
    void TakeShownComment(const std::string& boxText);
    bool Form_QueryUnload();
    void Form_Unload() { CommentLoaded = false; }

  private:
    // The owner's boxes the openers made or were handed.
    std::unique_ptr<CommentOwnerBoxes> openedOwner_;
};

// Text as a multi-line box shows it (line feeds) and as the program keeps it
// (CR LF); a lone CR or LF becomes a CR LF pair.
std::string CommentToBox(const std::string& text);
std::string CommentFromBox(const std::string& text);

} // namespace zn

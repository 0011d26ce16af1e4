// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tooltip/tool_tip_model.h"

namespace zn {

// Keeps each property twice, as the stored value and as what the live tip shows. Setters always
// store, and touch the shown copy only while the tip is live. Create rebuilds the shown copy from
// the stored values, and Destroy resets only that copy.
void ToolTipModel::SetBackColor(std::int32_t colour)
{
    backColor_ = colour;
    if (live_)
        shown_.BackColour = colour;
}

void ToolTipModel::SetForeColor(std::int32_t colour)
{
    foreColor_ = colour;
    if (live_)
        shown_.TextColour = colour;
}

void ToolTipModel::SetTitle(const std::string& title)
{
    title_ = title;
    // A title set while the icon is 0 is stored but not shown; a later nonzero icon then brings
    // both out together.
    if (live_ && !title_.empty() && icon_ != tiNone) {
        shown_.Title = title_;
        shown_.Icon = icon_;
    }
}

void ToolTipModel::SetIcon(std::int32_t icon)
{
    icon_ = icon;
    // Setting the icon to 0 therefore leaves the old icon on a live tip.
    if (live_ && !title_.empty() && icon_ != tiNone) {
        shown_.Title = title_;
        shown_.Icon = icon_;
    }
}

void ToolTipModel::SetTipText(const std::string& text)
{
    tipText_ = text;
    if (live_)
        shown_.Text = text;
}

void ToolTipModel::Create()
{
    shown_ = {};
    shown_.Balloon = style_ == kBalloonStyle;
    shown_.CentredBelowTool = centered_;
    shown_.Text = tipText_;
    // Looser than the live rule: either a title or an icon is enough here.
    if (!title_.empty() || icon_ != tiNone) {
        shown_.Title = title_;
        shown_.Icon = icon_;
    }
    shown_.BackColour = backColor_;
    shown_.TextColour = foreColor_;
    shown_.VisibleTime = visibleTime_;
    shown_.DelayTime = delayTime_;
    live_ = true;
}

void ToolTipModel::Destroy()
{
    live_ = false;
    shown_ = {};
}

void SetUpNoteTip(ToolTipModel& m, const std::string& title, std::int32_t icon,
                  const std::string& text, bool balloon)
{
    m.SetStyle(balloon ? kBalloonStyle : 0);
    m.SetCentered(true);
    m.SetTipText(text);
    m.SetBackColor(kNoteBackColour);
    m.SetForeColor(kNoteTextColour);
    m.SetVisibleTime(kNoteVisibleTime);
    // Without a title the icon passed in is ignored too.
    if (!title.empty()) {
        m.SetTitle(title);
        m.SetIcon(icon);
    }
}

} // namespace zn

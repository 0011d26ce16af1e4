// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/patterns_model.h"

#include "ui/common/pattern_selection.h"

namespace zn {

// Keeps the pattern lines, the selection and the flag box in step with the global AspectPatterns
// table, which is read and changed in place. The table counts from 1 and the rows from 0, so row r
// stands for AspectPatterns[r + 1]. Form_Load must run before a click, because a row is accepted
// only if it lies within Lines. A changed flag goes first to the table, then to its line and last
// to the overlay file.
std::string PatternListText(const AspectPatternDef& def)
{
    std::string line = (def.Enabled ? "+  " : "    ") + def.Name;
    if (!def.OtherNames.empty()) {
        line += " [";
        for (std::size_t i = 0; i < def.OtherNames.size(); ++i)
            line += (i ? "/" : "") + def.OtherNames[i];
        line += "]";
    }
    return line;
}

void PatternsModel::Form_Load()
{
    if (overlayPath.empty())
        overlayPath = AspectPatternOverlayPath();
    Lines.clear();
    for (std::int32_t i = 1; i <= AspectPatternCount; ++i)
        Lines.push_back(PatternListText(AspectPatterns[static_cast<std::size_t>(i)]));
    lstPatterns_Click(StartPatternIndex - 1);
}

const AspectPatternDef* PatternsModel::SelectedDefinition() const
{
    if (Selected < 0 || Selected >= AspectPatternCount)
        return nullptr;
    return &AspectPatterns[static_cast<std::size_t>(Selected) + 1];
}

void PatternsModel::lstPatterns_Click(int row)
{
    // A row outside Lines, such as the -1 that StartPatternIndex 0 gives, becomes no selection,
    // and the box is then disabled and unticked.
    Selected = row >= 0 && row < static_cast<int>(Lines.size()) ? row : -1;
    const AspectPatternDef* def = SelectedDefinition();
    CheckEnabled = def != nullptr;
    Checked = def && def->Enabled;
}

bool PatternsModel::chkEnabled_Click(bool ticked)
{
    if (Selected < 0 || Selected >= AspectPatternCount)
        return true;
    AspectPatternDef& def = AspectPatterns[static_cast<std::size_t>(Selected) + 1];
    Checked = ticked;
    // An unchanged flag counts as success and does not rewrite the overlay.
    if (def.Enabled == ticked)
        return true;
    def.Enabled = ticked;
    Lines[static_cast<std::size_t>(Selected)] = PatternListText(def);
    return WriteAspectPatternEnabled(overlayPath, def);
}

bool PatternsModel::lstPatterns_DblClick()
{
    if (!SelectedDefinition())
        return true;
    return chkEnabled_Click(!Checked);
}

std::string PatternsNotSavedText(const std::string& overlayPath)
{
    return "The choice of aspect patterns could not be saved in " + overlayPath +
           ".\r\n\r\nIt holds until the program ends.";
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/aspects/aspect_patterns.h"

namespace zn {

// The list line of a pattern: "+  " when enabled, four blanks when not, the
// name, and " [" the other names joined by "/" "]" when it has any.
std::string PatternListText(const AspectPatternDef& def);

// The aspect pattern dialog ("Aspect Patterns") without the window: the
// definitions of AspectPatterns, one line each, the selected one's "Enabled"
// flag, and the user's overlay file that a changed flag is written to at
// once. Without a selection (no patterns, or StartPatternIndex naming none)
// the flag box has nothing to act on and nothing is drawn or written.
class PatternsModel {
  public:
    // Fills the lines and selects line StartPatternIndex - 1.
    void Form_Load();

    std::vector<std::string> Lines;
    int Selected = -1;
    bool Checked = false;
    bool CheckEnabled = false;

    // The definition of the selected line; nullptr without one.
    const AspectPatternDef* SelectedDefinition() const;

    void lstPatterns_Click(int row);
    // The flag box as the user left it: the selected pattern's flag, its
    // line and, when the flag changed, its "Enabled" key in the overlay.
    // False when the overlay could not be written (the flag stays changed
    // for this run).
    bool chkEnabled_Click(bool ticked);
    // Toggles the flag box.
    bool lstPatterns_DblClick();

    // The overlay file written (AspectPatternOverlayPath by default).
    std::string overlayPath;
};

// What the user reads when the choice of patterns could not be written.
std::string PatternsNotSavedText(const std::string& overlayPath);

} // namespace zn

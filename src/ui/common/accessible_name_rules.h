// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The texts and the choice of label behind the accessible names that
// NameControlsForAccessibility gives (accessible_names.h), on UTF-8 text.

// A caption as it is read out: without its mnemonic marks ("&&" is a
// literal ampersand), its blanks simplified and without the colons and
// "..." at its end.
std::string SpokenCaption(const std::string& caption);

// The words of an object name (an ASCII identifier): its lower-case kind
// prefix and a "_<digits>" end dropped and its capitals split ("lvCharts" ->
// "Charts", "txtBirthDate" -> "Birth Date").
std::string ObjectNameWords(const std::string& objectName);

// A control's or a label's place in their parent, edges inclusive.
struct NamedArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Height() const { return bottom - top + 1; }
};

// How near a shown label stands to the control it may name: a label that
// ends just before it on its line counts by the gap, one just above it by
// 1000 and the gap; -1 for a label too far or elsewhere. The nearest wins.
int LabelDistance(const NamedArea& control, const NamedArea& label);

} // namespace zn

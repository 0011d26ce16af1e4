// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

class QWidget;

namespace zn {

// Captions and tool tips from the string table. A widget's caption is its
// button text, label text, group-box title or, for a window, its title;
// widgets without a caption take only the tool tip. A widget's "Tag" is its
// dynamic property "Tag" (text; its leading number counts).

// One control from entry group + index: without '|' the caption; with '|'
// each part only when it is not empty.
void SetControlResourceText(QWidget* control, int group, int index);

// The form's title from entry group + its Tag (when above 0), then every
// child widget whose Tag is above 0, in creation order: caption and tool tip
// from entry group + Tag, empty parts included.
void ApplyFormResourceTexts(QWidget* form, int group);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace zn {

// Gives every control under `root` (and `root` itself) an accessible name and
// description where it has none, so that a screen reader can say what each
// one is: a button by its caption, a field by the label that stands before
// or above it (or whose buddy it is), a frame by its title, anything else by
// its tool tip or its object name in words. Names set by hand are kept.
void NameControlsForAccessibility(QWidget* root);

// Names the controls of every window as it is first shown, and reports plain
// top-level windows of ours to assistive technology as windows rather than
// as anonymous panes. Installed once at start-up.
void InstallAccessibleNaming();

// The words of an object name: its lower-case kind prefix dropped and its
// capitals split ("lvCharts" -> "Charts", "txtBirthDate" -> "Birth Date").
QString WordsOfObjectName(const QString& objectName);

} // namespace zn

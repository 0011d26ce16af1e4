// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

class QWidget;

namespace zn {

// Joins the graphic ephemeris window and the task list both ways: the
// window's runs, copies and Quit are recorded, and replayed Graphic
// Ephemeris steps draw, copy, print and hide in it (made over `parent` on
// first use). Remove undoes both.
void InstallGraphicEphemerisTasks(QWidget* parent);
void RemoveGraphicEphemerisTasks();

} // namespace zn

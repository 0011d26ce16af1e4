// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/files/file_manager_model.h"

namespace zn {

// What Select sets in motion in the running program: for a user-defined
// points file, the number of points in use follows the file, the points are
// all aspected, and the points of every chart of the main chart list are
// computed again (a chart in no slot read back into a temporary slot that
// is released afterwards).
// The choice is recorded as a Select file step while the user's actions are
// recorded. The report window's redraw mark and the calendar cache stay
// those of the base class until those subsystems exist.
class ProgramFileManagerServices : public FileManagerServices {
  public:
    void RecalculateUserPoints() override;
    void RecordFileSelection(const std::string& name, int16_t kind, int16_t subkind,
                             int chartNumber) override;
};

} // namespace zn

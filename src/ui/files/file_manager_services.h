#pragma once

#include "ui/files/file_manager_model.h"

namespace zn {

// What Select sets in motion in the running program: the user-defined
// points of every chart of the main chart list computed again (a chart in
// no slot read back into a temporary slot that is released afterwards).
// Task recording, the report window's redraw mark and the calendar cache
// stay those of the base class until those subsystems exist.
class ProgramFileManagerServices : public FileManagerServices {
  public:
    void RecalculateUserPoints() override;
};

} // namespace zn

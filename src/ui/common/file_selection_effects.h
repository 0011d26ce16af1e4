// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "core/settings/file_kinds.h"

namespace zn {

// What making a file current sets in motion, as far as the subsystems it
// reaches are present: the point selections, a chart's own point selection,
// the aspect set files, the colour tables, the interpretation files and the
// loaded star, part and body tables. The chart database and place windows
// take their files through their own commands.
class UiFileSelectionEffects : public FileSelectionEffects {
  public:
    // The chart's slot takes the name (80 characters at most) as its own
    // point selection, and the slot is written to its retained-chart file.
    // A chart that is in no slot and cannot be read back does nothing.
    void SetChartPointFile(int chartId, const std::string& name) override;
    // Subkinds 0..3 read the file into the sign, sign fill, point and aspect
    // colour tables; a file that cannot be opened keeps the colours.
    void LoadColourFile(int subkind, const std::string& path) override;
    // 0 displayed, 1 aspected, 8 displayed transiting points; a file that
    // cannot be read keeps the selection.
    void ReadPointFile(int which, const std::string& path) override;
    void SetAspectFile(const std::string& name, int type, bool readNow) override;
    void SetInterpretationFile(int type, const std::string& name) override;
    void ForgetLoadedCount(int kind) override;
};

} // namespace zn

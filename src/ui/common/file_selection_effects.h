#pragma once

#include <string>

#include "core/settings/file_kinds.h"

namespace zn {

// What making a file current sets in motion, as far as the subsystems it
// reaches are present: a chart's own point selection and the colour tables.
// The other effects stay those of the base class until their subsystems
// provide them.
class UiFileSelectionEffects : public FileSelectionEffects {
  public:
    // The chart's slot takes the name (80 characters at most) as its own
    // point selection, and the slot is written to its retained-chart file.
    // A chart that is in no slot and cannot be read back does nothing.
    void SetChartPointFile(int chartId, const std::string& name) override;
    // Subkinds 0..3 read the file into the sign, sign fill, point and aspect
    // colour tables; a file that cannot be opened keeps the colours.
    void LoadColourFile(int subkind, const std::string& path) override;
};

} // namespace zn

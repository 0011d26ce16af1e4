// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tasks/task_step.h"

namespace zn {

// What a Page step keeps of a page drawn with its charts: the page's name
// without folder and ".pag"; ParamA 1 when the page is not in the user's
// Pages folder (the replay then reads it from the system data folder);
// ParamB the metafile captions switch; ParamC 1 for dial style; the chart
// ids drawn (chartIds 1..n, element 0 unused). Folders end in "/".
void FillPageTaskStep(TaskStep& step, int destination, const std::string& pageFile,
                      const std::string& pagesFolder, bool captions, bool dialStyle,
                      const std::vector<std::int16_t>& chartIds);

// While recording, appends a Page step with those fields and returns its
// number; 0 when recording is off or the step was refused (with a
// message: more than 15 charts).
int RecordPageTaskStep(int destination, const std::string& pageFile, const std::string& pagesFolder,
                       bool captions, bool dialStyle, const std::vector<std::int16_t>& chartIds);

} // namespace zn

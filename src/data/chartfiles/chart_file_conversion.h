// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// Turns a chart file of kind 0, 1 or 2 into a kind-3 file of the same name
// with the extension ".ZNcht", its comments moved inside. Copies of the old
// file and its ".chm" comment file are kept first in the Charts folder's
// "OldChart" folder (kind 0 as ".ch2", kind 1 as ".ch4" and ".chm", kind 2 as
// ".ch5" and ".cm5"). The new file is built beside the old one under the
// extension ".ch6" and takes its final name by a rename that never replaces
// another file; only then are the old chart file and comment file removed.
//
// failed is 0 after a complete conversion, with path naming the new file and
// newExtension ".ZNcht"; otherwise -1, path unchanged, newExtension "" and
// the old files as they were. A ".ZNcht" file of that name that already
// exists is never replaced: the conversion is refused with a message. Charts
// of the oldest kind take legacyUserSVP ("UserSVP") as their SVP.
void ConvertOldChartFile(int oldKind, std::string& path, std::string& newExtension,
                         std::int16_t& failed, float legacyUserSVP = 0);

} // namespace zn

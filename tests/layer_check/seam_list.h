// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// The seams of the source tree: the installable interfaces by which a lower
// layer reaches a window or an outside service that a higher layer owns. Each
// is a visible decision, written in kSeams with the folder that declares it
// and the layer that implements it. Every `Install<Name>(` declared in a
// header below ui must be listed, and declared in the folder the list names;
// so must every registered function or window there: a free
// `void Set<Name>(` whose first parameter is a std::function, a function
// pointer, a type of its header that is or holds one, or a pointer to an
// interface of its header (listed by its whole name, "SetChartCommandHost").

#include "layer_check/layer_check.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zn::layers {

struct Seam {
    std::string name;        // the interface: InstallTextInput installs "TextInput"
    std::string declaredIn;  // the folder of its header, e.g. "core/messages"
    std::string implementer; // the layer that installs the real one, e.g. "ui"
};

// The seams the program allows.
const std::vector<Seam>& AllowedSeams();

// One violation for each Install* or registered function declared in a
// header below ui that the list does not hold, or holds for another folder; and one for each listed
// seam whose implementing layer may not include its declaring layer.
std::vector<Violation> CheckSeams(const std::filesystem::path& sourceRoot,
                                  const std::vector<Seam>& allowed = AllowedSeams());

} // namespace zn::layers

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/dynamic/dynamic_setups.h"

namespace zn {

// The stored setups the program ships for a new user: "dynsetup.fil" (report
// setups) and "ephsetup.fil" (ephemeris setups) of the user-files template's
// Settings folder. tools/gen_dynamic_setups writes them with the setup
// writer; the tests compare the shipped copies with these bytes.
std::vector<DynamicSetupRecord> ShippedDynamicSetups(int kind);
std::string ShippedDynamicSetupBytes(int kind);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// Installs every table procedure and self-drawing object built so far in
// the filler registry, under the routine names the object kinds route to.
void RegisterPageTableProcedures();

} // namespace zn

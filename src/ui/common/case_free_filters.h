// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QStringList>

#include <string>

namespace zn {

// Qt name filters for a "description|patterns" filter text (as QtNameFilters
// converts it), with every pattern also in the other letter case: native
// file dialogs match case-sensitively, and files made on other systems are
// often named in capitals ("*.wh1" gives "*.wh1 *.WH1").
QStringList CaseFreeNameFilters(const std::string& filter);

} // namespace zn

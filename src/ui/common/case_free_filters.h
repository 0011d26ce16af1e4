// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QStringList>

#include <string>

namespace zn {

// Qt name filters for a filter text of "description|patterns" pairs joined
// by '|', patterns separated by ';': "JPEG Files (*.jpg;*.jpeg)|*.jpg;*.jpeg"
// gives "JPEG Files (*.jpg *.jpeg)". A description's own parenthesised list
// is replaced by the patterns of its pair.
QStringList QtNameFilters(const std::string& filter);

// Qt name filters for a "description|patterns" filter text (as QtNameFilters
// converts it), with every pattern also in the other letter case: native
// file dialogs match case-sensitively, and files made on other systems are
// often named in capitals ("*.wh1" gives "*.wh1 *.WH1").
QStringList CaseFreeNameFilters(const std::string& filter);

} // namespace zn

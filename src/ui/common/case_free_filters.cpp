// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/case_free_filters.h"

#include "ui/common/file_dialog_rules.h"

namespace zn {

// Turns filter texts into Qt string lists: NameFilterLines or CaseFreeFilterLines does the
// parsing, and each line it returns becomes one entry, decoded from UTF-8 and kept in order.
QStringList QtNameFilters(const std::string& filter)
{
    QStringList filters;
    for (const std::string& line : NameFilterLines(filter))
        filters << QString::fromStdString(line);
    return filters;
}

QStringList CaseFreeNameFilters(const std::string& filter)
{
    QStringList filters;
    for (const std::string& line : CaseFreeFilterLines(filter))
        filters << QString::fromStdString(line);
    return filters;
}

} // namespace zn

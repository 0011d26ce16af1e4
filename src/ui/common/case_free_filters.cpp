// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/case_free_filters.h"

#include "ui/common/file_dialogs.h"

namespace zn {

QStringList CaseFreeNameFilters(const std::string& filter)
{
    QStringList filters = QtNameFilters(filter);
    for (QString& entry : filters) {
        const qsizetype open = entry.lastIndexOf('(');
        if (open < 0 || !entry.endsWith(')'))
            continue;
        QStringList patterns;
        for (const QString& pattern :
             entry.mid(open + 1, entry.size() - open - 2).split(' ', Qt::SkipEmptyParts))
            for (const QString& variant : {pattern, pattern.toLower(), pattern.toUpper()})
                if (!patterns.contains(variant))
                    patterns << variant;
        entry = entry.left(open + 1) + patterns.join(' ') + ")";
    }
    return filters;
}

} // namespace zn

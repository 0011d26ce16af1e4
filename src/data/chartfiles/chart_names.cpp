// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_names.h"

#include <algorithm>
#include <cctype>

#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"

namespace zn {

// Chooses the text a chart is shown under from the two names its record holds, and renames a dated
// chart when its date changes, without altering the record.
std::string ChartDisplayName(const ChartRecord& record)
{
    std::string name = StripAtNull(record.Details.Name);
    if (name.empty())
        name = StripAtNull(record.BaseDetails.Name);
    return name.empty() ? "(No name)" : name;
}

std::string SecondChartName(const ChartRecord& record)
{
    const std::string second = StripAtNull(record.BaseDetails.Name);
    const std::string first = StripAtNull(record.Details.Name);
    if (second.empty() || first.empty() || first == second)
        return {};
    return second;
}

// Everything after the recognised beginning is dropped: "Transits 1 May, noon" with "2 Jun"
// becomes "Transits 2 Jun".
std::string MakeEventChartName(const std::string& name, const std::string& dateText)
{
    if (StartsWithAscii(name, "Transits"))
        return "Transits " + dateText;
    if (StartsWithAscii(name, "Event of"))
        return "Event of " + dateText;
    return name;
}

} // namespace zn

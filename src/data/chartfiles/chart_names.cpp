#include "data/chartfiles/chart_names.h"

#include <algorithm>
#include <cctype>

#include "core/text/text_cleaning.h"

namespace zn {

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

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

std::string MakeEventChartName(const std::string& name, const std::string& dateText)
{
    if (StartsWithNoCase(name, "Transits"))
        return "Transits " + dateText;
    if (StartsWithNoCase(name, "Event of"))
        return "Event of " + dateText;
    return name;
}

} // namespace zn

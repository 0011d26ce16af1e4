// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_as_client.h"

#include "core/records/chart_codes.h"
#include "core/text/text_cleaning.h"
#include "data/chartfiles/chart_file_access.h"

namespace zn {

namespace {

// The text of a fixed field as it is stored: padded with blanks to its width.
std::string Padded(std::string text, size_t width)
{
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

} // namespace

std::int32_t AddChartAsClient(const std::string& path, std::int32_t recordNumber,
                              ChartClientList& clients, float legacyUserSVP)
{
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    if (file < 1)
        return 0;
    const int kind = CurrentChartFileKind;
    ChartRecord chart;
    const bool read = ReadChartFileRecord(kind, file, recordNumber, chart, legacyUserSVP);
    // Closed again, so that a file the chart database holds open stays as it was.
    CloseChartFile(kind, file);
    if (!read || chart.ChartClass != ChartClassNatal)
        return 0;

    ChartClientFields client;
    const std::string name = StripAtNull(chart.Details.Name);
    if (!name.empty())
        clients.SplitName(name, client.Firstname, client.Lastname);
    client.Title = chart.EventType == EventTypeMale     ? "Mr."
                   : chart.EventType == EventTypeFemale ? "Ms."
                                                        : "";
    const DateTimeRecord& when = chart.Details.DateTime;
    client.Birthday = clients.FormatDateString(when.year, when.month, when.day, when.hour,
                                               when.minute, when.second);
    client.Notes = Padded(chart.Source, ChartSourceChars);
    client.Birthplace = Padded(chart.Details.Place, ChartPlaceChars);
    client.Birthcountry = Padded(chart.Details.Country, ChartCountryChars);
    return clients.ClientAdd(client);
}

} // namespace zn

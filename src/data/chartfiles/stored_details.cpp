// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/stored_details.h"

#include "data/chartfiles/chart_comparisons.h"
#include "data/chartfiles/chart_record_codec.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Decides whether chart details read from a file still equal the expected ones, allowing for what
// the format loses. For ChartFileV34 the expected details first go through an in-memory write and
// read of a kind-1 record. Both sides then get their texts padded or cut to the same fixed widths
// before SameChartDetails compares them.
std::string Field(std::string text, size_t width)
{
    text.resize(width, ' ');
    return text;
}

ChartDetails Padded(ChartDetails details)
{
    details.Name = Field(details.Name, ChartNameChars);
    details.Place = Field(details.Place, ChartPlaceChars);
    details.Country = Field(details.Country, ChartCountryChars);
    details.Zone.abbreviation = Field(details.Zone.abbreviation, ZoneAbbreviationChars);
    return details;
}

// The details as a kind-1 record on file gives them back.
ChartDetails ThroughKind1(const ChartDetails& details)
{
    ChartRecord chart;
    chart.Details = Padded(details);
    RecordWriter out;
    WriteLegacyChartRecord1(out, ConvertChartRecordToV34(chart));
    const std::string bytes = out.Take();
    RecordReader in(bytes);
    LegacyChartRecord1 record;
    ReadLegacyChartRecord1(in, record);
    ChartRecord back;
    ConvertLegacyChartRecord1(record, back);
    return back.Details;
}

} // namespace

bool StoredDetailsMatch(int kind, const ChartDetails& stored, const ChartDetails& expected)
{
    // A 40-character name comes back from kind 1 with 30, so comparing it unconverted would report
    // a mismatch.
    const ChartDetails wanted = kind == ChartFileV34 ? ThroughKind1(expected) : expected;
    return SameChartDetails(Padded(stored), Padded(wanted));
}

} // namespace zn

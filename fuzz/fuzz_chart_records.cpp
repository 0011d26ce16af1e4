// SPDX-License-Identifier: AGPL-3.0-or-later
// One chart record of every file version, decoded as the chart files read it,
// checked for range, then taken through what a listed chart meets: the texts
// of its zone and coordinates, the version 3/4 conversion, the record writer
// and the house calculation at its latitude.
#include <cstdint>
#include <string>

#include "calc/chart/house_systems.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "core/records/chart_ranges.h"
#include "core/time/zone_text.h"
#include "core/values/zodiac_text.h"
#include "data/chartfiles/chart_record_codec.h"
#include "data/chartfiles/ostrel_record.h"
#include "fuzz_support.h"
#include "platform/message_service.h"
#include "platform/record_io.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static ScopedRecordingMessages messages;
    messages->Clear();
    const int kind = data[0] % 4;
    const int houseSystem = data[1] % 34; // 0 and 33 are out of range on purpose
    const std::string bytes(fuzz::Bytes(data + 2, size - 2));
    ChartRecord chart;
    try {
        RecordReader in(bytes);
        if (kind == 0) {
            LegacyChartRecord0 r;
            ReadLegacyChartRecord0(in, r);
            ConvertLegacyChartRecord0(r, chart, 24.0f);
        } else if (kind == 1) {
            LegacyChartRecord1 r;
            ReadLegacyChartRecord1(in, r);
            ConvertLegacyChartRecord1(r, chart);
        } else if (kind == 2) {
            ReadChartRecordBytes(in, chart);
        } else {
            if (bytes.size() < static_cast<size_t>(OstrelRecordBytes))
                return 0;
            LegacyChartRecord1 r;
            ReadOstrelRecord(bytes, r);
            ConvertLegacyChartRecord1(r, chart);
        }
    } catch (const ShortRecordError&) {
        return 0;
    }
    ClampChartClassAndType(chart);
    const bool inRange = ChartRecordInRange(chart);

    // The text and writer routines guard themselves, in range or not.
    (void)ZoneHoursText(chart.Details.Zone.hours);
    int d = 0, m = 0, s = 0;
    DecimalToDMS(chart.Details.Latitude, d, m, s);
    DecimalToDMS(chart.Details.Longitude, d, m, s);
    RecordWriter out;
    WriteLegacyChartRecord1(out, ConvertChartRecordToV34(chart));
    WriteChartRecordBytes(out, chart);

    CalcChartSlot slot;
    const double ramc = inRange ? 360.0 - chart.Details.Longitude : chart.Details.Longitude;
    CalcHouses(slot, ramc, 23.44, chart.Details.Latitude, houseSystem, chart.UserSVP);
    return 0;
}

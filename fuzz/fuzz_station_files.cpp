// SPDX-License-Identifier: AGPL-3.0-or-later
// A station file: its records searched around a few moments for each size
// of window.
#include <cstdint>
#include <string>
#include <vector>

#include "calc/ephemeris/station_files.h"
#include "fuzz_support.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<StationRecord> records = DecodeStationRecords(fuzz::Bytes(data, size));
    for (double jd : {2451545.0, 2415020.5, 2488069.5})
        for (int point : {2, 5, 8}) {
            StationWindow window;
            SearchStationRecords(records, jd, point, 100.0, window);
        }
    return 0;
}

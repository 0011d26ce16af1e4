// SPDX-License-Identifier: AGPL-3.0-or-later
#include "bench_support.h"

#include <cstdlib>

#include "calc/chart/ephemeris_path.h"
#include "core/settings/calc_settings.h"

namespace zn::bench {

// Gives the benches one shared ephemeris source and one fixed natal chart, so that runs using them
// work from the same input.
void OpenBenchEphemeris()
{
    const char* env = std::getenv("SE_EPHE_PATH");
    // An empty variable counts as unset and falls back too.
    SetSwissEphPath(env && *env ? env : "/usr/share/libswe/ephe", CalcOptions());
}

ChartRecord BerlinNatal1990(int houseSystem)
{
    ChartRecord record;
    record.Details.Name = "Natal";
    record.Details.DateTime.year = 1990;
    record.Details.DateTime.month = 6;
    record.Details.DateTime.day = 15;
    record.Details.DateTime.hour = 12;
    record.Details.DateTime.minute = 30;
    record.Details.Latitude = static_cast<float>(kBerlinLatitude);
    // Longitude is stored positive to the west, so 13°24' E becomes about -13.4.
    record.Details.Longitude = -static_cast<float>(kBerlinLongitudeEast);
    record.HouseSystem = static_cast<std::uint8_t>(houseSystem);
    return record;
}

} // namespace zn::bench

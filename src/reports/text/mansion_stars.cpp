// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/mansion_stars.h"

#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/planet_library.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// Keeps a table of the mansion stars and finds which mansion a right ascension falls in.
// ComputeMansionStarRAs fills the table through LoadMansionStars when needed and works out the
// star positions for a chart; ChineseMansionOfRA then searches those values. The table and the
// missing-file flag last between calls until ResetMansionStars clears them.
MansionStarTable g_table;
bool g_missingReported = false;

} // namespace

const MansionStarTable& MansionStars()
{
    return g_table;
}

void LoadMansionStars(const std::string& fileName)
{
    const std::string path = FolderPaths[fpProgram] + fileName;
    // Charts are redrawn often; a missing file is said once, and looked for
    // again each time in case it was put back.
    std::int16_t probe = OpenDataFile(path, dfInput, 0, false, !g_missingReported);
    if (probe == 0) {
        g_missingReported = true;
        return;
    }
    CloseDataFile(probe);
    std::int16_t count = 0;
    bool failed = true;
    // Read into a local table first, so a failed or short file leaves the table in use untouched.
    MansionStarTable loaded;
    ReadFixedStarFile(path, loaded.LoadedFile, count, loaded.StarRecord, loaded.StarText, failed);
    if (failed || count < 28)
        return;
    loaded.StarCount = count;
    g_table = std::move(loaded);
}

void ComputeMansionStarRAs(int slot, const std::string& fileName, MansionRAs& ras,
                           std::int16_t& error)
{
    error = -1;
    // A zero right ascension in the first star also counts as not loaded.
    if (g_table.StarCount < 28 || g_table.StarRecord[1].StarData.rightAscension == 0)
        LoadMansionStars(fileName);
    if (g_table.StarCount < 28)
        return;
    const CalcChartSlot& chart = ChartSlot(slot);
    for (size_t n = 1; n <= 28; ++n) {
        const StarCatalogueValues& s = g_table.StarRecord[n].StarData;
        double ra = 0, decl = 0, lon = 0, lat = 0;
        CalcStarPos(s.rightAscension, s.declination, s.properMotionRA, s.properMotionDeclination,
                    s.parallax, chart.EphemerisJulianDay, chart.Longitude[3], ra, decl, lon, lat);
        ras[n] = ra;
    }
    error = 0;
}

std::int16_t ChineseMansionOfRA(double ra, const MansionRAs& ras)
{
    for (size_t n = 1; n <= 28; ++n) {
        const double g = ras[n];
        const double i = ras[n % 28 + 1];
        // The successor of 28 is 1. With a star at 350 and the next at 5, the second form holds
        // both 355 and 2; a plain range test would hold neither.
        const bool holds = g < i ? (g <= ra && ra < i) : (ra >= g || ra < i);
        if (holds)
            return static_cast<std::int16_t>(n);
    }
    return 0;
}

void ResetMansionStars()
{
    g_table = MansionStarTable{};
    g_missingReported = false;
}

ZN_PROGRAM_STATE_RESET(kResetReports + 12, MansionStars, ResetMansionStars);

} // namespace zn

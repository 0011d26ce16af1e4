// SPDX-License-Identifier: AGPL-3.0-or-later
// Writes the solar and lunar eclipse catalogues SEclipse.bin and LEclipse.bin
// from the Swiss Ephemeris for 1800-2400 AD:
//
//     zn_gen_eclipse_catalogues <ephemeris folder> <output folder>
//
// The output depends only on the library and its files: the same inputs give
// the same bytes, and the shipped files are never edited by hand.
//
// What each field holds:
//  - day, hour, minute: greatest eclipse in UT rounded to the minute, the
//    carry going into the day (day = Julian day of 0h UT less 0.5);
//  - type: from the library's type bits;
//  - series: the van den Bergh Saros series (attr[9]) times 10;
//  - gamma: the least distance of the shadow axis from the Earth's centre
//    (solar) or of the Moon's centre from the axis of the Earth's shadow
//    (lunar), in equatorial Earth radii, positive north; from the geometric
//    geocentric equatorial positions of Sun and Moon at greatest eclipse;
//  - solar magnitude: the library's magnitude at greatest eclipse (attr[8],
//    the ratio of the diameters for central eclipses);
//  - solar duration: seconds from the 2nd to the 3rd contact at the point of
//    greatest eclipse, 0 for partial eclipses;
//  - lunar magnitudes: the library's umbral and penumbral magnitudes. For a
//    penumbral eclipse the library gives an umbral magnitude of 0 where
//    canons print a negative one; the catalogue keeps the library's 0;
//  - lunar semi-durations: half the partial and the total phase, in minutes,
//    rounded;
//  - the bytes the program does not read are 0.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <swephexp.h>

#include "calc/eclipses/eclipse_library.h"
#include "calc/eclipses/eclipse_records.h"
#include "platform/record_io.h"

namespace {

using zn::EclipseCatalogueHeader;
using zn::LunarEclipseRecord;
using zn::SolarEclipseRecord;

// The span of the catalogues, 1800-2400 AD, in Julian days at 0h UT. The
// program answers outside it from the library's own search (the records made
// by the same code as these).
const double kFirstJD = swe_julday(1800, 1, 1, 0, SE_GREG_CAL);
const double kLastJD = swe_julday(2400, 1, 1, 0, SE_GREG_CAL);

template <class Record, class Find>
bool Eclipses(std::vector<Record>& records, Find find, double (*maximumOf)(const Record&),
              const char* what)
{
    double jd = kFirstJD;
    for (;;) {
        Record r;
        if (!find(jd, false, r)) {
            std::fprintf(stderr, "%s eclipse search failed after %.5f\n", what, jd);
            return false;
        }
        const double maximum = maximumOf(r);
        if (maximum >= kLastJD)
            return true;
        records.push_back(r);
        jd = maximum + 1;
    }
}

EclipseCatalogueHeader HeaderOf(std::size_t count)
{
    EclipseCatalogueHeader h;
    h.count = static_cast<std::int32_t>(count);
    h.firstDay = static_cast<std::int32_t>(std::lround(kFirstJD - 0.5));
    h.lastDay = static_cast<std::int32_t>(std::lround(kLastJD - 0.5));
    return h;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <ephemeris folder> <output folder>\n", argv[0]);
        return 2;
    }
    std::string ephe = argv[1];
    swe_set_ephe_path(ephe.data());
    std::string out = argv[2];
    if (!out.empty() && out.back() != '/')
        out += '/';
    std::vector<SolarEclipseRecord> solar;
    std::vector<LunarEclipseRecord> lunar;
    if (!Eclipses(solar, zn::LibrarySolarEclipse, zn::SolarRecordMaximum, "solar") ||
        !Eclipses(lunar, zn::LibraryLunarEclipse, zn::LunarRecordMaximum, "lunar"))
        return 1;
    swe_close();
    std::string error;
    if (!zn::WriteFileAtomically(out + "SEclipse.bin",
                                 zn::EncodeSolarCatalogue(HeaderOf(solar.size()), solar), &error) ||
        !zn::WriteFileAtomically(out + "LEclipse.bin",
                                 zn::EncodeLunarCatalogue(HeaderOf(lunar.size()), lunar), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%zu solar, %zu lunar eclipses\n", solar.size(), lunar.size());
    return 0;
}

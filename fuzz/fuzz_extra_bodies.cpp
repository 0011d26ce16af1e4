// SPDX-License-Identifier: AGPL-3.0-or-later
// The extra bodies' data: an element file (".ELM", kinds E and X) read at
// a few moments, and the fictitious bodies' "seorbel.txt".
#include <cstdint>
#include <string>

#include "calc/ephemeris/fictitious_bodies.h"
#include "calc/ephemeris/orbital_elements.h"
#include "calc/ephemeris/swiss_eph.h"
#include "fuzz_support.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::Bytes(data, size);
    const std::string path = fuzz::WriteScratchFile("N0000120.ELM", bytes);
    for (double jd : {2451545.0, 2415020.5, 2488069.5}) {
        std::string name;
        StateVector state;
        int status = -1;
        ReadElementFile(path, jd, name, state, status);
    }
    fuzz::WriteScratchFile("seorbel.txt", bytes);
    static const bool pathSet = [] {
        SwissEphSetPath(fuzz::ScratchFolder());
        return true;
    }();
    (void)pathSet;
    ResetFictitiousBodies();
    PointRecord position;
    (void)FictitiousBodyPosition(2451545.0, kSweCupido, position);
    return 0;
}

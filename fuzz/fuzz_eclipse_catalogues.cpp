// SPDX-License-Identifier: AGPL-3.0-or-later
// The eclipse catalogues (SEclipse.bin, LEclipse.bin): the input is both
// files; lookups forward and backward from days across their span, and every
// record found is read.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "calc/eclipses/eclipse_catalogue_file.h"
#include "fuzz_support.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string folder = fuzz::ScratchFolder() + "eclipses/";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string_view bytes = fuzz::Bytes(data, size);
    fuzz::WriteScratchFile("eclipses/SEclipse.bin", bytes);
    fuzz::WriteScratchFile("eclipses/LEclipse.bin", bytes);
    EclipseCatalogueFiles files(folder);
    for (const int kind : {0, 1}) {
        double first = 0, last = 0;
        (void)files.Span(kind, first, last);
    }
    for (const double jd : {2268923.5, 2451545.0, 2488069.5, -1e9, 1e9})
        for (const int direction : {1, -1}) {
            const SolarEclipseFound solar = files.FindSolar(jd, direction);
            SolarEclipseRecord s;
            (void)files.ReadSolar(solar.number, s);
            const LunarEclipseFound lunar = files.FindLunar(jd, direction);
            LunarEclipseRecord l;
            (void)files.ReadLunar(lunar.number, l);
        }
    return 0;
}

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>

#include "calc/eclipses/eclipse_records.h"

namespace zn {

// Eclipses straight from the library's eclipse search, as catalogue records:
// the maximum rounded to the minute, type, Saros series, gamma, magnitudes
// and durations worked out as the catalogue generator works them out, so a
// record made here equals the shipped one of the same eclipse. Julian days
// are universal time. The span is that of the installed ephemeris files
// (5400 BC to 5400 AD with the standard set), and beyond them as far as the
// library's analytic fallback answers; false where the library finds none.
bool LibrarySolarEclipse(double jdUT, bool backward, SolarEclipseRecord& record);
bool LibraryLunarEclipse(double jdUT, bool backward, LunarEclipseRecord& record);

// Record numbers of eclipses outside a catalogue: kLibraryEclipseNumbers plus
// the lunation of the eclipse (0 the New Moon of 6 January 2000), so that a
// number stays the same eclipse however the catalogue is searched. Catalogue
// records keep their own numbers 1..N.
constexpr long kLibraryEclipseNumbers = 10000000;
long LibraryEclipseNumber(int kind, double maximumUT);
bool IsLibraryEclipseNumber(long number);

// The catalogue the program uses: the inner catalogue (the shipped files)
// inside the span it covers, the library outside it and wherever the inner
// one has no readable file. An answer is always the eclipse nearest jd in
// the direction, never one beyond a stretch nobody looked at.
class EclipseCatalogueWithLibrary : public EclipseCatalogue {
  public:
    EclipseCatalogueWithLibrary(); // the catalogue files of the program folder
    explicit EclipseCatalogueWithLibrary(std::shared_ptr<EclipseCatalogue> inner);

    SolarEclipseFound FindSolar(double jd, int direction) override;
    LunarEclipseFound FindLunar(double jd, int direction) override;
    bool ReadSolar(long number, SolarEclipseRecord& record) override;
    bool ReadLunar(long number, LunarEclipseRecord& record) override;

  private:
    std::shared_ptr<EclipseCatalogue> inner_;
};

} // namespace zn

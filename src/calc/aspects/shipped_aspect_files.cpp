// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/shipped_aspect_files.h"

#include <initializer_list>

#include "calc/aspects/aspect_files.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/point_selection.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "core/tables/vocabulary.h"

namespace zn {

namespace {

AspectSet StandardWithUnitRatios()
{
    AspectSet set;
    MakeStandardAspectSet(set);
    for (int p = 1; p <= kPlanetOrbRatioCount; ++p)
        set.PlanetOrbRatios[p] = 1.0f;
    return set;
}

// Natal orbs (all four kind and phase groups alike, luminaries given
// `luminary`); progressed and transit orbs stay 1 degree.
void SetNatalOrb(AspectRecord& r, double luminary, double other)
{
    for (OrbPhase phase : {opApplying, opSeparating}) {
        r.Orb(phase, okLuminary, ocNatal) = luminary;
        r.Orb(phase, okOther, ocNatal) = other;
    }
}

void EnableOnly(AspectSet& set, std::initializer_list<int> enabled)
{
    for (int i = 1; i <= kStandardAspectSlots; ++i)
        set.Aspects[i].Enabled = false;
    for (int i : enabled)
        set.Aspects[i].Enabled = true;
}

// Fixed stars: only conjunctions and oppositions are read, and within a
// degree, because a star's influence is taken to be narrow; parallels count
// within half a degree.
AspectSet StarSet()
{
    AspectSet set = StandardWithUnitRatios();
    set.Description = "Fixed stars: conjunction and opposition, 1 degree";
    EnableOnly(set, {aspConjunction, aspOpposition});
    SetNatalOrb(set.Aspects[aspConjunction], 1.5, 1);
    SetNatalOrb(set.Aspects[aspOpposition], 1.5, 1);
    SetNatalOrb(set.Aspects[kParallelNumber], 0.5, 0.5);
    SetNatalOrb(set.Aspects[kContraparallelNumber], 0.5, 0.5);
    return set;
}

// Asteroids: the five Ptolemaic aspects with orbs of a third of the planets'
// (3 degrees, 4 with a luminary; 2 and 3 for the sextile).
AspectSet AsteroidSet()
{
    AspectSet set = StandardWithUnitRatios();
    set.Description = "Asteroids: Ptolemaic aspects, 3 degrees";
    EnableOnly(set, {aspConjunction, aspOpposition, aspTrine, aspSquare, aspSextile});
    for (int i : {aspConjunction, aspOpposition, aspTrine, aspSquare})
        SetNatalOrb(set.Aspects[i], 4, 3);
    SetNatalOrb(set.Aspects[aspSextile], 3, 2);
    return set;
}

// Arabic parts are sensitive points computed from three others: only the
// hard aspects and the trine, within 2 degrees.
AspectSet PartSet()
{
    AspectSet set = StandardWithUnitRatios();
    set.Description = "Arabic parts: conjunction, opposition, square, trine, 2 degrees";
    EnableOnly(set, {aspConjunction, aspOpposition, aspSquare, aspTrine});
    for (int i : {aspConjunction, aspOpposition, aspSquare, aspTrine})
        SetNatalOrb(set.Aspects[i], 2, 2);
    return set;
}

// The hyleg's ruler test: a ruler beholds the candidate by one of the five
// aspects Ptolemy counts, at the standard natal orbs.
AspectSet HylegSet()
{
    AspectSet set = StandardWithUnitRatios();
    set.Description = "Hyleg: the five Ptolemaic aspects";
    EnableOnly(set, {aspConjunction, aspOpposition, aspTrine, aspSquare, aspSextile});
    return set;
}

std::string PointFile(std::initializer_list<int> points)
{
    PointSelection selection;
    for (int p : points)
        selection.Select(p, 1, true);
    return PointFileBytes(selection);
}

std::string AllPointsFile()
{
    PointSelection selection;
    for (int p = 1; p <= kFixedPoints; ++p)
        selection.Select(p, 1, true);
    return PointFileBytes(selection);
}

} // namespace

std::vector<ShippedFile> ShippedAspectAndPointFiles()
{
    InitVocabulary(); // point names for the point file records
    std::vector<ShippedFile> files;
    files.push_back({"Aspects/standard.asp", AspectSetBytes(StandardWithUnitRatios())});
    files.push_back({"Aspects/stars.asp", AspectSetBytes(StarSet())});
    files.push_back({"Aspects/asteroid.asp", AspectSetBytes(AsteroidSet())});
    files.push_back({"Aspects/parts.asp", AspectSetBytes(PartSet())});
    files.push_back({"Aspects/hyleg.asp", AspectSetBytes(HylegSet())});
    // The planets and the chart's angles and nodes.
    files.push_back(
        {"Points & Colors/plan&ch.pts",
         PointFile({ptMoon, ptSun, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn, ptUranus,
                    ptNeptune, ptPluto, ptChiron, ptNorthNode, ptSouthNode, ptAscendant, ptMC})});
    // The dynamic setups' progressing points: the same planets, angles and
    // nodes; and their transiting points: the slow planets, whose transits
    // last long enough to be events.
    files.push_back(
        {"Points & Colors/plan&ch.prp",
         PointFile({ptMoon, ptSun, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn, ptUranus,
                    ptNeptune, ptPluto, ptChiron, ptNorthNode, ptSouthNode, ptAscendant, ptMC})});
    files.push_back({"Points & Colors/outer.trp",
                     PointFile({ptJupiter, ptSaturn, ptUranus, ptNeptune, ptPluto, ptChiron})});
    files.push_back({"Points & Colors/all.adp", AllPointsFile()});
    files.push_back({"Points & Colors/allpoint.trp", AllPointsFile()});
    return files;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/values/chart_points.h"
#include "reports/interpretations/interp_file.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// The fifteen points the texts are written for: the natal points of every
// contact, and points any shipped selection moves (the "allpoint" transit and
// "plan&ch" progression selections tick them all).
// clang-format off
const std::pair<int, const char*> kDefaultPoints[] = {
    {ptMoon, "Moon"},
    {ptSun, "Sun"},
    {ptMercury, "Mercury"},
    {ptVenus, "Venus"},
    {ptMars, "Mars"},
    {ptJupiter, "Jupiter"},
    {ptSaturn, "Saturn"},
    {ptUranus, "Uranus"},
    {ptNeptune, "Neptune"},
    {ptPluto, "Pluto"},
    {ptChiron, "Chiron"},
    {ptNorthNode, "North Node"},
    {ptSouthNode, "South Node"},
    {ptAscendant, "Ascendant"},
    {ptMC, "MC"},
};
// clang-format on

// The moving points the shipped "allpoint" transit selection adds to the
// fifteen defaults and whose transit texts the shipped file holds, one a
// line so that adding a point touches one line.
// clang-format off
const std::pair<int, const char*> kTransitExtraMovers[] = {
    {ptVertex, "Vertex"},
    {ptFortune, "Part of Fortune"},
    {ptCeres, "Ceres"},
    {ptPallas, "Pallas"},
    {ptJuno, "Juno"},
    {ptVesta, "Vesta"},
    {ptBlackMoon, "Black Moon"},
    {ptEastPoint, "East Point"},
    {ptDescendant, "Descendant"},
    {ptIC, "IC"},
    {ptAntiVertex, "AntiVertex"},
    {ptSelena, "Selena"},
    {ptTranspluto, "Transpluto"},
    {ptCoAscendant, "CoAscendant"},
    {ptCoDescendant, "CoDescendant"},
    {ptPolarAscendant, "Polar Ascendant"},
    {ptCupido, "Cupido"},
    {ptHades, "Hades"},
    {ptZeus, "Zeus"},
    {ptKronos, "Kronos"},
    {ptApollon, "Apollon"},
    {ptAdmetos, "Admetos"},
    {ptVulcanus, "Vulcanus"},
    {ptPoseidon, "Poseidon"},
    {ptVulcan, "Vulcan"},
    {ptEarth, "Earth"},
    {ptPolarDescendant, "Polar Descendant"},
    {ptEquatorialDescendant, "Equatorial Descendant"},
    {ptVernalPoint, "Vernal Point"},
};
// clang-format on

// Moving points beyond the fifteen defaults whose progression texts the
// shipped file holds, one a line so that adding a point touches one line.
// clang-format off
const std::pair<int, const char*> kProgressedExtraMovers[] = {
    {ptPolarDescendant, "Polar Descendant"},
    {ptEarth, "Earth"},
    {ptVulcan, "Vulcan"},
    {ptTranspluto, "Transpluto"},
    {ptCupido, "Cupido"},
    {ptHades, "Hades"},
    {ptZeus, "Zeus"},
    {ptKronos, "Kronos"},
    {ptApollon, "Apollon"},
    {ptAdmetos, "Admetos"},
    {ptVulcanus, "Vulcanus"},
    {ptPoseidon, "Poseidon"},
    {ptAriesPoint, "Aries Point"},
    {ptLibraPoint, "Libra Point"},
    {ptVernalPoint, "Vernal Point"},
    {ptVertex, "Vertex"},
    {ptFortune, "Part of Fortune"},
    {ptEastPoint, "East Point"},
    {ptDescendant, "Descendant"},
    {ptIC, "IC"},
    {ptCeres, "Ceres"},
    {ptPallas, "Pallas"},
    {ptJuno, "Juno"},
    {ptVesta, "Vesta"},
    {ptBlackMoon, "Black Moon"},
    {ptAntiVertex, "AntiVertex"},
    {ptSelena, "Selena"},
    {ptEquatorialDescendant, "Equatorial Descendant"},
    {ptCoAscendant, "CoAscendant"},
    {ptCoDescendant, "CoDescendant"},
    {ptPolarAscendant, "Polar Ascendant"},
};
// clang-format on

using Movers = std::span<const std::pair<int, const char*>>;

// The headings a moving point of a dynamic run can print without text in
// the shipped file of `type`: any of the nine aspects the file maps to any
// of the fifteen natal points, and entering any natal house or sign. Each is
// read through the program's own reader, as the report reads it.
std::vector<std::string> MissingMovingPointTexts(int type, Movers movers)
{
    InterpFiles.Choice.folder = std::string(ZN_RESOURCES_DIR) + "User Files/Interpretations/";
    InterpFiles.InterpType = static_cast<std::int16_t>(type);
    std::vector<std::string> missing;
    if (!OpenInterpFile())
        return {"the file itself"};
    auto check = [&](int category, int p, int item, int q, const std::string& what) {
        std::string read;
        bool noText = true;
        ReadInterpText(category, p, item, q, read, noText);
        if (noText || read.empty())
            missing.push_back(what);
    };
    for (const auto& [p, name] : movers) {
        for (int n = 1; n <= 12; ++n) {
            check(icPointInHouse, p, n, 0, name + (" in house " + std::to_string(n)));
            check(icPointInSign, p, n, 0, name + (" in sign " + std::to_string(n)));
        }
        for (int aspect = 1; aspect <= 9; ++aspect) {
            const int fileAspect = InterpFiles.InterpAspectMap[static_cast<std::size_t>(aspect)];
            if (fileAspect < 1) {
                missing.push_back("aspect " + std::to_string(aspect) + " in the file's table");
                continue;
            }
            for (const auto& [q, other] : kDefaultPoints)
                check(icAspect, p, fileAspect, q,
                      name + (" aspect " + std::to_string(aspect) + " ") + other);
        }
    }
    CloseInterpFile();
    return missing;
}

std::string FirstOf(const std::vector<std::string>& missing)
{
    std::string first;
    for (std::size_t i = 0; i < missing.size() && i < 8; ++i)
        first += "\n  " + missing[i];
    return first;
}

// The fifteen as moving points, in the transit file and in the progression
// file as progressions and directions read it.
TEST(ShippedMovingPointTexts, TheDefaultPointsHaveEveryContactHouseAndSign)
{
    test::ResetProgramState();
    for (const int type : {itTransits, itProgressions, itDirections}) {
        SCOPED_TRACE(type);
        const std::vector<std::string> missing = MissingMovingPointTexts(type, kDefaultPoints);
        EXPECT_TRUE(missing.empty())
            << missing.size() << " without text, among them" << FirstOf(missing);
    }
    test::ResetProgramState();
}

// A transit run with the "allpoint" selection moves all of these.
TEST(ShippedMovingPointTexts, TransitsOfTheExtraPointsHaveEveryContactHouseAndSign)
{
    test::ResetProgramState();
    const std::vector<std::string> missing =
        MissingMovingPointTexts(itTransits, kTransitExtraMovers);
    EXPECT_TRUE(missing.empty()) << missing.size() << " without text, among them"
                                 << FirstOf(missing);
    test::ResetProgramState();
}

// Progressions and directions read the one progression file.
TEST(ShippedMovingPointTexts, ProgressionsAndDirectionsOfTheExtraPointsHaveTheirTexts)
{
    test::ResetProgramState();
    for (const int type : {itProgressions, itDirections}) {
        SCOPED_TRACE(type);
        const std::vector<std::string> missing =
            MissingMovingPointTexts(type, kProgressedExtraMovers);
        EXPECT_TRUE(missing.empty())
            << missing.size() << " without text, among them" << FirstOf(missing);
    }
    test::ResetProgramState();
}

} // namespace
} // namespace zn

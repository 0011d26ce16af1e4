// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cstddef>
#include <cstdint>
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

// A progression or a direction run whose selection adds these points can
// list any of them in any of the nine aspects the file maps, to any of the
// fifteen natal points, and entering any natal house or sign. Both
// techniques read the one progression file, each through the program's own
// reader as its report reads it.
TEST(ShippedProgressionTexts, ExtraMovingPointsHaveEveryContactHouseAndSign)
{
    test::ResetProgramState();
    const std::pair<int, const char*> natal[] = {{ptMoon, "Moon"},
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
                                                 {ptMC, "MC"}};
    InterpFiles.Choice.folder = std::string(ZN_RESOURCES_DIR) + "User Files/Interpretations/";
    for (const int type : {itProgressions, itDirections}) {
        SCOPED_TRACE(type);
        InterpFiles.InterpType = static_cast<std::int16_t>(type);
        ASSERT_TRUE(OpenInterpFile());
        std::vector<std::string> missing;
        auto check = [&](int category, int p, int item, int q, const std::string& what) {
            std::string read;
            bool noText = true;
            ReadInterpText(category, p, item, q, read, noText);
            if (noText || read.empty())
                missing.push_back(what);
        };
        for (const auto& [p, name] : kProgressedExtraMovers) {
            for (int n = 1; n <= 12; ++n) {
                check(icPointInHouse, p, n, 0, name + (" in house " + std::to_string(n)));
                check(icPointInSign, p, n, 0, name + (" in sign " + std::to_string(n)));
            }
            for (int aspect = 1; aspect <= 9; ++aspect) {
                const int fileAspect =
                    InterpFiles.InterpAspectMap[static_cast<std::size_t>(aspect)];
                ASSERT_GE(fileAspect, 1) << aspect;
                for (const auto& [q, other] : natal)
                    check(icAspect, p, fileAspect, q,
                          name + (" aspect " + std::to_string(aspect) + " ") + other);
            }
        }
        std::string first;
        for (std::size_t i = 0; i < missing.size() && i < 8; ++i)
            first += "\n  " + missing[i];
        EXPECT_TRUE(missing.empty()) << missing.size() << " without text, among them" << first;
        CloseInterpFile();
    }
    test::ResetProgramState();
}

} // namespace
} // namespace zn

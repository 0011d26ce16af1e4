// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/interpretations/interp_compiler.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/values/chart_points.h"
#include "platform/record_io.h"
#include "reports/interpretations/interp_file.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// A point a selection can add beyond the fifteen shown by default, with the
// name the interpretation texts give it.
struct NamedPoint {
    int point;
    const char* name;
};
// The ten added most often.
constexpr NamedPoint kCommonAddedPoints[] = {{ptVertex, "Vertex"},
                                             {ptFortune, "Part of Fortune"},
                                             {ptCeres, "Ceres"},
                                             {ptPallas, "Pallas"},
                                             {ptJuno, "Juno"},
                                             {ptVesta, "Vesta"},
                                             {ptBlackMoon, "Black Moon"},
                                             {ptEastPoint, "East Point"},
                                             {ptDescendant, "Descendant"},
                                             {ptIC, "IC"}};
// The rarer ones: the Uranian points, Selena and Transpluto, the local-sphere
// points, the Earth, Vulcan and the cardinal points.
constexpr NamedPoint kRarerAddedPoints[] = {{ptSelena, "Selena"},
                                            {ptTranspluto, "Transpluto"},
                                            {ptCupido, "Cupido"},
                                            {ptHades, "Hades"},
                                            {ptZeus, "Zeus"},
                                            {ptKronos, "Kronos"},
                                            {ptApollon, "Apollon"},
                                            {ptAdmetos, "Admetos"},
                                            {ptVulcanus, "Vulcanus"},
                                            {ptPoseidon, "Poseidon"},
                                            {ptAntiVertex, "AntiVertex"},
                                            {ptCoAscendant, "CoAscendant"},
                                            {ptCoDescendant, "CoDescendant"},
                                            {ptPolarAscendant, "Polar Ascendant"},
                                            {ptPolarDescendant, "Polar Descendant"},
                                            {ptEquatorialDescendant, "Equatorial Descendant"},
                                            {ptEarth, "Earth"},
                                            {ptVulcan, "Vulcan"},
                                            {ptAriesPoint, "Aries Point"},
                                            {ptLibraPoint, "Libra Point"},
                                            {ptVernalPoint, "Vernal Point"}};

TEST(InterpCompiler, RefusesWhatItCannotPlaceWithFileAndLine)
{
    struct Case {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"aspect 4 Square\n\n[Mars Sqare Sun]\nx\n", "t.txt:3: unknown name: Mars Sqare Sun"},
        {"[Mars in Leo]\na\n[Mars in Leo]\nb\n", "t.txt:3: duplicate entry: Mars in Leo"},
        {"[31st Degree of Leo]\nx\n", "t.txt:1: unknown name: 31st Degree of Leo"},
        {"[4th Decanate of Leo]\nx\n", "t.txt:1: unknown name: 4th Decanate of Leo"},
        {"[Tri Aspect]\nx\n", "t.txt:1: unknown name: Tri Aspect"},
        // The Sun's and the Moon's rows hold the eclipses: neither stations.
        {"[Sun Stationary Direct]\nx\n", "t.txt:1: unknown name: Sun Stationary Direct"},
        {"[Solar Eclipse in 13th House]\nx\n",
         "t.txt:1: unknown name: Solar Eclipse in 13th House"},
        {"[Mars in Leo]\nbad \xE2\x99\x82\n", "t.txt:2: character outside Windows-1252"},
        {"stray text\n", "t.txt:1: text before the first entry"},
        // Texts are written one by one; a phrase pool is not a source.
        {"[phrase Mars]\ndrive\n", "t.txt:1: unknown name: phrase Mars"},
        {"pairorder x\n", "t.txt:1: pairorder needs a whole number: pairorder x"},
        {"pairorder 99999999999\n",
         "t.txt:1: pairorder needs a whole number: pairorder 99999999999"},
        {"pairorder 1.5\n", "t.txt:1: pairorder needs a whole number: pairorder 1.5"},
        {"[Moon]\nok\n\n[Mars in Leo]\nNo text included for this topic. More.\n",
         "t.txt:4: a text may not begin \"No text included for this topic.\": the program "
         "reads it as no text"},
    };
    for (const Case& c : cases) {
        InterpFileContents contents;
        std::string error;
        EXPECT_FALSE(CompileInterpSource(c.source, "t.txt", contents, error)) << c.source;
        EXPECT_EQ(error, c.error);
    }
}

TEST(InterpCompiler, ParagraphsAndTopics)
{
    InterpFileContents contents;
    std::string error;
    ASSERT_TRUE(CompileInterpSource("aspect 4 Square\n[Mars Square Sun]\none\ntwo\n\nthree\n"
                                    "[Saturn in 4th House]\nh\n[Preface]\np\n",
                                    "t.txt", contents, error))
        << error;
    EXPECT_EQ((contents.texts[{icAspect, ptMars, 1, ptSun}]), "one two\r\nthree");
    EXPECT_EQ((contents.texts[{icPointInHouse, ptSaturn, 4, 0}]), "h");
    EXPECT_EQ((contents.texts[{icPreface, 0, 0, 0}]), "p");
}

// The points a selection can add are named as the reports name them; with
// one entry per unordered pair either order of a pair names one entry.
TEST(InterpCompiler, NamesOfThePointsBeyondTheDefaultFifteen)
{
    InterpFileContents contents;
    std::string error;
    ASSERT_TRUE(CompileInterpSource("pairorder 0\naspect 4 Square\n"
                                    "[Part of Fortune in 7th House]\na\n[Black Moon in Leo]\nb\n"
                                    "[Black Moon Square Vertex]\nc\n[Eris]\nd\n"
                                    "[Sun Square East Point]\ne\n",
                                    "t.txt", contents, error))
        << error;
    EXPECT_EQ((contents.texts[{icPointInHouse, ptFortune, 7, 0}]), "a");
    EXPECT_EQ((contents.texts[{icPointInSign, ptBlackMoon, 5, 0}]), "b");
    EXPECT_EQ((contents.texts[{icAspect, ptVertex, 1, ptBlackMoon}]), "c");
    EXPECT_EQ((contents.texts[{icChartPoint, ptEris, 0, 0}]), "d");
    EXPECT_EQ((contents.texts[{icAspect, ptSun, 1, ptEastPoint}]), "e");
}

// Comment lines stay out of every text, wherever they stand, and leave the
// paragraphs as they were.
TEST(InterpCompiler, CommentsNeverReachAText)
{
    InterpFileContents contents;
    std::string error;
    ASSERT_TRUE(CompileInterpSource("aspect 1 Conjunction\n# file comment\n[Mars in Leo]\none\n"
                                    "  # inside the entry\ntwo\n\n# between paragraphs\nthree\n"
                                    "# after the text\n\n[Mars Conjunction Sun]\nfour\n"
                                    "# A comment.\n",
                                    "t.txt", contents, error))
        << error;
    EXPECT_EQ((contents.texts[{icPointInSign, ptMars, 5, 0}]), "one two\r\nthree");
    EXPECT_EQ((contents.texts[{icAspect, ptMars, 1, ptSun}]), "four");
    for (const auto& [key, text] : contents.texts)
        EXPECT_EQ(text.find('#'), std::string::npos) << text;
}

// A text the compiler refuses cannot be built either, so no file holds one
// that the reader would turn into an empty text.
TEST(InterpCompiler, TheNoTextMarkIsRefusedWhenBuilding)
{
    InterpFileContents contents;
    contents.texts[{icChartPoint, ptMars, 0, 0}] = std::string(kInterpNoTextMark) + " More.";
    std::string bytes, error;
    EXPECT_FALSE(BuildInterpFile(contents, bytes, error));
    EXPECT_EQ(error, "text begins with the no-text mark: category 15");
    contents.texts[{icChartPoint, ptMars, 0, 0}] = std::string("Text. ") + kInterpNoTextMark;
    EXPECT_TRUE(BuildInterpFile(contents, bytes, error)) << error;
}

TEST(InterpCompiler, HeadingsOfEveryCategoryAndTheHeader)
{
    InterpFileContents contents;
    std::string error;
    const std::string source = "version 300\npairorder 0\naspect 4 Square\n"
                               "balance Elements -1 0.5 1.6\n"
                               "[Mars]\na\n[Full Moon]\nb\n[Leo Rising]\nc\n"
                               "[Leo on 4th House Cusp]\nd\n[Water Weak]\ne\n[Fixed]\nf\n"
                               "[10th House Strong]\ng\n[Southern Hemisphere Weak]\nh\n"
                               "[2nd Quadrant Strong]\ni\n[7th Ray Weak]\nj\n[Pisces Strong]\nk\n"
                               "[Sun Square Moon]\nl\n";
    ASSERT_TRUE(CompileInterpSource(source, "t.txt", contents, error)) << error;
    const std::pair<std::array<int, 4>, const char*> expected[] = {
        {{15, ptMars, 0, 0}, "a"}, {{12, 5, 0, 0}, "b"},  {{18, 5, 1, 0}, "c"},
        {{18, 5, 4, 0}, "d"},      {{8, 4, 1, 0}, "e"},   {{9, 2, 0, 0}, "f"},
        {{13, 10, 2, 0}, "g"},     {{7, 4, 1, 0}, "h"},   {{6, 2, 2, 0}, "i"},
        {{10, 7, 1, 0}, "j"},      {{14, 12, 2, 0}, "k"}, {{19, ptMoon, 1, ptSun}, "l"},
    };
    EXPECT_EQ(contents.texts.size(), std::size(expected));
    for (const auto& [key, text] : expected)
        EXPECT_EQ(contents.texts[key], text) << key[0] << ":" << key[1];
    EXPECT_EQ(contents.balances[2].weighted, -1);
    EXPECT_FLOAT_EQ(contents.balances[2].high, 1.6F);
    // One entry per unordered pair: the other spelling is a duplicate.
    EXPECT_FALSE(CompileInterpSource(source + "[Moon Square Sun]\nm\n", "t.txt", contents, error));
    EXPECT_EQ(error, "t.txt:29: duplicate entry: Moon Square Sun");
    EXPECT_FALSE(CompileInterpSource("version 301\n", "t.txt", contents, error));
}

TEST(InterpCompiler, MidpointHeadingsTakeThePairInEitherOrder)
{
    InterpFileContents contents;
    std::string error;
    ASSERT_TRUE(CompileInterpSource("[Moon/Sun]\na\n[Mars to Venus/Sun]\nb\n"
                                    "[Venus/MC to Saturn]\nc\n",
                                    "t.txt", contents, error))
        << error;
    EXPECT_EQ((contents.texts[{20, ptMoon, ptSun, 0}]), "a");
    EXPECT_EQ((contents.texts[{21, ptMars, ptSun, ptVenus}]), "b");
    EXPECT_EQ((contents.texts[{22, ptVenus, ptMC, ptSaturn}]), "c");
    EXPECT_FALSE(CompileInterpSource("[Sun/Moon]\na\n[Moon/Sun]\nb\n", "t.txt", contents, error));
    EXPECT_EQ(error, "t.txt:3: duplicate entry: Moon/Sun");
    EXPECT_FALSE(CompileInterpSource("[Sun/Sun]\na\n", "t.txt", contents, error));
}

// The files the program ships are what the tool makes of their sources, and
// every entry reads back through the program's reader as it was written.
TEST(ShippedInterpFiles, MatchTheirSourcesAndReadBack)
{
    test::ResetProgramState();
    const std::string resources = ZN_RESOURCES_DIR;
    const std::pair<const char*, int> files[] = {
        {"transits", itTransits}, {"progress", itProgressions}, {"standard", itStandard},
        {"synastry", itSynastry}, {"SolReturn", itSolarReturn}, {"calendar", itCalendar},
        {"firdaria", itFirdaria}, {"midpoints", itMidpoints}};
    for (const auto& [name, type] : files) {
        std::string source, shipped, built, error;
        ASSERT_TRUE(ReadWholeFile(resources + "interpretations/" + name + ".txt", source));
        ASSERT_TRUE(
            ReadWholeFile(resources + "User Files/Interpretations/" + name + ".int", shipped))
            << "run gen_interp_files " << resources;
        InterpFileContents contents;
        ASSERT_TRUE(CompileInterpSource(source, name, contents, error)) << error;
        ASSERT_TRUE(BuildInterpFile(contents, built, error)) << error;
        EXPECT_TRUE(built == shipped) << name << ": run gen_interp_files";

        InterpFiles.Choice.folder = resources + "User Files/Interpretations/";
        InterpFiles.InterpType = static_cast<std::int16_t>(type);
        ASSERT_TRUE(OpenInterpFile());
        for (const auto& [key, text] : contents.texts) {
            std::string read;
            bool noText = false;
            ReadInterpText(key[0], key[1], key[2], key[3], read, noText);
            if (text.find('%') == std::string::npos && text.find('[') == std::string::npos) {
                EXPECT_EQ(read, text) << name << " category " << key[0];
            }
            EXPECT_FALSE(noText);
        }
    }
    test::ResetProgramState();
}

// The sentences of a compiled text: each ends at ".", "!" or "?" before a
// blank, a line break or the end.
std::vector<std::string> SentencesOf(const std::string& text)
{
    std::vector<std::string> sentences;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == ' ' || c == '\r' || c == '\n') && current.empty())
            continue;
        current += c;
        const bool end = c == '.' || c == '!' || c == '?';
        if (end && (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\r')) {
            sentences.push_back(current);
            current.clear();
        }
    }
    if (!current.empty())
        sentences.push_back(current);
    return sentences;
}

// Every shipped file is written text by text: each text of two to four
// sentences (the title and notice apart) and no sentence used more than
// twice in the file.
TEST(ShippedInterpFiles, TextsAreTwoToFourSentencesAndRarelyRepeat)
{
    for (const char* name : {"standard", "synastry", "SolReturn", "transits", "progress",
                             "firdaria", "calendar", "midpoints"}) {
        SCOPED_TRACE(name);
        std::string source, error;
        ASSERT_TRUE(ReadWholeFile(
            std::string(ZN_RESOURCES_DIR) + "interpretations/" + name + ".txt", source));
        InterpFileContents contents;
        ASSERT_TRUE(CompileInterpSource(source, name, contents, error)) << error;
        std::map<std::string, int> uses;
        for (const auto& [key, text] : contents.texts) {
            const std::vector<std::string> sentences = SentencesOf(text);
            if (key[0] != icIntroduction && key[0] != icRightsNotice && key[0] != icPreface) {
                EXPECT_GE(sentences.size(), 2u) << text;
                EXPECT_LE(sentences.size(), 4u) << text;
            }
            for (const std::string& sentence : sentences)
                ++uses[sentence];
            // Source lines are joined with a blank, so a word hyphenated at
            // a line end would print as "self- aware". A hyphen left hanging
            // before "and" or "or" ("Pluto- and Mars-ruled") is meant.
            for (std::size_t at = text.find("- "); at != std::string::npos;
                 at = text.find("- ", at + 1)) {
                const std::string next = text.substr(at + 2, text.find(' ', at + 2) - at - 2);
                const bool broken =
                    at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1])) != 0 &&
                    !next.empty() && std::islower(static_cast<unsigned char>(next[0])) != 0 &&
                    next != "and" && next != "or";
                EXPECT_FALSE(broken) << text;
            }
        }
        for (const auto& [sentence, count] : uses)
            EXPECT_LE(count, 2) << sentence;
    }
}

// The natal file holds the points beyond the default fifteen that have
// texts: each as such, in every sign and house, and in every major aspect
// with the fifteen default points (an angle's own axis partner only in the
// opposition that it always makes); the group that may be chosen together
// also with one another. These points reach the report only when a point
// selection adds them, so this is where a missing text shows.
TEST(ShippedInterpFiles, StandardHoldsThePointsASelectionCanAdd)
{
    std::string source, error;
    ASSERT_TRUE(
        ReadWholeFile(std::string(ZN_RESOURCES_DIR) + "interpretations/standard.txt", source));
    InterpFileContents contents;
    ASSERT_TRUE(CompileInterpSource(source, "standard", contents, error)) << error;
    const int defaults[] = {ptMoon,    ptSun,       ptMercury,   ptVenus,     ptMars,
                            ptJupiter, ptSaturn,    ptUranus,    ptNeptune,   ptPluto,
                            ptChiron,  ptNorthNode, ptSouthNode, ptAscendant, ptMC};
    const std::vector<int> together = {ptVesta,  ptPallas,    ptJuno,    ptCeres,
                                       ptVertex, ptEastPoint, ptFortune, ptBlackMoon};
    std::vector<int> extras = together;
    extras.insert(extras.end(), {ptEris, ptHygeia, ptSedna, ptDescendant, ptIC, ptAstraea});
    // The hypothetical planets, the White Moon and the points of the local sphere.
    extras.insert(extras.end(), {ptTranspluto, ptCupido, ptHades, ptZeus, ptKronos, ptApollon});
    extras.insert(extras.end(), {ptAdmetos, ptVulcanus, ptPoseidon, ptVulcan, ptSelena});
    extras.insert(extras.end(), {ptAntiVertex, ptCoAscendant, ptCoDescendant, ptPolarAscendant});
    extras.insert(extras.end(), {ptPolarDescendant, ptEquatorialDescendant, ptEarth});
    int missing = 0;
    auto expect = [&](std::array<int, 4> key) {
        if (!contents.texts.contains(key) && ++missing <= 20)
            ADD_FAILURE() << "category " << key[0] << " items " << key[1] << " " << key[2] << " "
                          << key[3];
    };
    auto pair = [&](int p, int q) {
        for (int aspect = 1; aspect <= static_cast<int>(contents.aspects.size()); ++aspect) {
            // The program's aspect 2 is the opposition.
            const bool opposition =
                contents.aspects[static_cast<std::size_t>(aspect - 1)].first == 2;
            const bool axis = (p == ptDescendant && q == ptAscendant) || (p == ptIC && q == ptMC);
            if (axis && !opposition)
                continue;
            expect({icAspect, std::min(p, q), aspect, std::max(p, q)});
        }
    };
    for (int p : extras) {
        expect({icChartPoint, p, 0, 0});
        for (int n = 1; n <= 12; ++n) {
            expect({icPointInSign, p, n, 0});
            expect({icPointInHouse, p, n, 0});
        }
        for (int q : defaults)
            pair(p, q);
    }
    for (std::size_t i = 0; i < together.size(); ++i)
        for (std::size_t j = i + 1; j < together.size(); ++j)
            pair(together[i], together[j]);
    // The Descendant and the IC, the angles' partners, with the group too;
    // with each other only in the aspects the two angles can make.
    for (int angle : {ptDescendant, ptIC})
        for (int q : together)
            pair(angle, q);
    for (int aspect : {3, 4, 5})
        expect({icAspect, ptDescendant, aspect, ptIC});
    // Transpluto, Selena, Vulcan and the Earth with those ten and with one
    // another; the Earth faces the Sun and Vulcan keeps near it, so those
    // two can only oppose each other.
    std::vector<int> common = together;
    common.insert(common.end(), {ptDescendant, ptIC});
    const std::vector<int> lone = {ptTranspluto, ptSelena, ptVulcan, ptEarth};
    for (int p : lone)
        for (int q : common)
            pair(p, q);
    for (std::size_t i = 0; i < lone.size(); ++i)
        for (std::size_t j = i + 1; j < lone.size(); ++j)
            if (lone[i] != ptVulcan || lone[j] != ptEarth)
                pair(lone[i], lone[j]);
    expect({icAspect, ptEarth, 2, ptVulcan});
    // The Hamburg school's hypothetical planets are read as a group, with
    // the Aries Point.
    const std::vector<int> uranian = {ptCupido,  ptHades,    ptZeus,     ptKronos,    ptApollon,
                                      ptAdmetos, ptVulcanus, ptPoseidon, ptAriesPoint};
    for (std::size_t i = 0; i < uranian.size(); ++i)
        for (std::size_t j = i + 1; j < uranian.size(); ++j)
            pair(uranian[i], uranian[j]);
    // The cardinal points stand where the zodiac puts them: the Aries and
    // Libra Points at 0 degrees of their signs, the Vernal Point there in a
    // tropical chart and in early Pisces in a sidereal one. Only the signs
    // they can be in need a text; every house and aspect can occur.
    const std::pair<int, std::vector<int>> cardinal[] = {
        {ptAriesPoint, {1}}, {ptLibraPoint, {7}}, {ptVernalPoint, {1, 12}}};
    for (const auto& [p, signs] : cardinal) {
        expect({icChartPoint, p, 0, 0});
        for (int sign : signs)
            expect({icPointInSign, p, sign, 0});
        for (int n = 1; n <= 12; ++n)
            expect({icPointInHouse, p, n, 0});
        for (int q : defaults)
            pair(p, q);
    }
    // The points of the local sphere with the ten, with one another and with
    // the four lone points. Two points both fixed by the meridian and the
    // horizon keep to a few angles (the axis partners only oppose); those
    // pairs list what they can make between the polar circles with an 8
    // degree orb, the others make all.
    auto some = [&](int p, int q, std::initializer_list<int> aspects) {
        for (int aspect : aspects)
            expect({icAspect, std::min(p, q), aspect, std::max(p, q)});
    };
    const std::vector<int> local = {ptAntiVertex,     ptCoAscendant,     ptCoDescendant,
                                    ptPolarAscendant, ptPolarDescendant, ptEquatorialDescendant};
    struct Bound {
        int p, q;
        std::initializer_list<int> aspects;
    };
    const Bound bound[] = {
        {ptAntiVertex, ptVertex, {2}},
        {ptAntiVertex, ptEastPoint, {1, 4, 5}},
        {ptAntiVertex, ptDescendant, {2, 3, 4}},
        {ptAntiVertex, ptPolarAscendant, {2, 3, 4}},
        {ptAntiVertex, ptPolarDescendant, {1, 4, 5}},
        {ptAntiVertex, ptEquatorialDescendant, {2, 3, 4}},
        {ptCoAscendant, ptCoDescendant, {2}},
        {ptPolarAscendant, ptPolarDescendant, {2}},
        {ptPolarAscendant, ptVertex, {1, 4, 5}},
        {ptPolarAscendant, ptEastPoint, {2, 3}},
        {ptPolarAscendant, ptDescendant, {1, 4, 5}},
        {ptPolarAscendant, ptIC, {3, 4, 5}},
        {ptPolarAscendant, ptEquatorialDescendant, {1, 5}},
        {ptPolarDescendant, ptVertex, {2, 3, 4}},
        {ptPolarDescendant, ptEastPoint, {1, 5}},
        {ptPolarDescendant, ptDescendant, {2, 3, 4}},
        {ptPolarDescendant, ptIC, {3, 4, 5}},
        {ptPolarDescendant, ptEquatorialDescendant, {2, 3}},
        {ptEquatorialDescendant, ptVertex, {1, 4, 5}},
        {ptEquatorialDescendant, ptEastPoint, {2}},
        {ptEquatorialDescendant, ptDescendant, {1, 5}},
        {ptEquatorialDescendant, ptIC, {4}},
    };
    auto bounded = [&](int p, int q) {
        for (const Bound& b : bound)
            if ((b.p == p && b.q == q) || (b.p == q && b.q == p))
                return some(p, q, b.aspects), true;
        return false;
    };
    for (std::size_t i = 0; i < local.size(); ++i) {
        for (int q : common)
            if (!bounded(local[i], q))
                pair(local[i], q);
        for (std::size_t j = i + 1; j < local.size(); ++j)
            if (!bounded(local[i], local[j]))
                pair(local[i], local[j]);
        for (int q : lone)
            pair(local[i], q);
    }
    // The Hamburg points move freely against the ten, the four lone points
    // (Vulcan keeps near the Sun, which can stand anywhere) and the points
    // of the local sphere.
    for (int p : uranian)
        if (p != ptAriesPoint) {
            for (int q : common)
                pair(p, q);
            for (int q : lone)
                pair(p, q);
            for (int q : local)
                pair(p, q);
        }
    // The cardinal points with the ten, the local sphere, the four lone
    // points and (the Libra and Vernal Points) the Hamburg points. Among
    // themselves they are fixed: the Libra Point faces the Aries Point and,
    // in a tropical chart, the Vernal Point sits on it.
    std::vector<int> others = common;
    others.insert(others.end(), local.begin(), local.end());
    others.insert(others.end(), lone.begin(), lone.end());
    for (const auto& [p, signs] : cardinal) {
        for (int q : others)
            pair(p, q);
        if (p != ptAriesPoint)
            for (int q : uranian)
                if (q != ptAriesPoint)
                    pair(p, q);
    }
    expect({icAspect, ptAriesPoint, 2, ptLibraPoint});
    expect({icAspect, ptAriesPoint, 1, ptVernalPoint});
    expect({icAspect, ptLibraPoint, 2, ptVernalPoint});
    EXPECT_EQ(missing, 0);
}

// The solar return report prints a point's aspect only when the file has its
// text, so a missing pair drops a contact from the year's reading without a
// word. These added points have their aspects with the ten bodies written.
TEST(ShippedInterpFiles, SolarReturnHoldsAddedPointsWithTheBodies)
{
    std::string source, error;
    ASSERT_TRUE(
        ReadWholeFile(std::string(ZN_RESOURCES_DIR) + "interpretations/SolReturn.txt", source));
    InterpFileContents contents;
    ASSERT_TRUE(CompileInterpSource(source, "SolReturn", contents, error)) << error;
    ASSERT_EQ(contents.aspects.size(), 5U);
    const int bodies[] = {ptMoon,    ptSun,    ptMercury, ptVenus,   ptMars,
                          ptJupiter, ptSaturn, ptUranus,  ptNeptune, ptPluto};
    // The Earth and Vulcan stand by the Sun, the Earth always opposite it:
    // their texts are the contacts the sky lets them make.
    std::vector<int> added;
    for (const std::span<const NamedPoint> table :
         {std::span<const NamedPoint>(kCommonAddedPoints),
          std::span<const NamedPoint>(kRarerAddedPoints)}) {
        for (const NamedPoint& p : table) {
            if (p.point != ptEarth && p.point != ptVulcan)
                added.push_back(p.point);
        }
    }
    int missing = 0;
    for (int p : added) {
        for (int q : bodies) {
            for (int aspect = 1; aspect <= 5; ++aspect) {
                const std::array<int, 4> key = {icAspect, std::min(p, q), aspect, std::max(p, q)};
                if (!contents.texts.contains(key) && ++missing <= 20) {
                    ADD_FAILURE() << "points " << key[1] << " and " << key[3] << ", aspect "
                                  << aspect;
                }
            }
        }
    }
    EXPECT_EQ(missing, 0);
}

// The synastry file has a text for each of the points a chart shows by
// default in each house of the other chart, and for every aspect between
// two of them in either order.
TEST(ShippedInterpFiles, SynastryHoldsEveryPlacementAndAspectOfTheDefaultPoints)
{
    test::ResetProgramState();
    const int points[] = {ptMoon,    ptSun,       ptMercury,   ptVenus,     ptMars,
                          ptJupiter, ptSaturn,    ptUranus,    ptNeptune,   ptPluto,
                          ptChiron,  ptNorthNode, ptSouthNode, ptAscendant, ptMC};
    InterpFiles.Choice.folder = std::string(ZN_RESOURCES_DIR) + "User Files/Interpretations/";
    InterpFiles.InterpType = itSynastry;
    ASSERT_TRUE(OpenInterpFile());
    InterpFiles.InterpChartNames = {"Ann", "Bob"};
    for (int p : points) {
        for (int house = 1; house <= 12; ++house) {
            std::string read;
            bool noText = true;
            ReadInterpText(icPointInHouse, p, house, 0, read, noText);
            EXPECT_FALSE(noText || read.empty()) << p << " in " << house;
        }
        for (int q : points)
            for (int aspect = 1; aspect <= 5; ++aspect) {
                std::string read;
                bool noText = true;
                ReadInterpText(icAspect, p, aspect, q, read, noText);
                EXPECT_FALSE(noText || read.empty()) << p << " " << aspect << " " << q;
                EXPECT_EQ(read.find('%'), std::string::npos) << read;
            }
    }
    test::ResetProgramState();
}

// A user who shows more points than the fifteen finds their synastry texts
// too: each added point in the other chart's houses, and in every aspect with
// the fifteen, with itself and with the added points before it in the table
// (so every pair among them is asked for once), the names filled in.
TEST(ShippedInterpFiles, SynastryHoldsThePlacementsAndAspectsOfAddedPoints)
{
    test::ResetProgramState();
    const int defaults[] = {ptMoon,    ptSun,       ptMercury,   ptVenus,     ptMars,
                            ptJupiter, ptSaturn,    ptUranus,    ptNeptune,   ptPluto,
                            ptChiron,  ptNorthNode, ptSouthNode, ptAscendant, ptMC};
    const std::vector<int> added = {ptVertex, ptFortune,   ptCeres,     ptPallas,     ptJuno,
                                    ptVesta,  ptBlackMoon, ptEastPoint, ptDescendant, ptIC};
    InterpFiles.Choice.folder = std::string(ZN_RESOURCES_DIR) + "User Files/Interpretations/";
    InterpFiles.InterpType = itSynastry;
    ASSERT_TRUE(OpenInterpFile());
    InterpFiles.InterpChartNames = {"Ann", "Bob"};
    InterpFiles.InterpChartSexes = {1, 2};
    const auto expectText = [](int category, int p, int item, int q) {
        std::string read;
        bool noText = true;
        ReadInterpText(category, p, item, q, read, noText);
        EXPECT_FALSE(noText || read.empty()) << p << " " << item << " " << q;
        EXPECT_EQ(read.find('%'), std::string::npos) << read;
        EXPECT_EQ(read.find('['), std::string::npos) << read;
    };
    for (std::size_t i = 0; i < added.size(); ++i) {
        const int p = added[i];
        for (int house = 1; house <= 12; ++house)
            expectText(icPointInHouse, p, house, 0);
        std::vector<int> others(std::begin(defaults), std::end(defaults));
        others.insert(others.end(), added.begin(), added.begin() + static_cast<long>(i) + 1);
        for (int q : others) {
            for (int aspect = 1; aspect <= 5; ++aspect) {
                // Both orders: the reader turns the names round for one.
                expectText(icAspect, p, aspect, q);
                expectText(icAspect, q, aspect, p);
            }
        }
    }
    test::ResetProgramState();
}

// The rarer points a user can show have synastry texts too: each in the
// other chart's houses, and in every aspect with the fifteen and with the same
// point in the other chart, the names and genders filled in. One text serves
// both orders of a pair, so the point's owner must follow the order the
// report asks in: Bob's point when Ann's default point comes first, Ann's
// when the order is turned round.
TEST(ShippedInterpFiles, SynastryHoldsTheRarerShownPoints)
{
    test::ResetProgramState();
    const int defaults[] = {ptMoon,    ptSun,       ptMercury,   ptVenus,     ptMars,
                            ptJupiter, ptSaturn,    ptUranus,    ptNeptune,   ptPluto,
                            ptChiron,  ptNorthNode, ptSouthNode, ptAscendant, ptMC};
    const auto& rarer = kRarerAddedPoints;
    InterpFiles.Choice.folder = std::string(ZN_RESOURCES_DIR) + "User Files/Interpretations/";
    InterpFiles.InterpType = itSynastry;
    ASSERT_TRUE(OpenInterpFile());
    InterpFiles.InterpChartNames = {"Ann", "Bob"};
    InterpFiles.InterpChartSexes = {2, 1};
    const auto textOf = [](int category, int p, int item, int q) {
        std::string read;
        bool noText = true;
        ReadInterpText(category, p, item, q, read, noText);
        EXPECT_FALSE(noText || read.empty()) << p << " " << item << " " << q;
        EXPECT_EQ(read.find('%'), std::string::npos) << read;
        EXPECT_EQ(read.find('['), std::string::npos) << read;
        return read;
    };
    for (const NamedPoint& r : rarer) {
        SCOPED_TRACE(r.name);
        for (int house = 1; house <= 12; ++house) {
            EXPECT_NE(
                textOf(icPointInHouse, r.point, house, 0).find(std::string("Ann's ") + r.name),
                std::string::npos);
        }
        // The cardinal points stand where the zodiac puts them in every
        // chart, so one person's always falls on the other's: the twin has
        // its conjunction only, and a reading of any other aspect would
        // describe a contact no two charts make.
        const bool fixedInTheZodiac =
            r.point == ptAriesPoint || r.point == ptLibraPoint || r.point == ptVernalPoint;
        for (int aspect = 1; aspect <= 5; ++aspect) {
            if (!fixedInTheZodiac || aspect == 1) {
                textOf(icAspect, r.point, aspect, r.point);
                continue;
            }
            std::string read;
            bool noText = false;
            ReadInterpText(icAspect, r.point, aspect, r.point, read, noText);
            EXPECT_TRUE(noText) << aspect << " " << read;
        }
        for (int q : defaults) {
            for (int aspect = 1; aspect <= 5; ++aspect) {
                const std::string ahead = textOf(icAspect, q, aspect, r.point);
                EXPECT_NE(ahead.find(std::string("Bob's ") + r.name), std::string::npos) << ahead;
                const std::string turned = textOf(icAspect, r.point, aspect, q);
                EXPECT_NE(turned.find(std::string("Ann's ") + r.name), std::string::npos) << turned;
            }
        }
    }
    test::ResetProgramState();
}

// The rarer points also meet the ten common points of the other chart in
// every aspect. Each text names both people's points, and the owner of each
// point must follow the order the report asks in, whichever of the two
// points comes first in the program's order.
TEST(ShippedInterpFiles, SynastryHoldsTheRarerPointsWithTheCommonOnes)
{
    test::ResetProgramState();
    const auto& common = kCommonAddedPoints;
    const auto& rarer = kRarerAddedPoints;
    InterpFiles.Choice.folder = std::string(ZN_RESOURCES_DIR) + "User Files/Interpretations/";
    InterpFiles.InterpType = itSynastry;
    ASSERT_TRUE(OpenInterpFile());
    InterpFiles.InterpChartNames = {"Ann", "Bob"};
    InterpFiles.InterpChartSexes = {1, 2};
    // Reads Ann's first point against Bob's second and checks whose is whose.
    const auto expectOwned = [](const NamedPoint& ann, int aspect, const NamedPoint& bob) {
        std::string read;
        bool noText = true;
        ReadInterpText(icAspect, ann.point, aspect, bob.point, read, noText);
        ASSERT_FALSE(noText || read.empty()) << ann.name << " " << aspect << " " << bob.name;
        EXPECT_EQ(read.find('%'), std::string::npos) << read;
        EXPECT_EQ(read.find('['), std::string::npos) << read;
        EXPECT_NE(read.find(std::string("Ann's ") + ann.name), std::string::npos) << read;
        EXPECT_NE(read.find(std::string("Bob's ") + bob.name), std::string::npos) << read;
    };
    for (const NamedPoint& r : rarer) {
        for (const NamedPoint& c : common) {
            for (int aspect = 1; aspect <= 5; ++aspect) {
                expectOwned(c, aspect, r);
                expectOwned(r, aspect, c);
            }
        }
    }
    test::ResetProgramState();
}

// Two different rarer points, one from each chart, meet in every aspect
// the sky lets them make. Each text names both people's points, and the
// owner of each must follow the order the report asks in.
TEST(ShippedInterpFiles, SynastryHoldsTheRarerPointsWithOneAnother)
{
    test::ResetProgramState();
    const auto& rarer = kRarerAddedPoints;
    // Every chart puts the Aries Point at 0 degrees Aries and the Libra Point
    // at 0 degrees Libra, and the Vernal Point on the Aries Point in a
    // tropical chart (within some thirty degrees of it in a sidereal one of
    // historical times). So one person's cardinal point can meet the
    // other's only in the one aspect below; the others have no text.
    struct Bound {
        int p, q;
        int onlyAspect; // 1 conjunction, 2 opposition
    };
    const Bound bound[] = {{ptAriesPoint, ptLibraPoint, 2},
                           {ptAriesPoint, ptVernalPoint, 1},
                           {ptLibraPoint, ptVernalPoint, 2}};
    const auto boundAspect = [&](int p, int q) {
        for (const Bound& b : bound) {
            if ((b.p == p && b.q == q) || (b.p == q && b.q == p))
                return b.onlyAspect;
        }
        return 0;
    };
    InterpFiles.Choice.folder = std::string(ZN_RESOURCES_DIR) + "User Files/Interpretations/";
    InterpFiles.InterpType = itSynastry;
    ASSERT_TRUE(OpenInterpFile());
    InterpFiles.InterpChartNames = {"Ann", "Bob"};
    InterpFiles.InterpChartSexes = {1, 2};
    int missing = 0;
    // Reads Ann's first point against Bob's second and checks whose is whose.
    const auto expectOwned = [&](const NamedPoint& ann, int aspect, const NamedPoint& bob) {
        std::string read;
        bool noText = true;
        ReadInterpText(icAspect, ann.point, aspect, bob.point, read, noText);
        if (noText || read.empty()) {
            if (++missing <= 20)
                ADD_FAILURE() << "no text: Ann's " << ann.name << " " << aspect << " Bob's "
                              << bob.name;
            return;
        }
        EXPECT_EQ(read.find('%'), std::string::npos) << read;
        EXPECT_EQ(read.find('['), std::string::npos) << read;
        EXPECT_NE(read.find(std::string("Ann's ") + ann.name), std::string::npos) << read;
        EXPECT_NE(read.find(std::string("Bob's ") + bob.name), std::string::npos) << read;
    };
    for (std::size_t i = 0; i < std::size(rarer); ++i) {
        for (std::size_t j = i + 1; j < std::size(rarer); ++j) {
            const int only = boundAspect(rarer[i].point, rarer[j].point);
            for (int aspect = 1; aspect <= 5; ++aspect) {
                if (only != 0 && aspect != only) {
                    std::string read;
                    bool noText = true;
                    ReadInterpText(icAspect, rarer[i].point, aspect, rarer[j].point, read, noText);
                    EXPECT_TRUE(noText) << rarer[i].name << " " << aspect << " " << rarer[j].name
                                        << " cannot form: " << read;
                    continue;
                }
                expectOwned(rarer[i], aspect, rarer[j]);
                expectOwned(rarer[j], aspect, rarer[i]);
            }
        }
    }
    EXPECT_EQ(missing, 0);
    test::ResetProgramState();
}

// The moving-chart files hold a house and a sign text for the points they
// follow, read through the program's reader from the files it ships.
TEST(ShippedInterpFiles, DynamicFilesHoldHouseAndSignTexts)
{
    test::ResetProgramState();
    struct Case {
        int type, category, point, item;
        const char* says; // words of the entry's text
    };
    const Case cases[] = {
        {itTransits, icPointInHouse, ptSaturn, 10, "Saturn takes some two and a half years"},
        {itTransits, icPointInHouse, ptMoon, 1, "For two or three days the Moon"},
        {itTransits, icPointInSign, ptPluto, 12, "Pluto in Pisces"},
        {itTransits, icPointInSign, ptMercury, 3, "With Mercury in Gemini"},
        {itCalendar, icPointInHouse, ptNeptune, 7, "While Neptune"},
        {itCalendar, icPointInSign, ptSaturn, 10, "With Saturn in Capricorn"},
        {itProgressions, icPointInSign, ptMoon, 4, "your progressed Moon spends in Cancer"},
        {itProgressions, icPointInHouse, ptMars, 6, "Your progressed Mars"},
        {itProgressions, icPointInSign, ptSun, 5, "When your progressed Sun enters Leo"},
        {itProgressions, icPointInHouse, ptVenus, 12, "Your progressed Venus"},
    };
    InterpFiles.Choice.folder = std::string(ZN_RESOURCES_DIR) + "User Files/Interpretations/";
    for (const Case& c : cases) {
        InterpFiles.InterpType = static_cast<std::int16_t>(c.type);
        ASSERT_TRUE(OpenInterpFile()) << c.type;
        std::string read;
        bool noText = true;
        ReadInterpText(c.category, c.point, c.item, 0, read, noText);
        EXPECT_FALSE(noText) << c.type << " " << c.point << " " << c.item;
        EXPECT_NE(read.find(c.says), std::string::npos) << read;
    }
    test::ResetProgramState();
}

// Every planet the moving-chart files follow has a text for each aspect to
// itself and to the other natal points, Ascendant and MC included.
TEST(ShippedInterpFiles, DynamicFilesHoldEveryMajorAspect)
{
    test::ResetProgramState();
    const int planets[] = {ptSun,     ptMoon,   ptMercury, ptVenus,   ptMars,
                           ptJupiter, ptSaturn, ptUranus,  ptNeptune, ptPluto};
    const int natal[] = {ptSun,    ptMoon,   ptMercury, ptVenus, ptMars,      ptJupiter,
                         ptSaturn, ptUranus, ptNeptune, ptPluto, ptAscendant, ptMC};
    const std::pair<int, int> files[] = {{itTransits, 10}, {itCalendar, 10}, {itProgressions, 5}};
    InterpFiles.Choice.folder = std::string(ZN_RESOURCES_DIR) + "User Files/Interpretations/";
    for (const auto& [type, moving] : files) {
        InterpFiles.InterpType = static_cast<std::int16_t>(type);
        ASSERT_TRUE(OpenInterpFile()) << type;
        for (int p = 0; p < moving; ++p)
            for (int q : natal)
                for (int aspect = 1; aspect <= 5; ++aspect) {
                    std::string read;
                    bool noText = true;
                    ReadInterpText(icAspect, planets[p], aspect, q, read, noText);
                    EXPECT_FALSE(noText || read.empty())
                        << type << ": " << planets[p] << " " << aspect << " " << q;
                }
    }
    test::ResetProgramState();
}

} // namespace
} // namespace zn

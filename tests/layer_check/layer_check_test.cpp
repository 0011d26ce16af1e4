// SPDX-License-Identifier: AGPL-3.0-or-later
#include "layer_check/layer_check.h"

#include "support/case_names.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zn::layers {
namespace {

namespace fs = std::filesystem;

// Runs the include check and the layout page check over small source trees and compares the
// formatted violations with the exact texts, in order, so a lost, added, reworded or moved report
// fails. Fixed trees serve the broken and subfolder cases. The added-file cases copy the clean
// tree into a temporary folder and write one file into it, so CleanTreePasses is their baseline: a
// report from that tree itself would turn up in them too. The layout cases need no sources and
// build bare folders beside a page of text.
std::vector<std::string> Formatted(const fs::path& root)
{
    std::vector<std::string> out;
    for (const Violation& v : CheckSourceTree(root))
        out.push_back(FormatViolation(v));
    return out;
}

TEST(LayerCheck, CleanTreePasses)
{
    EXPECT_TRUE(Formatted(test::FixturePath("layers/clean")).empty());
}

// The broken tree holds one fault of each kind, at known lines. Long expected
// messages are split into adjacent literals on purpose.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
TEST(LayerCheck, BrokenTreeReportsEveryFault)
{
    // Include faults come first, in path order, and loops follow without a line number. A module
    // is a path without its extension, so a header and its .cpp count together. In the loop of 3,
    // reader includes folders and io includes reader, both reported above; the step from folders
    // down to platform/io closes the ring but breaks no layer rule. The loop of a and b stays
    // inside one group, so it shows up only as a loop.
    const std::vector<std::string> expected = {
        "calc/chart/points.cpp:2: includes data/charts/store.h: layer calc may not include "
        "layer data",
        "core/basic/reader.cpp:3: includes core/files/folders.h: core group basic may not "
        "include group files",
        "core/text/words.cpp:2: Qt header <QString> below pages",
        "platform/io.cpp:2: includes core/basic/reader.h: layer platform may not include "
        "layer core",
        "core/basic/reader: include loop of 3 modules: core/basic/reader core/files/folders "
        "platform/io",
        "core/values/a: include loop of 2 modules: core/values/a core/values/b",
    };
    EXPECT_EQ(Formatted(test::FixturePath("layers/broken")), expected);
}

// Inside calc, pages and ui the subfolders stack: an include of a later
// subfolder, or of another subfolder of the same rank, is reported; includes
// down the order are not.
TEST(LayerCheck, SubfolderOrderTreeReportsEveryFault)
{
    // search and eclipses are a pair of equal rank, which is why the layout cases below may name
    // them on a single line. startup.cpp has two entries because the report is made for each
    // offending include, not for each file.
    const std::vector<std::string> expected = {
        "calc/ephemeris/door.h:2: includes calc/chart/radix.h: calc folder ephemeris may not "
        "include folder chart",
        "calc/search/finder.cpp:2: includes calc/eclipses/catalogue.h: calc folder search may not "
        "include folder eclipses",
        "pages/drawing/context.h:2: includes pages/model/page.h: pages folder drawing may not "
        "include folder model",
        "pages/wheel/rings.cpp:2: includes pages/grid/filter.h: pages folder wheel may not include "
        "folder grid",
        "ui/shell/startup.cpp:1: includes ui/places/atlas.h: ui folder shell may not include "
        "folder places",
        "ui/shell/startup.cpp:2: includes ui/main/window.h: ui folder shell may not include folder "
        "main",
    };
    EXPECT_EQ(Formatted(test::FixturePath("layers/subfolders")), expected);
}
// NOLINTEND(bugprone-suspicious-missing-comma)

// One file added to a copy of the clean tree.
struct AddedFile {
    const char* name;
    const char* path;
    const char* text;
    const char* first;  // "" when the tree stays clean
    const char* second; // "" when there is one violation at most
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const AddedFile& c, std::ostream* os)
{
    *os << c.name;
}

class LayerCheckAddedFile : public ::testing::TestWithParam<AddedFile> {};

TEST_P(LayerCheckAddedFile, Reports)
{
    const AddedFile& c = GetParam();
    const fs::path root = test::MakeTempFolder("layers");
    // Without the recursive option only the files directly in the fixture folder would be copied,
    // and the layer folders would be left behind.
    fs::copy(test::FixturePath("layers/clean"), root, fs::copy_options::recursive);
    test::WriteFileBytes((root / c.path).string(), c.text);
    const std::vector<std::string> found = Formatted(root);
    std::vector<std::string> expected;
    // Order matters: first is the include fault and second the loop it closes. Empty texts are
    // dropped, so a row with two of them expects an empty list.
    for (const char* text : {c.first, c.second})
        if (*text != '\0')
            expected.push_back(text);
    EXPECT_EQ(found, expected);
}

// Some rows lean on includes the clean tree already has. PagesIncludesUi expects a loop as well as
// a layer fault because ui/main/window already leads back to pages/page; LoopAcrossGroups does the
// same with core/text/words and core/basic/reader. SystemHeaderInCore shows that a standard header
// and a quoted name without a folder both pass.
const AddedFile kAddedFiles[] = {
    {"GroupIncludesLowerGroup", "core/text/split.cpp",
     "#include \"core/text/words.h\"\n#include \"core/basic/reader.h\"\n", "", ""},
    {"DataIncludesCalc", "data/charts/store.cpp", "#include \"calc/chart/points.h\"\n",
     "data/charts/store.cpp:1: includes calc/chart/points.h: layer data may not include layer "
     "calc",
     ""},
    {"NetIncludesUi", "net/update.cpp", "#include \"ui/main/window.h\"\n",
     "net/update.cpp:1: includes ui/main/window.h: layer net may not include layer ui", ""},
    // The windows start the internet services; the services never reach a window.
    {"UiMayIncludeNet", "ui/main/window.cpp", "#include \"net/update.h\"\n", "", ""},
    {"PagesIncludesUi", "pages/page.cpp", "\n#include \"ui/main/window.h\"\n",
     "pages/page.cpp:2: includes ui/main/window.h: layer pages may not include layer ui",
     "pages/page: include loop of 2 modules: pages/page ui/main/window"},
    {"CoreFileOutsideTheGroups", "core/loose.cpp", "#include \"core/basic/reader.h\"\n",
     "core/loose.cpp:1: includes core/basic/reader.h: core files live in one of the groups "
     "basic .. shell",
     ""},
    {"QtModuleHeaderInReports", "reports/chart.cpp", "#include <QtCore/QString>\n",
     "reports/chart.cpp:1: Qt header <QtCore/QString> below pages", ""},
    {"QtInPages", "pages/image.cpp", "#include <QImage>\n", "", ""},
    {"SystemHeaderInCore", "core/basic/queue.cpp", "#include <queue>\n#include \"zn_version.h\"\n",
     "", ""},
    {"LoopAcrossGroups", "core/basic/reader.cpp", "#include \"core/text/words.h\"\n",
     "core/basic/reader.cpp:1: includes core/text/words.h: core group basic may not include "
     "group text",
     "core/basic/reader: include loop of 2 modules: core/basic/reader core/text/words"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LayerCheckAddedFile, ::testing::ValuesIn(kAddedFiles),
                         test::NameOfCase{});

// The page that describes the tree is held to it: a small tree of ranked
// calc folders and an unranked data folder, and pages that name it well or
// badly.
struct LayoutPageCase {
    const char* name;
    const char* page;
    std::vector<std::string> expected;
};

const LayoutPageCase kLayoutPages[] = {
    {"CompletePagePasses",
     "    src/calc/                 calculations:\n"
     "      ephemeris/              the library's door\n"
     "      search/ eclipses/       searches\n"
     "      dynamic/                runs\n"
     "    src/data/\n"
     "      places/                 places\n"
     "    resources/                shipped files\n"
     "      dynamic/                not a folder of src\n",
     {}},
    {"MissingFolderAndLayer",
     "    src/calc/\n"
     "      ephemeris/ \n"
     "      dynamic/\n",
     {"layout.md:1: does not name src/calc/eclipses/",
      "layout.md:1: does not name src/calc/search/", "layout.md: does not name src/data/"}},
    {"OutOfOrderAndMixedRanks",
     "    src/calc/\n"
     "      dynamic/\n"
     "      ephemeris/ search/\n"
     "      eclipses/\n"
     "    src/data/places/\n"
     "    src/gone/\n",
     {"layout.md:3: src/calc/: folders of different ranks share a line",
      "layout.md:3: names src/calc/ephemeris/ after dynamic/, which may include it",
      "layout.md:3: names src/calc/search/ after dynamic/, which may include it",
      "layout.md:4: names src/calc/eclipses/ after dynamic/, which may include it",
      "layout.md:6: names src/gone/, which is not there"}},
};

class LayoutPage : public ::testing::TestWithParam<LayoutPageCase> {};

TEST_P(LayoutPage, IsHeldToTheTree)
{
    const fs::path root = test::MakeTempFolder("layout");
    const fs::path src = root / "src";
    // The folders stay empty, so the check has only their names and places to go by.
    // create_directories also makes the missing parents, src included.
    for (const char* folder :
         {"calc/ephemeris", "calc/search", "calc/eclipses", "calc/dynamic", "data/places"})
        fs::create_directories(src / folder);
    test::WriteFileBytes((root / "layout.md").string(), GetParam().page);
    std::vector<std::string> found;
    for (const Violation& v : CheckLayoutPage(src, root / "layout.md"))
        found.push_back(FormatViolation(v));
    EXPECT_EQ(found, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutPage, ::testing::ValuesIn(kLayoutPages), test::NameOfCase{});

} // namespace
} // namespace zn::layers

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/path_text.h"

#include <gtest/gtest.h>

#include "support/case_names.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks the path helpers: splitting off the extension, restoring the usual letter case of file
// names, and comparing paths. The first two work on the text alone, while the comparison runs on
// real files in a temporary folder.
TEST(PathText, StemAndExtensionLookAtTheFileNameOnly)
{
    EXPECT_EQ(NameWithoutExtension("/a.b/file"), "/a.b/file");
    EXPECT_EQ(NameWithoutExtension("/a.b/file.pts"), "/a.b/file");
    EXPECT_EQ(NameWithoutExtension("C:\\a.b\\file"), "C:\\a.b\\file");
    // Only the last dot counts, so "x.tar.gz" loses just "gz".
    EXPECT_EQ(NameWithoutExtension("x.tar.gz"), "x.tar");
    EXPECT_EQ(ExtensionOf("/a.b/file"), "");
    EXPECT_EQ(ExtensionOf("/x/Sample.ZNcht"), "ZNcht");
    EXPECT_EQ(ExtensionOf(""), "");
}

struct CaseCase {
    const char* name;
    const char* path;
    const char* expected;
};

// Lets GoogleTest show the case name in a failure.
void PrintTo(const CaseCase& c, std::ostream* os)
{
    *os << c.name;
}

class NormaliseCaseTest : public testing::TestWithParam<CaseCase> {};

TEST_P(NormaliseCaseTest, Normalises)
{
    EXPECT_EQ(NormaliseChartFileNameCase(GetParam().path), GetParam().expected);
}

// A stem in a single case gets a capital after each blank or underscore, while a mixed one such as
// "McDonald" stays. Folders are never changed, and the extension takes its usual spelling, "ZNCHT"
// becoming "ZNcht".
INSTANTIATE_TEST_SUITE_P(
    Cases, NormaliseCaseTest,
    testing::Values(CaseCase{"CapitalsWithUnderscore", "MY_CHART.ZNCHT", "My_Chart.ZNcht"},
                    CaseCase{"LowerCaseWithBlank", "my chart.cht", "My Chart.cht"},
                    CaseCase{"MixedCaseStemKept", "McDonald.ZNCHT", "McDonald.ZNcht"},
                    CaseCase{"CriteriaFile", "SEARCH.ZNCRI", "Search.ZNcri"},
                    CaseCase{"FoldersKeepTheirCase", "/HOME/Ann/MY_FILE.CHT",
                             "/HOME/Ann/My_File.cht"},
                    CaseCase{"MixedFolderCapitalName", "/home/ann/Zenthra User Files/FAMILY.ZNCHT",
                             "/home/ann/Zenthra User Files/Family.ZNcht"},
                    CaseCase{"NoExtension", "FAMILY", "Family"},
                    CaseCase{"NoLetters", "1234.CHT", "1234.cht"}),
    test::NameOfCase{});

TEST(PathText, SamePath)
{
    std::string folder = test::MakeTempFolder("pt");
    test::WriteFileBytes(folder + "a.pts", "");
    // Also creates the folder x, which the path "x/../a.pts" passes through.
    test::WriteFileBytes(folder + "x/b.pts", "");
    // Only "a.pts" was written, so the match must ignore case even where the file system does not.
    EXPECT_TRUE(SamePath(folder + "a.pts", folder + "A.PTS"));
    EXPECT_TRUE(SamePath(folder + "a.pts", folder + "x/../a.pts"));
    // The only b.pts lies in x, so this path names no file.
    EXPECT_FALSE(SamePath(folder + "a.pts", folder + "b.pts"));
    EXPECT_EQ(ShortPathOf(folder + "a.pts"), folder + "a.pts");
}

} // namespace
} // namespace zn

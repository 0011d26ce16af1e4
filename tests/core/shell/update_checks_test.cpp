#include "core/shell/update_checks.h"

#include <gtest/gtest.h>

#include "support/test_env.h"

namespace zn {
namespace {

std::string Description(const std::string& text)
{
    const std::string path = test::MakeTempFolder("upd") + "ZN_Ver.ini";
    test::WriteFileBytes(path, text);
    return path;
}

TEST(UpdateChecksTest, ProgramUpdatesApplyFromTheRequiredUpToTheOfferedVersion)
{
    const std::string file =
        Description("[Program Update1]\r\nMajorRequired=9\r\nMinorRequired=0\r\n"
                    "RevisionRequired=30\r\nMajor=9\r\nMinor=0\r\nRevision=31\r\n"
                    "URL=https://example.invalid/p1\r\n");
    std::string url;
    EXPECT_TRUE(FindProgramUpdate(file, VersionNumber(9, 0, 30), url));
    EXPECT_EQ(url, "https://example.invalid/p1");
    url = "untouched";
    EXPECT_FALSE(FindProgramUpdate(file, VersionNumber(9, 0, 31), url));
    EXPECT_FALSE(FindProgramUpdate(file, VersionNumber(8, 5, 0), url));
    EXPECT_EQ(url, "untouched");
}

TEST(UpdateChecksTest, TheFirstApplyingSectionWinsAndAGapEndsTheSearch)
{
    const std::string two =
        Description("[Program Update1]\r\nMajorRequired=10\r\nMajor=10\r\nMinor=1\r\nURL=one\r\n"
                    "[Program Update2]\r\nMajorRequired=9\r\nMajor=9\r\nMinor=5\r\nURL=two\r\n");
    std::string url;
    EXPECT_TRUE(FindProgramUpdate(two, VersionNumber(9, 0, 8), url));
    EXPECT_EQ(url, "two");
    const std::string gap =
        Description("[Program Update1]\r\nMajorRequired=10\r\nMajor=10\r\nURL=one\r\n"
                    "[Program Update3]\r\nMajorRequired=9\r\nMajor=9\r\nMinor=5\r\nURL=three\r\n");
    EXPECT_FALSE(FindProgramUpdate(gap, VersionNumber(9, 0, 8), url));
}

TEST(UpdateChecksTest, AtlasUpdatesApplyBelowTheirDate)
{
    const std::string file = Description(
        "[ACS Atlas Update1]\r\nDateRequired=100\r\nDate=200\r\nURL=https://example.invalid/a\r\n");
    std::string url;
    EXPECT_TRUE(FindAtlasUpdate(file, 199, url));
    EXPECT_EQ(url, "https://example.invalid/a");
    EXPECT_FALSE(FindAtlasUpdate(file, 200, url));
    EXPECT_FALSE(FindAtlasUpdate(file, 99, url));
    EXPECT_EQ(OwnVersionNumber() / 1000000, 9);
}

TEST(UpdateChecksTest, OnlyWebAddressesAreOpened)
{
    struct Case {
        const char* address;
        bool web;
    };
    for (const Case& c : {Case{"https://example.invalid/patch", true},
                          Case{"HTTP://example.invalid/", true}, Case{"http://", false},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"/usr/bin/xterm", false}, Case{"ftp://example.invalid/", false},
                          Case{"", false}, Case{"https://a b", false}, Case{"--help", false}})
        EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/shell/update_checks.h"

#include <gtest/gtest.h>

#include "support/test_env.h"

namespace zn {
namespace {

// Checks which update a description file offers, which installations the support text lists and
// which addresses count as web addresses. This helper writes the given text to a file in a new
// temporary folder and returns its path for the finders to read. FindProgramUpdate and
// FindAtlasUpdate return true and fill in the address when a section applies to the given version
// number or date.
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
    // The required version is included and the offered one is not: 9.0.30 qualifies, 9.0.31
    // already has the update, and 8.5.0 is too old for it.
    EXPECT_TRUE(FindProgramUpdate(file, VersionNumber(9, 0, 30), url));
    EXPECT_EQ(url, "https://example.invalid/p1");
    // A marker value shows that a search without a result leaves the caller's string alone.
    url = "untouched";
    EXPECT_FALSE(FindProgramUpdate(file, VersionNumber(9, 0, 31), url));
    EXPECT_FALSE(FindProgramUpdate(file, VersionNumber(8, 5, 0), url));
    EXPECT_EQ(url, "untouched");
}

TEST(UpdateChecksTest, TheFirstApplyingSectionWinsAndAGapEndsTheSearch)
{
    // Version 9.0.8 is below the 10 that section 1 requires, so the search goes on to section 2,
    // which asks for 9 and offers 9.5. Keys left out, such as MinorRequired, do not stop a section
    // from applying.
    const std::string two =
        Description("[Program Update1]\r\nMajorRequired=10\r\nMajor=10\r\nMinor=1\r\nURL=one\r\n"
                    "[Program Update2]\r\nMajorRequired=9\r\nMajor=9\r\nMinor=5\r\nURL=two\r\n");
    std::string url;
    EXPECT_TRUE(FindProgramUpdate(two, VersionNumber(9, 0, 8), url));
    EXPECT_EQ(url, "two");
    // Section 3 would apply to 9.0.8, but the missing section 2 ends the numbered search before it
    // is reached.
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
    // Dates are compared as plain numbers with the same bounds: 199 lies from 100 up to below 200,
    // while 200 is already current and 99 is too old.
    EXPECT_TRUE(FindAtlasUpdate(file, 199, url));
    EXPECT_EQ(url, "https://example.invalid/a");
    EXPECT_FALSE(FindAtlasUpdate(file, 200, url));
    EXPECT_FALSE(FindAtlasUpdate(file, 99, url));
    // The major version counts in millions, so whole-number division drops the minor and revision
    // parts.
    EXPECT_EQ(OwnVersionNumber() / 1000000, 9);
}

// The installations a support message describes, newest generation first:
// ours only where the named folder holds the program, the maps program's
// wherever a folder is named, then the atlas folder.
TEST(UpdateChecksTest, InstallInfoListsTheInstallationsFound)
{
    const std::string settings = test::MakeTempFolder("installs");
    const std::string six = test::MakeTempFolder("zn6");
    const std::string four = test::MakeTempFolder("zn4");
    const std::string maps = test::MakeTempFolder("vr");
    test::WriteFileBytes(six + "zenthra", std::string(1234, 'x'));
    test::WriteFileBytes(maps + "vorrel", std::string(55, 'x'));
    test::WriteFileBytes(settings + "zenthra6.ini", "[Zenthra]\r\nSystemDataPath=" + six + "\r\n");
    // A folder without the program is not an installation of ours.
    test::WriteFileBytes(settings + "zenthra4.ini", "[Zenthra]\r\nSystemDataPath=" + four + "\r\n");
    // Without a SystemDataPath this file names no folder, so it adds no line to the text.
    test::WriteFileBytes(settings + "zenthra2.ini", "[Zenthra]\r\nOther=1\r\n");
    test::WriteFileBytes(settings + "Vorrel.ini", "[Vorrel]\r\nSystemDataPath=" + maps + "\r\n");
    // This folder holds no maps program, yet it is still listed, with " not found" beneath it.
    // Vorrel.ini, which has no number in its name, is listed as version 1.
    test::WriteFileBytes(settings + "Vorrel7.ini", "[Vorrel]\r\nSystemDataPath=" + four + "\r\n");

    std::string text = "Before\r\n";
    AppendInstallInfo(text, {settings, maps + "vorrel", "/atlas/"});
    // Only the size at the start of the line is fixed here. The rest is taken from the same
    // function, so the expected text does not depend on details of the file just written.
    const std::string sixLine = DescribeFileVersion(six + "zenthra");
    EXPECT_EQ(sixLine.substr(0, 11), "1234 bytes,");
    EXPECT_EQ(text, "Before\r\n"
                    "ZNv6 SystemDataPath=" +
                        six +
                        "\r\n"
                        " " +
                        sixLine +
                        "\r\n"
                        "VorrelsEXE=" +
                        maps +
                        "vorrel\r\n"
                        "VRv7 SystemDataPath=" +
                        four +
                        "\r\n"
                        " not found\r\n"
                        "VRv1 SystemDataPath=" +
                        maps +
                        "\r\n"
                        " " +
                        DescribeFileVersion(maps + "vorrel") +
                        "\r\n"
                        "ACS Standalone path=/atlas/\r\n");

    // The atlas installation's own setting wins over the folder in use.
    test::WriteFileBytes(settings + "acsatlas.ini", "[ACSATLAS]\r\npath=/opt/atlas/\r\n");
    text.clear();
    AppendInstallInfo(text, {settings, "", "/atlas/"});
    // The line breaks on both sides make this match a whole line, not part of a longer one.
    EXPECT_NE(text.find("\r\nACS Standalone path=/opt/atlas/\r\n"), std::string::npos) << text;
}

TEST(UpdateChecksTest, OnlyWebAddressesAreOpened)
{
    struct Case {
        const char* address;
        bool web;
    };
    // Only http and https pass, in any letter case, and something has to follow the slashes. A
    // blank inside the address also rules it out.
    for (const Case& c : {Case{"https://example.invalid/patch", true},
                          Case{"HTTP://example.invalid/", true}, Case{"http://", false},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"/usr/bin/xterm", false}, Case{"ftp://example.invalid/", false},
                          Case{"", false}, Case{"https://a b", false}, Case{"--help", false}})
        EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
}

} // namespace
} // namespace zn

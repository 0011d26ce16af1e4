// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/ftp/ftp_names.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/case_names.h"

namespace zn {
namespace {

// Checks the text side of the FTP code without a connection: reading MLSD lines and whole
// listings, refusing remote names that are more than a plain name, matching names left out of a
// sync, and building remote paths. The line cases are a parameterized table; the other tests walk
// small tables or compare single results. Listings are built from the same line form, with the
// rules for blank lines, bad lines and the folder's own entries added on top.
struct MlsdLineCase {
    const char* name;
    std::string line;
    bool parses;
    std::string entryName;
    std::string type;
    std::int64_t size;
};
void PrintTo(const MlsdLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class MlsdLineTest : public testing::TestWithParam<MlsdLineCase> {};

// The first blank ends the facts and everything after it is the name, untouched. So "type=file;
// size=9" gives the name "size=9" and no size, two blanks give a name that starts with one, and
// later semicolons belong to the name. A line without a blank, or with a fact that has no "=", is
// refused. Fact names and the type value are matched in any case, and the type comes back in lower
// case. Size is -1 when it is absent or not a whole number: "12x" spoils the size but not the
// line.
TEST_P(MlsdLineTest, FactsThenTheNameAsItStands)
{
    const MlsdLineCase& c = GetParam();
    MlsdEntry entry;
    // A wrong result ends the test here, because the fields mean nothing then. Rows that expect a
    // refusal have their remaining fields ignored.
    ASSERT_EQ(ParseMlsdLine(c.line, entry), c.parses);
    if (!c.parses)
        return;
    EXPECT_EQ(entry.name, c.entryName);
    EXPECT_EQ(entry.type, c.type);
    EXPECT_EQ(entry.size, c.size);
}

// Lines in the forms RFC 3659 (7.2, 7.7) gives and servers send.
INSTANTIATE_TEST_SUITE_P(
    Lines, MlsdLineTest,
    testing::Values(
        MlsdLineCase{"TypeFirst", "type=file;size=1024;modify=20260101120000; x.dat", true, "x.dat",
                     "file", 1024},
        MlsdLineCase{"TypeLast", "modify=20260101120000;perm=adfr;size=7;type=file; x.dat", true,
                     "x.dat", "file", 7},
        MlsdLineCase{"FactNamesInAnyCase", "Type=File;Size=3;UNIX.mode=0644; y", true, "y", "file",
                     3},
        MlsdLineCase{"Folder", "type=dir;modify=20260101120000;perm=flcdmpe; Charts", true,
                     "Charts", "dir", -1},
        MlsdLineCase{"NameWithBlanks", "type=file;size=2; My Chart File.dat", true,
                     "My Chart File.dat", "file", 2},
        MlsdLineCase{"NameLedByABlank", "type=file;size=2;  lead", true, " lead", "file", 2},
        MlsdLineCase{"NameWithSemicolons", "type=file;size=2; a;b;type=dir; c", true,
                     "a;b;type=dir; c", "file", 2},
        MlsdLineCase{"NameWithEquals", "type=file; size=9", true, "size=9", "file", -1},
        MlsdLineCase{"NoFacts", " bare", true, "bare", "", -1},
        MlsdLineCase{"CurrentFolder", "type=cdir;perm=el; /home/user", true, "/home/user", "cdir",
                     -1},
        MlsdLineCase{"ParentFolder", "type=pdir;perm=el; ..", true, "..", "pdir", -1},
        MlsdLineCase{"UnixLink", "type=OS.unix=slink:/etc;perm=r; link", true, "link",
                     "os.unix=slink:/etc", -1},
        MlsdLineCase{"BadSize", "type=file;size=12x; z", true, "z", "file", -1},
        MlsdLineCase{"NoBlank", "type=file;size=3;x.dat", false, "", "", -1},
        MlsdLineCase{"FactWithoutValue", "type=file;size; x.dat", false, "", "", -1},
        MlsdLineCase{"EmptyLine", "", false, "", "", -1}),
    test::NameOfCase{});

TEST(MlsdListingTest, LinesEndedEitherWayFolderAndParentLeftOut)
{
    // Of the seven lines, the folder itself and its parent are dropped, the blank one is skipped
    // without a complaint, and the one without a blank goes to the bad list, which leaves three
    // entries.
    const std::string listing = "type=cdir;perm=el; .\r\n"
                                "type=pdir;perm=el; ..\r\n"
                                "type=file;size=1; a b.dat\r\n"
                                "\r\n"
                                "garbage-without-blank\n"
                                "type=dir; Old\n"
                                "type=file;size=2; last"; // no line end at the close
    std::vector<std::string> bad;
    const std::vector<MlsdEntry> entries = ParseMlsdListing(listing, &bad);
    // Stops the test on a wrong count, so the indexing below cannot run past the end.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a b.dat");
    EXPECT_EQ(entries[1].name, "Old");
    EXPECT_EQ(entries[1].type, "dir");
    EXPECT_EQ(entries[2].name, "last");
    EXPECT_EQ(bad, std::vector<std::string>{"garbage-without-blank"});

    EXPECT_TRUE(ParseMlsdListing("type=cdir; .\r\ntype=pdir; ..\r\n").empty())
        << "a folder holding nothing lists only itself and its parent";
}

TEST(RemoteNameTest, OnlyPlainNamesOfOneFolderPass)
{
    // Dots are refused only when the whole name is "." or "..", so "..." and "..x" pass. Backslash
    // and colon are refused along with the slash, since Windows reads them as a separator and a
    // drive mark. Control characters fail too, with 0x7f among them.
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"x.dat", true},        {"My Charts", true}, {"a;b", true},
        {"..x", true},          {"...", true},       {"", false},
        {".", false},           {"..", false},       {"../x", false},
        {"/etc/passwd", false}, {"a\\b", false},     {"..\\x", false},
        {"C:", false},          {"c:evil", false},   {"line\nfeed", false},
        {"tab\tname", false},   {"bell\x07", false}, {"del\x7f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeRemoteName(c.name), c.safe) << '"' << c.name << '"';
}

TEST(SyncExclusionsTest, WholeNamesInAnyCase)
{
    // SwissEph and Recovery are left out whatever the caller passes; the argument adds further
    // folders, here Charts.
    const SyncExclusions ex = UserFilesExclusions({"Charts"});
    const struct {
        const char* name;
        bool folder;
        bool excluded;
    } cases[] = {
        {"SwissEph", true, true},      {"swisseph", true, true},
        {"Recovery", true, true},      {"RECOVERY", true, true},
        {"Charts", true, true},        {"charts", true, true},
        {"Eph", true, false},          {"Swiss", true, false},
        {"Chart", true, false},        {"Charts2", true, false},
        {"Pages", true, false},        {"iZenthra.ini", false, true},
        {"IVORREL.INI", false, true},  {"map.ini", false, false},
        {"Zenthra.ini", false, false}, {"iZenthra.ini.bak", false, false},
    };
    // Folders and files have separate lists, and the flag picks the one to search. A match needs
    // the whole name, so neither Chart nor Charts2 is caught by Charts.
    for (const auto& c : cases)
        EXPECT_EQ(IsExcludedName(c.name, c.folder ? ex.folders : ex.files), c.excluded) << c.name;
    EXPECT_FALSE(IsExcludedName("Charts", UserFilesExclusions({}).folders)) << "nothing ticked";
}

TEST(RemotePathTextTest, OneSlashBetweenParts)
{
    // The path starts at the root. Without a file name it ends in a slash, and with no folders
    // either, the two slashes fall together into a single "/".
    EXPECT_EQ(RemotePathText({}, "x.dat"), "/x.dat");
    EXPECT_EQ(RemotePathText({"Charts", "Old"}, "x.dat"), "/Charts/Old/x.dat");
    EXPECT_EQ(RemotePathText({}), "/");
    EXPECT_EQ(RemotePathText({"SwissEph"}), "/SwissEph/");
}

} // namespace
} // namespace zn

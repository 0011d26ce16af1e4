// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/updates/update_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Checks how a list of new and updated files is parsed, read and applied. Each test has two roots
// in a temporary folder: a source with the delivered files and a destination with the user's own.
// Tests write a list into the destination's Settings folder, read it with ReadUpdateList and hand
// the result to ApplyUpdateList, then look at the user's files. They also look at whether the list
// was retired, that is, renamed so that it is not offered again. A list is retired only when no
// copy failed.
class UpdateListTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        const std::string root = test::MakeTempFolder("updates");
        // Both roots end in a slash because the paths below are made by plain joining.
        places.sourceRoot = root + "fresh/";
        places.destinationRoot = root + "mine/";
        places.listFile = places.destinationRoot + "Settings/Updates91.ini";
        places.retiredFile = places.listFile + ".ren";
        // Only Settings is made under the destination. The category folders are missing there on
        // purpose, so a copy into one shows that the folder gets made.
        fs::create_directories(places.sourceRoot + "Pages");
        fs::create_directories(places.destinationRoot + "Settings");
    }
    void TearDown() override { test::ResetProgramState(); }
    // Puts a file where the update delivers it; Mine does the same on the user's side. The parent
    // folder is made first, so a test may name any category.
    void Fresh(const std::string& relative, const std::string& bytes)
    {
        fs::create_directories(fs::path(places.sourceRoot + relative).parent_path());
        test::WriteFileBytes(places.sourceRoot + relative, bytes);
    }
    void Mine(const std::string& relative, const std::string& bytes)
    {
        fs::create_directories(fs::path(places.destinationRoot + relative).parent_path());
        test::WriteFileBytes(places.destinationRoot + relative, bytes);
    }
    std::string MineNow(const std::string& relative) const
    {
        return test::ReadFileBytes(places.destinationRoot + relative);
    }
    void List(const std::string& text) { test::WriteFileBytes(places.listFile, text); }
    // Both halves are needed: a list copied to the new name but still in its old place would be
    // offered again.
    bool Retired() const { return fs::exists(places.retiredFile) && !fs::exists(places.listFile); }

    UpdatePlaces places;
};

TEST_F(UpdateListTest, EntriesMustBeACategoryAndABareName)
{
    // The part before the backslash must be a known category, matched without regard to case and
    // returned in its proper spelling: "pages" gives "Pages". The rest must be a bare name. It is
    // joined to a folder path later, so "..", either slash or a control character in it is
    // refused, as it could lead out of the category's folder.
    struct Case {
        const char* text;
        bool valid;
        const char *category, *name;
    } cases[] = {
        {"Pages\\x.pag", true, "Pages", "x.pag"},
        {"pages\\x.pag", true, "Pages", "x.pag"},
        {"Almutens & Dignities\\Dignities.alm", true, "Almutens & Dignities", "Dignities.alm"},
        {"Wheels & Dials\\my wheel.whl", true, "Wheels & Dials", "my wheel.whl"},
        {"Recovery\\Zenthra9.ini", false, "", ""}, // a folder but not a category
        {"Databases\\x.db", false, "", ""},
        {"Pages\\..\\..\\x", false, "", ""},
        {"Pages\\..", false, "", ""},
        {"Pages\\sub/x.pag", false, "", ""},
        {"Pages\\", false, "", ""},
        {"Pages/x.pag", false, "", ""},
        {"\\etc\\passwd", false, "", ""},
        {"Pages\\x\r.pag", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        UpdateListEntry entry;
        EXPECT_EQ(ParseUpdateListEntry(c.text, entry), c.valid) << c.text;
        // The fields are looked at only after a success, so nothing is promised about what a
        // refused entry leaves in them.
        if (c.valid) {
            EXPECT_EQ(entry.category, c.category) << c.text;
            EXPECT_EQ(entry.name, c.name) << c.text;
        }
    }
    // Adding or removing a category has to be matched here.
    EXPECT_EQ(UserFileCategories().size(), 11u);
}

TEST_F(UpdateListTest, CountsAndEntriesAreReadAndBadOnesNamed)
{
    // The counts promise more than the sections hold: three new files with two lines, of which one
    // is bad, and two updated files with one line. Reading goes by the count, so File3 and the
    // second File2 are looked up and found empty.
    List("[TotalNew]\r\nFile=3\r\n[New]\r\nFile1=Pages\\a.pag\r\nFile2=..\\evil\r\n"
         "[TotalUpdated]\r\nFile=2\r\n[Updated]\r\nFile1=Aspects\\b.asp\r\n");
    const UpdateList list = ReadUpdateList(places.listFile);
    ASSERT_EQ(list.newFiles.size(), 1u);
    EXPECT_EQ(list.newFiles[0].Relative(), "Pages/a.pag");
    ASSERT_EQ(list.updatedFiles.size(), 1u);
    EXPECT_EQ(list.updatedFiles[0].Relative(), "Aspects/b.asp");
    // Each skipped entry is named by section, number and raw text, the new files first. A missing
    // line shows as an empty text after the colon.
    EXPECT_EQ(list.skipped,
              (std::vector<std::string>{"New File2: ..\\evil", "New File3: ", "Updated File2: "}));

    // A list that does not exist reads as an empty one, without an error.
    const UpdateList none = ReadUpdateList(places.destinationRoot + "missing.ini");
    EXPECT_TRUE(none.newFiles.empty() && none.updatedFiles.empty() && none.skipped.empty());
}

// TotalNew 2, nothing changed: Yes copies both new files and retires the
// list; No copies nothing and retires it too.
TEST_F(UpdateListTest, NewFilesAreCopiedOnYesAndNothingOnNo)
{
    const std::string text = "[TotalNew]\r\nFile=2\r\n[New]\r\nFile1=Pages\\x.pag\r\n"
                             "File2=Tasks\\t.tsk\r\n[TotalUpdated]\r\nFile=0\r\n";
    Fresh("Pages/x.pag", "page");
    Fresh("Tasks/t.tsk", "task");
    List(text);
    UpdateList list = ReadUpdateList(places.listFile);
    EXPECT_TRUE(list.updatedFiles.empty());
    // The middle argument selects among the updated files. There are none here, and new files are
    // copied without being selected.
    const UpdateOutcome yes = ApplyUpdateList(list, {}, places);
    EXPECT_TRUE(yes.failures.empty());
    EXPECT_TRUE(yes.retired);
    EXPECT_TRUE(Retired());
    EXPECT_EQ(MineNow("Pages/x.pag"), "page");
    EXPECT_EQ(MineNow("Tasks/t.tsk"), "task") << "a missing category folder is made";

    // Undoes the first round. The .ren file must go as well, or Retired() could rest on the old
    // one.
    fs::remove_all(places.destinationRoot + "Pages");
    fs::remove_all(places.destinationRoot + "Tasks");
    fs::remove(places.retiredFile);
    List(text);
    // The answer No needs no list in memory: the file is just renamed and ApplyUpdateList is not
    // called.
    EXPECT_TRUE(RetireUpdateListFile(places));
    EXPECT_TRUE(Retired());
    EXPECT_FALSE(fs::exists(places.destinationRoot + "Pages/x.pag"));
}

TEST_F(UpdateListTest, OnlySelectedChangesAreCopiedAndOverwrittenFilesKeptAside)
{
    List("[TotalUpdated]\r\nFile=3\r\n[Updated]\r\nFile1=Pages\\a.pag\r\n"
         "File2=Pages\\b.pag\r\nFile3=Pages\\c.pag\r\n");
    for (const char* name : {"a", "b", "c"}) {
        Fresh(std::string("Pages/") + name + ".pag", std::string("new ") + name);
        Mine(std::string("Pages/") + name + ".pag", std::string("mine ") + name);
    }
    // Takes the first backup name for c.pag, so that the copy has to find another one.
    Mine("Pages/8Old_c.pag", "an older backup");
    std::vector<int> positions;
    const UpdateOutcome outcome =
        ApplyUpdateList(ReadUpdateList(places.listFile), {false, true, true}, places,
                        [&positions](int position, const std::string&, const std::string&) {
                            positions.push_back(position);
                        });
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_TRUE(Retired());
    // Positions count from 1 in the whole list, not among the selected files: b and c are 2 and 3
    // although a was passed over.
    EXPECT_EQ(positions, (std::vector<int>{2, 3}));
    EXPECT_EQ(MineNow("Pages/a.pag"), "mine a") << "not selected";
    EXPECT_EQ(MineNow("Pages/b.pag"), "new b");
    EXPECT_EQ(MineNow("Pages/8Old_b.pag"), "mine b");
    EXPECT_EQ(MineNow("Pages/c.pag"), "new c");
    EXPECT_EQ(MineNow("Pages/8Old_c.pag"), "an older backup");
    // 8Old_c.pag was taken, so the user's file went to 8Old_2_c.pag and the older backup above
    // kept its bytes.
    EXPECT_EQ(MineNow("Pages/8Old_2_c.pag"), "mine c");
    EXPECT_EQ(outcome.backups.size(), 2u);

    // Nothing selected: nothing changed, and the list is still retired.
    List("[TotalUpdated]\r\nFile=1\r\n[Updated]\r\nFile1=Pages\\a.pag\r\n");
    // The .ren file of the first round is still in place, so retiring must also work when that
    // name is already taken.
    EXPECT_TRUE(ApplyUpdateList(ReadUpdateList(places.listFile), {false}, places).retired);
    EXPECT_EQ(MineNow("Pages/a.pag"), "mine a");
}

TEST_F(UpdateListTest, AFailedCopyIsNamedAndKeepsTheList)
{
    // gone.pag is listed but not delivered, and it stands first, so the copy of x.pag shows that
    // one failure does not end the run.
    List("[TotalNew]\r\nFile=2\r\n[New]\r\nFile1=Pages\\gone.pag\r\nFile2=Pages\\x.pag\r\n");
    Fresh("Pages/x.pag", "page");
    UpdateOutcome outcome = ApplyUpdateList(ReadUpdateList(places.listFile), {}, places);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_NE(outcome.failures[0].find("gone.pag"), std::string::npos);
    EXPECT_FALSE(outcome.retired);
    EXPECT_TRUE(fs::exists(places.listFile)) << "offered again at the next start";
    EXPECT_EQ(MineNow("Pages/x.pag"), "page") << "the other copies still happen";

    // A folder where the user's copy would go: the copy fails, nothing of it
    // is lost.
    Fresh("Pages/gone.pag", "back");
    // The first round did copy x.pag, so it has to go before a folder can take its name.
    fs::remove(places.destinationRoot + "Pages/x.pag");
    // The folder is not empty, so it can be neither removed as an empty one nor replaced by a
    // rename.
    fs::create_directories(places.destinationRoot + "Pages/x.pag/inside");
    // The list is not written again: the one kept after the first failure is read a second time,
    // and gone.pag now succeeds.
    outcome = ApplyUpdateList(ReadUpdateList(places.listFile), {}, places);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_NE(outcome.failures[0].find("x.pag"), std::string::npos);
    EXPECT_TRUE(fs::exists(places.listFile));
    EXPECT_TRUE(fs::is_directory(places.destinationRoot + "Pages/x.pag/inside"));
    EXPECT_EQ(MineNow("Pages/gone.pag"), "back");
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

#include "core/files/folder_paths.h"
#include "pages/model/page_catalog.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Drives the page catalogue against real files in a temporary program folder. A test creates page
// files, often writes a catalogue text by hand, loads it, and then checks categories, page numbers
// and what a save puts back on disk. Loading reads PageCatalog.txt, turns to Pages.ini when that
// gives no pages, and also scans for page files that are not listed yet, which go under "Added
// Recently". Categories and pages are numbered from 1, and a category holds page numbers, so
// removing a page changes the numbers stored in the categories.
class PageCatalogTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace(test::MakeTempFolder("program"));
        // Touch and WriteCatalog write straight into this folder, so it must exist first. A failed
        // assertion here keeps the test body from running.
        ASSERT_TRUE(MakeFolderPath(FolderPaths[fpPages]));
        messages->Clear();
    }
    void TearDown() override { test::ResetProgramState(); }

    // The content does not matter to these tests: the catalogue is checked by file name and
    // folder.
    static void Touch(int folder, const std::string& name)
    {
        test::WriteFileBytes(FolderPaths[folder] + name, "page");
    }

    static void WriteCatalog(const std::string& text)
    {
        test::WriteFileBytes(FolderPaths[fpPages] + "PageCatalog.txt", text);
    }

    static std::string CatalogText()
    {
        return test::ReadFileBytes(FolderPaths[fpPages] + "PageCatalog.txt");
    }

    static std::vector<int16_t> List(const PageCatalog& c, int16_t category)
    {
        std::vector<int16_t> v;
        // CategoryPages gives access to the catalogue's own table, not a copy; a later test
        // appends page numbers through it.
        const IntTable& t = *c.CategoryPages(category);
        for (int16_t i = 1; i <= t.Count(); ++i)
            v.push_back(t.Value(i));
        return v;
    }

    // Stays empty until SetUp fills it, so that the temporary home starts after the program state
    // has been reset.
    std::optional<test::TempHome> home;
    PageCatalog catalog;
    ScopedRecordingMessages messages;
};

TEST_F(PageCatalogTest, CatalogFileLines)
{
    Touch(fpPages, "My, page.pag");
    Touch(fpPages, "Report.pag");
    Touch(fpProgram, "uni.pag");
    // Lines: before any header, a comma inside a name, comma first, no comma,
    // a folder code that is not a number, an unknown folder code, a lone "[",
    // the same page under a second header.
    WriteCatalog("uni,0\r\n"
                 "[Wheels]\r\n"
                 "My, page,10\r\n"
                 ",10\r\n"
                 "abc\r\n"
                 "Report,x\r\n"
                 "Report,7\r\n"
                 "[\r\n"
                 "\r\n"
                 "[Mine]\n"
                 "Report,10\n"
                 "My, page,10\n");
    ASSERT_TRUE(catalog.LoadUserSettings());
    ASSERT_EQ(catalog.NumCategories(), 3);
    // The line "uni,0" comes before any header, so its page goes into "Added Recently", which
    // thereby becomes category 1.
    EXPECT_EQ(catalog.CategoryName(1), "Added Recently");
    EXPECT_EQ(catalog.CategoryName(2), "Wheels");
    EXPECT_EQ(catalog.CategoryName(3), "Mine");
    // The lines ",10", "abc", "Report,x", "Report,7" and "[" add neither a page nor a category.
    // The pages left are uni, "My, page" and Report, numbered in the order in which they are first
    // read.
    ASSERT_EQ(catalog.NumPages(), 3);
    EXPECT_EQ(catalog.PageName(1), "uni");
    EXPECT_EQ(catalog.PagePath(1), 0);
    // The line is split at its last comma, so "My, page,10" gives the name "My, page" and folder
    // 10.
    EXPECT_EQ(catalog.PageName(2), "My, page");
    EXPECT_EQ(catalog.PagePath(2), 10);
    EXPECT_EQ(catalog.PageCategory(2), 2); // the first header that lists it
    EXPECT_EQ(List(catalog, 2), (std::vector<int16_t>{2}));
    // The list follows the lines, Report (3) before "My, page" (2). The second mention refers to
    // page 2 again and creates no new record.
    EXPECT_EQ(List(catalog, 3), (std::vector<int16_t>{3, 2}));
    EXPECT_FALSE(catalog.ChangedSinceLoad());
}

// A heading met twice continues its category, and a page file whose name the
// catalogue's code page cannot spell is not listed: either would come back
// from a save and load with pages lost or moved.
TEST_F(PageCatalogTest, RepeatedHeadingsAndUnspellableNamesSurviveASaveAndLoad)
{
    // The byte 0xFD never occurs in valid UTF-8, so the fourth name is not text at all; the fifth
    // is valid UTF-8 with a euro sign and a check mark. Neither may turn up in the snapshot.
    for (const char* name :
         {"A.pag", "B.pag", "C.pag", "\xfd\xfd.pag", "\xe2\x82\xac\xe2\x9c\x93.pag"})
        Touch(fpPages, name);
    WriteCatalog("[Tables]\r\nA,10\r\n[Other]\r\nB,10\r\n[Tables]\r\nC,10\r\nA,10\r\n");
    ASSERT_TRUE(catalog.LoadUserSettings());
    // Compares names and not page numbers, because numbers follow the reading order: the first
    // load meets A, B, C, while the saved file lists A, C, B.
    const auto snapshot = [](const PageCatalog& c) {
        std::vector<std::string> seen;
        for (int16_t n = 1; n <= c.NumCategories(); ++n) {
            seen.push_back("[" + c.CategoryName(n) + "]");
            for (const int16_t page : List(c, n))
                seen.push_back(c.PageName(page));
        }
        return seen;
    };
    const std::vector<std::string> loaded = snapshot(catalog);
    // C joins the first "Tables" category, and the second "A,10" under the same heading does not
    // list A twice.
    EXPECT_EQ(loaded, (std::vector<std::string>{"[Tables]", "A", "C", "[Other]", "B"}));
    ASSERT_TRUE(catalog.SaveUserSettings());
    PageCatalog again;
    ASSERT_TRUE(again.LoadUserSettings());
    EXPECT_EQ(snapshot(again), loaded);
    EXPECT_FALSE(again.ChangedSinceLoad());
}

// A page whose name begins with "[" is a page: its line ends in its folder,
// a header's in "]". It keeps its category and the pages after it keep
// theirs, and the catalogue saves as it was read.
TEST_F(PageCatalogTest, APageNamedLikeAHeaderStaysAPage)
{
    Touch(fpPages, "[x.pag");
    Touch(fpPages, "Report.pag");
    const std::string text = "[Wheels]\r\n[x,10\r\nReport,10\r\n";
    WriteCatalog(text);
    ASSERT_TRUE(catalog.LoadUserSettings());
    ASSERT_EQ(catalog.NumCategories(), 1);
    EXPECT_EQ(catalog.CategoryName(1), "Wheels");
    ASSERT_EQ(catalog.NumPages(), 2);
    EXPECT_EQ(catalog.PageName(1), "[x");
    EXPECT_EQ(List(catalog, 1), (std::vector<int16_t>{1, 2}));
    ASSERT_TRUE(catalog.SaveUserSettings());
    EXPECT_NE(CatalogText().find(text), std::string::npos) << CatalogText();
}

TEST_F(PageCatalogTest, HeadersWithoutPagesFallBackToPagesIniAndKeepTheFile)
{
    Touch(fpPages, "Chart Report.pag");
    Touch(fpProgram, "Chart Report.pag");
    Touch(fpPages, "Other.pag");
    WriteCatalog("[Only headers]\r\n");
    // The file name is in capitals here and in mixed case in the next test; the load finds it
    // either way.
    test::WriteFileBytes(FolderPaths[fpPages] + "PAGES.INI", "Category=Ignored\r\n"
                                                             "[Chart Report,0]\r\n"
                                                             "Category=Reports\r\n"
                                                             "[Chart Report,1]\r\n"
                                                             "[ab]\r\n"
                                                             "[Other,0]\r\n"
                                                             "Category=reports\r\n");
    ASSERT_TRUE(catalog.LoadUserSettings());
    // A category line before the first section has no effect, and "[ab]" gives no page as it has
    // no folder part. That leaves Chart Report twice, once for each folder, and Other.
    ASSERT_EQ(catalog.NumPages(), 3);
    // Folder numbers are translated: 0 in Pages.ini is the pages folder, 10 in the catalogue, and
    // 1 is the program folder, catalogue code 0.
    EXPECT_EQ(catalog.PagePath(1), 10);
    EXPECT_EQ(catalog.PagePath(2), 0);
    EXPECT_EQ(catalog.CategoryName(1), "Reports");
    // "reports" joins "Reports", since category names are matched without regard to case.
    EXPECT_EQ(List(catalog, 1), (std::vector<int16_t>{1, 3}));
    EXPECT_EQ(catalog.CategoryName(2), "Added Recently");
    EXPECT_EQ(List(catalog, 2), (std::vector<int16_t>{2}));
    // The catalogue that failed to load is not written over.
    EXPECT_EQ(CatalogText(), "[Only headers]\r\n");
    // An explicit save is refused as well while the catalogue file that gave no pages is still
    // there.
    EXPECT_FALSE(catalog.SaveUserSettings());
    EXPECT_EQ(CatalogText(), "[Only headers]\r\n");
}

TEST_F(PageCatalogTest, ConvertedPagesIniIsSavedWhenNoCatalogExists)
{
    Touch(fpPages, "A.pag");
    test::WriteFileBytes(FolderPaths[fpPages] + "Pages.ini", "[A,0]\r\nCategory=Mine\r\n");
    ASSERT_TRUE(catalog.LoadUserSettings());
    // The load itself wrote this file, so nothing is left to save and the changed flag is down.
    EXPECT_EQ(CatalogText(), "[Mine]\r\nA,10\r\n");
    EXPECT_FALSE(catalog.ChangedSinceLoad());
}

TEST_F(PageCatalogTest, NothingReadableScansButSavesNothing)
{
    Touch(fpPages, "A.pag");
    // The result tells whether a catalogue or Pages.ini could be read; the scan still runs and
    // finds A.
    EXPECT_FALSE(catalog.LoadUserSettings());
    EXPECT_EQ(catalog.NumPages(), 1);
    EXPECT_FALSE(FileExists(FolderPaths[fpPages] + "PageCatalog.txt"));
    EXPECT_TRUE(catalog.ChangedSinceLoad());
    EXPECT_TRUE(catalog.SaveUserSettings()); // no catalogue file to protect
    EXPECT_EQ(CatalogText(), "[Added Recently]\r\nA,10\r\n");
}

TEST_F(PageCatalogTest, LookupPageFullPath)
{
    Touch(fpPages, "Bi.pag");
    Touch(fpProgram, "Uni.pag");
    catalog.LoadUserSettings();
    EXPECT_EQ(catalog.LookupPageFullPath(FolderPaths[fpPages] + "bi.PAG"), 2); // scanned after uni
    std::string upper = FolderPaths[fpProgram];
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& ch : upper)
        ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    // Blanks around the path and the case of its letters are ignored. The next check rules out
    // that both sides are merely 0, the answer for an unknown page.
    EXPECT_EQ(catalog.LookupPageFullPath("  " + upper + "uni.pag "), catalog.LookupPage("UNI", 0));
    EXPECT_NE(catalog.LookupPage("UNI", 0), 0);
    // A folder that is not a page folder, another extension, or a bare file name each give 0.
    EXPECT_EQ(catalog.LookupPageFullPath("/elsewhere/Bi.pag"), 0);
    EXPECT_EQ(catalog.LookupPageFullPath(FolderPaths[fpPages] + "Bi.txt"), 0);
    EXPECT_EQ(catalog.LookupPageFullPath("Bi.pag"), 0);
}

TEST_F(PageCatalogTest, ScanWithoutNewFilesChangesNothing)
{
    Touch(fpPages, "A.pag");
    catalog.LoadUserSettings();
    catalog.SaveUserSettings();
    EXPECT_EQ(catalog.ScanForNewPages(fpPages, "Added Recently"), 0);
    EXPECT_FALSE(catalog.ChangedSinceLoad());
    Touch(fpPages, "B.pag");
    // The result counts pages newly added, not files found: A is already listed, so only B counts.
    EXPECT_EQ(catalog.ScanForNewPages(fpPages, "New ones"), 1);
    EXPECT_TRUE(catalog.ChangedSinceLoad());
    EXPECT_EQ(catalog.CategoryName(catalog.PageCategory(2)), "New ones");
}

TEST_F(PageCatalogTest, ClearDeletedPagesRenumbers)
{
    for (const char* n : {"P1", "P2", "P3", "P4", "P5"})
        Touch(fpPages, std::string(n) + ".pag");
    catalog.LoadUserSettings();
    catalog.SaveUserSettings();
    EXPECT_FALSE(catalog.ClearDeletedPages());
    const int16_t cat = catalog.AddCategory("Order");
    // Appends in a mixed order so that renumbering and keeping the order can be told apart. With
    // pages 2 and 4 gone, 5, 1, 3 remain; page 3 becomes 2 and page 5 becomes 3, which gives 3, 1,
    // 2.
    for (int16_t p : std::initializer_list<int16_t>{5, 2, 1, 4, 3})
        catalog.CategoryPages(cat)->Append(p);
    remove((FolderPaths[fpPages] + "P2.pag").c_str());
    remove((FolderPaths[fpPages] + "P4.pag").c_str());
    EXPECT_TRUE(catalog.ClearDeletedPages());
    EXPECT_EQ(List(catalog, cat), (std::vector<int16_t>{3, 1, 2}));
    EXPECT_EQ(catalog.NumPages(), 3);
    EXPECT_EQ(catalog.PageName(3), "P5");
}

TEST_F(PageCatalogTest, EditingOperations)
{
    const int16_t a = catalog.AddCategory("A");
    const int16_t b = catalog.AddCategory("B");
    // A name that differs only in case returns the number of the existing category.
    EXPECT_EQ(catalog.AddCategory("a"), a);
    int16_t at = 0;
    // AddPage writes the page's place within the category back into the last argument.
    const int16_t p1 = catalog.AddPage("X", 10, a, at);
    EXPECT_EQ(at, 1);
    const int16_t p2 = catalog.AddPage("X", 10, a, at); // a second record
    EXPECT_EQ(at, 2);
    EXPECT_NE(p1, p2);

    catalog.MoveCategory(p1, a, b);
    EXPECT_EQ(List(catalog, a), (std::vector<int16_t>{p2}));
    EXPECT_EQ(List(catalog, b), (std::vector<int16_t>{p1}));
    EXPECT_EQ(catalog.PageCategory(p1), b);

    // A category that still lists a page is kept, and 0 is not a category number, so both calls
    // change nothing.
    catalog.DeleteCategory(b); // still lists a page
    catalog.DeleteCategory(0);
    EXPECT_EQ(catalog.NumCategories(), 2);

    catalog.DeletePage(p1);
    // Page 2 moved up to number 1 when the first record went, and the entry in category A follows
    // it.
    EXPECT_EQ(List(catalog, a), (std::vector<int16_t>{1}));
    EXPECT_TRUE(List(catalog, b).empty());
    catalog.DeleteCategory(b);
    EXPECT_EQ(catalog.NumCategories(), 1);

    catalog.SetChangedSinceLoad(false);
    // Passing false does not lower the flag, so the edits above still count as unsaved.
    EXPECT_TRUE(catalog.ChangedSinceLoad());
}

TEST_F(PageCatalogTest, SaveIsWholeOrNothing)
{
    Touch(fpPages, "A.pag");
    WriteCatalog("[Mine]\r\nA,10\r\n");
    ASSERT_TRUE(catalog.LoadUserSettings());
    const std::string path = FolderPaths[fpPages] + "PageCatalog.txt";
    chmod(path.c_str(), 0444);
    catalog.SetCategoryName(1, "Renamed");
    EXPECT_FALSE(catalog.SaveUserSettings());
    chmod(path.c_str(), 0644);
    EXPECT_EQ(CatalogText(), "[Mine]\r\nA,10\r\n");
    EXPECT_EQ(messages->shown.size(), 1u);
    // The failed save left the new name in memory, so trying again once the file is writable
    // stores it.
    EXPECT_TRUE(catalog.SaveUserSettings());
    EXPECT_EQ(CatalogText(), "[Renamed]\r\nA,10\r\n");
}

} // namespace
} // namespace zn

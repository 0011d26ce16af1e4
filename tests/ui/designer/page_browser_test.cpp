// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../pages/model/catalogue_fixture.h"
#include "../ui_pictures.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "pages/model/page_file.h"
#include "platform/message_service.h"
#include "platform/process_runner.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/designer/page_browser.h"
#include "ui/designer/page_browser_model.h"
#include "ui/designer/thumbnail_grid.h"

namespace zn {
namespace {

// A page of its own in the user's Pages folder.
void WritePage(const std::string& name, std::int16_t charts, const std::string& description = "")
{
    PageClass page;
    page.InitNewPage();
    page.NumCharts = charts;
    // Without a description of its own the page gets one made from its name, such as "mine page".
    page.Description = description.empty() ? name + " page" : description;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(WritePageFile(FolderPaths[fpPages] + name + ".pag", page));
}

// Records what the browser asks of its window: text answers come from a
// script, Cancel when it runs out.
class RecordingBrowserHost : public PageBrowserHost {
  public:
    bool AskText(const std::string& caption, const std::string& prompt, std::string& text) override
    {
        // Noted before the answer replaces the text, so the third part is what the browser
        // proposed, as in "Rename Category|Rename this Category|WHEELS".
        asked.push_back(caption + "|" + prompt + "|" + text);
        // Without an answer left the text stays untouched, as it would after Cancel.
        if (answers.empty())
            return false;
        text = answers.front();
        answers.erase(answers.begin());
        return true;
    }
    void CloseWindow() override { ++closed; }
    std::vector<std::string> answers;
    std::vector<std::string> asked;
    int closed = 0;
};

// Runs the page browser on a temporary copy of the user's folders, holding the shipped user pages
// and their catalogue. Tests write further pages, then either call Open to drive the model
// directly, with a scripted host for text prompts, or run the real window through RunPageBrowser
// and act on it from the PageBrowserShown hook. Pages are catalogued when the model loads, so a
// page has to be written before Open, or be picked up by Refresh. The catalogue file itself
// changes only at Unload.
class PageBrowserTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home = std::make_unique<test::TempHome>();
        // The settings file, the copied pages and the designer's kind files need their folders to
        // exist first.
        for (int folder : {fpSettings, fpPages, fpAppDataLocal})
            std::filesystem::create_directories(FolderPaths[folder]);
        MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
        // The user's Pages folder as the user files template makes it: the
        // catalogue of the shipped pages and one user page.
        std::filesystem::copy(std::string(ZN_RESOURCES_DIR) + "User Files/Pages",
                              FolderPaths[fpPages]);
        test::MakeStandardCatalogue();
        messages->Clear();
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }

    // Opens the browser's model as a caller would and activates it.
    void Open(std::int16_t required, bool userPagesOnly = true, const std::string& initial = "",
              bool showApply = false)
    {
        PageBrowserRequest request;
        request.requiredCharts = required;
        request.userPagesOnly = userPagesOnly;
        request.initialPage = initial;
        request.showApply = showApply;
        // Nothing is really applied; the paths are kept in order, so that a test can see what was
        // applied and how often.
        request.applyPage = [this](const std::string& path) { applied.push_back(path); };
        // The request and host are handed over first, then the pages are read, the grid gets its
        // size, and only then is the browser activated, as when a window opens.
        model.Begin(request, &host);
        model.Load();
        model.Resize(500, 400, 13);
        model.Activate();
    }
    // Gives the category's number, or 0 when there is none of that name.
    std::int16_t Category(const std::string& name) { return model.Catalog().LookupCategory(name); }
    std::vector<std::string> ShownNames()
    {
        // Positions count from 1 up to and including VisibleCount. The names come in the order
        // shown, so tests can check sorting and filtering with one comparison.
        std::vector<std::string> names;
        for (int i = 1; i <= model.VisibleCount(); ++i)
            names.push_back(model.Catalog().PageName(model.PageAtPosition(i)));
        return names;
    }
    std::string CatalogText()
    {
        // Read from the disk and not from the model, so it shows what has really been written.
        return test::ReadFileBytes(FolderPaths[fpPages] + "PageCatalog.txt");
    }
    bool SawMessage(const std::string& start)
    {
        // Matching at position 0 only asks whether a message begins with the text, because the
        // rest often holds a path.
        return std::any_of(messages->shown.begin(), messages->shown.end(),
                           [&](const MessageRequest& m) { return m.text.rfind(start, 0) == 0; });
    }

    std::unique_ptr<test::TempHome> home;
    ScopedRecordingMessages messages;
    PageBrowserModel model;
    RecordingBrowserHost host;
    std::vector<std::string> applied;
};

struct ChartCountCase {
    const char* name;
    // 0 or more asks for pages of exactly that many charts, -1 for all pages, and -5 for pages of
    // up to five charts.
    std::int16_t required;
    std::vector<std::string> shown;
};

class RequiredChartsTest : public PageBrowserTest,
                           public ::testing::WithParamInterface<ChartCountCase> {};

TEST_P(RequiredChartsTest, ShowsThePagesForTheChartCount)
{
    // The file names carry the chart count. With -5 the page p5 is still shown and p6 is not,
    // which pins the limit from both sides.
    for (int n : {0, 1, 2, 3, 5, 6})
        WritePage("p" + std::to_string(n), static_cast<std::int16_t>(n));
    Open(GetParam().required);
    // Pages that the copied catalogue does not name are put in this category, so it holds just the
    // pages written by the test.
    model.SelectCategory(Category(kAddedRecently));
    EXPECT_EQ(ShownNames(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequiredChartsTest,
    ::testing::Values(ChartCountCase{"UpToFive", -5, {"p0", "p1", "p2", "p3", "p5"}},
                      ChartCountCase{"ExactlyTwo", 2, {"p2"}},
                      ChartCountCase{"All", -1, {"p0", "p1", "p2", "p3", "p5", "p6"}},
                      ChartCountCase{"NoChart", 0, {"p0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageBrowserTest, PagesShowSortedByNameIgnoringCase)
{
    // The first two names tell the orders apart: by plain character codes ALPHA2 would come before
    // Alpha, but without regard to case Alpha is the shorter one and comes first.
    for (const char* name : {"beta", "Alpha", "gamma", "ALPHA2"})
        WritePage(name, 1);
    Open(-1);
    model.SelectCategory(Category(kAddedRecently));
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Alpha", "ALPHA2", "beta", "gamma"}));
}

// An initial page missing from the catalogue opens the system page "uni"
// in its category; one in the catalogue but filtered out preselects
// nothing, so the previous opening's category stays.
TEST_F(PageBrowserTest, InitialPageFallsBackToUni)
{
    Open(-1, false, "/nowhere/gone.pag");
    const std::int16_t uni = model.Catalog().LookupPage("uni", fpProgram);
    ASSERT_GT(uni, 0);
    EXPECT_EQ(model.currentCategory, model.Catalog().PageCategory(uni));
    EXPECT_EQ(model.SelectedPageIndex(), uni);
    EXPECT_TRUE(model.PageButtonsEnabled());
    // Ends the first opening as closing the window would; the model object lives on, so its
    // category and selection can carry over.
    model.Unload();

    WritePage("two", 2);
    const std::int16_t before = model.currentCategory;
    // The page has two charts and the browser is asked for one, so the page is in the catalogue
    // but not among those shown.
    Open(1, false, FolderPaths[fpPages] + "two.pag");
    EXPECT_EQ(model.currentCategory, before);
    // The previous opening's selection carries over.
    EXPECT_EQ(model.SelectedPageIndex(), uni);
}

TEST_F(PageBrowserTest, CancelAfterAnEarlierChoiceReturnsNothing)
{
    WritePage("mine", 1);
    std::vector<std::string> results;
    // The hook gets the browser window while RunPageBrowser is running, which lets the test act in
    // the user's place.
    PageBrowserShown = [](PageBrowser& window) {
        PageBrowserModel& m = window.Model();
        m.SelectCategory(m.Catalog().LookupCategory(kAddedRecently));
        m.SelectThumbnail(1);
        // Select ends the browser with the chosen page's path as the result.
        m.Select();
    };
    results.push_back(RunPageBrowser(-1, "", true, "", false));
    // The earlier choice must not leak into this run: Cancel has to give an empty result even
    // though the first run returned a path.
    PageBrowserShown = [](PageBrowser& window) { window.btnCancel->click(); };
    results.push_back(RunPageBrowser(-1, "", true, "", false));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], FolderPaths[fpPages] + "mine.pag");
    EXPECT_EQ(results[1], "");
}

TEST_F(PageBrowserTest, CategoryNamesClashWithoutRegardToCase)
{
    WritePage("mine", 1);
    Open(-1);
    const std::int16_t categories = model.Catalog().NumCategories();
    // The blanks around the name are dropped and its case is ignored, so this clashes with the
    // category that WritePage brought about.
    host.answers = {"  added RECENTLY "};
    model.AddCategoryCommand();
    EXPECT_EQ(messages->Last().text, "This category already exists in the list");
    EXPECT_EQ(messages->Last().title, "Zenthra");
    EXPECT_EQ(model.Catalog().NumCategories(), categories);

    host.answers = {"Wheels"};
    model.AddCategoryCommand();
    ASSERT_EQ(model.Catalog().NumCategories(), categories + 1);
    // A new category becomes the current one, which the rename below relies on.
    EXPECT_EQ(model.currentCategory, Category("Wheels"));
    EXPECT_EQ(host.asked.back(), "New Page Category|Enter a new Page Category name|New Category");

    // Its own name in another case is taken; another category's is not.
    messages->Clear();
    host.answers = {"WHEELS"};
    model.RenameCategoryCommand();
    EXPECT_EQ(model.Catalog().CategoryName(model.currentCategory), "WHEELS");
    host.answers = {"Added recently"};
    model.RenameCategoryCommand();
    EXPECT_EQ(model.Catalog().CategoryName(model.currentCategory), "WHEELS");
    // The messages were cleared before both renames, so the single one belongs to the refused name
    // and the change of case went through silently.
    EXPECT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(host.asked.back(), "Rename Category|Rename this Category|WHEELS");
}

TEST_F(PageBrowserTest, ACopyMayNotTakeTheNameOfAnyUserPage)
{
    WritePage("mine", 1);
    Open(-1);
    model.SelectCategory(Category(kAddedRecently));
    // A file that came after the catalogue was read: not catalogued.
    WritePage("Later", 1);
    const std::int16_t pages = model.Catalog().NumPages();
    // Page commands act on hotItem, a position in the shown list counted from 1. Here it is
    // "mine", the only page shown.
    model.hotItem = 1;
    // The first name clashes with a catalogued page and the second with a file that is only on the
    // disk, so both places have to be searched. The message repeats the name as it was typed.
    for (const char* taken : {"MINE", "later"}) {
        messages->Clear();
        host.answers = {taken};
        model.CopyPageCommand();
        ASSERT_EQ(messages->shown.size(), 1u) << taken;
        EXPECT_EQ(messages->Last().text, std::string("This Page already exists in the User Pages "
                                                     "Directory\r\n\r\n") +
                                             taken + ".pag");
    }
    EXPECT_EQ(model.Catalog().NumPages(), pages);
    // A name that is a path is refused too.
    messages->Clear();
    host.answers = {"../escape"};
    model.CopyPageCommand();
    EXPECT_EQ(messages->shown.size(), 1u);
    // The copy would have landed one folder above the user's pages.
    EXPECT_FALSE(std::filesystem::exists(FolderPaths[fpPages] + "../escape.pag"));

    host.answers = {" Copy of mine "};
    model.CopyPageCommand();
    EXPECT_TRUE(std::filesystem::exists(FolderPaths[fpPages] + "Copy of mine.pag"));
    // The blanks around the name are gone, the copy appears at once in its sorted place, and it
    // becomes the selected page.
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Copy of mine", "mine"}));
    EXPECT_EQ(model.SelectedPageIndex(), model.Catalog().LookupPage("Copy of mine", fpPages));
}

TEST_F(PageBrowserTest, OnlyEmptyCategoriesAreDeleted)
{
    WritePage("mine", 1);
    Open(-1);
    const std::int16_t categories = model.Catalog().NumCategories();
    model.SelectCategory(Category(kAddedRecently));
    // The category still holds a page, so neither the command nor the key removes it, and neither
    // shows a message.
    model.DeleteEmptyCategory();
    model.DeleteKey();
    EXPECT_EQ(model.Catalog().NumCategories(), categories);
    EXPECT_TRUE(messages->shown.empty());

    host.answers = {"Empty"};
    model.AddCategoryCommand();
    ASSERT_EQ(model.Catalog().NumCategories(), categories + 1);
    // No page is selected in the new category, so the key acts on the category itself.
    model.DeleteKey();
    EXPECT_EQ(model.Catalog().NumCategories(), categories);
    // 0 means that no category is current, since the one deleted was.
    EXPECT_EQ(model.currentCategory, 0);
    // The file on the disk is written at this point, so the deletion can be checked there only
    // afterwards.
    model.Unload();
    EXPECT_EQ(CatalogText().find("[Empty]"), std::string::npos);
}

TEST_F(PageBrowserTest, SystemPagesCannotBeDeletedUserPagesGoEverywhere)
{
    WritePage("mine", 1);
    Open(-1, false, FolderPaths[fpProgram] + "uni.pag");
    ASSERT_GT(model.selectedItem, 0);
    // Taken before the key is pressed, as the message and the check on the disk both need this
    // path.
    const std::string uni = model.Catalog().FullPagePath(model.SelectedPageIndex());
    // With a page selected the key is about that page, not about its category.
    model.DeleteKey();
    EXPECT_EQ(messages->Last().text, "This Page File cannot be deleted\r\n\r\n" + uni);
    EXPECT_EQ(messages->Last().title, "Zenthra - Delete Page");
    EXPECT_TRUE(std::filesystem::exists(uni));

    // A user page copied into a second category, then deleted: Cancel keeps
    // it, OK removes it from both lists and from the disk.
    const std::int16_t mine = model.Catalog().LookupPage("mine", fpPages);
    host.answers = {"Second"};
    model.AddCategoryCommand();
    // The page's number is added to the second list directly, so the same page stands in two
    // categories and the deletion has to find both.
    model.Catalog().CategoryPages(Category("Second"))->Append(mine);
    model.SelectCategory(Category(kAddedRecently));
    ASSERT_TRUE(model.SelectPageByIndex(mine));
    const std::string path = FolderPaths[fpPages] + "mine.pag";
    // The answer has to be set before the command, which asks its question and goes on at once.
    messages->Answer(msg::Cancel);
    model.DeleteSelectedPage();
    EXPECT_EQ(messages->Last().text, "Are you sure you wish to delete this file?\r\n\r\n" + path);
    EXPECT_TRUE(std::filesystem::exists(path));
    messages->Answer(msg::OK);
    model.DeleteSelectedPage();
    EXPECT_FALSE(std::filesystem::exists(path));
    // A lookup that finds nothing gives 0, as real page numbers start at 1.
    EXPECT_EQ(model.Catalog().LookupPage("mine", fpPages), 0);
    EXPECT_EQ(model.Catalog().CategoryPages(Category("Second"))->Count(), 0);
    EXPECT_EQ(model.selectedItem, 0);
}

TEST_F(PageBrowserTest, AMoveClearsTheSelectionACopyKeepsIt)
{
    WritePage("one", 1);
    WritePage("two", 1);
    Open(-1);
    host.answers = {"Target"};
    model.AddCategoryCommand();
    const std::int16_t target = Category("Target");
    const std::int16_t recent = Category(kAddedRecently);
    model.SelectCategory(recent);

    // Position 2 is "two", by the sorted names. The last argument makes this drag a copy; the move
    // further down passes false.
    model.PressThumbnail(2, true, true);
    const std::int16_t two = model.SelectedPageIndex();
    model.DropOnCategory(recent); // its own category: nothing
    EXPECT_EQ(model.Catalog().CategoryPages(target)->Count(), 0);
    // The drop on its own category was the end of that drag, so the thumbnail is pressed again for
    // the next one.
    model.PressThumbnail(2, true, true);
    model.DropOnCategory(target);
    EXPECT_EQ(model.selectedItem, 2);
    // Lookup gives the place in the list counted from 1, so the page is the first in the target
    // category.
    EXPECT_EQ(model.Catalog().CategoryPages(target)->Lookup(two), 1);
    // A copy leaves the source list as it was.
    EXPECT_EQ(model.Catalog().CategoryPages(recent)->Count(), 2);

    model.PressThumbnail(1, true, false);
    const std::int16_t one = model.SelectedPageIndex();
    model.DropOnCategory(target);
    // The moved page has left the shown list, so nothing there can stay selected.
    EXPECT_EQ(model.selectedItem, 0);
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"two"});
    // After a move the page's category is the new one.
    EXPECT_EQ(model.Catalog().PageCategory(one), target);
    EXPECT_EQ(model.Catalog().CategoryPages(target)->Count(), 2);
    // Escape disarms a drag: the release drops nothing.
    model.SelectCategory(target);
    // The target now shows "one" and "two", so a drop that still worked would move "one" back and
    // leave a count of 1.
    model.PressThumbnail(1, true, false);
    model.Escape();
    model.DropOnCategory(recent);
    EXPECT_EQ(model.Catalog().CategoryPages(target)->Count(), 2);
    // With a drag under way Escape ends only the drag and does not ask the host to close the
    // window.
    EXPECT_EQ(host.closed, 0);
}

TEST_F(PageBrowserTest, RefreshShowsANewUserPageInAddedRecently)
{
    // Every page of the template is catalogued: no "Added Recently".
    Open(-1);
    ASSERT_EQ(Category(kAddedRecently), 0);
    model.SelectCategory(Category("My Pages"));
    model.SelectThumbnail(1);
    // Written while the browser is open, so only Refresh can bring it into the catalogue.
    WritePage("designed", 1);
    model.Refresh();
    const std::int16_t recent = Category(kAddedRecently);
    ASSERT_GT(recent, 0);
    EXPECT_EQ(model.currentCategory, Category("My Pages"));
    // The selection is compared by name, so the check does not depend on page numbers staying the
    // same over a refresh.
    EXPECT_EQ(model.Catalog().PageName(model.SelectedPageIndex()), "uniudp");
    model.SelectCategory(recent);
    // The category did not exist before, so the new page is the only one in it.
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"designed"});
}

TEST_F(PageBrowserTest, CatalogueIsWrittenOnlyWhenTheWindowCloses)
{
    WritePage("mine", 1);
    Open(-1);
    const std::string before = CatalogText();
    host.answers = {"Later"};
    model.AddCategoryCommand();
    // The new category is in the model but must not be on the disk yet.
    EXPECT_EQ(CatalogText(), before);
    model.Unload();
    // A category's name stands in square brackets on a line of its own that ends in carriage
    // return and line feed.
    EXPECT_NE(CatalogText().find("[Later]\r\n"), std::string::npos);
}

TEST_F(PageBrowserTest, AutoApplyAppliesEverySelectionChange)
{
    for (const char* name : {"a", "b", "c"})
        WritePage(name, 1);
    Open(-1, true, FolderPaths[fpPages] + "a.pag", true);
    // The initial page is selected but not applied: the list checked below starts with b.
    ASSERT_EQ(model.selectedItem, 1);
    model.SelectThumbnail(2);
    // Moves the selection from position 2 to 3, so c is applied after b.
    model.ArrowKey(GridArrow::Right);
    model.hotItem = 1;
    model.MenuEdit(); // the selection made before a page command applies too
    const std::string folder = FolderPaths[fpPages];
    EXPECT_EQ(applied,
              (std::vector<std::string>{folder + "b.pag", folder + "c.pag", folder + "a.pag"}));
    model.AutoApplyClicked(false);
    // Automatic applying is off, so this change of selection must leave the count at three.
    model.SelectThumbnail(3);
    EXPECT_EQ(applied.size(), 3u);
    // Checking it again applies at once.
    model.AutoApplyClicked(true);
    EXPECT_EQ(applied.back(), folder + "c.pag");
    // The result follows the last page applied.
    EXPECT_EQ(model.result, folder + "c.pag");
}

TEST_F(PageBrowserTest, DesignerStartsWithAnArgumentList)
{
    WritePage("my page", 1);
    // Programs to be started are only recorded, so no designer really runs.
    ScopedRecordingProcessRunner runner;
    Open(-1);
    model.SelectCategory(Category(kAddedRecently));
    model.SelectThumbnail(1);
    // Unset: the message names the setting, nothing starts.
    model.EditPage();
    EXPECT_TRUE(runner->started.empty());
    EXPECT_NE(messages->Last().text.find("PAGEDESIGNER="), std::string::npos);
    // Set to a file that is not there: the same.
    WriteSetting(kPageDesignerKey, home->Path() + "missing-designer");
    model.CreatePage();
    EXPECT_TRUE(runner->started.empty());
    // The message gives the path in capitals, which is why the search text is in capitals as well.
    EXPECT_NE(messages->Last().text.find("MISSING-DESIGNER"), std::string::npos);

    const std::string designer = home->Path() + "designer";
    // The file only has to exist, since the recording runner never executes it.
    test::WriteFileBytes(designer, "#!/bin/sh\n");
    WriteSetting(kPageDesignerKey, designer);
    messages->Clear();
    model.EditPage();
    model.CreatePage();
    ASSERT_EQ(runner->started.size(), 2u);
    EXPECT_EQ(runner->started[0].program, designer);
    // The path is one argument of a list, so the blank in "my page.pag" needs no quotes and cannot
    // split it in two.
    EXPECT_EQ(runner->started[0].arguments,
              std::vector<std::string>{FolderPaths[fpPages] + "my page.pag"});
    // A new page has no file to open, so the designer starts without arguments.
    EXPECT_TRUE(runner->started[1].arguments.empty());
    EXPECT_TRUE(messages->shown.empty());
    // The kind definition files the designer reads are written first.
    EXPECT_FALSE(std::filesystem::is_empty(FolderPaths[fpAppDataLocal]));
}

TEST_F(PageBrowserTest, OnlyDamagedUserPagesAreOfferedForDeletion)
{
    WritePage("good", 1);
    test::WriteFileBytes(FolderPaths[fpPages] + "broken.pag", "not a page");
    // A page of a newer designer: version word 5.
    std::string newer = test::ReadFileBytes(FolderPaths[fpPages] + "good.pag");
    // Only the version differs from the good page, so this file shows that a page the program
    // cannot read yet is not taken for a damaged one.
    newer[0] = 5;
    test::WriteFileBytes(FolderPaths[fpPages] + "newer.pag", newer);
    // A system folder of the test's own, so that a damaged page can lie beside uni.pag without
    // touching the shipped files.
    const std::string system = test::MakeTempFolder("system");
    std::filesystem::copy_file(std::string(ZN_RESOURCES_DIR) + "uni.pag", system + "uni.pag");
    test::WriteFileBytes(system + "damaged.pag", "not a page");
    // Set before Open, because the folder is read while the model loads.
    FolderPaths[fpProgram] = system;
    messages->Answer(msg::Yes);
    // System pages are included, so the damaged one in the system folder is met as well.
    Open(-1, false);
    ASSERT_TRUE(SawMessage("Invalid Page File Found:"));
    // Found by its title, as it need not be the only message shown.
    const auto question = std::find_if(messages->shown.begin(), messages->shown.end(), [](auto& m) {
        return m.title == "Page Browser - corrupt files detected";
    });
    ASSERT_NE(question, messages->shown.end());
    EXPECT_EQ(question->text, "Invalid Page File Found:\r\n\r\n" + FolderPaths[fpPages] +
                                  "broken.pag\r\n\r\nDelete this file?");
    // Yes deletes the damaged user page, while the newer page and the damaged system page have to
    // survive.
    EXPECT_FALSE(std::filesystem::exists(FolderPaths[fpPages] + "broken.pag"));
    EXPECT_TRUE(std::filesystem::exists(FolderPaths[fpPages] + "newer.pag"));
    EXPECT_TRUE(std::filesystem::exists(system + "damaged.pag"));
}

// The window over the model: offscreen, with the shipped pages.
class PageBrowserWindowTest : public PageBrowserTest {};

TEST_F(PageBrowserWindowTest, GridHighlightsTheSelectionAndDrawsOnlyVisiblePreviews)
{
    // The names run from page1001 to page1500. As all have four digits, sorting by name is also
    // sorting by number.
    for (int i = 1; i <= 500; ++i)
        WritePage("page" + std::to_string(1000 + i), 1, "Page number " + std::to_string(i));
    PageBrowserShown = [](PageBrowser& window) {
        window.resize(760, 560);
        PageBrowserModel& m = window.Model();
        m.SelectCategory(m.Catalog().LookupCategory(kAddedRecently));
        // The model was changed directly, so the window has to take over its state before the
        // widgets are looked at.
        window.Sync();
        ASSERT_EQ(m.VisibleCount(), 500);
        m.SelectThumbnail(2);
        window.Sync();
        const QImage picture = window.GraphicBrowser->grab().toImage();
        EXPECT_GT(window.GraphicBrowser->LastPreviewCount(), 0);
        // Of 500 pages at most three rows of previews may be drawn, because making a preview for
        // every page would slow the grid down.
        EXPECT_LE(window.GraphicBrowser->LastPreviewCount(), 3 * m.grid.columns);
        // The cells are worked out from the same grid and height as the widget's own, so they give
        // the places to probe in the picture.
        const std::vector<GridCell> cells =
            VisibleCells(m.grid, m.VisibleCount(), window.GraphicBrowser->height());
        ASSERT_GE(cells.size(), 2u);
        // The highlight reaches 4 pixels beyond the cell: inside it, 2 out.
        const QColor yellow = picture.pixelColor(cells[1].left - 2, cells[1].top + 64);
        EXPECT_EQ(yellow, QColor(255, 255, 204));
        // The first cell is probed at the same offset and is not selected, so it has to show the
        // plain background.
        EXPECT_EQ(picture.pixelColor(cells[0].left - 2, cells[0].top + 64), QColor(Qt::white));
        EXPECT_TRUE(window.btnSelect->isEnabled());
        EXPECT_FALSE(window.btnApply->isVisible());
        window.btnCancel->click();
    };
    EXPECT_EQ(RunPageBrowser(-1, "", true, "", false), "");
}

TEST_F(PageBrowserWindowTest, EmptyCategoryShowsItsText)
{
    // The page has two charts and the browser is run for one, so the category has a page but shows
    // none.
    WritePage("two", 2);
    PageBrowserShown = [this](PageBrowser& window) {
        PageBrowserModel& m = window.Model();
        m.SelectCategory(m.Catalog().LookupCategory(kAddedRecently));
        window.Sync();
        EXPECT_EQ(m.VisibleCount(), 0);
        // A category whose pages are all filtered out differs from one that has no pages, although
        // both show an empty grid.
        EXPECT_TRUE(m.CurrentCategoryHasPages());
        window.GraphicBrowser->grab().save(
            QString::fromStdString(test::ArtifactPath("page_browser_filtered.png")));
        // Takes the place of the text prompt, which would otherwise wait for a user.
        window.askText = [](const std::string&, const std::string&, std::string& text) {
            text = "Nothing here";
            return true;
        };
        window.mnuAdd->trigger();
        EXPECT_FALSE(m.CurrentCategoryHasPages());
        // The new category is selected in the list widget too, without a call to Sync from the
        // test.
        EXPECT_EQ(window.CategoryList->currentItem()->text(), "Nothing here");
        window.close();
        (void)this;
    };
    RunPageBrowser(1, "", true, "", false);
}

TEST_F(PageBrowserWindowTest, Screenshot)
{
    WritePage("My natal page", 1, "My own natal page with a long description that wraps");
    PageBrowserShown = [](PageBrowser& window) {
        window.resize(820, 600);
        window.Sync();
        // Pending layout and paint events have to run before the picture is taken.
        QApplication::processEvents();
        window.grab().save(QString::fromStdString(test::ArtifactPath("page_browser.png")));
        // The last argument of RunPageBrowser is true here, which is what makes btnApply appear;
        // the grid test passes false and checks that it is hidden.
        EXPECT_TRUE(window.btnApply->isVisible());
        window.close();
    };
    RunPageBrowser(-1, FolderPaths[fpProgram] + "uni.pag", false, "ChartView", true);
}

} // namespace
} // namespace zn

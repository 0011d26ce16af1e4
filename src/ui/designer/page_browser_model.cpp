// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/designer/page_browser_model.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/text/text_case.h"
#include "core/text/text_compare.h"
#include "core/text/trim.h"
#include "pages/model/kind_definition_files.h"
#include "pages/model/page_file.h"
#include "pages/output/recent_pages.h"
#include "pages/tables/table_columns.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/process_runner.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// Runs the page browser's rules without a window: which catalogue pages are read, which of them
// show, what is selected and what the commands do to the catalogue and the files. Begin stores the
// request, Load reads the pages and notes what to preselect, Activate turns that into a selection,
// and Unload saves and lets go. A page is known by three numbers, all counted from 1: its
// catalogue index, its place in a category's list and its place on display. The display list
// depends on the current category and the read pages, so it must be rebuilt after either changes
// and before anything is looked up in it.
constexpr const char* kTitle = "Zenthra";
constexpr const char* kCrLf2 = "\r\n\r\n";

bool ChartCountFits(std::int16_t numCharts, std::int16_t required)
{
    // This test has to come first, because -1 would otherwise fall through to the last rule and
    // mean at most one chart. With 2 only pages of two charts pass; with -3 pages of up to three
    // do.
    if (required == -1)
        return true;
    if (required > 0)
        return numCharts == required;
    return numCharts <= -required;
}

// A page written by a newer designer: its version word is above ours, but
// still a version number (damaged bytes read as any number at all). Such a
// file is not ours to call damaged.
bool NewerPageFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char bytes[2] = {0, 0};
    // A file shorter than two bytes has no version word and so does not count as newer.
    if (!in.read(reinterpret_cast<char*>(bytes), 2))
        return false;
    // The word is stored low byte first: bytes 05 00 give 5. The signed cast makes words from
    // 0x8000 up negative, so they fail the first comparison below.
    const auto version = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
    return version > kPageFileVersion && version < 100;
}

// A name the user typed for a page file: a plain file name, never a path.
bool PlainFileName(const std::string& name)
{
    // Both kinds of slash are refused on any platform, since the name is later joined to the user
    // pages folder.
    return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

} // namespace

PageCatalog& PageBrowserModel::Catalog()
{
    // The catalogue made here is empty. Load reads the user's settings only when there is no
    // catalogue yet, so after a call made before it, Load just scans for new pages.
    if (!catalog_)
        catalog_ = std::make_unique<PageCatalog>();
    return *catalog_;
}

void PageBrowserModel::Begin(PageBrowserRequest req, PageBrowserHost* host)
{
    request = std::move(req);
    host_ = host;
    result.clear();
}

// Prepares an opening but selects nothing: the page to preselect is left in the pending fields,
// which Activate uses once the display list exists.
void PageBrowserModel::Load()
{
    active = false;
    pageButtons_ = false;
    autoApply = true;
    pendingCategory = 0;
    pendingPagePath_.clear();
    // Preparation is tried once in the model's life. A failure is remembered too, and then images
    // stay off whatever the setting says.
    if (!imageCacheReady_) {
        imageCacheReady_ = true;
        cachingAvailable = imageCache.PrepareForCaching();
    }
    showImages = cachingAvailable && ReadSetting(kShowImagesKey) == "True";
    if (!catalog_) {
        catalog_ = std::make_unique<PageCatalog>();
        if (!catalog_->LoadUserSettings()) {
            ShowMessage("Error Loading Page Catalog.", msg::OKOnly, "Page Catalog Error");
            // The browser goes on with an emptied catalogue. As the object now exists, the next
            // opening takes the other branch and does not read the settings again.
            catalog_->Clear();
        }
    } else {
        catalog_->ClearDeletedPages();
        catalog_->ScanForNewPages(fpPages, kAddedRecently);
    }
    // The category number is left from the previous opening and may now lie past the end of the
    // list; 0 means no category.
    if (currentCategory > catalog_->NumCategories())
        currentCategory = 0;
    LoadCatalogPages();
    CategoriesChanged();
    std::int16_t page = catalog_->LookupPageFullPath(request.initialPage);
    if (page == 0)
        page = catalog_->LookupPage("uni", fpProgram);
    // A page that was not read, or was filtered out for this caller, cannot be preselected. The
    // previous opening's choice is then used instead.
    if (page > 0 && loadedPages[static_cast<size_t>(page - 1)]) {
        pendingPagePath_ = catalog_->FullPagePath(page);
        pendingCategory = catalog_->PageCategory(page);
    } else if (currentCategory > 0) {
        // No page to preselect: the category and page of the previous opening.
        pendingCategory = currentCategory;
        pendingPagePath_ = carriedPagePath_;
    }
    grid.scrollTop = 0;
}

// Returns null for a page that must not show, whatever the reason, and callers store that null at
// the page's index. Only a damaged file in the user folder is also added to the list for deletion.
PagePtr PageBrowserModel::ReadShownPage(std::int16_t j, std::vector<std::string>& invalid) const
{
    const std::int32_t folder = catalog_->PagePath(j);
    // The folder is checked before the file is touched, so pages ruled out by the request cost no
    // reading and are never reported as damaged.
    if (request.userPagesOnly && folder != fpPages)
        return nullptr;
    const std::string path = catalog_->FullPagePath(j);
    // Missing and unreadable (locked) files are passed over without a word.
    if (!DataFileExists(path))
        return nullptr;
    PagePtr page = ReadPageFile(path, 1, false);
    if (!page) {
        // Only the user's own damaged pages are offered for deletion.
        if (folder == fpPages && !NewerPageFile(path))
            invalid.push_back(path);
        return nullptr;
    }
    return ChartCountFits(page->NumCharts, request.requiredCharts) ? page : nullptr;
}

// Removes files only. The catalogue is left alone here, and the pages concerned already have a
// null entry among the loaded ones.
void PageBrowserModel::AskToDeleteInvalid(const std::vector<std::string>& invalid) const
{
    if (invalid.empty())
        return;
    std::string text;
    if (invalid.size() == 1) {
        text = "Invalid Page File Found:" + std::string(kCrLf2) + invalid[0] + kCrLf2 +
               "Delete this file?";
    } else {
        text = "Invalid Page Files Found:" + std::string(kCrLf2);
        for (const std::string& path : invalid)
            text += path + "\r\n";
        text += "\r\nDelete these files?";
    }
    // Any answer but Yes keeps all the files. After Yes, a file that cannot be removed is reported
    // and the loop goes on with the next.
    if (ShowMessage(text, msg::YesNo, "Page Browser - corrupt files detected") != msg::Yes)
        return;
    for (const std::string& path : invalid) {
        std::string error;
        if (!RemoveFile(path, error))
            ShowMessage("Unable to delete file " + path + kCrLf2 + error, msg::Exclamation,
                        std::string(kTitle) + " - Delete Page");
    }
}

void PageBrowserModel::LoadCatalogPages()
{
    // Both lists are sized to the catalogue and filled at index j - 1 together. SyncLoadedPages
    // relies on this pairing to find a page again by its path.
    loadedPages.assign(static_cast<size_t>(catalog_->NumPages()), nullptr);
    loadedPaths_.assign(loadedPages.size(), std::string());
    std::vector<std::string> invalid;
    for (std::int16_t j = 1; j <= catalog_->NumPages(); ++j) {
        loadedPaths_[static_cast<size_t>(j - 1)] = catalog_->FullPagePath(j);
        loadedPages[static_cast<size_t>(j - 1)] = ReadShownPage(j, invalid);
    }
    // Damaged files are gathered over the whole loop so that the user gets one question, not one
    // for each file.
    AskToDeleteInvalid(invalid);
}

// Matches old and new entries by path, because catalogue indexes may shift when pages come or go.
// If the catalogue goes from A, B, C to A, C, D, then C is reused at its new index and only D is
// read.
void PageBrowserModel::SyncLoadedPages()
{
    std::map<std::string, PagePtr> before;
    for (size_t i = 0; i < loadedPaths_.size() && i < loadedPages.size(); ++i)
        before.emplace(loadedPaths_[i], loadedPages[i]);
    loadedPages.assign(static_cast<size_t>(catalog_->NumPages()), nullptr);
    loadedPaths_.assign(loadedPages.size(), std::string());
    std::vector<std::string> invalid;
    for (std::int16_t j = 1; j <= catalog_->NumPages(); ++j) {
        const std::string path = catalog_->FullPagePath(j);
        loadedPaths_[static_cast<size_t>(j - 1)] = path;
        auto known = before.find(path);
        // A known path is reused even when its entry is null, so a page passed over earlier is not
        // read, or offered for deletion, a second time.
        loadedPages[static_cast<size_t>(j - 1)] =
            known != before.end() ? known->second : ReadShownPage(j, invalid);
    }
    AskToDeleteInvalid(invalid);
}

void PageBrowserModel::Activate()
{
    if (!catalog_)
        return;
    // The category must be settled before the display list is built, since that list is made from
    // the current category's pages.
    if (pendingCategory > 0 && pendingCategory <= catalog_->NumCategories())
        currentCategory = pendingCategory;
    const bool cleared = catalog_->ClearDeletedPages();
    const bool scanned = catalog_->ScanForNewPages(fpPages, kAddedRecently) > 0;
    if (cleared || scanned) {
        // A display position means nothing once the catalogue has changed, so the selection is
        // dropped. It returns below only if a pending page was noted.
        selectedItem = 0;
        SyncLoadedPages();
        CategoriesChanged();
    }
    BuildVisiblePages();
    if (pendingCategory > 0) {
        // The lookup searches the display list and so must follow its rebuilding. Clearing the
        // pending fields afterwards keeps a later activation from undoing the user's own choice.
        selectedItem = PositionOfPagePath(pendingPagePath_);
        pendingCategory = 0;
        pendingPagePath_.clear();
    }
    // With nothing pending the old position is kept, but the rebuilt list may be shorter than that
    // position.
    if (selectedItem > VisibleCount())
        selectedItem = 0;
    active = true;
    LayoutThumbnails();
    pageButtons_ = selectedItem > 0;
}

// Goes from path to catalogue index, to place in the category's list, to display position. If the
// list holds pages 7, 3, 9 and the display list holds places 2, 3, then the path of page 9 gives
// place 3 and display position 2. Any failed step gives 0, meaning no selection.
int PageBrowserModel::PositionOfPagePath(const std::string& path) const
{
    if (path.empty() || currentCategory < 1)
        return 0;
    const std::int16_t page = catalog_->LookupPageFullPath(path);
    if (page < 1)
        return 0;
    const std::int16_t at = catalog_->CategoryPages(currentCategory)->Lookup(page);
    if (at < 1)
        return 0;
    auto shown = std::find(visiblePages.begin(), visiblePages.end(), at);
    return shown == visiblePages.end() ? 0 : static_cast<int>(shown - visiblePages.begin()) + 1;
}

void PageBrowserModel::Unload()
{
    // This must come before the lists are cleared, as the selected page is found through them.
    // Without a catalogue the index is 0, so the catalogue pointer is not used.
    carriedPagePath_ =
        SelectedPageIndex() > 0 ? catalog_->FullPagePath(SelectedPageIndex()) : std::string();
    if (catalog_ && catalog_->ChangedSinceLoad())
        catalog_->SaveUserSettings();
    loadedPages.clear();
    loadedPaths_.clear();
    visiblePages.clear();
    selectedItem = 0;
    hotItem = 0;
    dragArmed = false;
    active = false;
    // The host belongs to the window and is only borrowed, so the pointer must not outlive the
    // opening.
    host_ = nullptr;
}

std::vector<CategoryRow> PageBrowserModel::CategoryRows() const
{
    std::vector<CategoryRow> rows;
    if (!catalog_)
        return rows;
    for (std::int16_t c = 1; c <= catalog_->NumCategories(); ++c)
        rows.push_back({catalog_->CategoryName(c), c});
    // A stable sort keeps names that differ only in letter case in their catalogue order.
    std::stable_sort(rows.begin(), rows.end(), [](const CategoryRow& a, const CategoryRow& b) {
        return CompareTextNoCase(a.name, b.name) < 0;
    });
    return rows;
}

// Display position leads to a place in the category's list, and that place to the catalogue index.
// If the list holds 7, 3, 9 and the display list 2, 3, position 1 is page 3.
std::int16_t PageBrowserModel::PageAtPosition(int position) const
{
    if (!catalog_ || currentCategory < 1 || currentCategory > catalog_->NumCategories() ||
        position < 1 || position > VisibleCount())
        return 0;
    return catalog_->CategoryPages(currentCategory)
        ->Value(visiblePages[static_cast<size_t>(position - 1)]);
}

const PageClass* PageBrowserModel::ShownDesign(int position) const
{
    const std::int16_t page = PageAtPosition(position);
    // The read pages are let go at Unload while the catalogue stays, so an index valid for the
    // catalogue may still be past the end here.
    if (page < 1 || static_cast<size_t>(page) > loadedPages.size())
        return nullptr;
    return loadedPages[static_cast<size_t>(page - 1)].get();
}

bool PageBrowserModel::CurrentCategoryHasPages() const
{
    return catalog_ && currentCategory >= 1 && currentCategory <= catalog_->NumCategories() &&
           catalog_->CategoryPages(currentCategory)->Count() > 0;
}

bool PageBrowserModel::CanDeletePage(int position) const
{
    const std::int16_t page = PageAtPosition(position);
    return page > 0 && catalog_->PagePath(page) == fpPages;
}

std::vector<CaptionLine> PageBrowserModel::CaptionOfCell(const GridCell& cell,
                                                         const TextWidth& widthOf,
                                                         std::int32_t textHeight) const
{
    const std::int16_t page = PageAtPosition(cell.position);
    const PageClass* design = ShownDesign(cell.position);
    if (page < 1 || !design)
        return {};
    return PageCaptionLines(cell.left, cell.top + kThumbSize, kThumbSize, grid.captionHeight,
                            catalog_->PageName(page), TrimBlanks(design->Description), widthOf,
                            textHeight);
}

std::pair<std::string, std::string> PageBrowserModel::EmptyCategoryLines() const
{
    // The test counts the category's whole list, so a category whose pages were all filtered out
    // gets the first text and not the one for an empty category.
    if (CurrentCategoryHasPages())
        return {"This category doesn't have any pages", "with the right number of charts"};
    return {"This category is empty", ""};
}

// Builds the display list by insertion in name order. It stores places in the category's list
// rather than catalogue indexes, and leaves out pages that were not read.
void PageBrowserModel::BuildVisiblePages()
{
    visiblePages.clear();
    if (!catalog_ || currentCategory < 1 || currentCategory > catalog_->NumCategories())
        return;
    const IntTable& list = *catalog_->CategoryPages(currentCategory);
    auto nameAt = [&](std::int16_t position) -> const std::string& {
        return catalog_->PageName(list.Value(position));
    };
    for (std::int16_t i = 1; i <= list.Count(); ++i) {
        const std::int16_t page = list.Value(i);
        if (page < 1 || static_cast<size_t>(page) > loadedPages.size() ||
            !loadedPages[static_cast<size_t>(page - 1)])
            continue;
        // Walk back past every entry the new name does not sort after: among
        // equal names the later one comes first.
        size_t k = visiblePages.size();
        // For the names b, A, B at places 1, 2, 3 the list grows from 1 to 2, 1 and then to 2, 3,
        // 1: B passes b, its equal, and stops at A.
        while (k > 0 && CompareTextNoCase(nameAt(i), nameAt(visiblePages[k - 1])) <= 0)
            --k;
        visiblePages.insert(visiblePages.begin() + static_cast<std::ptrdiff_t>(k), i);
    }
}

void PageBrowserModel::Resize(std::int32_t innerWidth, std::int32_t innerHeight,
                              std::int32_t textHeight)
{
    gridHeight_ = innerHeight;
    ComputeGridGeometry(grid, innerWidth, textHeight);
    // Before activation only the geometry is refreshed; Activate lays out the thumbnails itself
    // once the display list is current.
    if (active)
        LayoutThumbnails();
}

void PageBrowserModel::LayoutThumbnails()
{
    layoutBusy = true;
    // The qualifier is needed: inside the class the bare name finds this method, not the free
    // function that does the work.
    zn::LayoutThumbnails(grid, VisibleCount(), selectedItem, currentCategory > 0, gridHeight_);
    layoutBusy = false;
}

void PageBrowserModel::SetScrollTop(std::int32_t value)
{
    // std::clamp requires that scrollMax is not negative, so the grid layout has to keep it at 0
    // or more.
    grid.scrollTop = std::clamp(value, 0, grid.scrollMax);
}

// Takes a display position, with 0 for no selection. With automatic applying on, each call applies
// the page at once, including calls from the menu commands; for 0, Apply finds no page and leaves
// the result as it was.
void PageBrowserModel::SelectThumbnail(int n)
{
    selectedItem = n;
    pageButtons_ = n > 0;
    if (request.showApply && autoApply)
        Apply();
}

bool PageBrowserModel::SelectPageByIndex(std::int16_t page)
{
    if (!catalog_ || currentCategory < 1)
        return false;
    const std::int16_t at = catalog_->CategoryPages(currentCategory)->Lookup(page);
    auto shown = std::find(visiblePages.begin(), visiblePages.end(), at);
    // Places on display start at 1, so a page missing from the category gives 0 and is not found.
    // A page in the category but filtered out fails the second test.
    if (at < 1 || shown == visiblePages.end())
        return false;
    SelectThumbnail(static_cast<int>(shown - visiblePages.begin()) + 1);
    return true;
}

void PageBrowserModel::SelectCategory(std::int16_t category)
{
    // Choosing the current category again changes nothing, so the selection and scroll position
    // survive.
    if (category == currentCategory)
        return;
    currentCategory = category;
    // The selection is cleared directly and not through SelectThumbnail. The display list must
    // then be rebuilt before the layout, which counts its entries.
    selectedItem = 0;
    pageButtons_ = false;
    BuildVisiblePages();
    grid.scrollTop = 0;
    layoutBusy = false;
    LayoutThumbnails();
}

void PageBrowserModel::ArrowKey(GridArrow key)
{
    if (selectedItem < 1)
        return;
    const int target = ArrowTarget(grid, key, selectedItem, VisibleCount());
    // At the grid's edge the target may be the same thumbnail; skipping it avoids applying the
    // page again.
    if (target != selectedItem)
        SelectThumbnail(target);
}

void PageBrowserModel::PressThumbnail(int position, bool leftButton, bool modifier)
{
    // Recorded for either button, because the pages menu's commands act on this thumbnail later. A
    // press with another button does not change the selection itself.
    hotItem = position;
    if (!leftButton)
        return;
    if (position > 0) {
        SelectThumbnail(position);
        dragArmed = true;
        dragCopy = modifier;
    } else {
        SelectThumbnail(0);
    }
}

void PageBrowserModel::DropOnCategory(std::int16_t category)
{
    const bool wasArmed = dragArmed;
    // The drag is disarmed before the drop is checked, so a drop on an unsuitable row ends it as
    // well.
    dragArmed = false;
    const std::int16_t page = SelectedPageIndex();
    if (!wasArmed || page < 1 || currentCategory < 1 || category < 1 ||
        category > catalog_->NumCategories() || category == currentCategory)
        return;
    // A copy lists the same catalogue page in a second category; no file is duplicated. If the
    // page is already listed there, nothing changes and the catalogue is not marked.
    if (dragCopy) {
        const IntTablePtr& target = catalog_->CategoryPages(category);
        if (target->Lookup(page) == 0) {
            target->Append(page);
            catalog_->SetChangedSinceLoad(true);
        }
        return;
    }
    catalog_->MoveCategory(page, currentCategory, category);
    // The moved page has left the category on display, so the old position would now point at
    // another page or past the end.
    selectedItem = 0;
    pageButtons_ = false;
    BuildVisiblePages();
    LayoutThumbnails();
}

void PageBrowserModel::Escape()
{
    // The first Escape during a drag only cancels the drag; the window closes on the next one.
    if (dragArmed) {
        dragArmed = false;
        return;
    }
    if (host_)
        host_->CloseWindow();
}

void PageBrowserModel::AddCategoryCommand()
{
    std::string name = "New Category";
    if (!host_ || !host_->AskText("New Page Category", "Enter a new Page Category name", name))
        return;
    name = TrimBlanks(name);
    if (name.empty())
        return;
    // Going through Catalog() makes sure a catalogue exists, which is why the pointer can be used
    // directly further down.
    if (Catalog().LookupCategory(name) != 0) {
        ShowMessage("This category already exists in the list", msg::Critical, kTitle);
        return;
    }
    currentCategory = catalog_->AddCategory(name);
    selectedItem = 0;
    pageButtons_ = false;
    CategoriesChanged();
    BuildVisiblePages();
    LayoutThumbnails();
}

void PageBrowserModel::RenameCategoryCommand()
{
    if (!catalog_ || currentCategory < 1)
        return;
    const std::string current = catalog_->CategoryName(currentCategory);
    std::string name = current;
    if (!host_ || !host_->AskText("Rename Category", "Rename this Category", name))
        return;
    name = TrimBlanks(name);
    if (name.empty() || name == current)
        return;
    const std::int16_t found = catalog_->LookupCategory(name);
    // A match with the category being renamed is not a clash; only another category of that name
    // blocks the change.
    if (found != 0 && found != currentCategory) {
        ShowMessage("This category already exists in the list", msg::Critical, kTitle);
        return;
    }
    catalog_->SetCategoryName(currentCategory, name);
    // Only the category list depends on the name, so the display list and the layout are left as
    // they are.
    CategoriesChanged();
}

void PageBrowserModel::DeleteEmptyCategory()
{
    // A category with pages that are merely filtered out is not empty and is kept.
    if (!catalog_ || currentCategory < 1 || CurrentCategoryHasPages())
        return;
    catalog_->DeleteCategory(currentCategory);
    // Deleting does not mark the catalogue itself; without the mark the
    // category would come back at the next opening.
    catalog_->SetChangedSinceLoad(true);
    currentCategory = 0;
    selectedItem = 0;
    pageButtons_ = false;
    CategoriesChanged();
    BuildVisiblePages();
    LayoutThumbnails();
}

void PageBrowserModel::CopyPageCommand()
{
    // Makes the thumbnail last pressed the source. This goes through SelectThumbnail, so the page
    // may also be applied.
    SelectThumbnail(hotItem);
    const std::int16_t source = SelectedPageIndex();
    if (source < 1 || !host_)
        return;
    std::string name = catalog_->PageName(source);
    if (!host_->AskText("New Page", "Enter the new page name (with no path or extension)", name))
        return;
    name = TrimBlanks(name);
    if (name.empty())
        return;
    if (!PlainFileName(name)) {
        ShowMessage("A page name cannot contain a folder:" + std::string(kCrLf2) + name,
                    msg::Critical, kTitle);
        return;
    }
    const std::string target = FolderPaths[fpPages] + name + ".pag";
    // A file of that name in any letter case counts, catalogued or not.
    if (catalog_->LookupPage(name, fpPages) != 0 || FileExistsCaseInsensitive(target)) {
        ShowMessage("This Page already exists in the User Pages Directory" + std::string(kCrLf2) +
                        name + ".pag",
                    msg::Critical, kTitle);
        return;
    }
    std::string error;
    // The file is copied before the catalogue is touched, so a failed copy leaves no entry behind.
    if (!CopyFileKeepingTime(catalog_->FullPagePath(source), target, &error)) {
        ShowMessage("Unable to write file " + target + kCrLf2 + error, msg::Critical,
                    "Cannot Write");
        return;
    }
    std::int16_t at = 0;
    const std::int16_t page = catalog_->AddPage(name, fpPages, currentCategory, at);
    // Both lists must grow with the catalogue before the new page's slot at page - 1 can be
    // filled.
    loadedPages.resize(static_cast<size_t>(catalog_->NumPages()));
    loadedPaths_.resize(loadedPages.size());
    loadedPaths_[static_cast<size_t>(page - 1)] = catalog_->FullPagePath(page);
    loadedPages[static_cast<size_t>(page - 1)] = ReadPageFile(target, 1, true);
    if (!loadedPages[static_cast<size_t>(page - 1)])
        return;
    // The display list has to include the new page before SelectPageByIndex can find it.
    BuildVisiblePages();
    LayoutThumbnails();
    SelectPageByIndex(page);
}

void PageBrowserModel::DeletePageCommand()
{
    SelectThumbnail(hotItem);
    DeleteSelectedPage();
}

void PageBrowserModel::DeleteSelectedPage()
{
    const std::int16_t page = SelectedPageIndex();
    if (page < 1)
        return;
    const std::string path = catalog_->FullPagePath(page);
    const std::string title = std::string(kTitle) + " - Delete Page";
    // Pages of the program folder are refused here as well, because the Delete key reaches this
    // method without passing through the menu.
    if (catalog_->PagePath(page) == fpProgram) {
        ShowMessage("This Page File cannot be deleted" + std::string(kCrLf2) + path,
                    msg::Exclamation, title);
        return;
    }
    if (ShowMessage("Are you sure you wish to delete this file?" + std::string(kCrLf2) + path,
                    msg::Exclamation | msg::OKCancel, title) != msg::OK)
        return;
    // The file goes first: a page whose file stays must keep its entry, or
    // the next scan would bring it back as a new page.
    std::string error;
    if (!RemoveFile(path, error)) {
        ShowMessage("Unable to delete file " + path + kCrLf2 + error, msg::Exclamation, title);
        return;
    }
    // Erasing the same slot from both lists closes the gap: after page 3 of 5 goes, the entries of
    // pages 4 and 5 serve indexes 3 and 4.
    loadedPages.erase(loadedPages.begin() + (page - 1));
    loadedPaths_.erase(loadedPaths_.begin() + (page - 1));
    catalog_->DeletePage(page);
    selectedItem = 0;
    pageButtons_ = false;
    BuildVisiblePages();
    LayoutThumbnails();
}

void PageBrowserModel::DeleteKey()
{
    // Without a selected page the key is aimed at the category, and DeleteEmptyCategory does
    // nothing if that still has pages.
    if (selectedItem > 0)
        DeleteSelectedPage();
    else
        DeleteEmptyCategory();
}

// The outputs are filled even when the answer is false, since StartDesigner puts them into its
// error message.
bool PageBrowserModel::DesignerRequest(const std::string& pagePath, std::string& program,
                                       std::vector<std::string>& arguments)
{
    program = TrimBlanks(ReadSetting(kPageDesignerKey));
    arguments.clear();
    if (!pagePath.empty())
        arguments.push_back(pagePath);
    return !program.empty() && FileExists(program);
}

void PageBrowserModel::StartDesigner(const std::string& pagePath)
{
    ProcessRequest start;
    const bool present = DesignerRequest(pagePath, start.program, start.arguments);
    std::string error;
    // Start is tried only when the program file exists; a missing program and a failed start end
    // in the same report.
    if (present && CurrentProcessRunner().Start(start, {}, error))
        return;
    // The message names the setting, so that the user knows where the
    // program's path is kept.
    std::string command = std::string(kPageDesignerSettingName) + "=" + start.program;
    for (const std::string& argument : start.arguments)
        command += " " + argument;
    ReportCommandError(command, 53);
}

void PageBrowserModel::CreatePage()
{
    StartDesigner({});
}

void PageBrowserModel::EditPage()
{
    const std::int16_t page = SelectedPageIndex();
    if (page < 1)
        return;
    const std::string path = catalog_->FullPagePath(page);
    if (path.empty())
        return;
    // The definitions are written out before the designer starts, and only when an existing page
    // is edited.
    WriteObjectClassDefinitions(PointTableColumn, AspectTableColumn);
    StartDesigner(path);
}

void PageBrowserModel::MenuEdit()
{
    SelectThumbnail(hotItem);
    EditPage();
}

void PageBrowserModel::MenuSelect()
{
    SelectThumbnail(hotItem);
    Select();
}

void PageBrowserModel::MenuView()
{
    SelectThumbnail(hotItem);
    Apply();
}

void PageBrowserModel::Select()
{
    // The window closes even when no page is selected. The result is then whatever was applied
    // last, or empty if nothing was.
    Apply();
    if (host_)
        host_->CloseWindow();
}

void PageBrowserModel::Apply()
{
    const std::int16_t page = SelectedPageIndex();
    if (page < 1)
        return;
    result = catalog_->FullPagePath(page);
    // Callers that only want the result pass an empty function, and calling one would throw.
    if (request.applyPage)
        request.applyPage(result);
    // Pages already in the View menu are kept out of the recent files. The comparison ignores
    // ASCII letter case.
    const bool standard =
        std::any_of(ProgramSettings.ViewMenu.begin(), ProgramSettings.ViewMenu.end(),
                    [this](const std::string& entry) { return SameTextAscii(entry, result); });
    if (!standard)
        AddToRecentFiles(result);
    if (host_)
        host_->FocusGrid();
}

void PageBrowserModel::ToggleShowImages()
{
    if (!cachingAvailable)
        return;
    showImages = !showImages;
    // The text must stay exactly "True", as Load compares the setting with that.
    WriteSetting(kShowImagesKey, showImages ? "True" : "False");
}

void PageBrowserModel::AutoApplyClicked(bool checked)
{
    autoApply = checked;
    // The choice is stored at any time, but a page is applied only while the browser is active, so
    // setting the box during loading applies nothing.
    if (active && checked && request.showApply)
        Apply();
}

void PageBrowserModel::Refresh()
{
    // The selection is handed to Activate as category and path, because a rescan may drop the
    // position and change the indexes.
    pendingCategory = currentCategory;
    const std::int16_t page = SelectedPageIndex();
    pendingPagePath_ = page > 0 ? catalog_->FullPagePath(page) : std::string();
    Activate();
}

void PageBrowserModel::Cancel()
{
    if (host_)
        host_->CloseWindow();
}

namespace {
std::unique_ptr<PageBrowserModel> TheBrowser;
}

PageBrowserModel& ThePageBrowserModel()
{
    if (!TheBrowser)
        TheBrowser = std::make_unique<PageBrowserModel>();
    return *TheBrowser;
}

// References obtained from ThePageBrowserModel are invalid after this; the next call there makes a
// fresh model.
void ResetPageBrowserModel()
{
    TheBrowser.reset();
}

ZN_PROGRAM_STATE_RESET(kResetUi + 61, PageBrowserModel, ResetPageBrowserModel);

PageBrowserModel& BeginPageBrowse(std::int16_t requiredCharts, const std::string& initialPage,
                                  bool userPagesOnly, const std::string& callerName, bool showApply,
                                  std::function<void(const std::string&)> applyPage)
{
    PageBrowserModel& model = ThePageBrowserModel();
    PageBrowserRequest request;
    request.requiredCharts = requiredCharts;
    request.initialPage = initialPage;
    request.userPagesOnly = userPagesOnly;
    request.callerName = callerName;
    request.showApply = showApply;
    request.applyPage = std::move(applyPage);
    // With a null host, adding, renaming and copying return early, and closing does nothing.
    model.Begin(std::move(request), nullptr);
    return model;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pages/model/page_catalog.h"
#include "pages/model/page_class.h"
#include "pages/pictures/image_cache.h"
#include "ui/designer/thumbnail_grid_model.h"

namespace zn {

// What the caller of the page browser asks for. requiredCharts: -1 every
// page; n > 0 the pages of exactly n charts; 0 or -m the pages of at most m
// charts. applyPage is the calling window's own "apply this page" (the chart
// page window's, the animation window's); empty for callers that only take
// the result.
struct PageBrowserRequest {
    std::int16_t requiredCharts = -1;
    std::string initialPage;
    bool userPagesOnly = false;
    std::string callerName;
    bool showApply = false;
    std::function<void(const std::string& pagePath)> applyPage;
};

// The page browser's window as its rules see it.
class PageBrowserHost {
  public:
    virtual ~PageBrowserHost() = default;
    // A one-line question (caption, prompt, proposed text); false on Cancel.
    virtual bool AskText(const std::string& caption, const std::string& prompt,
                         std::string& text) = 0;
    virtual void FocusGrid() {}
    virtual void CloseWindow() {}
};

// One row of the category list: its text and the category it stands for.
struct CategoryRow {
    std::string name;
    std::int16_t category = 0;
};

// The setting naming the page designer program.
inline constexpr const char* kPageDesignerSettingName = "PageDesigner";

// The page browser without its window: the page catalogue by category, the
// pages that suit the caller's chart count, the selection, the thumbnail
// grid's layout and the commands that keep the catalogue. It lives for the
// whole run: the catalogue, the image cache, the grid geometry, the current
// category and the selected page carry over from one opening to the next.
// Catalogue changes reach "PageCatalog.txt" only when the window closes;
// page files are copied and deleted at once.
class PageBrowserModel {
  public:
    // Opening: the request kept, the result emptied, then the window's load
    // steps (catalogue, pages, the page to preselect) and the activation.
    void Begin(PageBrowserRequest request, PageBrowserHost* host);
    void Load();
    void Activate();
    void Deactivate() { active = false; }
    // The window closes (OK, Cancel, Esc, its close box): a changed catalogue
    // is written, the read pages are let go.
    void Unload();

    // The size of the grid's inner area and the height of its caption text.
    void Resize(std::int32_t innerWidth, std::int32_t innerHeight, std::int32_t textHeight);
    void LayoutThumbnails();
    void SetScrollTop(std::int32_t value);

    PageCatalog& Catalog();
    bool HasCatalog() const { return catalog_ != nullptr; }
    // The category list in the order it shows (alphabetical, ignoring case).
    std::vector<CategoryRow> CategoryRows() const;
    // Changes whenever the categories or their names change.
    int CategoryListVersion() const { return categoryVersion_; }
    int VisibleCount() const { return static_cast<int>(visiblePages.size()); }
    // The catalogue page at display position 1..n, 0 outside.
    std::int16_t PageAtPosition(int position) const;
    // The read design of the page at display position 1..n (null outside).
    const PageClass* ShownDesign(int position) const;
    std::int16_t SelectedPageIndex() const { return PageAtPosition(selectedItem); }
    bool PageButtonsEnabled() const { return pageButtons_; }
    // Whether the current category has pages at all (read or not).
    bool CurrentCategoryHasPages() const;
    // The "Delete" page menu item: only for a page of the user pages folder.
    bool CanDeletePage(int position) const;
    // The caption under the preview of a visible cell: the page's name and
    // its description; none for a cell without a read page.
    std::vector<CaptionLine> CaptionOfCell(const GridCell& cell, const TextWidth& widthOf,
                                           std::int32_t textHeight) const;
    // The two lines the grid shows when the current category shows no page:
    // it has pages, but none for the caller's number of charts, or none.
    std::pair<std::string, std::string> EmptyCategoryLines() const;

    void SelectThumbnail(int n);
    bool SelectPageByIndex(std::int16_t page);
    void SelectCategory(std::int16_t category);
    void ArrowKey(GridArrow key);

    // Grid mouse: a left press on a thumbnail arms a drag (a copy with a
    // modifier); the release over a row of another category drops it there.
    void PressThumbnail(int position, bool leftButton, bool modifier);
    void DropOnCategory(std::int16_t category);
    void Escape();

    // Commands.
    void AddCategoryCommand();
    void RenameCategoryCommand();
    void DeleteEmptyCategory();
    void CopyPageCommand();   // the hot thumbnail selected first
    void DeletePageCommand(); // the hot thumbnail selected first
    void DeleteSelectedPage();
    void DeleteKey();
    void CreatePage();
    void EditPage();
    void MenuEdit();
    void MenuSelect();
    void MenuView();
    void Select();
    void Apply();
    void ToggleShowImages();
    void AutoApplyClicked(bool checked);
    void Refresh();
    void Cancel();

    // The designer program as it is started for a page (empty: a new one).
    static bool DesignerRequest(const std::string& pagePath, std::string& program,
                                std::vector<std::string>& arguments);

    // State (the names the browser's rules use).
    PageBrowserRequest request;
    std::string result;
    std::vector<PagePtr> loadedPages; // [j - 1] for catalogue page j; null: not shown
    ImageCache imageCache;
    bool cachingAvailable = false;
    std::int16_t pendingCategory = 0;
    std::vector<std::int16_t> visiblePages; // positions in the current category's list
    std::int16_t currentCategory = 0;
    int selectedItem = 0;
    int hotItem = 0;
    bool showImages = false;
    ThumbnailGrid grid;
    bool dragArmed = false;
    bool dragCopy = false;
    bool active = false;
    bool layoutBusy = false;
    bool autoApply = true;

  private:
    void LoadCatalogPages();
    // Reads page j for the browser; unreadable user pages go to `invalid`.
    PagePtr ReadShownPage(std::int16_t j, std::vector<std::string>& invalid) const;
    void AskToDeleteInvalid(const std::vector<std::string>& invalid) const;
    // loadedPages after the catalogue changed: kept for the pages still
    // there, read for the new ones.
    void SyncLoadedPages();
    void BuildVisiblePages();
    int PositionOfPagePath(const std::string& path) const;
    void StartDesigner(const std::string& pagePath);
    void CategoriesChanged() { ++categoryVersion_; }

    PageBrowserHost* host_ = nullptr;
    std::unique_ptr<PageCatalog> catalog_;
    bool imageCacheReady_ = false;
    std::vector<std::string> loadedPaths_; // the full path each loadedPages entry was read from
    std::string pendingPagePath_;
    std::string carriedPagePath_; // the selection left by the previous opening
    std::int32_t gridHeight_ = 0;
    bool pageButtons_ = false;
    int categoryVersion_ = 0;
};

// The one browser of the run.
PageBrowserModel& ThePageBrowserModel();
// The shared model begun for one browse, with no window yet.
PageBrowserModel& BeginPageBrowse(std::int16_t requiredCharts, const std::string& initialPage,
                                  bool userPagesOnly, const std::string& callerName, bool showApply,
                                  std::function<void(const std::string&)> applyPage);
void ResetPageBrowserModel();

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pages/model/int_table.h"

namespace zn {

// The catalogue of page files the page browser shows: every known page with
// its folder (0 the program's shared data folder, 10 the user's Pages
// folder), grouped into user-named categories. Stored as "PageCatalog.txt"
// in the user's Pages folder:
//   [Category name]
//   page name,folder code
// one header per category followed by its pages in display order. Page and
// category numbers are 1-based; names compare without regard to case.
class PageCatalog {
  public:
    int16_t NumPages() const { return static_cast<int16_t>(pages_.size()); }
    const std::string& PageName(int16_t idx) const;
    void SetPageName(int16_t idx, const std::string& pVal);
    int32_t PagePath(int16_t idx) const;
    // The page's folder + name + ".pag" (the file's own spelling when it
    // differs only in case).
    std::string FullPagePath(int16_t idx) const;

    int16_t NumCategories() const { return static_cast<int16_t>(categories_.size()); }
    const std::string& CategoryName(int16_t categoryIndex) const;
    void SetCategoryName(int16_t categoryIndex, const std::string& pVal);
    // The live list (shared): changes through it change the catalogue.
    const IntTablePtr& CategoryPages(int16_t categoryIndex) const;
    int16_t PageCategory(int16_t pageIndex) const;

    bool ChangedSinceLoad() const { return changed_; }
    // true sets the flag; false leaves it (only loading, saving and Clear clear it).
    void SetChangedSinceLoad(bool pVal);

    void Clear();
    // Loads "PageCatalog.txt" (or, failing that, the older "Pages.ini"),
    // adds the page files of both folders not yet listed, drops pages whose
    // files are gone and saves when that changed anything. True when a
    // catalogue file was read.
    bool LoadUserSettings();
    // Writes "PageCatalog.txt" whole through a temporary file and clears the
    // flag. A catalogue file that exists but could not be loaded is never
    // written over: false then, as on a failed write (shown).
    bool SaveUserSettings();

    int16_t LookupPageFullPath(const std::string& pathName) const;
    int16_t LookupPage(const std::string& pageName, int32_t pagePath) const;
    int16_t LookupCategory(const std::string& catName) const;
    bool ClearDeletedPages();
    int16_t ScanForNewPages(int32_t pagePath, const std::string& newPageCategory);
    void MoveCategory(int16_t pageIndex, int16_t fromCategoryIndex, int16_t toCategoryIndex);
    int16_t AddCategory(const std::string& categName);
    int16_t AddPage(const std::string& pageName, int32_t pagePath, int16_t categoryID,
                    int16_t& catPageIndex);
    // Only an empty category; does not mark the catalogue changed.
    void DeleteCategory(int16_t categoryID);
    void DeletePage(int16_t pageID);

  private:
    struct Page {
        std::string name;
        int32_t folder = 0;
        int16_t home = 0;
    };
    struct Category {
        std::string name;
        IntTablePtr pages;
    };

    bool LoadCatalogText();
    bool LoadPagesIni();
    int16_t AppendPage(const std::string& name, int32_t folder, int16_t home);
    int16_t AppendCategory(const std::string& name);
    int16_t FindOrAddCategory(const std::string& name);
    Page& PageAt(int16_t idx);
    const Page& PageAt(int16_t idx) const;
    const Category& CategoryAt(int16_t idx) const;

    std::vector<Page> pages_;
    std::vector<Category> categories_;
    bool changed_ = false;
    // "PageCatalog.txt" exists but could not be loaded: keep it as it is.
    bool keepCatalogFile_ = false;
};

// The category that new page files join.
inline constexpr const char* kAddedRecently = "Added Recently";

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/model/page_catalog.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/files/file_copy.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/text/entry_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/text_compare.h"
#include "core/text/utf8_text.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/record_io.h"
#include "platform/text_lines.h"

namespace zn {

namespace {

// Keeps the numbered list of page files and the categories that group them, and carries both to
// and from a text file. Pages and categories are known by 1-based 16-bit numbers that are simply
// their positions, so whatever removes an entry must renumber the references to it: the category
// lists hold page numbers, and each page holds the number of its home category. Loading reads the
// catalogue, or else the older file, then adds page files found on disk, drops pages whose file is
// gone and saves if anything changed. The changed flag is shared by the editing methods and tells
// when a save is due.
constexpr const char* kCatalogFile = "PageCatalog.txt";
// Read by LoadPagesIni when the catalogue text yields no pages; never written here.
constexpr const char* kOldCatalogFile = "Pages.ini";

bool SameText(std::string_view a, std::string_view b)
{
    return CompareTextNoCase(a, b) == 0;
}

// A code outside the folder table gives an empty string, which ScanForNewPages takes as nothing to
// scan.
std::string FolderOfCode(int32_t code)
{
    return code >= 0 && code < kFolderCount ? FolderPaths[code] : std::string();
}

// The lines of a text file, Windows-1252 converted; CR LF or LF.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    const std::string text = Cp1252ToUtf8(bytes);
    std::istringstream in(text);
    std::string line;
    while (ReadTextLine(in, line))
        lines.push_back(line);
    return true;
}

// A folder code as the catalogue writes it: a whole number naming one of
// the two page folders. Anything else makes the line unusable.
bool ParseFolderCode(const std::string& text, int32_t& code)
{
    const std::string t = TrimBlanks(text);
    if (t.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it, so an earlier error would otherwise
    // reject a good number.
    errno = 0;
    const long v = std::strtol(t.c_str(), &end, 10);
    // Text left after the digits, as in "1x", makes the code unusable.
    if (errno != 0 || *end != '\0')
        return false;
    if (v != fpProgram && v != fpPages)
        return false;
    code = static_cast<int32_t>(v);
    return true;
}

} // namespace

// Turns a 1-based number into a vector position. Number 0, which the lookups return for "not
// found", raises the subscript error here.
PageCatalog::Page& PageCatalog::PageAt(int16_t idx)
{
    if (idx < 1 || idx > NumPages())
        throw VbError(VbError::SubscriptOutOfRange);
    return pages_[idx - 1];
}

const PageCatalog::Page& PageCatalog::PageAt(int16_t idx) const
{
    if (idx < 1 || idx > NumPages())
        throw VbError(VbError::SubscriptOutOfRange);
    return pages_[idx - 1];
}

const PageCatalog::Category& PageCatalog::CategoryAt(int16_t idx) const
{
    if (idx < 1 || idx > NumCategories())
        throw VbError(VbError::SubscriptOutOfRange);
    return categories_[idx - 1];
}

const std::string& PageCatalog::PageName(int16_t idx) const
{
    return PageAt(idx).name;
}

void PageCatalog::SetPageName(int16_t idx, const std::string& pVal)
{
    PageAt(idx).name = pVal;
    changed_ = true;
}

int32_t PageCatalog::PagePath(int16_t idx) const
{
    return PageAt(idx).folder;
}

std::string PageCatalog::FullPagePath(int16_t idx) const
{
    const Page& p = PageAt(idx);
    // The folder and name are matched to the disk without regard to case, so a page saved under a
    // different spelling is still found.
    return ResolveCaseInsensitive(FolderOfCode(p.folder) + p.name + ".pag");
}

const std::string& PageCatalog::CategoryName(int16_t categoryIndex) const
{
    return CategoryAt(categoryIndex).name;
}

void PageCatalog::SetCategoryName(int16_t categoryIndex, const std::string& pVal)
{
    // Called for its range check alone; it returns a const reference, so the entry is fetched
    // again below for writing.
    CategoryAt(categoryIndex);
    Category& c = categories_[categoryIndex - 1];
    // An exact comparison, unlike the lookups: changing only the case of a name counts as a
    // change.
    if (c.name == pVal)
        return;
    c.name = pVal;
    changed_ = true;
}

// Hands out the shared list itself, not a copy. A caller that edits it edits the catalogue, and
// must call SetChangedSinceLoad(true), since the list knows nothing of the changed flag.
const IntTablePtr& PageCatalog::CategoryPages(int16_t categoryIndex) const
{
    return CategoryAt(categoryIndex).pages;
}

int16_t PageCatalog::PageCategory(int16_t pageIndex) const
{
    return PageAt(pageIndex).home;
}

// Can only raise the flag; false is ignored. The flag is lowered by saving, loading or Clear.
void PageCatalog::SetChangedSinceLoad(bool pVal)
{
    if (pVal)
        changed_ = true;
}

void PageCatalog::Clear()
{
    pages_.clear();
    categories_.clear();
    changed_ = false;
}

// Adds the page without entering it in a category list, looking for duplicates or raising the
// changed flag; those steps are left to the callers. The new page's number is the new page count.
int16_t PageCatalog::AppendPage(const std::string& name, int32_t folder, int16_t home)
{
    if (NumPages() == INT16_MAX)
        throw VbError(VbError::Overflow);
    pages_.push_back({name, folder, home});
    return NumPages();
}

int16_t PageCatalog::AppendCategory(const std::string& name)
{
    if (NumCategories() == INT16_MAX)
        throw VbError(VbError::Overflow);
    categories_.push_back({name, std::make_shared<IntTable>()});
    return NumCategories();
}

// Names are compared without regard to case, so "Natal" finds an existing "NATAL" and keeps that
// spelling.
int16_t PageCatalog::FindOrAddCategory(const std::string& name)
{
    const int16_t found = LookupCategory(name);
    return found != 0 ? found : AppendCategory(name);
}

bool PageCatalog::LoadCatalogText()
{
    pages_.clear();
    categories_.clear();
    std::vector<std::string> lines;
    if (!ReadTextLines(FolderPaths[fpPages] + kCatalogFile, lines))
        return false;
    int16_t current = 0;
    int pagesRead = 0;
    for (const std::string& line : lines) {
        // "[name]" heads a category; a page whose name begins with "["
        // ("[x.pag,0") is still a page, as its line ends in its folder.
        // A heading met again continues its category: two categories of one
        // name would not survive a save and load with their pages.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = FindOrAddCategory(line.substr(1, line.size() - 2));
            continue;
        }
        if (line == "[")
            continue; // a lone "[" names nothing
        // The last comma separates the folder code, so a page name may itself contain commas. A
        // comma in first place would mean an empty name.
        const size_t comma = line.rfind(',');
        if (comma == std::string::npos || comma == 0)
            continue;
        int32_t folder = 0;
        if (!ParseFolderCode(line.substr(comma + 1), folder))
            continue;
        // Page lines before the first heading get a category of their own. No category exists yet
        // at this point, so no lookup is needed.
        if (current == 0)
            current = AppendCategory(kAddedRecently);
        const std::string name = line.substr(0, comma);
        // A page may be listed under several categories. It is stored once, its home is the first
        // category that names it, and later ones only add its number to their lists.
        int16_t page = LookupPage(name, folder);
        if (page == 0)
            page = AppendPage(name, folder, current);
        if (categories_[current - 1].pages->Lookup(page) == 0)
            categories_[current - 1].pages->Append(page);
        ++pagesRead;
    }
    // A file that was read but held no usable page line counts as a failed load, which sends
    // LoadUserSettings on to the older file.
    return pagesRead > 0;
}

// Reads sections that each begin with a page heading and may be followed by a "Category=" line for
// that page. Home 0 marks a page with no category so far; the second loop gathers those pages in
// one added category.
bool PageCatalog::LoadPagesIni()
{
    pages_.clear();
    categories_.clear();
    const std::string path = ResolveCaseInsensitive(FolderPaths[fpPages] + kOldCatalogFile);
    std::vector<std::string> lines;
    if (!FileExists(path) || !ReadTextLines(path, lines))
        return false;
    for (const std::string& raw : lines) {
        const std::string line = StripAtNull(raw);
        // The shortest heading, such as "[x,0]", has five characters; the arithmetic on the line's
        // end below relies on this.
        if (TextLength(line) < 5)
            continue;
        if (line.front() == '[' && line.back() == ']') {
            // The character before "]" is the folder digit, and the name lies between "[" and the
            // last three characters: "[Natal,0]" has 9, so the name is the 5 from position 1, in
            // the pages folder. Any other digit means the program folder.
            const int32_t folder = line[line.size() - 2] == '0' ? fpPages : fpProgram;
            AppendPage(line.substr(1, line.size() - 4), folder, 0);
        } else if (line.rfind("Category=", 0) == 0 && NumPages() > 0) {
            // Belongs to the page appended last, whose number is therefore the current page count.
            const int16_t cat = FindOrAddCategory(line.substr(9));
            pages_.back().home = cat;
            categories_[cat - 1].pages->Append(NumPages());
        }
    }
    int16_t added = 0;
    for (int16_t i = 1; i <= NumPages(); ++i) {
        if (pages_[i - 1].home != 0)
            continue;
        if (added == 0)
            added = FindOrAddCategory(kAddedRecently);
        pages_[i - 1].home = added;
        categories_[added - 1].pages->Append(i);
    }
    return true;
}

bool PageCatalog::LoadUserSettings()
{
    bool ok = false;
    try {
        ok = LoadCatalogText();
        // The catalogue exists but gave no pages. The flag makes SaveUserSettings leave that file
        // alone instead of replacing it with what is rebuilt here.
        keepCatalogFile_ = !ok && FileExists(FolderPaths[fpPages] + kCatalogFile);
        if (!ok) {
            ok = LoadPagesIni();
            changed_ = true;
        }
        // Runs after loading so that only files not yet listed are added. The removal of missing
        // pages follows, and the save then writes the settled numbering.
        ScanForNewPages(fpProgram, kAddedRecently);
        ScanForNewPages(fpPages, kAddedRecently);
        ClearDeletedPages();
        // When neither file could be loaded, the pages found by the scan stay in memory and
        // nothing is written here.
        if (changed_ && ok) {
            SaveUserSettings();
            changed_ = false;
        }
    } catch (const VbError&) {
        // A catalogue too large for its numbers: keep what was reached.
    }
    return ok;
}

// Writes each category heading followed by its pages in list order. The home category is not
// stored as such: on loading, the first category that lists a page becomes its home.
bool PageCatalog::SaveUserSettings()
{
    changed_ = false;
    const std::string path = FolderPaths[fpPages] + kCatalogFile;
    if (keepCatalogFile_ && FileExists(path))
        return false;
    std::string text;
    for (const Category& c : categories_) {
        text += "[" + c.name + "]\r\n";
        for (int16_t i = 1; i <= c.pages->Count(); ++i) {
            const Page& p = PageAt(c.pages->Value(i));
            text += p.name + "," + std::to_string(p.folder) + "\r\n";
        }
    }
    std::string error;
    if (!WriteFileAtomically(path, Utf8ToCp1252(text), &error)) {
        ShowMessage("Unable to write file " + path + "\r\n\r\n" + error, msg::Critical,
                    "Cannot Write");
        return false;
    }
    // The file is now one this class wrote, so later saves may replace it.
    keepCatalogFile_ = false;
    return true;
}

// Splits the path at its last slash and accepts it only if the folder is one of the two page
// folders: in "C:/Pages/Natal.pag" the folder is "C:/Pages/" and the name "Natal". Anything else
// gives 0.
int16_t PageCatalog::LookupPageFullPath(const std::string& pathName) const
{
    const std::string path = ToSlashes(TrimBlanks(pathName));
    if (path.size() < 4 || !SameText(path.substr(path.size() - 4), ".pag"))
        return 0;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return 0;
    if (slash + 1 > path.size() - 4)
        return 0;
    const std::string name = path.substr(slash + 1, path.size() - 4 - slash - 1);
    const std::string folder = path.substr(0, slash + 1);
    int32_t code;
    if (SameText(folder, FolderPaths[fpPages]))
        code = fpPages;
    else if (SameText(folder, FolderPaths[fpProgram]))
        code = fpProgram;
    else
        return 0;
    return LookupPage(name, code);
}

// The same name may exist once in each folder, so both must match; the name is compared without
// regard to case.
int16_t PageCatalog::LookupPage(const std::string& pageName, int32_t pagePath) const
{
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].folder == pagePath && SameText(pages_[i].name, pageName))
            return static_cast<int16_t>(i + 1);
    return 0;
}

int16_t PageCatalog::LookupCategory(const std::string& catName) const
{
    for (size_t i = 0; i < categories_.size(); ++i)
        if (SameText(categories_[i].name, catName))
            return static_cast<int16_t>(i + 1);
    return 0;
}

// Numbers the surviving pages afresh, then carries the new numbers into the category lists. With
// page 2 of 4 gone the map is 1, 0, 2, 3, and a list of 4, 2, 1 becomes 3, 1.
bool PageCatalog::ClearDeletedPages()
{
    std::vector<int16_t> newNumber(pages_.size(), 0);
    int16_t kept = 0;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (DataFileExists(FullPagePath(static_cast<int16_t>(i + 1))))
            newNumber[i] = ++kept;
    if (kept == NumPages())
        return false;
    changed_ = true;
    // Done before pages_ is replaced, as the range check needs the old page count. Each list is
    // compacted in place; j never runs ahead of i, so no unread entry is overwritten.
    for (Category& c : categories_) {
        IntTable& list = *c.pages;
        int16_t j = 0;
        for (int16_t i = 1; i <= list.Count(); ++i) {
            const int16_t page = list.Value(i);
            const int16_t renumbered =
                page >= 1 && page <= NumPages() ? newNumber[page - 1] : int16_t{0};
            if (renumbered != 0)
                list.SetValue(++j, renumbered);
        }
        list.SetCount(j);
    }
    std::vector<Page> remaining;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (newNumber[i] != 0)
            remaining.push_back(pages_[i]);
    pages_ = std::move(remaining);
    return true;
}

int16_t PageCatalog::ScanForNewPages(int32_t pagePath, const std::string& newPageCategory)
{
    const std::string folder = FolderOfCode(pagePath);
    // An empty folder name would make the search run somewhere other than a page folder.
    if (folder.empty())
        return 0;
    int16_t added = 0;
    int16_t category = 0;
    for (const std::string& file : ListMatchingFiles(folder, "*.pag")) {
        const std::string fileName = FileNameOf(file);
        const size_t dot = fileName.rfind('.');
        // Only the last extension is cut: "Trio.v2.pag" gives "Trio.v2".
        const std::string name = dot == std::string::npos ? fileName : fileName.substr(0, dot);
        // The catalogue holds Windows-1252 text: a file name it cannot spell
        // (bytes that are no UTF-8, characters beyond the code page) would be
        // saved as another name, and the page lost or moved at the next load.
        if (Cp1252ToUtf8(Utf8ToCp1252(name)) != name)
            continue;
        if (LookupPage(name, pagePath) != 0)
            continue;
        // The category is looked up or created at the first new page, so a scan that finds nothing
        // leaves no empty category behind.
        if (category == 0)
            category = FindOrAddCategory(newPageCategory);
        const int16_t page = AppendPage(name, pagePath, category);
        categories_[category - 1].pages->Append(page);
        ++added;
    }
    if (added > 0)
        changed_ = true;
    return added;
}

void PageCatalog::MoveCategory(int16_t pageIndex, int16_t fromCategoryIndex,
                               int16_t toCategoryIndex)
{
    // Both lists are fetched first, so a bad category number raises its error before anything is
    // altered.
    const IntTablePtr& from = CategoryPages(fromCategoryIndex);
    const IntTablePtr& to = CategoryPages(toCategoryIndex);
    changed_ = true;
    PageAt(pageIndex).home = toCategoryIndex;
    // Removed before it is added, so a move within one category puts the page at the end of its
    // list.
    from->DeleteValue(pageIndex);
    if (to->Lookup(pageIndex) == 0)
        to->Append(pageIndex);
}

int16_t PageCatalog::AddCategory(const std::string& categName)
{
    const int16_t before = NumCategories();
    const int16_t result = FindOrAddCategory(categName);
    // Finding an existing category leaves the count as it was, and then there is nothing to save.
    if (NumCategories() != before)
        changed_ = true;
    return result;
}

int16_t PageCatalog::AddPage(const std::string& pageName, int32_t pagePath, int16_t categoryID,
                             int16_t& catPageIndex)
{
    // Checks the category number before the page is appended, so a bad one leaves no page without
    // a list.
    const IntTablePtr& list = CategoryPages(categoryID);
    const int16_t page = AppendPage(pageName, pagePath, categoryID);
    list->Append(page);
    // The page was added last, so its position in the category is the list's count.
    catPageIndex = list->Count();
    changed_ = true;
    return page;
}

void PageCatalog::DeleteCategory(int16_t categoryID)
{
    if (categoryID < 1 || categoryID > NumCategories())
        return;
    // Only an empty category can be deleted; otherwise its pages would lose their place in the
    // lists.
    if (categories_[categoryID - 1].pages->Count() != 0)
        return;
    categories_.erase(categories_.begin() + (categoryID - 1));
    // Later categories move down one number, and the homes must follow: with category 2 gone, home
    // 4 becomes 3.
    for (Page& p : pages_)
        if (p.home >= categoryID)
            --p.home;
}

void PageCatalog::DeletePage(int16_t pageID)
{
    // Called for its range check, before the erase.
    PageAt(pageID);
    pages_.erase(pages_.begin() + (pageID - 1));
    for (Category& c : categories_) {
        IntTable& list = *c.pages;
        // Must come before the renumbering: with page 2 deleted, page 3 becomes 2 and would
        // otherwise be removed as well. A list of 3, 2, 1 ends as 2, 1.
        list.DeleteValue(pageID);
        for (int16_t i = 1; i <= list.Count(); ++i)
            if (list.Value(i) > pageID)
                list.SetValue(i, static_cast<int16_t>(list.Value(i) - 1));
    }
    changed_ = true;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/output/recent_pages.h"

#include <algorithm>

#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "platform/program_state.h"
#include "platform/seam.h"

namespace zn {

std::array<std::string, kRecentPageLimit + 1> RecentPages;
std::int16_t RecentPageCount = 0;
std::string LastUniPage;

namespace {

class NoRecentPageMenu : public RecentPageMenu {
  public:
    void ShowRecentPage(int, const std::string&) override {}
};

Seam<RecentPageMenu, NoRecentPageMenu> g_installedMenu;

} // namespace

void InstallRecentPageMenu(std::shared_ptr<RecentPageMenu> menu)
{
    g_installedMenu.Install(std::move(menu));
}

void RecordingRecentPageMenu::ShowRecentPage(int item, const std::string& caption)
{
    // The list only grows: item 3 on an empty list makes four captions, with the unused ones
    // blank.
    captions.resize(std::max<std::size_t>(captions.size(), static_cast<std::size_t>(item) + 1));
    captions[static_cast<std::size_t>(item)] = caption;
    ++shown;
}

std::string RecentPageCaption(int n)
{
    // A path kept from an older settings file may still use a backslash or a drive colon.
    const std::string& path = RecentPages.at(static_cast<std::size_t>(n));
    const std::size_t cut = path.find_last_of("/\\:");
    // When the path has no separator, all of it becomes the caption.
    return "&" + std::to_string(n) + " " + (cut == std::string::npos ? path : path.substr(cut + 1));
}

void AddToRecentFiles(const std::string& path)
{
    int k = 0;
    for (int i = 1; i <= RecentPageCount && k == 0; ++i)
        if (RecentPages[static_cast<std::size_t>(i)] == path)
            k = i;
    if (!path.empty()) {
        // k is the slot that may be overwritten: the path's old place, a newly opened one, or the
        // eighth when the list is full.
        if (k == 0) {
            if (RecentPageCount < kRecentPageLimit)
                ++RecentPageCount;
            k = RecentPageCount;
        }
        // Moves slots 1..k-1 down by one, starting at the bottom so that nothing is overwritten
        // before it is copied. With A, B, C and path C, k is 3: B goes to 3, A to 2, then C to 1.
        for (int i = k - 1; i >= 1; --i)
            RecentPages[static_cast<std::size_t>(i) + 1] = RecentPages[static_cast<std::size_t>(i)];
        RecentPages[1] = path;
    }
    for (int n = 1; n <= RecentPageCount; ++n)
        g_installedMenu.Current().ShowRecentPage(n, RecentPageCaption(n));
}

std::string RecentPagePath(int n, const std::string& pagesFolder)
{
    if (n < 1 || n > RecentPageCount)
        return {};
    // A reference, so the completed path lands in the list itself and is what SaveRecentPages
    // later writes.
    std::string& entry = RecentPages[static_cast<std::size_t>(n)];
    if (!entry.empty() && entry.find('/') == std::string::npos)
        entry = pagesFolder + entry;
    return entry;
}

bool IsRecentPageCandidate(const std::string& path, const std::vector<std::string>& standardPages)
{
    return !path.empty() &&
           std::find(standardPages.begin(), standardPages.end(), path) == standardPages.end();
}

void RestoreRecentPages()
{
    // Each page added goes to the top, so reading from 8 down to 1 leaves page 1 first. Gaps close
    // up: with only keys 1 and 3 filled, they become entries 1 and 2.
    for (int n = kRecentPageLimit; n >= 1; --n) {
        const std::string path = ReadSetting(kUserPageList, n);
        if (!path.empty())
            AddToRecentFiles(path);
    }
}

void SaveRecentPages()
{
    // Keys above RecentPageCount are not written, and an empty LastUniPage leaves its stored value
    // alone.
    for (int n = 1; n <= RecentPageCount; ++n)
        WriteSetting(kUserPageList, n, RecentPages[static_cast<std::size_t>(n)]);
    if (!LastUniPage.empty())
        WriteSetting(kLastUniPageKey, LastUniPage);
}

void ResetRecentPages()
{
    RecentPages = {};
    RecentPageCount = 0;
    LastUniPage.clear();
    InstallRecentPageMenu(nullptr);
}

ZN_PROGRAM_STATE_RESET(kResetPages + 4, RecentPages, ResetRecentPages);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zn {

// The page files the user viewed last, most recent first, for the View
// menu's items 1..8. Paths keep their letter case and compare exactly: on
// this system two spellings are two files.
constexpr int kRecentPageLimit = 8;
extern std::array<std::string, kRecentPageLimit + 1> RecentPages; // 1..8
extern std::int16_t RecentPageCount;

// The View menu's recent page items, installed by the user interface;
// without it no menu is refreshed.
class RecentPageMenu {
  public:
    virtual ~RecentPageMenu() = default;
    // Sets the caption of menu item n (1..8) and shows it.
    virtual void ShowRecentPage(int item, const std::string& caption) = 0;
};
// nullptr puts back the menu that shows nothing.
void InstallRecentPageMenu(std::shared_ptr<RecentPageMenu> menu);

// Keeps the caption shown on each item (index 1..8) and counts the items
// shown (tests).
class RecordingRecentPageMenu : public RecentPageMenu {
  public:
    void ShowRecentPage(int item, const std::string& caption) override;
    std::vector<std::string> captions;
    int shown = 0;
};

// Puts a page file at the top (an entry already in the list moves up; with
// a full list the eighth falls off), then refreshes menu items
// 1..RecentPageCount, also for an empty path, which changes nothing else.
void AddToRecentFiles(const std::string& path);

// The page file of menu item n (1..RecentPageCount; "" otherwise): an entry
// without a folder is taken to be in the Pages folder, and is stored back so.
std::string RecentPagePath(int n, const std::string& pagesFolder);

// Whether showing the page adds it to the list: every page but the ten
// standard pages of the View menu (compared exactly) and an empty name.
bool IsRecentPageCandidate(const std::string& path, const std::vector<std::string>& standardPages);

// "&" + n + " " + the file name of entry n: "&3 natal.pag".
std::string RecentPageCaption(int n);

// The keys "UserPage1".."UserPage8" of the main section of the main
// settings file: restored from 8 down to 1 (non-empty values), saved 1..count.
// Saving writes LastUniPage after them.
void RestoreRecentPages();
void SaveRecentPages();

// The page file of the last one-chart page drawn (the main window opens it
// for a chart when "LastPageAsDefault" is on); read at start-up, saved with
// the recent pages.
extern std::string LastUniPage;

void ResetRecentPages();

} // namespace zn

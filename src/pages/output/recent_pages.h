#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace zn {

// The page files the user viewed last, most recent first, for the View
// menu's items 1..8. Paths keep their letter case and compare exactly: on
// this system two spellings are two files.
constexpr int kRecentPageLimit = 8;
extern std::array<std::string, kRecentPageLimit + 1> RecentPages; // 1..8
extern std::int16_t RecentPageCount;

// Sets the caption of menu item n (1..8) and shows it; the main window
// installs it.
using RecentPageMenuHook = std::function<void(int item, const std::string& caption)>;
void InstallRecentPageMenu(RecentPageMenuHook hook);

// Puts a page file at the top (an entry already in the list moves up; with
// a full list the eighth falls off), then refreshes menu items
// 1..RecentPageCount, also for an empty path, which changes nothing else.
void AddToRecentFiles(const std::string& path);

// "&" + n + " " + the file name of entry n: "&3 natal.pag".
std::string RecentPageCaption(int n);

// The keys "UserPage1".."UserPage8" of the main section of the main
// settings file: restored from 8 down to 1 (non-empty values), saved 1..count.
void RestoreRecentPages();
void SaveRecentPages();

void ResetRecentPages();

} // namespace zn

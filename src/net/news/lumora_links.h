// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// The links part of kvznlink.ini, as the service writes it:
//
//   [Categories]
//   Cat1=Articles          ; n = 1, 2, ... while the key is not empty
//   [Latest]
//   Cat=1                  ; the newest item (see ReadLatestLumoraItem)
//   Item=2
//   [Cat1]
//   Name=Articles          ; shown; missing: the "Categories" value
//   Item1Title=Venus       ; m = 1, 2, ... while the title is not empty
//   Item1Date=20261101     ; yyyymmdd; missing or 0: no date
//   Item1Url=https://...   ; the page the item opens
struct LumoraLinkItem {
    std::string title;
    std::int32_t date = 0; // yyyymmdd; 0: none
    std::string url;
};

struct LumoraLinkCategory {
    std::string name;
    std::vector<LumoraLinkItem> items;
};

// The categories in file order; none when the file is missing or holds no
// "Cat1". A damaged file gives what can be read; at most 1000 categories of
// 1000 items each.
std::vector<LumoraLinkCategory> ReadLumoraLinks(const std::string& path);

// The date number yyyymmdd of a real day of the years 1000-9999 (20261231,
// not 20261301 or 20260230); any other value, NaN included, is none.
bool IsLumoraDate(double yyyymmdd);
// The number yyyymmdd a date text of the file gives; 0 when it is empty, no
// number or no real date.
std::int32_t LumoraDateNumber(const std::string& text);
// A title or name as the windows show it: control characters (a lone CR, a
// NUL) are dropped.
std::string LumoraShownText(const std::string& text);

// Whether a downloaded links file may replace the old one: it names a first
// category, every item's date is empty, 0 or a real date, and the newest item it names in
// [Latest] is one of its items. Anything else is refused whole.
bool LumoraLinksFileIsSound(const std::string& path);
// The same for the downloaded update mark: [System] LastUpdate is a whole
// number from 1 to 99999999.
bool LumoraUpdateFileIsSound(const std::string& path);

} // namespace zn

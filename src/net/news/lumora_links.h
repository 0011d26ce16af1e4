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

} // namespace zn

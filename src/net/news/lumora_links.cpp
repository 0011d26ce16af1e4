// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/news/lumora_links.h"

#include <cmath>

#include "core/basic/vb.h"
#include "platform/profile.h"

namespace zn {

namespace {

constexpr int kMostEntries = 1000;

int DaysOfMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// A number the file writes in its own ini form: "Cat=02" names Cat2.
bool WholeNumberText(const std::string& text, double low, double high, int& out)
{
    const double v = ValOr(text, NAN);
    if (!(v >= low && v <= high) || v != Fix(v))
        return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

bool IsLumoraDate(double yyyymmdd)
{
    if (!(yyyymmdd >= 10000101 && yyyymmdd <= 99991231) || yyyymmdd != Fix(yyyymmdd))
        return false;
    const auto n = static_cast<std::int32_t>(yyyymmdd);
    const int year = n / 10000, month = (n / 100) % 100, day = n % 100;
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysOfMonth(year, month);
}

std::int32_t LumoraDateNumber(const std::string& text)
{
    const double v = ValOr(text, 0);
    return IsLumoraDate(v) ? static_cast<std::int32_t>(v) : 0;
}

std::string LumoraShownText(const std::string& text)
{
    std::string shown;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 32 && c != 127)
            shown += c;
    return shown;
}

bool LumoraLinksFileIsSound(const std::string& path)
{
    ProfileFile file(path);
    if (file.LoadFailed() || file.Get("Categories", "Cat1").empty())
        return false;
    int categories = 0;
    for (int n = 1; n <= kMostEntries; ++n) {
        const std::string section = "Cat" + std::to_string(n);
        if (file.Get("Categories", section).empty())
            break;
        for (int m = 1; m <= kMostEntries; ++m) {
            const std::string item = "Item" + std::to_string(m);
            if (file.Get(section, item + "Title").empty())
                break;
            const std::string date = file.Get(section, item + "Date");
            if (!date.empty() && ValOr(date, NAN) != 0 && LumoraDateNumber(date) == 0)
                return false;
        }
        categories = n;
    }
    // The newest item: both numbers default to 1, as the reader takes them.
    const std::string catText = file.Get("Latest", "Cat", "1");
    const std::string itemText = file.Get("Latest", "Item", "1");
    int cat = 0, item = 0;
    if (!WholeNumberText(catText, 1, categories, cat) ||
        !WholeNumberText(itemText, 1, kMostEntries, item))
        return false;
    return !file.Get("Cat" + std::to_string(cat), "Item" + std::to_string(item) + "Title").empty();
}

bool LumoraUpdateFileIsSound(const std::string& path)
{
    ProfileFile file(path);
    int number = 0;
    return !file.LoadFailed() &&
           WholeNumberText(file.Get("System", "LastUpdate"), 1, 99999999, number);
}

std::vector<LumoraLinkCategory> ReadLumoraLinks(const std::string& path)
{
    std::vector<LumoraLinkCategory> categories;
    ProfileFile file(path);
    for (int n = 1; n <= kMostEntries; ++n) {
        const std::string listed = file.Get("Categories", "Cat" + std::to_string(n));
        if (listed.empty())
            break;
        const std::string section = "Cat" + std::to_string(n);
        LumoraLinkCategory category;
        category.name = LumoraShownText(file.Get(section, "Name"));
        if (category.name.empty())
            category.name = LumoraShownText(listed);
        for (int m = 1; m <= kMostEntries; ++m) {
            const std::string item = "Item" + std::to_string(m);
            LumoraLinkItem entry;
            const std::string title = file.Get(section, item + "Title");
            if (title.empty())
                break;
            entry.title = LumoraShownText(title);
            entry.date = LumoraDateNumber(file.Get(section, item + "Date"));
            entry.url = file.Get(section, item + "Url");
            category.items.push_back(std::move(entry));
        }
        categories.push_back(std::move(category));
    }
    return categories;
}

} // namespace zn

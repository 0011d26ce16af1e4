#include "net/news/lumora_links.h"

#include "core/basic/vb.h"
#include "platform/profile.h"

namespace zn {

namespace {

constexpr int kMostEntries = 1000;

std::int32_t DateNumber(const std::string& text)
{
    const double v = Fix(Val(text));
    return v >= 10000 && v < 1e8 ? static_cast<std::int32_t>(v) : 0;
}

} // namespace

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
        category.name = file.Get(section, "Name");
        if (category.name.empty())
            category.name = listed;
        for (int m = 1; m <= kMostEntries; ++m) {
            const std::string item = "Item" + std::to_string(m);
            LumoraLinkItem entry;
            entry.title = file.Get(section, item + "Title");
            if (entry.title.empty())
                break;
            entry.date = DateNumber(file.Get(section, item + "Date"));
            entry.url = file.Get(section, item + "Url");
            category.items.push_back(std::move(entry));
        }
        categories.push_back(std::move(category));
    }
    return categories;
}

} // namespace zn

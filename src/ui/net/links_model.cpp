// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/net/links_model.h"

#include <cctype>

#include "core/text/text_case.h"
#include "core/time/date_text.h"

namespace zn {

namespace {

// Turns the link categories into the rows the links window shows, and settles for each link
// whether it may open. MakeLinksView passes every item through DateTextOf and IsOpenableLink once,
// so the window just reads the results; LinkRefusedText words the refusal. Dates arrive as year,
// month and day digits: 20261101 splits into day 1, month 11, year 2026, and 0 gives an empty
// text.
std::string DateTextOf(std::int32_t n)
{
    if (n == 0)
        return {};
    return FormatDateText(n % 100, (n / 100) % 100, n / 10000);
}

} // namespace

bool IsOpenableLink(const std::string& url)
{
    size_t hostStart = 0;
    if (StartsWithAscii(url, "https://"))
        hostStart = 8;
    else if (StartsWithAscii(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' ||
        url[hostStart] == '#')
        return false;
    for (const char c : url) {
        // Unsigned, because a signed char would make the bytes of accented UTF-8 letters negative
        // and so refuse them as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

std::vector<LinksGroup> MakeLinksView(const std::vector<LumoraLinkCategory>& categories)
{
    std::vector<LinksGroup> groups;
    for (const LumoraLinkCategory& category : categories) {
        LinksGroup group;
        group.name = category.name;
        for (const LumoraLinkItem& item : category.items)
            group.rows.push_back(
                {item.title, DateTextOf(item.date), item.url, IsOpenableLink(item.url)});
        groups.push_back(std::move(group));
    }
    return groups;
}

std::string LinkRefusedText(const LinksRow& row)
{
    if (row.url.empty())
        return "\"" + row.title + "\" has no web page.";
    return "\"" + row.title +
           "\" cannot be opened: only web pages (http:// and https:// addresses) open from "
           "this list.";
}

} // namespace zn

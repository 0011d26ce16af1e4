// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "net/news/lumora_links.h"

namespace zn {

// What the links window shows: one branch per category, one leaf per item
// with its title and date.
struct LinksRow {
    std::string title;
    std::string date; // as the news line writes it ("Nov 1 2026"); empty: no date
    std::string url;
    bool openable = false; // IsOpenableLink(url)
};

struct LinksGroup {
    std::string name;
    std::vector<LinksRow> rows;
};

std::vector<LinksGroup> MakeLinksView(const std::vector<LumoraLinkCategory>& categories);

// Only web pages open from the list: "http://" or "https://" (any case)
// followed by a host, and no blank or control character anywhere. A list
// from the internet must not start other programs through file:, mailto: or
// a desktop scheme handler.
bool IsOpenableLink(const std::string& url);

// The message for an item whose link does not open.
std::string LinkRefusedText(const LinksRow& row);

} // namespace zn

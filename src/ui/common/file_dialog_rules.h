// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// The path without the slashes at its end; "/" stays.
std::string PathWithoutEndSlash(std::string path);

// The file dialog's filter lines for a filter text of "description|patterns"
// pairs joined by '|', patterns separated by ';': "JPEG Files
// (*.jpg;*.jpeg)|*.jpg;*.jpeg" gives "JPEG Files (*.jpg *.jpeg)". A
// description's own parenthesised list is replaced by the patterns of its
// pair; a description without patterns after it is dropped.
std::vector<std::string> NameFilterLines(const std::string& filter);

// The same lines with every pattern also in the other letter case (patterns
// are ASCII): native file dialogs match case-sensitively, and files made on
// other systems are often named in capitals ("*.wh1" gives "*.wh1 *.WH1").
std::vector<std::string> CaseFreeFilterLines(const std::string& filter);

} // namespace zn

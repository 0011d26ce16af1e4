// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/input_items.h"

#include "core/basic/file_open.h"
#include "core/text/trim.h"

namespace zn {

// Hands out the comma-separated items of a data file one at a time, reading another line only when
// the items of the last are used up. Blank lines give no items but are still counted, so itemLine_
// takes them into account.
bool InputItemReader::Next(std::string& item)
{
    while (pos_ >= items_.size()) {
        DataFile* file = DataFileOf(file_);
        std::string line;
        if (file == nullptr || !file->ReadLine(line))
            return false;
        ++linesRead_;
        Split(line);
    }
    item = items_[pos_++];
    itemLine_ = linesRead_;
    return true;
}

void InputItemReader::Split(const std::string& line)
{
    items_.clear();
    pos_ = 0;
    if (TrimBlanks(line).empty())
        return;
    std::string current;
    bool quoted = false;
    bool wasQuoted = false;
    for (char c : line) {
        if (c == '"' && (quoted || !wasQuoted)) {
            // Blanks before an opening quote are dropped but other text stays: ab"c" gives abc.
            if (!quoted && TrimBlanks(current).empty())
                current.clear();
            quoted = !quoted;
            wasQuoted = true;
        } else if (c == ',' && !quoted) {
            items_.push_back(wasQuoted ? current : TrimBlanks(current));
            current.clear();
            wasQuoted = false;
        } else if (quoted || !wasQuoted) {
            // What follows a closing quote up to the comma is no part of the item.
            current += c;
        }
    }
    // The last item has no comma after it; a line ending in a comma yields a final empty item.
    items_.push_back(wasQuoted ? current : TrimBlanks(current));
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// The items of a sequential text file written for field-by-field reading:
// items are separated by commas or line ends; a quoted item is kept as
// written without its quotes (commas inside it belong to it, anything after
// the closing quote up to the next comma is dropped), blanks around
// an unquoted item are dropped; blank lines hold no item. The file is one
// opened with OpenDataFile in input mode; the reader does not close it.
class InputItemReader {
  public:
    explicit InputItemReader(std::int16_t fileNumber) : file_(fileNumber) {}

    // The next item; false at the end of the file.
    bool Next(std::string& item);
    // The line (from 1) of the item Next gave last; 0 before the first.
    int Line() const { return itemLine_; }

  private:
    void Split(const std::string& line);

    std::int16_t file_;
    std::vector<std::string> items_;
    std::size_t pos_ = 0;
    int linesRead_ = 0;
    int itemLine_ = 0;
};

} // namespace zn

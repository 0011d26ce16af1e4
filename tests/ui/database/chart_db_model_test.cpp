// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ui/database/chart_db_model.h"

namespace zn {
namespace {

// The list asks for cells and headers past the listing's rows and columns
// while a new listing is taken in; those read as nothing, and a listing's
// own first header (the sort key's) stands before the layout's.
TEST(ChartDbModelTexts, CellsAndHeadersInsideTheListingOnly)
{
    ChartDbModel model;
    model.Headers = {{"Name", 120}, {"Date", 80}};
    model.Listing.Rows = {{"Ann", "1 Jan 1990"}, {"Bob"}};
    struct Cell {
        int row, column;
        const char* text; // nullptr: nothing
    };
    for (const Cell& c :
         {Cell{0, 0, "Ann"}, Cell{0, 1, "1 Jan 1990"}, Cell{1, 0, "Bob"}, Cell{1, 1, nullptr},
          Cell{2, 0, nullptr}, Cell{-1, 0, nullptr}, Cell{0, -1, nullptr}, Cell{0, 2, nullptr}}) {
        const std::string* text = model.CellText(c.row, c.column);
        if (c.text) {
            ASSERT_NE(text, nullptr) << c.row << "," << c.column;
            EXPECT_EQ(*text, c.text);
        } else {
            EXPECT_EQ(text, nullptr) << c.row << "," << c.column;
        }
    }
    ASSERT_NE(model.HeaderText(0), nullptr);
    EXPECT_EQ(*model.HeaderText(0), "Name");
    model.Listing.FirstHeader = "Name (by surname)";
    EXPECT_EQ(*model.HeaderText(0), "Name (by surname)");
    EXPECT_EQ(*model.HeaderText(1), "Date");
    EXPECT_EQ(model.HeaderText(2), nullptr);
    EXPECT_EQ(model.HeaderText(-1), nullptr);
}

} // namespace
} // namespace zn

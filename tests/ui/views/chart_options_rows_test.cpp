// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/chart_options_rows.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zn {
namespace {

// The menu makes a submenu where its first item stands, so the items of
// one submenu must follow each other; each control names one command.
TEST(ChartOptionsRows, SubmenusStandTogetherAndEveryCommandOnce)
{
    std::set<std::string> controls, closed;
    for (const auto* rows : {&ChartOptionsFileRows(), &ChartOptionsLookRows()}) {
        std::string open;
        for (const ChartOptionsRow& row : *rows) {
            if (row.submenu != open) {
                if (!open.empty())
                    closed.insert(open);
                EXPECT_FALSE(closed.contains(row.submenu)) << row.submenu << " comes back";
                open = row.submenu;
            }
            EXPECT_EQ(row.caption.empty(), row.control.empty()) << row.caption;
            if (!row.control.empty()) {
                EXPECT_TRUE(controls.insert(row.control).second) << row.control;
            }
        }
    }
    // The numbered families end at their last style.
    EXPECT_TRUE(controls.contains("Aspects_4"));
    EXPECT_TRUE(controls.contains("WheelStyle_7"));
    EXPECT_TRUE(controls.contains("DialStyle_6"));
    EXPECT_FALSE(controls.contains("DialStyle_7"));
}

} // namespace
} // namespace zn

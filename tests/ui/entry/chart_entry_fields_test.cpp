// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_entry_fields.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"

namespace zn {
namespace {

// Fresh program state: the parsers read the regional settings start-up sets.
class ChartEntryFieldsTest : public test::CalcTest {};

// Stands in for the entry window with a map from control name to text, so the field reader can be
// tested without widgets. It records each box read, in order, and the last control given the
// focus.
class FakeEntryWindow : public ChartEntryFieldSource {
  public:
    std::map<std::string, std::string> boxes;
    std::vector<std::string> read;
    std::string focus;

    bool HasControl(const std::string& name) const override { return boxes.count(name) > 0; }
    std::string ControlText(const std::string& name) const override
    {
        // ControlText is const in the interface, so the cast is needed to note the read; the
        // windows in these tests are not const objects.
        const_cast<FakeEntryWindow*>(this)->read.push_back(name);
        // at() throws for a name outside the map, so a reader has to ask HasControl before it
        // reads an optional box.
        return boxes.at(name);
    }
    void FocusControl(const std::string& name) override { focus = name; }
};

TEST_F(ChartEntryFieldsTest, ChartEntryFieldsAreReadInOrder)
{
    FakeEntryWindow window;
    window.boxes = {{"ChartDate", "15 July 1990"},
                    {"ChartTime", "14:30:05"},
                    {"TimezoneEntry", "-2"},
                    {"Latitude", "47N22"},
                    {"Longitude", "8E32"}};
    const ChartEntryFields f = ReadChartEntryFields(window);
    EXPECT_FALSE(f.error);
    EXPECT_EQ(f.day, 15);
    EXPECT_EQ(f.month, 7);
    EXPECT_EQ(f.year, 1990);
    EXPECT_EQ(f.hour, 14);
    EXPECT_EQ(f.minute, 30);
    EXPECT_EQ(f.second, 5);
    EXPECT_EQ(f.zoneHours, -2.0f);
    // "47N22" is 47 degrees 22 minutes north, about 47.367. East is negative, so "8E32" becomes
    // about -8.533.
    EXPECT_NEAR(f.latitude, 47 + 22.0 / 60, 1e-9);
    EXPECT_NEAR(f.longitude, -(8 + 32.0 / 60), 1e-9);
    EXPECT_TRUE(window.focus.empty());
}

TEST_F(ChartEntryFieldsTest, ABadDateStopsTheReadingWithTheFocusInTheDate)
{
    FakeEntryWindow window;
    window.boxes = {{"ChartDate", "no date"}, {"ChartTime", "14:30"}, {"Latitude", "47N22"}};
    const ChartEntryFields f = ReadChartEntryFields(window);
    EXPECT_TRUE(f.error);
    EXPECT_EQ(window.focus, "ChartDate");
    // The time and the latitude are in the map but must not be read once the date has failed.
    EXPECT_EQ(window.read, std::vector<std::string>{"ChartDate"});
    EXPECT_FALSE(messages->shown.empty()) << "the parser says why";
}

} // namespace
} // namespace zn

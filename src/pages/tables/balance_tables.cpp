// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/balance_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/tables/weights_rays.h"
#include "core/text/split.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "pages/fonts/font_manager.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_class.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/table_parts.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Fire, Earth, Air, Water as 0x00BBGGRR; the modes' bars take the first three.
constexpr std::array<std::int32_t, 4> kElementColours{0x0000FF, 0x00FF00, 0xFFFF00, 0xFF0000};

// A running count goes to the nearest whole number after every addition,
// halves to even, in single precision: a ratio of 0.5 on a weight of 1
// adds 0 to an even count and 1 to an odd one.
std::int16_t AddRounded(std::int16_t count, float amount)
{
    // Adding in float and rounding to nearest keeps a tie such as 2.5 exact, which gives 2. Since
    // every addition is rounded by itself, four additions of 0.5 to a count of 0 leave it at 0, so
    // summing first and rounding once would print other numbers.
    const float sum = amount + static_cast<float>(count);
    return I16(static_cast<int>(std::nearbyint(sum)));
}

// The groups of one table, with entry 0 of names and colours unused. The field n says how many
// entries count from 1 on, and rays switches the counting from sign arithmetic to the ray table.
struct Groups {
    std::vector<std::string> names; // 1-based
    std::array<std::int32_t, 8> colours{};
    int n = 0;
    std::string title;
    bool rays = false;
};

Groups GroupsOf(int kind, bool weighted)
{
    Groups g;
    for (int i = 0; i < 4; ++i)
        g.colours[At(i + 1)] = kElementColours[At(i)];
    // Kinds 21 and 24 are elements and 22 and 25 modes; any other kind ends up in the ray branch,
    // which replaces the element colours set above.
    if (kind == 21 || kind == 24) {
        g.names.assign(ElementNames.begin(), ElementNames.end());
        g.n = 4;
        g.title = kind == 24 ? "ELEMENTS" : "ELEM";
    } else if (kind == 22 || kind == 25) {
        g.names.assign(ModeNames.begin(), ModeNames.end());
        g.n = 3;
        g.title = "MODES";
    } else {
        g.names.assign(RayNames.begin(), RayNames.end());
        g.n = 7;
        g.title = "RAYS";
        g.rays = true;
        for (int r = 1; r <= 7; ++r)
            g.colours[At(r)] = RayColours[At(r)];
    }
    if (weighted)
        g.title += "*";
    return g;
}

// Counts by group number from 1. The starting maximum of 1 stands when no chart is counted, so the
// bar lengths are then 0 / 1 and not a division by zero.
struct Counts {
    std::array<std::int16_t, 8> count{};
    int max = 1;
};

Counts CountGroups(int slot, const Groups& groups, bool weighted)
{
    Counts c;
    c.max = 0;
    const CalcChartSlot& chart = ChartSlot(slot);
    for (int p = 1; p <= PointCount && p <= kMaxPoints; ++p) {
        if (!ReportPointSelection.Selected(p, 1))
            continue;
        // The weights must be loaded before this runs; DrawElementsModesTable does so when the
        // object is weighted.
        const float w = weighted ? static_cast<float>(PointWeights[At(p)]) : 1.0f;
        const int s = DisplayedSignOf(chart.Longitude[At(p)]);
        int g = 0;
        // A sign may belong to several rays, each taking its own ratio of the weight. Entries from
        // 2 on are added here and entry 1 after the loop, with the maximum following each count.
        if (groups.rays) {
            const SignRays& rays = SignRaysTable[At(s)];
            for (int k = 2; k <= rays.count; ++k) {
                const int ray = rays.ray[At(k)];
                if (ray < 1 || ray > 7)
                    continue;
                c.count[At(ray)] = AddRounded(c.count[At(ray)], w * rays.ratio[At(k)]);
                c.max = std::max<int>(c.max, c.count[At(ray)]);
            }
            g = rays.count >= 1 ? rays.ray[1] : 0;
            if (g >= 1 && g <= 7)
                c.count[At(g)] = AddRounded(c.count[At(g)], w * rays.ratio[1]);
        } else {
            // Signs run from 1, so the remainder of s - 1 picks the group: sign 5 gives 4 % 4 + 1
            // = 1, the first element, and 4 % 3 + 1 = 2, the second mode.
            g = groups.n == 4 ? (s - 1) % 4 + 1 : (s - 1) % 3 + 1;
            c.count[At(g)] = AddRounded(c.count[At(g)], w);
        }
        // The group is 0 for a sign without ray entries, and such a point changes nothing.
        if (g >= 1 && g <= 7)
            c.max = std::max<int>(c.max, c.count[At(g)]);
    }
    // With no points counted the maximum is still 0 and is raised to 1, because the caller divides
    // by it.
    c.max = std::max(c.max, 1);
    return c;
}

} // namespace

void DrawElementsModesTable(int slot, int chartsOnPage, const PageObject& object)
{
    const PageObjectClassPtr& kindPtr = object.POClass();
    const int kind = kindPtr ? kindPtr->ObjectType : 21;
    const bool weighted = object.Weighted;
    if (weighted)
        LoadPointWeights();
    const Groups groups = GroupsOf(kind, weighted);
    Counts counts;
    // A slot out of range still gets its table, with zero counts or bars of no length.
    if (slot >= 1 && slot <= kChartSlots)
        counts = CountGroups(slot, groups, weighted);
    const bool bars = kind >= 24;

    const std::int16_t blocks = std::max<std::int16_t>(1, object.HorzBlocks);
    // The name lists carry an unused entry 0, which is skipped here so that it cannot affect the
    // column width.
    std::vector<std::string> names(groups.names.begin() + 1, groups.names.begin() + 1 + groups.n);
    std::vector<float> widths{0, static_cast<float>(LongestStringLength(names) + 1),
                              bars ? 10.0f : 3.0f};
    std::vector<std::int16_t> alignments{0, 2, 2};
    std::vector<std::int16_t> separators{0, 1, 2};
    std::vector<std::int16_t> kinds{0, 0, 0};
    RepeatTableColumns(2, blocks, widths, alignments, separators, kinds);
    NormaliseColumnWidths(2, blocks, widths);

    if (!TheFontManager)
        CreateFontManager();
    const std::int16_t text = TheFontManager->CatalogFont("", kTableFontSize, false, false);
    int headingRows = 0;
    if (object.TitleOn) {
        const std::int16_t title = AddPageTable(1);
        SetTableColumn(title, 1, 1.0f, 2, 1);
        AddTableCell(title, 1, 1,
                     ChartNumberedHeading(groups.title, "", slot, 0, chartsOnPage, object), text, 0,
                     false);
        headingRows = 1;
    }
    const auto columns = I16(2 * blocks);
    const std::int16_t table = AddPageTable(columns);
    for (std::int16_t c = 1; c <= columns; ++c)
        SetTableColumn(table, c, widths[At(c)], alignments[At(c)], separators[At(c)]);

    // Rounds the groups per block up; the 0.01 keeps an exact division from gaining a row. Seven
    // rays in 2 blocks give floor(3.49) + 1 = 4, and 4 elements in 1 block give floor(3.99) + 1 =
    // 4.
    const int perBlock =
        static_cast<int>(std::floor(static_cast<double>(groups.n) / blocks - 0.01)) + 1;
    BlockRowLimit() = I16(perBlock + headingRows);
    int row = headingRows;
    int block = 0;
    for (int i = 1; i <= groups.n; ++i) {
        // Past the last row the list goes on at the top of the next block. With a heading and 7
        // rays in 2 blocks the limit is 5, so the fifth ray lands in row 2, columns 3 and 4.
        if (++row > BlockRowLimit()) {
            row = headingRows + 1;
            ++block;
        }
        const auto nameColumn = I16(2 * block + 1);
        const auto valueColumn = I16(2 * block + 2);
        AddTableCell(table, I16(row), nameColumn, TrimBlanks(groups.names[At(i)]), text, 0, false);
        // Bars are relative to the largest count, not to the total: a count of 2 beside a maximum
        // of 5 is drawn at 0.4.
        if (bars)
            AddTableGraphic(1, I16(row), valueColumn, groups.colours[At(i)],
                            static_cast<float>(counts.count[At(i)]) /
                                static_cast<float>(counts.max));
        else
            AddTableCell(table, I16(row), valueColumn, std::to_string(counts.count[At(i)]), text, 0,
                         false);
    }
}

} // namespace zn

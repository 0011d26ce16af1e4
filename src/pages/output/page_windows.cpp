// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/output/page_windows.h"

#include <cmath>

#include "calc/chartlist/chart_list_management.h"
#include "core/text/text_compare.h"
#include "pages/model/page_object_classes.h"
#include "platform/program_state.h"

namespace zn {

PageWindowTables PageWindows;

namespace {
// The handle is a function-local static, so it exists from the first call on, even when that call
// comes during static initialisation.
std::shared_ptr<PageViewHost>& InstalledHost()
{
    static std::shared_ptr<PageViewHost> host;
    return host;
}

bool IsChartWindow(int window)
{
    return window >= 1 && window <= kChartWindows;
}
} // namespace

void ResetPageWindows()
{
    // Assigning a fresh value empties every table at once, including DrawingObjectIndex. The
    // installed view host is not part of the tables and has its own reset entry at the end.
    PageWindows = PageWindowTables{};
}

void InstallPageViewHost(std::shared_ptr<PageViewHost> host)
{
    InstalledHost() = std::move(host);
}

PageViewHost* CurrentPageViewHost()
{
    // The caller gets a borrowed pointer, null when no host is installed. Ask again rather than
    // keep it, since the next InstallPageViewHost may destroy the object.
    return InstalledHost().get();
}

void AddViewWheelRecord(int window)
{
    // Window 0 and numbers above 17 are dropped silently, so callers need not test the window
    // first.
    if (!IsChartWindow(window))
        return;
    DrawnWheelRecord blank;
    blank.ObjectIndex = PageWindows.DrawingObjectIndex;
    PageWindows.WindowDrawnObjects[static_cast<size_t>(window)].Objects.push_back(blank);
}

void AddDrawnObject(int window, const DrawnWheelRecord& record)
{
    if (!IsChartWindow(window))
        return;
    DrawnWheelRecord entry = record;
    // An index set by the caller wins; 0 means unknown and takes the position of the object now
    // being drawn.
    if (entry.ObjectIndex == 0)
        entry.ObjectIndex = PageWindows.DrawingObjectIndex;
    PageWindows.WindowDrawnObjects[static_cast<size_t>(window)].Objects.push_back(entry);
}

int PageObjectAtPoint(int window, float x, float y, std::string& name)
{
    if (!IsChartWindow(window))
        return 0;
    const auto& objects = PageWindows.WindowDrawnObjects[static_cast<size_t>(window)].Objects;
    // The loop counter is the 1-based index that is returned, hence the i - 1 for the vector.
    for (int i = static_cast<int>(objects.size()); i >= 1; --i) {
        const DrawnWheelRecord& r = objects[static_cast<size_t>(i - 1)];
        if (r.ObjectClassID <= 0)
            continue;
        const auto left = static_cast<float>(r.Left), top = static_cast<float>(r.Top);
        // The edges belong to the box: a point exactly on Left or Bottom goes on to the shape
        // test.
        if (x < left || x > static_cast<float>(r.Right) || y < top ||
            y > static_cast<float>(r.Bottom))
            continue;
        int type = 0;
        try {
            const PageObjectClassPtr& kind = PageObjectKindOf(r.ObjectClassID);
            // The name is set before the shape is tested, so it can change even when the function
            // returns 0. When the class lookup throws, the entry is passed over and the name stays
            // as it was.
            name = kind->FullName;
            type = kind->ObjectType;
        } catch (const std::exception&) {
            continue;
        }
        bool hit = true;
        if (type == 1) {
            // Whole-number halves, as the box centre and radius are kept.
            const std::int32_t cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
            // With Left 10 and Right 21 the centre is 15 and the radius 5. The radius comes from
            // the width alone, and a point exactly on the circle is a miss.
            const std::int32_t radius = (r.Right - r.Left) / 2;
            hit = std::hypot(x - static_cast<double>(cx), y - static_cast<double>(cy)) < radius;
        } else if (type == 3) {
            // The dividing line runs at 45 degrees from the top left corner, whatever the box's
            // proportions. For a corner at (10, 10), the point (30, 40) hits because 20 <= 30,
            // while (40, 30) misses.
            hit = x - left <= y - top;
        } else if (type == -1) {
            hit = false;
        }
        if (hit)
            return i;
    }
    return 0;
}

int GetPageWindowEntry(const std::string& pageFile, int chartCount,
                       const std::vector<std::int16_t>& charts, bool& isNew)
{
    // Charts are read from index 1, element 0 being unused. A short list counts as padded with
    // zeros: {0, 4, 7} gives 0 for chart 3.
    auto chart = [&charts](int i) -> std::int16_t {
        return i < static_cast<int>(charts.size()) ? charts[static_cast<size_t>(i)]
                                                   : std::int16_t{0};
    };
    // Only the first 15 windows are searched for a page already shown, though the tables have room
    // for 17.
    const int windows = std::min<int>(ChartWindowCount, 15);
    for (int w = 1; w <= windows; ++w) {
        const auto uw = static_cast<size_t>(w);
        if (CompareTextNoCase(PageWindows.WindowPageFile[uw], pageFile) != 0 ||
            PageWindows.WindowChartCount[uw] != chartCount)
            continue;
        bool same = true;
        // At most 12 ids are compared, the width of the table, even for a larger chartCount. With
        // a count of 0 the file name and the count alone decide.
        for (int i = 1; i <= chartCount && i <= kWindowCharts; ++i)
            same = same && PageWindows.WindowChartIds[uw][static_cast<size_t>(i)] == chart(i);
        if (same) {
            isNew = false;
            return w;
        }
    }
    isNew = true;
    const int w = NextImageWindow();
    const auto uw = static_cast<size_t>(w);
    // The renderer stores the page's real count when it draws the page.
    PageWindows.WindowChartCount[uw] = 1;
    for (int i = 1; i <= chartCount && i <= kWindowCharts; ++i)
        PageWindows.WindowChartIds[uw][static_cast<size_t>(i)] = chart(i);
    PageWindows.WindowPageFile[uw] = pageFile;
    // The count is tested after NextImageWindow has run. Above 15 windows the top row of the chart
    // list is removed; without a host there is no list to trim.
    if (PageViewHost* host = CurrentPageViewHost(); ChartWindowCount > 15 && host)
        host->RemoveChartListItem(0);
    return w;
}

ZN_PROGRAM_STATE_RESET(kResetPages + 3, PageWindows, ResetPageWindows);
ZN_PROGRAM_STATE_RESET(kResetPages + 15, PageViewHost, [] { InstallPageViewHost(nullptr); });

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/chart_options_rows.h"

#include <initializer_list>

#include "pages/output/page_windows.h"
#include "pages/wheel/display_options.h"
#include "ui/views/grid_settings_model.h"

namespace zn {

namespace {

// The items of a numbered family ("Aspects_1", "WheelStyle_3", ...), one
// for each caption from 1.
void AddNumberedRows(std::vector<ChartOptionsRow>& rows, const std::string& submenu,
                     const std::string& control, std::initializer_list<const char*> captions)
{
    // Raised before use, so four captions for "Aspects" give "Aspects_1" to "Aspects_4". The place
    // of a caption in the list is what binds it to its command; reordering captions rebinds them.
    int index = 0;
    for (const char* caption : captions)
        rows.push_back({submenu, caption, control + "_" + std::to_string(++index)});
}

std::vector<ChartOptionsRow> MakeChartOptionsFileRows()
{
    std::vector<ChartOptionsRow> rows = {
        {"", "&Displayed Points...", "SelectPoints"},
        {"", "Displayed &User-Defined Points...", "mnuUserDefinedPoints"},
        {"", "&Displayed Transiting Points...", "SelectPointTran"},
        {"", "&Current Chart's Points...", "SelectPointsCur"},
        {"", "&Extra Ring Points...", "ExtraPoints"}};
    AddNumberedRows(rows, "&Aspect Set", "Aspects",
                    {"&Planets...", "&Fixed Stars...", "&Arabic Parts...", "A&steroids/Others..."});
    // The empty braces are rows without a control name, which become separators.
    rows.insert(rows.end(), {{"", "Aspec&ted Points...", "AspectPoints"},
                             {},
                             {"&Files", "&Fixed Stars File...", "SelectStars"},
                             {"&Files", "Ara&bic Parts File...", "SelectParts"},
                             {"&Files", "&Asteroids File...", "SelectAst"},
                             {"&Files", "&Extra Bodies File...", "SelectExtra"},
                             {}});
    AddNumberedRows(rows, "&Wheel Styles", "WheelStyle",
                    {"&UniWheel...", "&BiWheel...", "&TriWheel...", "&QuadriWheel...",
                     "Q&uinquiWheel...", "&Small Wheels...", "&Preview Wheels..."});
    AddNumberedRows(rows, "Dia&l Styles", "DialStyle",
                    {"&UniDial...", "&BiDial...", "&TriDial...", "&QuadriDial...",
                     "Q&uinquiDial...", "&Small Dials..."});
    return rows;
}

} // namespace

const std::vector<ChartOptionsRow>& ChartOptionsFileRows()
{
    // Built on the first call and kept for the rest of the program, so the returned reference may
    // be held.
    static const std::vector<ChartOptionsRow> rows = MakeChartOptionsFileRows();
    return rows;
}

const std::vector<ChartOptionsRow>& ChartOptionsLookRows()
{
    static const std::vector<ChartOptionsRow> rows = {
        {}, {"", "Color Scheme...", "ColorsScheme"}, {}, {"", "&Fonts...", "Fonts"}};
    return rows;
}

// Empty until a runner is installed; a menu filled before that lacks the rows of both tables.
std::function<bool(const std::string& control)> RunChartOptionsCommand;

namespace {

// The rows of a table as menu items, each run through the main window's
// command of its control name.
void AppendOptionsRowEntries(std::vector<ChartOptionsMenuEntry>& entries,
                             const std::vector<ChartOptionsRow>& rows)
{
    // Without a runner neither items nor separators of the table are added, so no dead items show.
    if (!RunChartOptionsCommand)
        return;
    for (const ChartOptionsRow& row : rows) {
        // The control name alone decides what is a separator, so an item row must have one.
        if (row.control.empty()) {
            entries.push_back({row.submenu, "", "", false, false, {}});
            continue;
        }
        // The control name is copied into the item, but the runner is looked up again when the
        // item is chosen, since it may have been replaced or removed after the menu was filled.
        entries.push_back(
            {row.submenu, row.caption, row.control, false, false, [control = row.control] {
                 if (RunChartOptionsCommand)
                     RunChartOptionsCommand(control);
             }});
    }
}

} // namespace

std::vector<ChartOptionsMenuEntry> ChartOptionsMenuEntries(int window, double x, double y,
                                                           const ChartOptionsMenuHooks& hooks,
                                                           const ChartOptionsDialogs& dialogs,
                                                           std::string& className)
{
    std::vector<ChartOptionsMenuEntry> entries;
    const ChartOptionsMenuEntry separator;
    className.clear();
    const int object =
        PageObjectAtPoint(window, static_cast<float>(x), static_cast<float>(y), className);
    // Numbers from 1 up count as a hit. On a miss the name is emptied, so neither "Properties of"
    // nor the "Half Grid" test below works with a leftover.
    if (object < 1)
        className.clear();
    if (object > 0 && hooks.editProperties) {
        entries.push_back({"", "Properties of " + className + "...", "", false, false,
                           [edit = hooks.editProperties, object] { edit(object); }});
        entries.push_back(separator);
    }
    // The chart menu of a dial of several charts: the chart its pointer reads.
    if (!hooks.chartMenu.empty()) {
        for (size_t i = 0; i < hooks.chartMenu.size(); ++i) {
            // Both the chooser and the 0-based index are copied, so the item does not depend on
            // `hooks` living as long as the menu.
            entries.push_back({"", hooks.chartMenu[i].caption, "", true, hooks.chartMenu[i].checked,
                               [choose = hooks.chooseChart, i] {
                                   if (choose)
                                       choose(i);
                               }});
        }
        entries.push_back(separator);
    }
    AppendOptionsRowEntries(entries, ChartOptionsFileRows());
    // An unset redraw becomes a function that does nothing, so the items below can call it
    // untested.
    const std::function<void()> redraw = hooks.redraw ? hooks.redraw : [] {};
    const std::string display = "D&isplay Options";
    for (const DisplaySwitchRow& s : kDisplaySwitchRows) {
        DisplayMenuItem item{s.caption, false};
        // Caption and check are read back from `item` after this call, so the entry shows the
        // state the display options hold now.
        TheDisplayOptions().MenuUpdate(item, s.param);
        // Mutable because the item keeps its own copy of `item` and hands it to MenuToggle. The
        // entry's check is not touched; it is right again when the menu is next built.
        entries.push_back({display, item.Caption, "", true, item.Checked,
                           [redraw, item, param = s.param]() mutable {
                               TheDisplayOptions().MenuToggle(item, param);
                               redraw();
                           }});
    }
    entries.push_back({display, "Multiwheel &Superimposition...", "", false, false,
                       [redraw, superimpose = dialogs.superimpose] {
                           // Called untested: the caller must fill in `superimpose`, as an empty
                           // std::function throws when called.
                           superimpose();
                           redraw();
                       }});
    // The double ampersand shows as a single one in a Qt menu. Unlike the item above, this one
    // adds no redraw of its own.
    entries.push_back({display, "Aspect &Highlighting && Filtering...", "", false, false,
                       dialogs.aspectHighlighting});
    AppendOptionsRowEntries(entries, ChartOptionsLookRows());
    if (className == "Half Grid") {
        // Falls back to the plain redraw when the window gave no redraw that reads the page again.
        const std::function<void()> gridRedraw = hooks.gridRedraw ? hooks.gridRedraw : redraw;
        entries.push_back(separator);
        entries.push_back({"", "&Grid Settings", "", false, false,
                           [redraw, gridRedraw, grid = dialogs.gridSettings] {
                               // Lowered first so that a save from an earlier use is not taken for
                               // one made now. The flag is read as soon as `grid` returns, so the
                               // settings window must have finished within that call.
                               GridSettingsSaved = false;
                               grid(redraw);
                               if (GridSettingsSaved) {
                                   gridRedraw();
                                   GridSettingsSaved = false;
                                   TheDisplayOptions().UpdateForms();
                               }
                           }});
    }
    return entries;
}

} // namespace zn

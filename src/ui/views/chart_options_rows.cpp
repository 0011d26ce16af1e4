// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/chart_options_rows.h"

#include <initializer_list>

namespace zn {

namespace {

// The items of a numbered family ("Aspects_1", "WheelStyle_3", ...), one
// for each caption from 1.
void AddNumberedRows(std::vector<ChartOptionsRow>& rows, const std::string& submenu,
                     const std::string& control, std::initializer_list<const char*> captions)
{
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
    static const std::vector<ChartOptionsRow> rows = MakeChartOptionsFileRows();
    return rows;
}

const std::vector<ChartOptionsRow>& ChartOptionsLookRows()
{
    static const std::vector<ChartOptionsRow> rows = {
        {}, {"", "Color Scheme...", "ColorsScheme"}, {}, {"", "&Fonts...", "Fonts"}};
    return rows;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/eclipses/eclipse_columns.h"

#include <algorithm>
#include <cmath>

#include "platform/program_state.h"

namespace zn {

// Holds the program's eclipse list columns and turns their widths into pixel-like edges for a list
// of given width. InitEclipseColumnSet has to run before the global set is used, since the pointer
// is null until then and again after a program state reset. The set owns its columns through
// shared pointers, and GetBounds writes rescaled widths back into them, so each layout starts from
// the widths the previous one left.
std::unique_ptr<EclipseColumnSet> EclipseColumns;
int EclipseSortColumn = 3;

ZN_PROGRAM_STATE_RESET(kResetCalc + 5, EclipseColumns, [] {
    EclipseColumns.reset();
    EclipseSortColumn = 3;
});

void EclipseColumn::Initialize(int columnType, std::string shortDescription1,
                               std::string shortDescription2, std::string longDescription,
                               std::int16_t textWidth)
{
    type_ = columnType;
    short1_ = std::move(shortDescription1);
    short2_ = std::move(shortDescription2);
    long_ = std::move(longDescription);
    textWidth_ = textWidth;
    // The current width starts as the nominal one; GetBounds later scales only the current width.
    columnWidth_ = textWidth;
    alignment_ = 0;
    show_ = true;
}

std::shared_ptr<EclipseColumn> EclipseColumnSet::Column(int which) const
{
    if (which < 1 || which > Count())
        return nullptr;
    return columns_[static_cast<size_t>(which - 1)];
}

void EclipseColumnSet::SetColumn(int which, std::shared_ptr<EclipseColumn> column)
{
    if (which >= 1 && which <= Count())
        columns_[static_cast<size_t>(which - 1)] = std::move(column);
}

void EclipseColumnSet::InitializeStandardSet()
{
    struct Standard {
        const char *short1, *short2, *longText;
        std::int16_t width;
    };
    // The order of the rows fixes the column types: the loop below numbers them from 1, and
    // LunarOnly, SolarOnly and TextDataIn depend on those numbers.
    static const Standard kStandard[] = {
        {"S/L", "", "Solar/Lunar", 5},
        {"Type", "", "Type", 7},
        {"Date", "", "Date", 11},
        {"Time", "UT", "Time (UT)", 11},
        {"Position", "", "Position", 11},
        {"Saros #", "vdB", "Saros No (van den Bergh)", 6},
        {"Saros #", "J/B", "Saros No (Jansky/Brady)", 8},
        {"Gamma", "", "Gamma", 6},
        {"Magnitude", "Umbral", "Magnitude / Umbral Magnitude", 7},
        {"Magnitude", "Penumb", "Penumbral Magnitude", 7},
        {"Duration", "Min:Sec", "Duration Total (Minutes:Seconds)", 7},
        {"SD Total", "Hr:Min", "SemiDuration Total (Hours:Minutes)", 7},
        {"SD Partial", "Hr:Min", "SemiDuration Partial (Hours:Minutes)", 7},
    };
    columns_.clear();
    int type = 0;
    for (const Standard& s : kStandard) {
        auto c = std::make_shared<EclipseColumn>();
        c->Initialize(++type, s.short1, s.short2, s.longText, s.width);
        columns_.push_back(std::move(c));
    }
    // Indexes 5 and 6 are types 6 and 7, the two Saros columns, which are centred.
    columns_[5]->SetAlignment(2);
    columns_[6]->SetAlignment(2);
}

void EclipseColumnSet::ShallowCopy(const EclipseColumnSet& other)
{
    columns_ = other.columns_;
}

bool EclipseColumnSet::Included(const EclipseColumn& c, bool doSolar, bool doLunar) const
{
    return c.Show() && !(c.SolarOnly() && !doSolar) && !(c.LunarOnly() && !doLunar);
}

void EclipseColumnSet::GetBounds(int desiredTotal, bool doSolar, bool doLunar,
                                 std::vector<int>& bounds)
{
    float total = 0;
    for (const auto& c : columns_)
        if (c && Included(*c, doSolar, doLunar))
            total += c->ColumnWidth();
    if (total <= 0)
        return;
    // The standard widths add up to 100, so with all columns included and a desired total of 500
    // the factor is 5 and the edges begin 0, 25, 60. Columns left out are scaled as well, which
    // keeps them in proportion for when they are shown.
    if (std::fabs(static_cast<float>(desiredTotal) - total) > 2) {
        const float factor = static_cast<float>(desiredTotal) / total;
        for (const auto& c : columns_)
            if (c)
                c->SetColumnWidth(c->ColumnWidth() * factor);
    }
    // Element 0 stays unused so that the index equals the column position.
    bounds.assign(static_cast<size_t>(Count()) + 2, 0);
    float running = 0;
    for (int i = 1; i <= Count(); ++i) {
        // Rounding the running sum, not each width, keeps rounding errors from adding up across
        // the list.
        bounds[static_cast<size_t>(i)] = static_cast<int>(std::nearbyint(running));
        const auto& c = columns_[static_cast<size_t>(i - 1)];
        if (c && Included(*c, doSolar, doLunar))
            running += c->ColumnWidth();
    }
    bounds[static_cast<size_t>(Count()) + 1] = desiredTotal;
}

void InitEclipseColumnSet(double storedSortColumn)
{
    EclipseColumns = std::make_unique<EclipseColumnSet>();
    EclipseColumns->InitializeStandardSet();
    const int count = EclipseColumns->Count();
    const double v = std::isfinite(storedSortColumn) ? std::round(storedSortColumn) : 0;
    // The range is tested on the double, before the cast, because converting a value too large for
    // int is undefined. A stored 2.6 gives 3, and 0 or NaN gives 1.
    EclipseSortColumn = v >= 1 && v <= count ? static_cast<int>(v) : 1;
}

} // namespace zn

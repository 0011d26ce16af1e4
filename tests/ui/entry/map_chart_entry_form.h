// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/entry/chart_entry_form.h"

namespace zn::test {

// An entry form kept in maps: the fields it has, their texts and list
// indexes, the chart type list, and the field that last took the focus.
class MapChartEntryForm : public ChartEntryForm {
  public:
    // The chart entry dialog's sixteen fields.
    static std::set<ChartEntryField> AllFields()
    {
        std::set<ChartEntryField> all;
        for (int f = 0; f <= static_cast<int>(ChartEntryField::Comment); ++f)
            all.insert(static_cast<ChartEntryField>(f));
        return all;
    }
    // The eight detail fields.
    static std::set<ChartEntryField> DetailFields()
    {
        using F = ChartEntryField;
        return {F::ChartName, F::ChartDate,     F::ChartTime, F::Placename,
                F::Country,   F::TimezoneEntry, F::Longitude, F::Latitude};
    }

    explicit MapChartEntryForm(std::string name = "ChartEntry",
                               std::set<ChartEntryField> fields = AllFields())
        : name_(std::move(name)), fields_(std::move(fields))
    {
    }

    std::string FormName() const override { return name_; }
    bool HasField(ChartEntryField field) const override { return fields_.count(field) > 0; }
    std::string Text(ChartEntryField field) const override
    {
        auto it = texts.find(field);
        return it == texts.end() ? std::string() : it->second;
    }
    void SetText(ChartEntryField field, const std::string& text) override { texts[field] = text; }
    int ListIndex(ChartEntryField field) const override
    {
        auto it = indexes.find(field);
        return it == indexes.end() ? -1 : it->second;
    }
    void SetListIndex(ChartEntryField field, int index) override { indexes[field] = index; }
    std::vector<int> ChartTypeItems() const override { return chartTypes; }
    void FocusField(ChartEntryField field) override { focused.push_back(field); }

    std::map<ChartEntryField, std::string> texts;
    std::map<ChartEntryField, int> indexes;
    std::vector<int> chartTypes{1001, 1002, 2001, 4003};
    std::vector<ChartEntryField> focused;

  private:
    std::string name_;
    std::set<ChartEntryField> fields_;
};

} // namespace zn::test

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/user_point_calculator.h"

#include <utility>
#include <vector>

#include "core/text/trim.h"
#include "reports/text/extra_point_sources.h"

namespace zn {

namespace {

// Reads user-defined points from a file and calculates their positions on request. ReadDefinitions
// must run before Calculate: it keeps the records and the calculation settings, and each
// definition it returns carries its record's number, by which Calculate finds the record again.
// Another reading replaces the records, so definitions from an earlier one then point into the new
// set.
class ExtraPointUserPoints : public UserPointCalculator {
  public:
    ExtraPointUserPoints(std::function<CalcSettings()> options,
                         std::function<ExtraPointGlyphs()> glyphs)
        : options_(std::move(options)), glyphs_(std::move(glyphs))
    {
    }

    std::vector<UserPointDefinition> ReadDefinitions(const std::string& path) override
    {
        // Read anew each time: the editor may have changed the file.
        records_.clear();
        std::int32_t count = 0;
        ReadExtraPointsFile(path, records_, count, glyphs_ ? glyphs_() : ExtraPointGlyphs{});
        // An empty function gives default settings.
        settings_ = options_ ? options_() : CalcSettings{};
        std::vector<UserPointDefinition> definitions;
        // Records count from 1, so slot 0 is skipped; the size check holds the loop inside the
        // vector should count be larger.
        for (int n = 1; n <= count && n < static_cast<int>(records_.size()); ++n) {
            const ExtraPointRecord& record = records_[static_cast<std::size_t>(n)];
            definitions.push_back({TrimBlanks(record.name), TrimBlanks(record.glyph), n});
        }
        return definitions;
    }

    PointRecord Calculate(int slot, const UserPointDefinition& d) override
    {
        // No position yet: longitude -1, latitude 0, distance 1, speeds 0.
        PointRecord result{};
        result.longitude = -1;
        result.distance = 1;
        // A number outside the last reading, or any number before the first reading, returns the
        // placeholder with longitude -1.
        if (d.position < 1 || d.position >= static_cast<int>(records_.size()))
            return result;
        ExtraPointEntry entry = ExtraPointEntryOf(records_[static_cast<std::size_t>(d.position)]);
        CalcExtraPoints(slot, entry, result, settings_, &LoadedExtraPointFiles());
        return result;
    }

  private:
    std::function<CalcSettings()> options_;
    std::function<ExtraPointGlyphs()> glyphs_;
    std::vector<ExtraPointRecord> records_;
    CalcSettings settings_;
};

} // namespace

std::shared_ptr<UserPointCalculator>
MakeUserPointCalculator(std::function<CalcSettings()> options,
                        std::function<ExtraPointGlyphs()> glyphs)
{
    return std::make_shared<ExtraPointUserPoints>(std::move(options), std::move(glyphs));
}

} // namespace zn

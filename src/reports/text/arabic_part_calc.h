// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "calc/derived/extra_points.h"
#include "core/settings/calc_settings.h"

namespace zn {

// How a part's calculation ended.
enum ArabicPartFault : int {
    apfNone = 0,
    // A chain of part operands deeper than kArabicPartChainDepth or leading
    // back to a part already being computed: an error for that part alone.
    apfChain = 1,
    // The lunar phase search found no phase.
    apfLunation = 2,
    // A slot, part, operand or sign ruler outside its range: the report
    // stops on it.
    apfRange = 3,
};

// How many part operands may lead from one part to the next.
constexpr int kArabicPartChainDepth = 10;

struct ArabicPartResult {
    double longitude = 0; // 0 <= x < 360 when fault is apfNone
    ArabicPartFault fault = apfNone;
    std::string text; // what went wrong, for the part's report line
};

// The longitude of part `part` (1..ArabicParts.count) of the loaded parts
// file in chart slot `slot` (1..114): operand 1 + operand 2 - operand 3,
// reduced to 0..360. Operands by kind: 0 the fixed value; 1 point n; 2 the
// ruler of the sign point n is shown in; 3 cusp n; 4 the ruler of the sign
// shown on cusp n; 5 part n of the same file; 6 the Moon at the last new
// Moon, first quarter, full Moon or last quarter before the chart (n 1..4),
// at the later of the last new and full Moon (n 5), or 0 (any other n).
// Rulers are those of rulership system `rulershipSystem` (1-based); signs
// are those shown after rounding to the second. Never throws.
ArabicPartResult CalcArabicPart(int slot, int part, int rulershipSystem,
                                const CalcSettings& options);

// The Moon's longitude (the chart's zodiac) at the last moment before the
// chart in `slot` at which the Moon - Sun elongation was `elongation`
// degrees, and that moment's Julian day; false when the search fails.
bool LunationMoonLongitude(int slot, double elongation, const CalcSettings& options,
                           double& moonLongitude, double& julianDay);

// The files of the extra points with parts computed by CalcArabicPart from
// the tables already loaded (the caller loads the file first): stars and
// asteroid selections come from the loaded program files. The fault of the
// last part asked for is kept for the caller's report line.
class ArabicPartSources : public ExtraPointFiles {
  public:
    ArabicPartSources(int rulershipSystem, const CalcSettings& options);

    bool FixedStar(const std::string& path, int number, StarCatalogueValues& star) override;
    int ArabicPartCount(const std::string& path) override;
    int ArabicPartDayNightFlag(int number) override;
    bool ArabicPart(int slot, int number, PointRecord& result) override;
    bool AsteroidSelection(const std::string& path, std::vector<std::string>& identifiers,
                           std::vector<std::string>& names) override;
    // Loads the parts file (the one parts file of the program) and gives
    // its parts' names and codes, 1-based; false when it holds no part.
    bool ArabicPartNames(const std::string& path, std::vector<std::string>& names,
                         std::vector<std::string>& codes) override;

    const ArabicPartResult& LastResult() const { return last_; }
    void ForgetLastResult() { last_ = {}; }

  private:
    int rulershipSystem_;
    CalcSettings options_;
    ArabicPartResult last_;
};

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/aspects/extra_point_selection.h"
#include "core/settings/program_settings.h"

namespace zn {

// The extra-point selection editor: midpoints of pairs of chart points 1..50,
// four extra files, and for radix charts fixed zodiac positions and the house
// cusps.
class ExtraPointsSelectionModel {
  public:
    static constexpr int kPoints = 50;
    // The files the boxes name: 1 fixed stars, 2 Arabic parts, 3 asteroids,
    // 4 extra bodies; "" for none.
    static constexpr int kFiles = 4;

    // kind: the point file kind 5, 6 or 7; only 7 (radix) offers fixed
    // positions, the Arabic parts file and the house cusps.
    void Load(int kind, std::string_view bytes);
    bool FullMode() const { return full_; }

    // The midpoints switched on, in pair order (a < b).
    std::vector<std::pair<int, int>> Midpoints() const;
    bool Midpoint(int a, int b) const;
    // Every point chosen on the left with every one chosen on the right;
    // an empty side stands for all `points`. A point paired with itself
    // makes no midpoint.
    void Switch(const std::vector<int>& left, const std::vector<int>& right,
                const std::vector<int>& points, bool on);
    void SetMidpoint(int a, int b, bool on);
    void Clear();

    const std::vector<double>& Positions() const { return positions_; }
    std::vector<std::string> PositionTexts() const;
    // Adds a position unless its text is listed already; false then.
    bool AddPosition(double longitude);
    void DeletePosition(int index);

    const std::string& File(int box) const { return files_.at(static_cast<std::size_t>(box)); }
    void SetFile(int box, const std::string& name);
    bool Cusps() const { return cusps_; }
    void SetCusps(bool on);

    // The whole file, always version 2.
    std::string SaveBytes() const;

  private:
    bool full_ = false;
    std::array<std::array<bool, kPoints + 1>, kPoints + 1> on_{};
    std::vector<double> positions_;
    std::array<std::string, kFiles + 1> files_{};
    bool cusps_ = false;
};

// The four point files of a selection (1 fixed stars, 2 Arabic parts, 3
// asteroids, 4 extra bodies; 0 is unused): the caption of its box, its file
// kind and the program's current file of the kind, which the file chooser
// borrows.
struct ExtraPointFileBox {
    const char* caption;
    std::int16_t kind;
    std::string ProgramSettingsData::*setting;
};
const std::array<ExtraPointFileBox, 5>& ExtraPointFileBoxes();

// The zodiac position typed in the fixed position box (in the program's
// number form): 0 for a text that is no angle.
double TypedFixedPosition(const std::string& typed);
// The glyphs of the midpoint of two chart points: the glyph set's own, else
// the two points' glyphs either side of a slash.
std::string MidpointGlyphs(int a, int b);

// The file chooser of box 1..4, opened on `current`: the name without its
// extension of the file chosen, else the program's file of the kind as the
// chooser left it. The chooser borrows the program's current file of the
// kind; the program gets its own back whatever was chosen.
std::string AskExtraPointFile(int box, const std::string& current);

} // namespace zn

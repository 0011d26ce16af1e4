// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/calc_settings.h"

namespace zn {

// One aspect an eclipse makes: the aspect's number in the current aspect set
// (1-based), the point in aspect (0 the fixed position, else the chart
// point) and the absolute orb in degrees.
struct EclipseAspect {
    std::int16_t aspect = 0;
    std::int16_t point = 0;
    float orb = 0;
};

// One found eclipse: its catalogue data, its moment (UT) and position (the
// Sun's longitude for a solar eclipse, the Moon's for a lunar one), a show
// flag and the aspects recorded for it.
class EclipseEntry {
  public:
    void InitializeSolar(long record, double jd, std::uint8_t type, std::int16_t saros, float gamma,
                         float magnitude, double position, std::int16_t duration);
    void InitializeLunar(long record, double jd, std::uint8_t type, std::int16_t saros, float gamma,
                         float umbralMagnitude, float penumbralMagnitude, double position,
                         std::int16_t semiDurationTotal, std::int16_t semiDurationPartial);

    int EcType() const { return kind_; }
    // 1 (the Moon) for a lunar eclipse, 3 (the Sun) otherwise.
    int Planet() const { return kind_ == 2 ? 1 : 3; }
    bool Lunar() const { return kind_ == 2; }
    bool Solar() const { return kind_ == 1; }
    long Record() const { return record_; }
    double EcJD() const { return jd_; }
    std::string EcDate() const;
    std::string EcTime() const;
    std::uint8_t Type() const { return type_; }
    double Position() const { return position_; }
    std::int16_t Saros() const { return saros_; }
    float Gamma() const { return gamma_; }
    // The umbral magnitude for a lunar eclipse.
    float Magnitude() const { return magnitude_; }
    float PenumbralMagnitude() const { return penumbralMagnitude_; }
    // Solar: the total duration in seconds; lunar: the total semi-duration
    // in minutes.
    std::int16_t Duration() const { return duration_; }
    std::int16_t SemiDurationPartial() const { return semiDurationPartial_; }
    bool Show() const { return show_; }
    void SetShow(bool show) { show_ = show; }
    const std::vector<EclipseAspect>& Aspects() const { return aspects_; }

    // The text of the entry in a list column (1 to 13); empty for any other.
    // The position shows its sign as a glyph with useGlyphs, else as its
    // abbreviation.
    std::string TextDataIn(int column, bool useGlyphs) const;

    // Records the aspect of the eclipse's planet to a fixed longitude, or to
    // the selected points (DisplayedPoints, in the chart's coordinate column)
    // of a chart slot, under the current aspect set; the chart's aspects are
    // ordered by orb, stably.
    void FindPointAspect(double fixedPosition, const CalcSettings& options);
    void FindChartAspects(int chartSlot, const CalcSettings& options);
    // The same with the eclipse's planet already computed into eclipseSlot
    // (geocentric, the default zodiac, at the entry's moment), as a search
    // has it.
    void FindPointAspectIn(double fixedPosition, int eclipseSlot);
    void FindChartAspectsIn(int chartSlot, int eclipseSlot);

  private:
    int kind_ = 0;
    long record_ = 0;
    double jd_ = 0;
    std::uint8_t type_ = 0;
    std::int16_t saros_ = 0;
    float gamma_ = 0, magnitude_ = 0, penumbralMagnitude_ = 0;
    double position_ = 0;
    std::int16_t duration_ = 0, semiDurationPartial_ = 0;
    bool show_ = false;
    std::vector<EclipseAspect> aspects_;
};

// "2:05" of 125: the value divided by 60, a colon, the rest in two digits,
// both truncating toward zero.
std::string EclipseDurationText(std::int16_t value);

// The found eclipses in list order, each with a selected and a hide flag.
// Indexes count from 1; an index outside the list reads as false or as no
// entry.
class EclipseSet {
  public:
    int Count() const { return static_cast<int>(entries_.size()); }
    // nullptr outside 1..Count.
    const EclipseEntry* Eclipse(int index) const;
    EclipseEntry* Eclipse(int index);

    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    void ClearSelection();
    int NumberSelected() const { return numberSelected_; }
    // The one selected entry's index, 0 unless exactly one is selected.
    int SingleSelection() const { return singleSelection_; }
    const EclipseEntry* SelectedEclipse() const;
    // The selected entries in list order.
    std::vector<const EclipseEntry*> GetSelectedEclipses() const;

    bool Hide(int index) const;
    void SetHide(int index, bool value);
    void ClearHide();

    // Empties the set; the next sort runs whatever column it asks.
    void Clear();

    void AddSolarEclipse(long record, double jd, std::uint8_t type, std::int16_t saros, float gamma,
                         float magnitude, double position, std::int16_t duration);
    void AddLunarEclipse(long record, double jd, std::uint8_t type, std::int16_t saros, float gamma,
                         float umbralMagnitude, float penumbralMagnitude, double position,
                         std::int16_t semiDurationTotal, std::int16_t semiDurationPartial);

    // A stable ascending sort by a list column (1 to 13); nothing when the
    // set was last sorted by the same column. Column 1 puts the lunar
    // eclipses first. The selected and hide flags move with their entries.
    void SortBy(int column);
    int SortColumn() const { return sortColumn_; }

  private:
    struct Row {
        EclipseEntry entry;
        bool selected = false, hidden = false;
    };
    bool Valid(int index) const { return index >= 1 && index <= Count(); }
    std::vector<Row> entries_;
    int sortColumn_ = 0;
    int numberSelected_ = 0;
    int singleSelection_ = 0;
};

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zn {

struct DynamicExtraSources;

// Kinds of dynamic points (PType).
enum DynamicPointKind : std::int16_t {
    dpkChartPoint = 0,  // P1 chart point 1..100
    dpkMidpoint = 1,    // P1/P2 chart points
    dpkFixedDegree = 2, // Longitude the degree
    dpkFixedStar = 3,   // P1 index in the loaded star table
    dpkArabicPart = 4,  // P1 index in the loaded parts table
    dpkAsteroid = 5,    // P1 index in the loaded asteroid selection
    dpkBody = 6,        // P1 index in the loaded orbital-elements bodies
    dpkHouseCusp = 7,   // P1 cusp 1..12
};

// One radix or moving point of a run. A stored Longitude of a radix chart
// point, an asteroid or a body is negative when the point was retrograde:
// the absolute value is the longitude. Degrees throughout.
class DynamicPoint {
  public:
    void Initialize(int kind, int p1, int p2, double longitude, double latitude, double ra,
                    double decl, std::string fullName, std::string abbr, std::string symChars);

    std::int16_t PType() const { return pType_; }
    std::int16_t P1() const { return p1_; }
    std::int16_t P2() const { return p2_; }
    double Longitude() const { return longitude_; }
    double Latitude() const { return latitude_; }
    double RA() const { return ra_; }
    double Decl() const { return decl_; }
    const std::string& FullName() const { return fullName_; }
    void SetFullName(std::string name) { fullName_ = std::move(name); }
    const std::string& Abbr() const { return abbr_; }
    const std::string& SymChars() const { return symChars_; }

    // The chart points the point depends on: kind 0 P1, kind 1 the smaller /
    // larger of P1 and P2; other kinds an empty range (chartPointCount + 1
    // and -1).
    int MaxDynPoint() const;
    int MinDynPoint(int chartPointCount) const;
    // Chart points 22..26, midpoints with one of them, and Arabic parts.
    bool UsesAngle() const;

  private:
    std::int16_t pType_ = 0;
    std::int16_t p1_ = 0;
    std::int16_t p2_ = 0;
    double longitude_ = 0;
    double latitude_ = 0;
    double ra_ = 0;
    double decl_ = 0;
    std::string fullName_;
    std::string abbr_;
    std::string symChars_;
};

// The position of one dynamic point at one moment: degrees, speed in
// degrees per day (its sign tells direct or retrograde motion).
struct DynamicPointPos {
    double Longitude = 0;
    double LongTrav = 0;
    double Latitude = 0;
    double RA = 0;
    double Decl = 0;
};

// Rows of the position table: 0 and 1 alternate between consecutive steps,
// 2 is the working row of hit refinement.
constexpr int kRefinementRow = 2;

// The radix and dynamic point lists of a run (both 1-based) and the
// position table of the dynamic points (rows 0..2, columns 0..n). Pointers
// handed out stay valid until the list or table is grown or cleared.
class DynamicPointSet {
  public:
    void Clear();
    void ClearRadix();
    void ClearDynamic();
    void ClearPos();

    // Nothing (nullptr) outside 1..count or before allocation.
    const DynamicPoint* RP(int i) const;
    const DynamicPoint* DynP(int i) const;
    // Nothing when the table does not exist, the row is outside 0..2 or i is
    // negative; a column beyond the table throws VbError(SubscriptOutOfRange).
    DynamicPointPos* DynPos(int row, int i);
    const DynamicPointPos* DynPos(int row, int i) const;
    DynamicPointPos* DynPos2(int i) { return DynPos(kRefinementRow, i); }

    std::int16_t NumDPs() const { return numDPs_; }
    void SetNumDPs(int n);
    std::int16_t RadixPointCount() const { return radixCount_; }
    std::int16_t DynPointCount() const { return dynCount_; }
    std::int16_t PointCount(bool isRadix) const { return isRadix ? radixCount_ : dynCount_; }

    // Room for n points (n + 10 with allocExtra); the counts stay.
    void RadixAlloc(int n, bool allocExtra);
    void DynAlloc(int n, bool allocExtra);
    // Upper bound of an allocated list (0 when not allocated).
    int RadixBound() const { return radixAllocated_ ? static_cast<int>(radix_.size()) - 1 : 0; }
    int DynBound() const { return dynAllocated_ ? static_cast<int>(dynamic_.size()) - 1 : 0; }

    // Highest column of the table; throws VbError(SubscriptOutOfRange) when it
    // was never allocated. Setting it grows the table, keeping its records.
    int PositionCount() const;
    void SetPositionCount(int n);
    bool PositionsAllocated() const { return posAllocated_; }

    // Adding beyond 32,767 points throws VbError(Overflow).
    void AddRadixUserPoint(int kind, int p1, int p2, double fixedPos, double latitude, double ra,
                           double decl, std::string fullName, std::string abbr, std::string glyphs);
    void AddDynamicUserPoint(int kind, int p1, int p2, double fixedPos, double latitude, double ra,
                             double decl, std::string fullName, std::string abbr,
                             std::string glyphs);
    void AddUserPoint(int kind, int p1, int p2, double fixedPos, double latitude, double ra,
                      double decl, std::string fullName, std::string abbr, std::string glyphs,
                      bool isRadix);

    // The list of an event's second point: the radix list for event types
    // 1, 5 and 7, the dynamic list otherwise. Throws
    // VbError(SubscriptOutOfRange) outside the list's array.
    const DynamicPoint& GetDynP2(int trTyp, int iDyn) const;

    // A point's name for a report header with line breaks: after the first
    // point of a new kind and after the name that takes the line past 50
    // characters. `abbreviations` gives the chart point abbreviations.
    std::string DynPntHdrTxt(int i, int firsti, bool isRadix,
                             const std::vector<std::string>& abbreviations);

    // What the dynamic list's stars, parts, asteroids and bodies need to be
    // positioned afresh at each moment (nothing when the list has none);
    // kept by the extra point groups, dropped with the dynamic list.
    DynamicExtraSources* ExtraSources() const { return extraSources_.get(); }
    void SetExtraSources(std::shared_ptr<DynamicExtraSources> sources)
    {
        extraSources_ = std::move(sources);
    }

  private:
    static void Alloc(std::vector<DynamicPoint>& list, bool& allocated, int n, bool allocExtra);

    std::vector<DynamicPoint> radix_{1};
    std::vector<DynamicPoint> dynamic_{1};
    std::int16_t radixCount_ = 0;
    std::int16_t dynCount_ = 0;
    std::int16_t numDPs_ = 0;
    std::vector<std::array<DynamicPointPos, 3>> positions_;
    bool radixAllocated_ = false;
    bool dynAllocated_ = false;
    bool posAllocated_ = false;
    int headerKind_ = 0;
    int headerLength_ = 0;
    std::shared_ptr<DynamicExtraSources> extraSources_;
};

// Event types whose second point is a radix point.
constexpr bool IsRadixEventType(int trTyp)
{
    return trTyp == 1 || trTyp == 5 || trTyp == 7;
}

} // namespace zn

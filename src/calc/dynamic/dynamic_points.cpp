// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_points.h"

#include <algorithm>

#include "core/basic/vb.h"
#include "core/text/trim.h"

namespace zn {

// Stores the radix and moving points of a run and the table of moving positions. Both lists are
// 1-based vectors whose slot 0 is a blank filler, and their point counts are kept apart from the
// vector sizes, which include spare room. Adding a point raises the count, grows the list if
// needed and fills the slot through Initialize. The position table is sized separately, so it must
// be set up before positions can be written. Lookups by RP and DynP answer with a null pointer
// outside the counted points, while GetDynP2 checks only the array bounds.
void DynamicPoint::Initialize(int kind, int p1, int p2, double longitude, double latitude,
                              double ra, double decl, std::string fullName, std::string abbr,
                              std::string symChars)
{
    pType_ = static_cast<std::int16_t>(kind);
    p1_ = static_cast<std::int16_t>(p1);
    p2_ = static_cast<std::int16_t>(p2);
    longitude_ = longitude;
    latitude_ = latitude;
    ra_ = ra;
    decl_ = decl;
    fullName_ = std::move(fullName);
    abbr_ = std::move(abbr);
    symChars_ = std::move(symChars);
}

// Works as a pair with MinDynPoint for a loop from smallest to largest. A midpoint of 12 and 4
// gives 4..12; a fixed degree with 50 chart points gives 51 and -1, so the loop does not run.
int DynamicPoint::MaxDynPoint() const
{
    if (pType_ == dpkChartPoint)
        return p1_;
    if (pType_ == dpkMidpoint)
        return std::max(p1_, p2_);
    return -1;
}

int DynamicPoint::MinDynPoint(int chartPointCount) const
{
    if (pType_ == dpkChartPoint)
        return p1_;
    if (pType_ == dpkMidpoint)
        return std::min(p1_, p2_);
    return chartPointCount + 1;
}

// One angle member is enough: midpoint 10/24 counts, 10/21 does not. An Arabic part counts without
// a look at its definition.
bool DynamicPoint::UsesAngle() const
{
    auto angle = [](int p) { return p >= 22 && p <= 26; };
    if (pType_ == dpkChartPoint)
        return angle(p1_);
    if (pType_ == dpkMidpoint)
        return angle(p1_) || angle(p2_);
    return pType_ == dpkArabicPart;
}

void DynamicPointSet::Clear()
{
    ClearRadix();
    ClearDynamic();
    ClearPos();
}

// The filler slot is put back so indexing stays 1-based, and the cleared flag makes RP return null
// until the list is allocated again.
void DynamicPointSet::ClearRadix()
{
    radixCount_ = 0;
    radix_.assign(1, DynamicPoint{});
    radixAllocated_ = false;
}

// NumDPs and the extra sources describe this list, so they go with it. The position table is left
// alone; ClearPos drops that.
void DynamicPointSet::ClearDynamic()
{
    dynCount_ = 0;
    numDPs_ = 0;
    dynamic_.assign(1, DynamicPoint{});
    dynAllocated_ = false;
    extraSources_.reset();
}

void DynamicPointSet::ClearPos()
{
    positions_.clear();
    posAllocated_ = false;
}

// Tested against the count and not the vector size, so spare slots made by Alloc stay hidden.
const DynamicPoint* DynamicPointSet::RP(int i) const
{
    if (!radixAllocated_ || i < 1 || i > radixCount_)
        return nullptr;
    return &radix_[static_cast<std::size_t>(i)];
}

const DynamicPoint* DynamicPointSet::DynP(int i) const
{
    if (!dynAllocated_ || i < 1 || i > dynCount_)
        return nullptr;
    return &dynamic_[static_cast<std::size_t>(i)];
}

// The table is stored by column, three rows for each point, so adding columns keeps all rows of
// the existing points. Column 0 exists and is accepted.
DynamicPointPos* DynamicPointSet::DynPos(int row, int i)
{
    if (!posAllocated_ || row < 0 || row > 2 || i < 0)
        return nullptr;
    if (static_cast<std::size_t>(i) >= positions_.size())
        throw VbError(VbError::SubscriptOutOfRange);
    return &positions_[static_cast<std::size_t>(i)][static_cast<std::size_t>(row)];
}

const DynamicPointPos* DynamicPointSet::DynPos(int row, int i) const
{
    // Casting const away is sound only while the other overload does nothing but look up; it must
    // not start changing the set.
    return const_cast<DynamicPointSet*>(this)->DynPos(row, i);
}

// This count is set by the caller and does not follow the number of entries in the list, which may
// hold more.
void DynamicPointSet::SetNumDPs(int n)
{
    if (n < -32768 || n > 32767)
        throw VbError(VbError::Overflow);
    numDPs_ = static_cast<std::int16_t>(n);
}

// Grows only, and never touches the point counts. The first point added to an empty list asks for
// 1 + 10, giving 12 slots with the filler; the next growth comes at point 12. Resizing can move
// the vector, so earlier pointers and references into it become invalid.
void DynamicPointSet::Alloc(std::vector<DynamicPoint>& list, bool& allocated, int n,
                            bool allocExtra)
{
    if (allocated && static_cast<int>(list.size()) - 1 >= n)
        return;
    const int bound = allocExtra ? n + 10 : n;
    if (!allocated)
        list.assign(1, DynamicPoint{});
    list.resize(static_cast<std::size_t>(bound) + 1);
    allocated = true;
}

void DynamicPointSet::RadixAlloc(int n, bool allocExtra)
{
    Alloc(radix_, radixAllocated_, n, allocExtra);
}

void DynamicPointSet::DynAlloc(int n, bool allocExtra)
{
    Alloc(dynamic_, dynAllocated_, n, allocExtra);
}

// The size includes column 0, hence the minus one. A table set to 0 reports 0, while one never set
// up throws.
int DynamicPointSet::PositionCount() const
{
    if (!posAllocated_)
        throw VbError(VbError::SubscriptOutOfRange);
    return static_cast<int>(positions_.size()) - 1;
}

// New columns start with zeros in all three rows. A smaller n cuts columns off the end.
void DynamicPointSet::SetPositionCount(int n)
{
    if (n < 0)
        throw VbError(VbError::SubscriptOutOfRange);
    positions_.resize(static_cast<std::size_t>(n) + 1);
    posAllocated_ = true;
}

void DynamicPointSet::AddRadixUserPoint(int kind, int p1, int p2, double fixedPos, double latitude,
                                        double ra, double decl, std::string fullName,
                                        std::string abbr, std::string glyphs)
{
    // Checked before the increment, because the 16-bit counter cannot hold 32768.
    if (radixCount_ == 32767)
        throw VbError(VbError::Overflow);
    ++radixCount_;
    RadixAlloc(radixCount_, true);
    radix_[static_cast<std::size_t>(radixCount_)].Initialize(kind, p1, p2, fixedPos, latitude, ra,
                                                             decl, std::move(fullName),
                                                             std::move(abbr), std::move(glyphs));
}

void DynamicPointSet::AddDynamicUserPoint(int kind, int p1, int p2, double fixedPos,
                                          double latitude, double ra, double decl,
                                          std::string fullName, std::string abbr,
                                          std::string glyphs)
{
    if (dynCount_ == 32767)
        throw VbError(VbError::Overflow);
    ++dynCount_;
    // The room must exist before the slot is filled. NumDPs is not raised here, so the caller
    // decides which entries count.
    DynAlloc(dynCount_, true);
    dynamic_[static_cast<std::size_t>(dynCount_)].Initialize(kind, p1, p2, fixedPos, latitude, ra,
                                                             decl, std::move(fullName),
                                                             std::move(abbr), std::move(glyphs));
}

void DynamicPointSet::AddUserPoint(int kind, int p1, int p2, double fixedPos, double latitude,
                                   double ra, double decl, std::string fullName, std::string abbr,
                                   std::string glyphs, bool isRadix)
{
    if (isRadix)
        AddRadixUserPoint(kind, p1, p2, fixedPos, latitude, ra, decl, std::move(fullName),
                          std::move(abbr), std::move(glyphs));
    else
        AddDynamicUserPoint(kind, p1, p2, fixedPos, latitude, ra, decl, std::move(fullName),
                            std::move(abbr), std::move(glyphs));
}

const DynamicPoint& DynamicPointSet::GetDynP2(int trTyp, int iDyn) const
{
    const auto& list = IsRadixEventType(trTyp) ? radix_ : dynamic_;
    // Slot 0 and spare slots pass this test and return blank points, so an index within the bounds
    // need not be a counted point.
    if (iDyn < 0 || static_cast<std::size_t>(iDyn) >= list.size())
        throw VbError(VbError::SubscriptOutOfRange);
    return list[static_cast<std::size_t>(iDyn)];
}

// Keeps the line's kind and length between calls, so a header has to be asked for point by point
// in ascending order, starting with `firsti`, which resets both.
std::string DynamicPointSet::DynPntHdrTxt(int i, int firsti, bool isRadix,
                                          const std::vector<std::string>& abbreviations)
{
    const DynamicPoint* point = isRadix ? RP(i) : DynP(i);
    if (!point)
        return {};
    if (i == firsti) {
        const DynamicPoint* first = isRadix ? RP(1) : DynP(1);
        headerKind_ = first ? first->PType() : 0;
        headerLength_ = 0;
    }
    // A number beyond the table gives an empty text instead of reading outside it.
    auto abbreviation = [&](int p) {
        return p >= 0 && static_cast<std::size_t>(p) < abbreviations.size()
                   ? TrimBlanks(abbreviations[static_cast<std::size_t>(p)])
                   : std::string();
    };
    std::string name;
    if (point->PType() == dpkChartPoint)
        name = abbreviation(point->P1());
    else if (point->PType() == dpkMidpoint)
        name = abbreviation(point->P1()) + "/" + abbreviation(point->P2());
    else
        name = TrimTrailingBlanks(point->FullName());
    // One more than the name is counted each time. Three-letter names of one kind add 4 each:
    // twelve make 48, the thirteenth makes 52 and gets the line break, after which the length
    // starts again at 0.
    headerLength_ += static_cast<int>(name.size()) + 1;
    if (point->PType() != headerKind_ || headerLength_ > 50) {
        name += "\r\n";
        headerLength_ = 0;
    }
    headerKind_ = point->PType();
    return name;
}

} // namespace zn

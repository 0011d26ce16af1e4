// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/model/page_object_class.h"

#include "core/basic/vb.h"

namespace zn {

// Works out layout figures from a kind's default fields: the lines in a block, whether its columns
// are flexible, and the rectangle it takes inside given bounds. The three methods don't call each
// other and leave the kind unchanged; GetObjectRect may write to the caller's bounds.
int16_t PageObjectClass::DefaultBlockLines() const
{
    const int b = DefaultHorizontalBlocks < 1 ? 1 : DefaultHorizontalBlocks;
    // Taking off 0.01 before rounding down keeps an exact division from gaining a row: 60 / 3
    // gives 19, and the 1 added below makes 20.
    const double rows = Int(static_cast<double>(DefaultTextLines) / b - 0.01);
    return CInt(rows + DefaultFixedLines + 1);
}

bool PageObjectClass::HasFlexibleListColumns() const
{
    switch (ObjectType) {
    case potPointsListFlexible:
    case potAspectsFlexible:
    case potAsteroidListFlexible:
    case potArabicPartsListFlexible:
    case potStarListFlexible:
    case potExtraBodiesListFlexible:
    case potRingPointsListFlexible:
        return true;
    default:
        return false;
    }
}

RectPtr PageObjectClass::GetObjectRect(RectClass& bounds, std::optional<float> objectYRatio,
                                       bool forceRatio) const
{
    RectPtr result = bounds.Clone();
    if (bounds.IsEmpty() || !forceRatio)
        return result;
    if (bounds.Width < 1)
        bounds.Width = 1;
    if (bounds.Height < 1)
        bounds.Height = 1;
    const float boundsRatio =
        static_cast<float>(static_cast<double>(bounds.Height) / static_cast<double>(bounds.Width));
    float target;
    if (objectYRatio) {
        target = *objectYRatio;
    } else {
        const float b =
            DefaultHorizontalBlocks == 0 ? 1.0f : static_cast<float>(DefaultHorizontalBlocks);
        target = DefaultYRatio / b / b;
    }
    // Bounds 200 wide and 100 high with target 1: 0.5 is below 1, so the height stays, the width
    // becomes 100 and Left moves by 50.
    if (boundsRatio >= target) {
        result->Height = CLng(static_cast<double>(target) * bounds.Width);
        result->Top = bounds.Top + (bounds.Height - result->Height) / 2;
    } else {
        result->Width = CLng(static_cast<double>(bounds.Height) / target);
        result->Left = bounds.Left + (bounds.Width - result->Width) / 2;
    }
    return result;
}

} // namespace zn

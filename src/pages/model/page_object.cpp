// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/model/page_object.h"

#include <algorithm>

#include "core/basic/vb.h"
#include "pages/model/page_object_classes.h"

namespace zn {

namespace {

// Turns the one-based index into an array position after checking it; the indexed getters and
// setters below rely on this for their range errors.
template <typename T, size_t N> T& At(std::array<T, N>& a, int16_t index)
{
    if (index < 1 || index > static_cast<int>(N))
        throw VbError(VbError::SubscriptOutOfRange);
    return a[index - 1];
}

// The const overload lets const getters such as PointsFile return a reference into the array
// instead of a copy.
template <typename T, size_t N> const T& At(const std::array<T, N>& a, int16_t index)
{
    if (index < 1 || index > static_cast<int>(N))
        throw VbError(VbError::SubscriptOutOfRange);
    return a[index - 1];
}

} // namespace

PageObject::PageObject() = default;

// The lookup can raise VbError for an id without a kind; PageFormat::ValidatePage catches that,
// while the line and fitting methods below let it through.
const PageObjectClassPtr& PageObject::POClass() const
{
    return PageObjectKindOf(ObjectClassID);
}

float PageObject::Origin(int16_t index) const
{
    return At(origin_, index);
}
void PageObject::SetOrigin(int16_t index, float value)
{
    At(origin_, index) = value;
}
float PageObject::Length(int16_t index) const
{
    return At(length_, index);
}
void PageObject::SetLength(int16_t index, float value)
{
    At(length_, index) = value;
}
uint8_t PageObject::PL_Columns(int16_t index) const
{
    return At(columns_, index);
}
void PageObject::SetPL_Columns(int16_t index, uint8_t value)
{
    At(columns_, index) = value;
}
int16_t PageObject::ChartNum(int16_t index) const
{
    return At(chartNum_, index);
}
void PageObject::SetChartNum(int16_t index, int16_t value)
{
    At(chartNum_, index) = value;
}
const std::string& PageObject::PointsFile(int16_t index) const
{
    return At(pointsFile_, index);
}
void PageObject::SetPointsFile(int16_t index, const std::string& value)
{
    At(pointsFile_, index) = value;
}

// A memberwise copy is enough because the fields hold plain values and strings. A pointer member
// added later would be shared between the copies.
std::shared_ptr<PageObject> PageObject::Clone() const
{
    return std::make_shared<PageObject>(*this);
}

// Clone picks up a new field by itself, but this list does not: add it here too, or changes to it
// go unnoticed.
bool PageObject::IsEqual(const PageObject& o) const
{
    return ObjectClassID == o.ObjectClassID && NumCharts == o.NumCharts && origin_ == o.origin_ &&
           length_ == o.length_ && TextJustify == o.TextJustify && TextBottomUp == o.TextBottomUp &&
           TextLines == o.TextLines && HorzBlocks == o.HorzBlocks && YRatio == o.YRatio &&
           FrameType == o.FrameType && Rulerships == o.Rulerships && Modulus == o.Modulus &&
           Orb == o.Orb && FontSize == o.FontSize && Weighted == o.Weighted &&
           TitleOn == o.TitleOn && UserCaption == o.UserCaption && AnchorBottom == o.AnchorBottom &&
           Zodiac == o.Zodiac && ForceLineColor == o.ForceLineColor && WheelFile == o.WheelFile &&
           GenericFile == o.GenericFile && AspectsFile == o.AspectsFile && columns_ == o.columns_ &&
           chartNum_ == o.chartNum_ && pointsFile_ == o.pointsFile_;
}

// Tests size and chart count only, so the caller must already know that the object is a wheel. The
// f suffix matters: 0.55f lies slightly above the double 0.55, so a stored 0.55f would fail
// against the latter.
bool PageObject::IsSmallWheel() const
{
    return length_[0] <= 0.55f && length_[1] <= 0.55f && NumCharts == 1;
}

void PageObject::ForceInsideFrame()
{
    // The length is capped first, as the last step derives the origin from it: length 1.5 with
    // origin 0.2 becomes 1 and 0, and length 0.4 with origin 0.8 keeps its length and moves to
    // 0.6.
    for (size_t i = 0; i < 2; ++i) {
        if (length_[i] > 1)
            length_[i] = 1;
        // Written as a negation so that a NaN origin is reset as well.
        if (!(origin_[i] >= 0))
            origin_[i] = 0;
        if (static_cast<float>(length_[i] + origin_[i]) > 1)
            origin_[i] = 1 - length_[i];
    }
}

// Position and size are rounded separately, so edges can fall a unit short: origin 0.5 and length
// 0.5 in a width of 5 give left 2 and width 2.
RectPtr PageObject::GetRect(int16_t frameLeft, int16_t frameTop, int16_t frameWidth,
                            int16_t frameHeight) const
{
    return MakeRect(CInt(frameLeft + static_cast<double>(origin_[0]) * frameWidth),
                    CInt(frameTop + static_cast<double>(origin_[1]) * frameHeight),
                    CInt(static_cast<double>(length_[0]) * frameWidth),
                    CInt(static_cast<double>(length_[1]) * frameHeight));
}

int16_t PageObject::ActualFixedLines() const
{
    const PageObjectClass& kind = *POClass();
    int16_t lines = kind.DefaultFixedLines;
    if (kind.OCUFlag(OCU_TitleOn) && !TitleOn)
        --lines;
    return lines;
}

// Counts the kind's default text lines, whereas BlockLines uses the object's own TextLines.
int16_t PageObject::TotalLines() const
{
    return CInt(static_cast<double>(POClass()->DefaultTextLines) + ActualFixedLines());
}

int16_t PageObject::BlockLines() const
{
    // Avoids a division by zero on objects that ValidatePage has not corrected.
    const int b = HorzBlocks < 1 ? 1 : HorzBlocks;
    const double q = static_cast<double>(TextLines) / b;
    // Rounds the rows up: 10 lines in 3 blocks give Int(3.32) + 1 = 4, while 9 lines give
    // Int(2.99) + 1 = 3.
    return CInt(Int(q - 0.01) + ActualFixedLines() + 1);
}

RectPtr PageObject::FitObjectOnPage(const RectClass& iRect) const
{
    const double W = iRect.Width, H = iRect.Height, L = iRect.Left, T = iRect.Top;
    // The caps apply to local copies; the stored lengths stay as they are.
    const double w = std::min(length_[0], 1.0f), h = std::min(length_[1], 1.0f);
    RectPtr r;
    // The origin is the centre here. With origin 0.5, 0.5 and lengths of 0.4 on 800 x 600 at 0, 0,
    // the side is the smaller of 320 and 240, so the square starts at 280, 180.
    if (POClass()->Shape == shapeCircle) {
        const int16_t cx = CInt(origin_[0] * W + L);
        const int16_t cy = CInt(origin_[1] * H + T);
        const int16_t s = std::min(CInt(w * W), CInt(h * H));
        const int16_t half = static_cast<int16_t>(s / 2);
        r = MakeRect(CInt(static_cast<double>(cx) - half), CInt(static_cast<double>(cy) - half), s,
                     s);
    } else {
        r = MakeRect(CInt(origin_[0] * W + L), CInt(origin_[1] * H + T), CInt(w * W), CInt(h * H));
    }
    // With lengths capped at 1 the rectangle is no larger than iRect, so it can overrun only one
    // side per axis and the shift cannot push it out at the other. Left 700 with width 200 on a
    // page of 800 gives dx -100.
    int32_t dx = 0, dy = 0;
    if (r->Left < iRect.Left)
        dx = iRect.Left - r->Left;
    if (r->Right() > iRect.Right())
        dx = iRect.Right() - r->Right();
    if (r->Top < iRect.Top)
        dy = iRect.Top - r->Top;
    if (r->Bottom() > iRect.Bottom())
        dy = iRect.Bottom() - r->Bottom();
    if (dx != 0 || dy != 0)
        r->Move(dx, dy);
    return r;
}

} // namespace zn

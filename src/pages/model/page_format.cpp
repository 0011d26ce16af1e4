// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/model/page_format.h"

#include <algorithm>

#include "core/basic/vb.h"

namespace zn {

namespace {

// Both indexes are checked before the slot is computed: (3,1) would otherwise give slot 2 and
// silently address the right margin.
size_t MarginSlot(int16_t xidx, int16_t yidx)
{
    if (xidx < 1 || xidx > 2 || yidx < 1 || yidx > 2)
        throw VbError(VbError::SubscriptOutOfRange);
    // (1,1) left, (2,1) top, (1,2) right, (2,2) bottom.
    const int slot = (yidx - 1) * 2 + (xidx - 1);
    return static_cast<size_t>(slot);
}

// This index already follows storage order, so NewMargin(2) and Margin(2, 1) reach the same
// element.
size_t NewMarginSlot(int16_t index)
{
    if (index < 1 || index > 4)
        throw VbError(VbError::SubscriptOutOfRange);
    return static_cast<size_t>(index - 1);
}

} // namespace

float PageFormat::Margin(int16_t xidx, int16_t yidx) const
{
    return margins_[MarginSlot(xidx, yidx)];
}

void PageFormat::SetMargin(int16_t xidx, int16_t yidx, float value)
{
    margins_[MarginSlot(xidx, yidx)] = value;
}

float PageFormat::NewMargin(int16_t index) const
{
    return margins_[NewMarginSlot(index)];
}

void PageFormat::SetNewMargin(int16_t index, float value)
{
    margins_[NewMarginSlot(index)] = value;
}

// The reference points into the object list, so a later add, delete or move may invalidate it.
// Copy the pointer to hold on to the object.
const PageObjectPtr& PageFormat::Object(int16_t index) const
{
    if (index < 1 || index > NumObjects())
        throw VbError(VbError::SubscriptOutOfRange);
    return objects_[index - 1];
}

void PageFormat::SetObject(int16_t index, PageObjectPtr object)
{
    if (index < 1 || index > NumObjects())
        throw VbError(VbError::SubscriptOutOfRange);
    objects_[index - 1] = std::move(object);
}

// An empty position raises the same subscript error as an index outside the list.
const PageObjectClassPtr& PageFormat::POClass(int16_t index) const
{
    const PageObjectPtr& obj = Object(index);
    if (!obj)
        throw VbError(VbError::SubscriptOutOfRange);
    return obj->POClass();
}

// True for an empty list too, so a format with no objects counts as loaded.
bool PageFormat::ObjectsLoaded() const
{
    return std::all_of(objects_.begin(), objects_.end(),
                       [](const auto& o) { return o != nullptr; });
}

// The object list and NoTextYRatio keep their values.
void PageFormat::InitNewFormat()
{
    ForPrinter = false;
    XPixels = 800;
    YPixels = 600;
    LogPixels = 96;
    YRatio = 0.75f;
    SetAllMargins(0.01f);
}

void PageFormat::SetAllMargins(float marg)
{
    margins_.fill(marg);
}

// Objects are copied, not shared. Without cloneObjects the copy has no positions at all, so its
// NumObjects() is 0 rather than a count of empty positions.
std::shared_ptr<PageFormat> PageFormat::Clone(bool cloneObjects) const
{
    auto copy = std::make_shared<PageFormat>();
    copy->YRatio = YRatio;
    copy->NoTextYRatio = NoTextYRatio;
    copy->XPixels = XPixels;
    copy->YPixels = YPixels;
    copy->LogPixels = LogPixels;
    copy->ForPrinter = ForPrinter;
    copy->margins_ = margins_;
    if (cloneObjects) {
        // A position that was never loaded stays empty in the copy.
        copy->objects_.reserve(objects_.size());
        for (const PageObjectPtr& obj : objects_)
            copy->objects_.push_back(obj ? obj->Clone() : nullptr);
    }
    return copy;
}

// Floats are compared exactly. A format with an empty position is unequal even to itself.
bool PageFormat::IsEqual(const PageFormat& o) const
{
    if (!(YRatio == o.YRatio && NoTextYRatio == o.NoTextYRatio && NumObjects() == o.NumObjects() &&
          ForPrinter == o.ForPrinter && LogPixels == o.LogPixels && YPixels == o.YPixels &&
          XPixels == o.XPixels && margins_ == o.margins_))
        return false;
    // Objects that were not read cannot be compared: such formats are unequal.
    if (!ObjectsLoaded() || !o.ObjectsLoaded())
        return false;
    // Counts match and no pointer is null by now, which the indexing and dereferences rely on. The
    // same objects in another order compare unequal.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->IsEqual(*o.objects_[i]))
            return false;
    return true;
}

// A negative count is taken as 0. Shrinking drops objects from the end of the list, those drawn
// last.
void PageFormat::SetNumObjects(int16_t numObjects, bool initNew)
{
    const int16_t n = std::max<int16_t>(numObjects, 0);
    if (n == NumObjects())
        return;
    if (n < NumObjects()) {
        objects_.resize(static_cast<size_t>(n));
        return;
    }
    // Leaves room for five more: growing a full list from 10 to 11 reserves 16, so the next five
    // additions do not reallocate.
    if (objects_.capacity() < static_cast<size_t>(n))
        objects_.reserve(static_cast<size_t>(n) + 5);
    while (NumObjects() < n)
        objects_.push_back(initNew ? std::make_shared<PageObject>() : nullptr);
}

void PageFormat::AddObject(PageObjectPtr newObj)
{
    SetNumObjects(static_cast<int16_t>(NumObjects() + 1), false);
    objects_.back() = std::move(newObj);
}

// Unlike Object and MoveObject, an index outside the list is ignored. Objects after the deleted
// one move down by one index.
void PageFormat::DeleteObject(int16_t objIndex)
{
    if (objIndex < 1 || objIndex > NumObjects())
        return;
    objects_.erase(objects_.begin() + (objIndex - 1));
}

// newIndex is the object's position in the finished list: moving 1 to 3 in A B C D erases A, then
// inserts it before D, giving B C A D. Equal indexes return before the range check and so never
// raise.
void PageFormat::MoveObject(int16_t oldIndex, int16_t newIndex)
{
    if (oldIndex == newIndex)
        return;
    if (oldIndex < 1 || oldIndex > NumObjects() || newIndex < 1 || newIndex > NumObjects())
        throw VbError(VbError::SubscriptOutOfRange);
    PageObjectPtr taken = objects_[oldIndex - 1];
    objects_.erase(objects_.begin() + (oldIndex - 1));
    objects_.insert(objects_.begin() + (newIndex - 1), std::move(taken));
}

// Changes the held objects in place, so other holders of the same pointers see the result.
void PageFormat::ValidatePage()
{
    for (const PageObjectPtr& obj : objects_) {
        if (!obj)
            continue;
        // Done before the kind is looked up, so that it also applies to objects whose kind cannot
        // be found.
        if (obj->HorzBlocks < 1)
            obj->HorzBlocks = 1;
        PageObjectClassPtr found;
        try {
            found = obj->POClass();
        } catch (const VbError&) {
            continue; // no kind to judge by (unknown id, no catalogue): leave it
        }
        const PageObjectClass& kind = *found;
        if (!kind.OCUFlag(OCU_PointsFile))
            for (int16_t i = 1; i <= kPageObjectCharts; ++i)
                obj->SetPointsFile(i, "");
        if (!kind.OCUFlag(OCU_AspectsFile))
            obj->AspectsFile.clear();
        if (!kind.ContainsAnyOCUFlag(OCU_GenericFileMask))
            obj->GenericFile.clear();
    }
}

// Gives the highest chart number in use, not a number of slots: with NumCharts 2 and chart numbers
// 1, 4, 5 the result is 4, as the third slot is not shown. With no objects it is 0.
int16_t PageFormat::MaxNumCharts() const
{
    int16_t most = 0;
    for (const PageObjectPtr& obj : objects_) {
        if (!obj)
            continue;
        // The clamp keeps ChartNum from raising on an object with an odd NumCharts.
        const int16_t slots = std::clamp<int16_t>(obj->NumCharts, 0, kPageObjectCharts);
        for (int16_t i = 1; i <= slots; ++i)
            most = std::max(most, obj->ChartNum(i));
    }
    return most;
}

bool PageFormat::EqualSize(const PageFormat& o) const
{
    return ForPrinter == o.ForPrinter && XPixels == o.XPixels && YPixels == o.YPixels;
}

// A null pgObj selects the kind's default frame type. minimize affects only type 1.
int16_t PageFormat::GetFrameSize(const PageObject* pgObj, const PageObjectClass& pgCls,
                                 const RectClass& iRect, bool minimize) const
{
    const int32_t frameType = pgObj ? pgObj->FrameType : pgCls.DefaultFrameType;
    // Printable size in design pixels, rounded to whole numbers so that the tests against 0 below
    // are exact.
    const double pw = RoundHalfEven((1.0 - margins_[0] - margins_[2]) * XPixels);
    const double ph = RoundHalfEven((1.0 - margins_[1] - margins_[3]) * YPixels);
    if (frameType == 1) {
        if (minimize)
            return 0;
        if (pw == 0)
            return 0;
        // Two design pixels scaled to the target: 800 pixels with margins of 0.01 give pw 784, so
        // an iRect 1568 wide gets a frame of 4.
        return CInt(2.0 * iRect.Width / pw);
    }
    if (frameType == 2) {
        // The shorter printable side sets the thickness, and the matching side of iRect scales it.
        if (pw < ph) {
            if (pw == 0)
                return 0;
            const double n = RoundHalfEven(Int(pw * 0.002 + 1) + 1.5);
            return CInt(n * iRect.Width / pw);
        }
        if (ph == 0)
            return 0;
        // The thickness grows in even steps because halves round to even: a side of 400 gives 1 +
        // 1.5 = 2.5, hence 2, and a side of 588 gives 2 + 1.5 = 3.5, hence 4.
        const double n = RoundHalfEven(Int(ph * 0.002 + 1) + 1.5);
        return CInt(n * iRect.Height / ph);
    }
    return 0;
}

// For 600 pixels, length 0.4, 10 block lines and a frame of 2, h is 240, less 6 leaves 234, or 23
// per line. Four fifths of that rounds to 18 pixels, and 18 * 72 / 96 gives 13.5 points.
float PageFormat::NearestFontSize(const PageObject& pgObj, const RectClass& frameRect,
                                  float fontMin, float fontMax) const
{
    float size = fontMin;
    const int16_t blockLines = pgObj.BlockLines();
    if (blockLines != 0 && LogPixels != 0) {
        const double h = RoundHalfEven(static_cast<double>(YPixels) * pgObj.Length(2));
        const int16_t f = GetFrameSize(&pgObj, *pgObj.POClass(), frameRect, false);
        const double a = h - (2.0 * f + 2);
        const double p = RoundHalfEven(a / blockLines);
        const int16_t p2 = CInt(p * 0.8);
        size =
            static_cast<float>(CInt(static_cast<double>(p2) * 72) / static_cast<double>(LogPixels));
    }
    // The negated test also replaces a NaN size. As the upper limit is applied last, fontMax wins
    // should the two limits cross.
    if (!(size >= fontMin))
        size = fontMin;
    if (size > fontMax)
        size = fontMax;
    return size;
}

} // namespace zn

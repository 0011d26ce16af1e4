// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "pages/model/page_object.h"
#include "pages/model/page_object_class.h"
#include "pages/model/rect_class.h"

namespace zn {

// One layout of a page design for one output size. The drawing area is the
// page less its margins (fractions of the width and height); the object list
// order is the drawing order. A format read without its objects keeps its
// count with empty positions: ObjectsLoaded() is false, and clone, compare,
// validation and the file references leave such a format's objects alone.
class PageFormat {
  public:
    float YRatio = 0;       // page height / width
    float NoTextYRatio = 0; // stored, copied and compared; no drawing reads it
    int16_t XPixels = 0;
    int16_t YPixels = 0;
    int16_t LogPixels = 0; // pixels per inch of the design size
    bool ForPrinter = false;

    // xidx 1 horizontal (1 left, 2 right), 2 vertical (1 top, 2 bottom).
    float Margin(int16_t xidx, int16_t yidx) const;
    void SetMargin(int16_t xidx, int16_t yidx, float value);
    // 1 left, 2 top, 3 right, 4 bottom: the order in storage and on file.
    float NewMargin(int16_t index) const;
    void SetNewMargin(int16_t index, float value);

    int16_t NumObjects() const { return static_cast<int16_t>(objects_.size()); }
    // The held object (shared), or null for a position not loaded.
    const PageObjectPtr& Object(int16_t index) const;
    void SetObject(int16_t index, PageObjectPtr object);
    const PageObjectClassPtr& POClass(int16_t index) const;
    // Every position holds an object.
    bool ObjectsLoaded() const;

    // 800 x 600 screen layout at 96 pixels per inch, ratio 0.75, margins 0.01.
    void InitNewFormat();
    void SetAllMargins(float marg);
    std::shared_ptr<PageFormat> Clone(bool cloneObjects = true) const;
    bool IsEqual(const PageFormat& other) const;
    // With initNew the new positions get default objects; otherwise they stay
    // empty until the caller fills them.
    void SetNumObjects(int16_t numObjects, bool initNew);
    void AddObject(PageObjectPtr newObj);
    void DeleteObject(int16_t objIndex);
    void MoveObject(int16_t oldIndex, int16_t newIndex);
    // Clears the settings the objects' kinds do not use; blocks at least 1.
    void ValidatePage();
    int16_t MaxNumCharts() const;
    bool EqualSize(const PageFormat& other) const;
    // Font size in points at which the object's lines fill its height,
    // within fontMin and fontMax; fontMin when the format or the object has
    // no height to share out (no printable size, no lines).
    float NearestFontSize(const PageObject& pgObj, const RectClass& frameRect, float fontMin,
                          float fontMax) const;
    // Frame thickness in device pixels when the printable width (height)
    // fills iRect's width (height); 0 for a format without printable size.
    int16_t GetFrameSize(const PageObject* pgObj, const PageObjectClass& pgCls,
                         const RectClass& iRect, bool minimize) const;

  private:
    std::array<float, 4> margins_{}; // left, top, right, bottom
    std::vector<PageObjectPtr> objects_;
};

using PageFormatPtr = std::shared_ptr<PageFormat>;

} // namespace zn

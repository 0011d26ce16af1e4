// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "pages/model/page_object_class.h"
#include "pages/model/rect_class.h"

namespace zn {

constexpr int16_t kPageObjectColumns = 64;
constexpr int16_t kPageObjectCharts = 5;

// One item placed on one format of a page design. Positions and sizes are
// fractions of the format's drawing area (the page inside its margins): x of
// its width, y of its height, from its left and top edges. The kind is found
// through the class id in the program's catalogue each time it is asked for.
// Indexed members raise the subscript error outside their range.
class PageObject {
  public:
    int16_t ObjectClassID = 0;
    int16_t NumCharts = 1;    // chart slots shown, 1 to 5
    int16_t TextJustify = 0;  // 0 left, 1 right, 2 centre
    int16_t TextBottomUp = 0; // non-zero: text anchored at the bottom edge
    int16_t TextLines = 0;
    int16_t HorzBlocks = 1;
    float YRatio = 0;      // height / width of the drawing box
    int16_t FrameType = 1; // 0 none, 1 single line, 2 double lines
    int16_t Rulerships = 0;
    float Modulus = 90; // degrees
    float Orb = 5;      // degrees
    float FontSize = 9; // points
    bool Weighted = false;
    bool TitleOn = true;
    std::string UserCaption;
    bool AnchorBottom = false;
    int16_t Zodiac = 0;         // 0 default, 1 tropical, 2 sidereal
    int16_t ForceLineColor = 0; // 0 page colours, 1 black on white, 2 white on black
    std::string WheelFile;      // without ".wh" and the type digit
    std::string GenericFile;    // graphic with its extension, others without
    std::string AspectsFile;    // without ".asp"

    PageObject();

    const PageObjectClassPtr& POClass() const;

    float Origin(int16_t index) const; // 1 x, 2 y; a wheel's centre
    void SetOrigin(int16_t index, float value);
    float Length(int16_t index) const; // 1 width, 2 height
    void SetLength(int16_t index, float value);
    uint8_t PL_Columns(int16_t index) const; // 1 to 64; the first 0 ends the list
    void SetPL_Columns(int16_t index, uint8_t value);
    int16_t ChartNum(int16_t index) const; // 1 to 5: page chart placement of slot i
    void SetChartNum(int16_t index, int16_t value);
    const std::string& PointsFile(int16_t index) const; // 1 to 5, without ".pts"
    void SetPointsFile(int16_t index, const std::string& value);

    std::shared_ptr<PageObject> Clone() const;
    // Every field, all 64 columns and all five chart slots whatever NumCharts.
    bool IsEqual(const PageObject& other) const;
    // A one-chart wheel no larger than 0.55 x 0.55 is drawn with the small design.
    bool IsSmallWheel() const;
    // Lengths capped at 1, origins at least 0 and pulled back so that the
    // object ends inside the area; the stored values change.
    void ForceInsideFrame();
    // The object in a frame of device units, each value rounded half to even;
    // a value outside 16 bits raises the overflow error.
    RectPtr GetRect(int16_t frameLeft, int16_t frameTop, int16_t frameWidth,
                    int16_t frameHeight) const;
    // The kind's fixed lines, one fewer with the title switched off on a kind
    // whose title is optional.
    int16_t ActualFixedLines() const;
    int16_t TotalLines() const;
    // Lines of one block: the rows of the fullest block (a fraction below 0.01
    // over a whole number does not count) plus the fixed lines.
    int16_t BlockLines() const;
    // The object placed inside a drawn page rectangle (circular kinds as a
    // square about their origin), shifted but never resized to lie inside it.
    RectPtr FitObjectOnPage(const RectClass& iRect) const;
    void DebugPrint() const {}

  private:
    std::array<float, 2> origin_{0.3f, 0.3f};
    std::array<float, 2> length_{0.4f, 0.4f};
    std::array<uint8_t, kPageObjectColumns> columns_{};
    std::array<int16_t, kPageObjectCharts> chartNum_{1, 0, 0, 0, 0};
    std::array<std::string, kPageObjectCharts> pointsFile_{};
};

using PageObjectPtr = std::shared_ptr<PageObject>;

} // namespace zn

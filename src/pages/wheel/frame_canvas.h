#pragma once

#include <QPainter>
#include <QPoint>
#include <QString>

#include <cstdint>

#include "pages/fonts/font_request.h"

namespace zn {

// What the wheel frame draws with: lines, centred-top text and filled
// annular sectors, in device pixels. Colours are 0x00BBGGRR. The painter
// form serves screen, image, PDF and printer; tests record the calls.
class FrameCanvas {
  public:
    virtual ~FrameCanvas() = default;
    // The painter the font manager selects fonts on (null when recording).
    virtual QPainter* Painter() = 0;
    virtual void Line(QPoint from, QPoint to, std::int32_t colour, int width) = 0;
    // Text whose top centre lies at `at` before the font's turn.
    virtual void Text(QPoint at, const FontRequest& font, const QString& text,
                      std::int32_t colour) = 0;
    // The band between radii r1 and r2 from longitude `fromDeg` over
    // `spanDeg` degrees of the wheel (positive: counter-clockwise on screen),
    // `fromDeg` measured from 9 o'clock.
    virtual void FillSector(QPointF centre, double r1, double r2, double fromDeg, double spanDeg,
                            std::int32_t colour) = 0;
};

QColor ColourOf(std::int32_t bgr);

// Draws on a QPainter; lines with flat caps so that pixels stay where the
// geometry puts them.
class PainterFrameCanvas final : public FrameCanvas {
  public:
    explicit PainterFrameCanvas(QPainter& painter) : painter_(painter) {}
    QPainter* Painter() override { return &painter_; }
    void Line(QPoint from, QPoint to, std::int32_t colour, int width) override;
    void Text(QPoint at, const FontRequest& font, const QString& text, std::int32_t colour) override;
    void FillSector(QPointF centre, double r1, double r2, double fromDeg, double spanDeg,
                    std::int32_t colour) override;

  private:
    QPainter& painter_;
};

// The closed outline of an annular sector (see FillSector).
QPainterPath AnnularSectorPath(QPointF centre, double r1, double r2, double fromDeg,
                               double spanDeg);

} // namespace zn

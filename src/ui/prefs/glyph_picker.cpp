// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/glyph_picker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "pages/drawing/glyph_map.h"

namespace zn {

namespace {

// Draws the glyph grid and turns a mouse press into a byte passed to the callback. Painting runs
// from code to cell, while a press goes back from pixel to code through the picker's CodeAt, so
// both must use the same grid constants. The grid holds references to the picker and its callback,
// not copies.
class PickerGrid : public QWidget {
  public:
    PickerGrid(GlyphPicker& picker, std::function<void(unsigned char)>& insert)
        : QWidget(&picker), picker_(picker), insert_(insert)
    {
        setObjectName("GlyphGrid");
        // The extra pixel keeps the right and bottom borders visible, as drawRect with this pen
        // reaches one pixel past the cell size: 16 * 28 + 1 = 449 wide, 14 * 28 + 1 = 393 high.
        setFixedSize(kGlyphColumns * kGlyphCell + 1, kGlyphRows * kGlyphCell + 1);
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        QFont font = FontForLogicalName(GlyphPickerFont);
        font.setPointSize(13);
        const GlyphMap& map = TheGlyphMap();
        for (int i = 0; i < kGlyphColumns * kGlyphRows; ++i) {
            const QRect cell((i % kGlyphColumns) * kGlyphCell, (i / kGlyphColumns) * kGlyphCell,
                             kGlyphCell, kGlyphCell);
            painter.setPen(QColor(192, 192, 192));
            painter.drawRect(cell);
            const QString text =
                map.ToDrawable(std::string(1, static_cast<char>(kGlyphFirstCode + i)));
            // The font is picked per cell because it depends on the mapped text, not on the byte
            // code.
            painter.setFont(FontForText(font, text));
            painter.setPen(Qt::black);
            painter.drawText(cell, Qt::AlignCenter, text);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const int code = picker_.CodeAt(event->position().toPoint());
        // 0 can stand for a miss because the lowest real code is 32.
        if (code && insert_)
            insert_(static_cast<unsigned char>(code));
    }

  private:
    GlyphPicker& picker_;
    std::function<void(unsigned char)>& insert_;
};

} // namespace

GlyphPicker::GlyphPicker(std::function<void(unsigned char)> insert, QWidget* parent)
    : QDialog(parent), insert_(std::move(insert))
{
    setObjectName("GlyphPicker");
    setWindowTitle("Glyph Characters");
    // Pass the member, not the parameter: the parameter has been moved from and ends with the
    // constructor, while the grid keeps a reference.
    grid_ = new PickerGrid(*this, insert_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
}

} // namespace zn

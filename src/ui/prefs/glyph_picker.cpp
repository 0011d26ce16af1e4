// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/glyph_picker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "pages/drawing/glyph_map.h"

namespace zn {

std::string GlyphPickerFont;

namespace {

constexpr int kCell = 28;

class PickerGrid : public QWidget {
  public:
    PickerGrid(GlyphPicker& picker, std::function<void(unsigned char)>& insert)
        : QWidget(&picker), picker_(picker), insert_(insert)
    {
        setObjectName("GlyphGrid");
        setFixedSize(GlyphPicker::kColumns * kCell + 1, GlyphPicker::kRows * kCell + 1);
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        QFont font = FontForLogicalName(GlyphPickerFont);
        font.setPointSize(13);
        const GlyphMap& map = TheGlyphMap();
        for (int i = 0; i < GlyphPicker::kColumns * GlyphPicker::kRows; ++i) {
            const QRect cell((i % GlyphPicker::kColumns) * kCell,
                             (i / GlyphPicker::kColumns) * kCell, kCell, kCell);
            painter.setPen(QColor(192, 192, 192));
            painter.drawRect(cell);
            const QString text =
                map.ToDrawable(std::string(1, static_cast<char>(GlyphPicker::kFirstCode + i)));
            painter.setFont(FontForText(font, text));
            painter.setPen(Qt::black);
            painter.drawText(cell, Qt::AlignCenter, text);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const int code = picker_.CodeAt(event->position().toPoint());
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
    grid_ = new PickerGrid(*this, insert_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
}

int GlyphPicker::CodeAt(QPoint point) const
{
    const int column = point.x() / kCell, row = point.y() / kCell;
    if (point.x() < 0 || point.y() < 0 || column >= kColumns || row >= kRows)
        return 0;
    return kFirstCode + row * kColumns + column;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>
#include <string>

#include "ui/prefs/glyph_picker_grid.h"

namespace zn {

// A grid of the byte codes 32..255 drawn in GlyphPickerFont (codes 127..255
// through the glyph map); a click hands the byte to `insert`.
class GlyphPicker : public QDialog {
  public:
    GlyphPicker(std::function<void(unsigned char)> insert, QWidget* parent = nullptr);

    // The code under a point of the grid; 0 outside it.
    int CodeAt(QPoint point) const { return GlyphCodeAt(point.x(), point.y()); }
    QWidget* Grid() const { return grid_; }

  private:
    QWidget* grid_ = nullptr;
    std::function<void(unsigned char)> insert_;
};

} // namespace zn

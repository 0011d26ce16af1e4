// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>
#include <string>

namespace zn {

// The font the glyph picker shows its codes in: the points editor makes it
// the standard glyph font while it is open, the font chosen with Font...
// after that, and gives it back its earlier value when it closes.
extern std::string GlyphPickerFont;

// A grid of the byte codes 32..255 drawn in GlyphPickerFont (codes 127..255
// through the glyph map); a click hands the byte to `insert`.
class GlyphPicker : public QDialog {
  public:
    GlyphPicker(std::function<void(unsigned char)> insert, QWidget* parent = nullptr);

    static constexpr int kFirstCode = 32, kColumns = 16, kRows = 14;
    // The code under a point of the grid; 0 outside it.
    int CodeAt(QPoint point) const;
    QWidget* Grid() const { return grid_; }

  private:
    QWidget* grid_ = nullptr;
    std::function<void(unsigned char)> insert_;
};

} // namespace zn

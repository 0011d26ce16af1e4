// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "ui/common/control_table.h"

class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace zn {

// The controls one table made, in the table's order.
class PlacedControls {
  public:
    explicit PlacedControls(std::vector<QWidget*> controls) : controls_(std::move(controls)) {}
    // The control of that object name as its own class, or nullptr.
    template <class Control> Control* Get(std::string_view name) const
    {
        return dynamic_cast<Control*>(Named(name));
    }
    // The same, kept in the window's member as well.
    template <class Control> Control* Take(Control*& member, std::string_view name) const
    {
        member = Get<Control>(name);
        return member;
    }
    // The control made at that place of the table's rows, as its own class.
    template <class Control> Control* At(std::size_t index) const
    {
        return dynamic_cast<Control*>(controls_.at(index));
    }
    const std::vector<QWidget*>& All() const { return controls_; }

  private:
    QWidget* Named(std::string_view name) const;
    std::vector<QWidget*> controls_;
};

// Makes a window's controls under the object names its code, its saved
// settings and its tests find them by, so that a dialog lists its controls
// instead of repeating the same few lines of set-up for each one.
class ControlBuilder {
  public:
    explicit ControlBuilder(QWidget* parent) : parent_(parent) {}

    // A push button with its text ("&" marks the access key). autoDefault
    // off keeps Enter for the window's own default button.
    QPushButton* Button(const char* name, const QString& text, bool autoDefault = true) const;

    // Any control made with the parent alone (QLineEdit, QComboBox, ...).
    template <class Control> Control* Make(const char* name) const
    {
        auto* control = new Control(parent_);
        control->setObjectName(name);
        return control;
    }
    // The same, kept in the window's member as well.
    template <class Control> Control* Make(Control*& member, const char* name) const
    {
        member = Make<Control>(name);
        return member;
    }

    // The buttons of the rows, in their order.
    std::vector<QPushButton*> Buttons(std::span<const ButtonRow> rows,
                                      bool autoDefault = true) const;

    // Makes every cell's control, in the table's order (which is the tab
    // order), and puts it in its cell of the grid.
    PlacedControls Place(QGridLayout& grid, std::span<const ControlCell> cells) const;
    // The same for a window of several grids: each cell goes in
    // grids[cell.grid], or nowhere for kPlacedByWindow.
    PlacedControls PlaceInGrids(std::span<const ControlCell> cells,
                                std::span<QGridLayout* const> grids) const;
    // The same for rows and columns of controls: each cell goes at the end
    // of boxes[cell.grid] with its stretch, or nowhere for kPlacedByWindow.
    PlacedControls PlaceInBoxes(std::span<const ControlCell> cells,
                                std::span<QBoxLayout* const> boxes) const;

  private:
    QWidget* MakeCell(const ControlCell& cell, const std::vector<QWidget*>& made) const;
    QWidget* parent_;
};

// One row of a labelled grid: the label's text in the first column, the
// control from the second across its number of columns.
struct GridRow {
    QString label;
    QWidget* control;
    int columns = 1;
};
// Adds the rows from firstRow down; returns the row after the last.
int AddGridRows(QGridLayout& grid, int firstRow, std::initializer_list<GridRow> rows);

// A window's row of commands: the `left` controls, then the room left over,
// then the `right` controls (OK and Cancel at the right edge).
QHBoxLayout* CommandRow(std::initializer_list<QWidget*> left,
                        std::initializer_list<QWidget*> right);

} // namespace zn

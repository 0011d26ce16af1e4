// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/control_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace zn {

// Turns rows of plain table data into Qt widgets and lays them out. The three Place methods share
// one path: MakeCell has MakeCellControl create the widget for the cell's kind, applies the
// settings common to all kinds, and the caller then adds the widget to its layout. Each keeps a
// growing list of the widgets made so far, through which a label finds its buddy, so the order of
// the table matters. That list becomes the PlacedControls from which a window fetches its controls
// by name or row. The parent widget owns what is made; the returned pointers only refer to it.
QPushButton* ControlBuilder::Button(const char* name, const QString& text, bool autoDefault) const
{
    auto* button = new QPushButton(text, parent_);
    button->setObjectName(name);
    if (!autoDefault)
        button->setAutoDefault(false);
    return button;
}

// The vector holds plain pointers: dropping it destroys no button, since the parent keeps them.
std::vector<QPushButton*> ControlBuilder::Buttons(std::span<const ButtonRow> rows,
                                                  bool autoDefault) const
{
    std::vector<QPushButton*> made;
    made.reserve(rows.size());
    for (const ButtonRow& row : rows)
        made.push_back(Button(row.name, QString::fromUtf8(row.text), autoDefault));
    return made;
}

// Searches in table order, so the first of two controls with the same name wins. A missing name
// gives nullptr, which the cast in Get passes on; Get also gives nullptr when the control is of
// another class.
QWidget* PlacedControls::Named(std::string_view name) const
{
    for (QWidget* control : controls_)
        if (control->objectName() ==
            QLatin1String(name.data(), static_cast<qsizetype>(name.size())))
            return control;
    return nullptr;
}

namespace {

QWidget* MakeCellControl(const ControlCell& cell, QWidget* parent)
{
    const QString text = QString::fromUtf8(cell.text);
    switch (cell.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(text, parent);
        if (cell.sunkenPanel) {
            label->setFrameShape(QFrame::StyledPanel);
            label->setFrameShadow(QFrame::Sunken);
        }
        return label;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(text, parent);
        // Qt itself turns autoDefault on for a push button inside a dialog, so only the off case
        // has to be set.
        if (!cell.autoDefault)
            button->setAutoDefault(false);
        if (cell.isDefault)
            button->setDefault(true);
        return button;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text, parent);
        if (cell.checked)
            box->setChecked(true);
        return box;
    }
    case ControlKind::RadioButton: {
        auto* option = new QRadioButton(text, parent);
        if (cell.checked)
            option->setChecked(true);
        return option;
    }
    case ControlKind::LineEdit: {
        // The text goes in before the limit is set, so a starting text longer than maxLength is
        // cut to it.
        auto* box = new QLineEdit(text, parent);
        if (cell.maxLength > 0)
            box->setMaxLength(cell.maxLength);
        if (cell.readOnly)
            box->setReadOnly(true);
        if (*cell.placeholder)
            box->setPlaceholderText(QString::fromUtf8(cell.placeholder));
        if (cell.password)
            box->setEchoMode(QLineEdit::Password);
        return box;
    }
    case ControlKind::ComboBox:
        return new QComboBox(parent);
    case ControlKind::ListBox:
        return new QListWidget(parent);
    case ControlKind::ToolButton: {
        auto* button = new QToolButton(parent);
        button->setText(text);
        // Indexed by the value of ControlArrow, so both must keep the same order: Left is 3 and
        // picks Qt::LeftArrow. A new arrow needs an entry in both.
        constexpr Qt::ArrowType arrows[] = {Qt::NoArrow, Qt::UpArrow, Qt::DownArrow, Qt::LeftArrow,
                                            Qt::RightArrow};
        if (cell.arrow != ControlArrow::None)
            button->setArrowType(arrows[static_cast<int>(cell.arrow)]);
        return button;
    }
    case ControlKind::EditableComboBox: {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        // lineEdit() is null until the box is editable, so this has to stay after setEditable.
        if (cell.maxLength > 0)
            box->lineEdit()->setMaxLength(cell.maxLength);
        return box;
    }
    case ControlKind::SpinBox: {
        auto* box = new QSpinBox(parent);
        box->setRange(cell.minimum, cell.maximum);
        return box;
    }
    }
    // Reached only for a value that is no listed kind. A plain widget keeps the result non-null,
    // as MakeCell uses it without a test.
    return new QWidget(parent);
}

} // namespace

// Only the name may be null. The tag, tool tip, style sheet, buddy and placeholder are read
// through their first character, so a table leaves them as "" to mean none.
QWidget* ControlBuilder::MakeCell(const ControlCell& cell, const std::vector<QWidget*>& made) const
{
    QWidget* control = MakeCellControl(cell, parent_);
    if (cell.name != nullptr && cell.name[0] != '\0')
        control->setObjectName(cell.name);
    if (cell.maxWidth > 0)
        control->setMaximumWidth(cell.maxWidth);
    if (cell.minWidth > 0)
        control->setMinimumWidth(cell.minWidth);
    if (*cell.tag)
        control->setProperty("Tag", QString::fromUtf8(cell.tag));
    if (*cell.toolTip)
        control->setToolTip(QString::fromUtf8(cell.toolTip));
    if (*cell.styleSheet)
        control->setStyleSheet(QString::fromUtf8(cell.styleSheet));
    // Hiding it explicitly makes it stay hidden when the window is shown later; the window's code
    // has to show it.
    if (cell.hidden)
        control->setVisible(false);
    // Looks only among the controls already made. A buddy that comes later in the table is not
    // found, and the label is left without one.
    if (auto* label = qobject_cast<QLabel*>(control); label && *cell.buddy)
        label->setBuddy(PlacedControls(made).Get<QWidget>(cell.buddy));
    return control;
}

PlacedControls ControlBuilder::Place(QGridLayout& grid, std::span<const ControlCell> cells) const
{
    std::vector<QWidget*> made;
    made.reserve(cells.size());
    for (const ControlCell& cell : cells) {
        QWidget* control = MakeCell(cell, made);
        grid.addWidget(control, cell.row, cell.column, cell.rowSpan, cell.columnSpan,
                       cell.alignRight ? Qt::AlignRight : Qt::Alignment());
        // Added after MakeCell, so a cell sees the controls before it but not itself.
        made.push_back(control);
    }
    return PlacedControls(std::move(made));
}

PlacedControls ControlBuilder::PlaceInGrids(std::span<const ControlCell> cells,
                                            std::span<QGridLayout* const> grids) const
{
    std::vector<QWidget*> made;
    made.reserve(cells.size());
    for (const ControlCell& cell : cells) {
        QWidget* control = MakeCell(cell, made);
        // kPlacedByWindow (-1) and a number past the last grid both skip the layout. With two
        // grids, only 0 and 1 are placed.
        if (cell.grid >= 0 && static_cast<std::size_t>(cell.grid) < grids.size())
            grids[static_cast<std::size_t>(cell.grid)]->addWidget(
                control, cell.row, cell.column, cell.rowSpan, cell.columnSpan,
                cell.alignRight ? Qt::AlignRight : Qt::Alignment());
        // Kept even when no grid took it, so that At(i) is still the control of row i of the
        // table, and the window can fetch it to lay it out itself.
        made.push_back(control);
    }
    return PlacedControls(std::move(made));
}

PlacedControls ControlBuilder::PlaceInBoxes(std::span<const ControlCell> cells,
                                            std::span<QBoxLayout* const> boxes) const
{
    std::vector<QWidget*> made;
    made.reserve(cells.size());
    for (const ControlCell& cell : cells) {
        QWidget* control = MakeCell(cell, made);
        if (cell.grid >= 0 && static_cast<std::size_t>(cell.grid) < boxes.size()) {
            QBoxLayout* box = boxes[static_cast<std::size_t>(cell.grid)];
            // The stretch must be added first, as the box fills from its start to its end: this
            // pushes the control, and those after it, towards the far edge.
            if (cell.stretchBefore)
                box->addStretch();
            box->addWidget(control, cell.stretch,
                           cell.alignRight ? Qt::AlignRight : Qt::Alignment());
        }
        made.push_back(control);
    }
    return PlacedControls(std::move(made));
}

// The returned row lets a further call carry on below: three rows from row 2 take rows 2, 3 and 4
// and return 5. The control starts in column 1, so columns = 3 covers columns 1 to 3.
int AddGridRows(QGridLayout& grid, int firstRow, std::initializer_list<GridRow> rows)
{
    int row = firstRow;
    for (const GridRow& line : rows) {
        grid.addWidget(new QLabel(line.label, grid.parentWidget()), row, 0);
        grid.addWidget(line.control, row, 1, 1, line.columns);
        ++row;
    }
    return row;
}

// The layout is made without a parent, so the caller must add it to another layout or set it on a
// widget, which then takes ownership.
QHBoxLayout* CommandRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right)
{
    auto* row = new QHBoxLayout;
    for (QWidget* control : left)
        row->addWidget(control);
    row->addStretch();
    for (QWidget* control : right)
        row->addWidget(control);
    return row;
}

} // namespace zn

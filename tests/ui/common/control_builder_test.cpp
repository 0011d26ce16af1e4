// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <array>

#include <vector>

#include "ui/common/control_builder.h"

namespace zn {
namespace {

// Checks that the control builder makes Qt widgets with the names, texts and parent asked for, and
// that it lays them out as the tables of cells say. The early tests make single controls, rows of
// buttons and rows of labelled fields. The later ones pass whole tables to a grid, to several
// grids or to boxes. Each test builds into a window that is never shown, then compares the widgets
// and their layout positions with the table they came from.
TEST(ControlBuilderTest, ControlsCarryTheirNamesTextsAndParent)
{
    QWidget window;
    const ControlBuilder make(&window);
    QPushButton* ok = make.Button("btnOK", "&OK");
    // The last argument turns autoDefault off, so the button does not become the one that Enter
    // presses in a dialog merely by having the focus.
    QPushButton* add = make.Button("btnAdd", "->", false);
    QLineEdit* kept = nullptr;
    // This form takes the class from the pointer's type, stores the new control in the pointer and
    // returns it as well.
    QLineEdit* made = make.Make(kept, "txtName");

    EXPECT_EQ(ok->objectName(), "btnOK");
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_EQ(ok->parentWidget(), &window);
    EXPECT_EQ(add->autoDefault(), false);
    EXPECT_EQ(made, kept);
    EXPECT_EQ(kept->objectName(), "txtName");
    EXPECT_EQ(kept->parentWidget(), &window);
    // Found the way the windows and their tests find them.
    EXPECT_EQ(window.findChild<QPushButton*>("btnAdd"), add);
}

TEST(ControlBuilderTest, ButtonRowsBecomeButtonsInTheirOrder)
{
    constexpr std::array<ButtonRow, 2> rows{{{"btnSave", "&Save"}, {"btnQuit", "&Quit"}}};
    QWidget window;
    const std::vector<QPushButton*> made = ControlBuilder(&window).Buttons(rows, false);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->objectName(), "btnSave");
    EXPECT_EQ(made[1]->text(), "&Quit");
    EXPECT_FALSE(made[1]->autoDefault());
    EXPECT_EQ(window.findChild<QPushButton*>("btnQuit"), made[1]);
    // Qt lists children in the order they were made, and the default tab order follows it too.
    // Neighbouring places here mean that Tab goes from Save to Quit.
    EXPECT_EQ(window.children().indexOf(made[0]) + 1, window.children().indexOf(made[1]));
}

TEST(ControlBuilderTest, GridRowsPutLabelThenControlAcrossItsColumns)
{
    QWidget window;
    auto* grid = new QGridLayout(&window);
    const ControlBuilder make(&window);
    auto* title = make.Make<QLineEdit>("txtTitle");
    auto* note = make.Make<QLineEdit>("txtNote");

    // Rows are filled from row 2 on, and the result is the next free row: two rows starting at 2
    // give 4. The title asks for two columns, while the note leaves its span at the default of
    // one.
    EXPECT_EQ(AddGridRows(*grid, 2, {{"Title", title, 2}, {"Note", note}}), 4);

    int row = -1, column = -1, rows = 0, columns = 0;
    auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(2, 0)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Title");
    // The caller never makes the labels, so this shows that they belong to the window and are
    // deleted with it.
    EXPECT_EQ(label->parentWidget(), &window);
    grid->getItemPosition(grid->indexOf(title), &row, &column, &rows, &columns);
    // Read as row, column, row span and column span: the title sits in row 2, to the right of its
    // label, and covers columns 1 and 2.
    EXPECT_EQ(std::vector<int>({row, column, rows, columns}), std::vector<int>({2, 1, 1, 2}));
    grid->getItemPosition(grid->indexOf(note), &row, &column, &rows, &columns);
    EXPECT_EQ(std::vector<int>({row, column, rows, columns}), std::vector<int>({3, 1, 1, 1}));
    auto* noteLabel = qobject_cast<QLabel*>(grid->itemAtPosition(3, 0)->widget());
    ASSERT_NE(noteLabel, nullptr);
    EXPECT_EQ(noteLabel->text(), "Note");
}

TEST(ControlBuilderTest, ATablePlacesEachControlInItsCellInTheTablesOrder)
{
    // The four numbers after the text are row, column, row span and column span. The line edit
    // adds a greatest length of 4 characters and a greatest width of 60 pixels.
    constexpr std::array<ControlCell, 4> cells{{
        {"chkAll", ControlKind::CheckBox, "&All", 0, 0, 1, 2},
        {"", ControlKind::Label, "Code", 1, 0},
        {"txtCode", ControlKind::LineEdit, "", 1, 1, 1, 1, 4, 60},
        {"btnUp", ControlKind::ToolButton, "", 0, 2, 2, 1},
    }};
    QWidget window;
    auto* grid = new QGridLayout(&window);
    const PlacedControls placed = ControlBuilder(&window).Place(*grid, cells);

    ASSERT_EQ(placed.All().size(), cells.size());
    auto* all = placed.Get<QCheckBox>("chkAll");
    auto* code = placed.Get<QLineEdit>("txtCode");
    ASSERT_NE(all, nullptr);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(all->text(), "&All");
    EXPECT_EQ(code->maxLength(), 4);
    EXPECT_EQ(code->maximumWidth(), 60);
    EXPECT_NE(placed.Get<QToolButton>("btnUp"), nullptr);
    // The wrong class or an unknown name gives nothing.
    EXPECT_EQ(placed.Get<QPushButton>("chkAll"), nullptr);
    EXPECT_EQ(placed.Get<QCheckBox>("chkNone"), nullptr);
    // A label keeps no name, and the table's order is the order of making.
    auto* label = qobject_cast<QLabel*>(placed.All()[1]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Code");
    EXPECT_TRUE(label->objectName().isEmpty());
    // The grid is itself a child of the window, so absolute indexes would be off. Comparing
    // neighbours tests the order of making without depending on that.
    EXPECT_EQ(window.children().indexOf(all) + 1, window.children().indexOf(label));

    // All() keeps the table's order, so entry i of the result can be checked against cell i, even
    // for the label that has no name.
    for (size_t i = 0; i < cells.size(); ++i) {
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(placed.All()[i]), &row, &column, &rows, &columns);
        EXPECT_EQ(std::vector<int>({row, column, rows, columns}),
                  std::vector<int>(
                      {cells[i].row, cells[i].column, cells[i].rowSpan, cells[i].columnSpan}))
            << cells[i].text;
    }
}

// Cells of several grids, made in order: a caption finds its buddy by name,
// each control gets what its cell says and lands in the grid it names, or
// in none when the window lays it out itself.
TEST(ControlBuilderTest, CellsGoToTheirOwnGridsWithTheirSettings)
{
    QWidget window;
    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    // Only the left grid becomes the window's layout. The right one stands alone, so controls
    // placed in it get their parent from the builder and not from a layout.
    window.setLayout(left);
    // A cell's grid number is an index into this array: 0 is left and 1 is right.
    QGridLayout* const grids[] = {left, right};
    const ControlCell cells[] = {
        {.name = "txtName",
         .kind = ControlKind::LineEdit,
         .columnSpan = 2,
         .maxLength = 12,
         .grid = 0,
         .tag = "7"},
        {.name = "cmbPlace",
         .kind = ControlKind::EditableComboBox,
         .row = 3,
         .maxLength = 20,
         .grid = 1},
        {.name = "chkAll",
         .kind = ControlKind::CheckBox,
         .text = "&All",
         .grid = kPlacedByWindow,
         .checked = true,
         .hidden = true},
        {.name = "btnGo",
         .kind = ControlKind::Button,
         .text = "&Go",
         .grid = kPlacedByWindow,
         .toolTip = "Go now",
         .autoDefault = false,
         .isDefault = true},
        {.name = "",
         .kind = ControlKind::Label,
         .text = "&Name",
         .column = 1,
         .grid = 1,
         .buddy = "txtName",
         .alignRight = true},
        {.name = "UDDays", .kind = ControlKind::SpinBox, .grid = 1, .minimum = -3, .maximum = 30},
    };
    const PlacedControls made = ControlBuilder(&window).PlaceInGrids(cells, grids);

    QLineEdit* name = nullptr;
    // Take fills the pointer and also returns it, so finding the control and checking that it
    // exists fit into one line.
    ASSERT_NE(made.Take(name, "txtName"), nullptr);
    EXPECT_EQ(name->maxLength(), 12);
    // The tag is kept as a dynamic property, so any widget class can carry one without being
    // subclassed.
    EXPECT_EQ(name->property("Tag").toString(), "7");
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    left->getItemPosition(left->indexOf(name), &row, &column, &rowSpan, &columnSpan);
    // The cell gives only its column span, so row and column fall back to 0 and the row span to 1.
    EXPECT_EQ(std::vector<int>({row, column, rowSpan, columnSpan}), std::vector<int>({0, 0, 1, 2}));

    auto* place = made.Get<QComboBox>("cmbPlace");
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(place->isEditable());
    // Text typed by the user stays in the edit field and is not added to the list of choices,
    // which is what Qt would do by default.
    EXPECT_EQ(place->insertPolicy(), QComboBox::NoInsert);
    // A combo box has no length limit for typed text of its own, so the cell's maximum has to
    // reach the line edit inside it.
    EXPECT_EQ(place->lineEdit()->maxLength(), 20);
    EXPECT_EQ(right->itemAtPosition(3, 0)->widget(), place);

    auto* all = made.Get<QCheckBox>("chkAll");
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->isChecked());
    // The window is never shown, so isVisible() would be false for every control. isHidden() is
    // true only for one hidden on purpose.
    EXPECT_TRUE(all->isHidden());
    // An index of -1 means that the layout does not hold the widget. The control exists and has
    // its settings, but the window must place it.
    EXPECT_EQ(left->indexOf(all), -1);
    EXPECT_EQ(right->indexOf(all), -1);

    auto* go = made.Get<QPushButton>("btnGo");
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->autoDefault());
    // The two settings are independent: a button can be the default one while autoDefault is off.
    EXPECT_TRUE(go->isDefault());
    EXPECT_EQ(go->toolTip(), "Go now");

    QLayoutItem* caption = right->itemAtPosition(0, 1);
    ASSERT_NE(caption, nullptr);
    auto* label = qobject_cast<QLabel*>(caption->widget());
    ASSERT_NE(label, nullptr);
    // With a buddy, the shortcut in the caption (Alt+N for &Name) moves the focus to the name
    // field.
    EXPECT_EQ(label->buddy(), name);
    // The alignment belongs to the layout item, not to the label, so it is read from the caption's
    // item.
    EXPECT_EQ(caption->alignment(), Qt::AlignRight);

    auto* days = made.Get<QSpinBox>("UDDays");
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(std::vector<int>({days->minimum(), days->maximum()}), std::vector<int>({-3, 30}));
}

// Rows and columns take their cells at their ends in the table's order,
// each with its share of the room left over (and the room a cell asks for
// before it); a window's own cell stays out.
TEST(ControlBuilderTest, CellsGoToTheEndsOfTheirRowsAndColumnsWithTheirStretch)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    QHBoxLayout row;
    // As with grids, a cell's grid number picks the box. Cells that name none, such as the title
    // and the list, go to the first one.
    QBoxLayout* const boxes[] = {column, &row};
    const ControlCell cells[] = {
        {.name = "lblTitle", .kind = ControlKind::Label, .text = "Title"},
        {.name = "btnOK",
         .kind = ControlKind::Button,
         .text = "&OK",
         .grid = 1,
         .stretchBefore = true},
        {.name = "lstItems", .kind = ControlKind::ListBox, .stretch = 3},
        {.name = "chkMore", .kind = ControlKind::CheckBox, .grid = kPlacedByWindow},
        {.name = "btnCancel", .kind = ControlKind::Button, .grid = 1, .alignRight = true},
    };
    const PlacedControls made = ControlBuilder(&window).PlaceInBoxes(cells, boxes);

    ASSERT_EQ(column->count(), 2);
    EXPECT_EQ(column->itemAt(0)->widget(), made.Get<QWidget>("lblTitle"));
    EXPECT_EQ(column->itemAt(1)->widget(), made.Get<QWidget>("lstItems"));
    // The title keeps a stretch of 0 and the list has 3, so the list takes all the spare height.
    EXPECT_EQ(std::vector<int>({column->stretch(0), column->stretch(1)}), std::vector<int>({0, 3}));
    // Two buttons make three items, because the stretch asked for before OK is an item of its own.
    // It holds no widget and pushes both buttons to the right.
    ASSERT_EQ(row.count(), 3);
    EXPECT_EQ(row.itemAt(0)->widget(), nullptr);
    EXPECT_EQ(row.itemAt(1)->widget(), made.Get<QWidget>("btnOK"));
    EXPECT_EQ(row.itemAt(2)->widget(), made.Get<QWidget>("btnCancel"));
    EXPECT_EQ(row.itemAt(2)->alignment(), Qt::AlignRight);
    EXPECT_EQ(column->indexOf(made.Get<QWidget>("chkMore")), -1);
    EXPECT_EQ(row.indexOf(made.Get<QWidget>("chkMore")), -1);
}

// A tool button shows the arrow its cell asks for, in place of a text; a
// control is kept at least as wide as its cell says.
TEST(ControlBuilderTest, CellsTakeTheirArrowsAndLeastWidths)
{
    QWidget window;
    auto* grid = new QGridLayout(&window);
    const ControlCell cells[] = {
        {.name = "", .kind = ControlKind::Label, .text = "Date", .minWidth = 36},
        {.name = "UpDown1Up0", .kind = ControlKind::ToolButton, .arrow = ControlArrow::Up},
        {.name = "Spin1Left", .kind = ControlKind::ToolButton, .arrow = ControlArrow::Left},
        {.name = "btnPlain", .kind = ControlKind::ToolButton, .text = "..."},
    };
    const PlacedControls made = ControlBuilder(&window).Place(*grid, cells);
    // The label has no name to look it up by, so it is fetched by its place in the table.
    EXPECT_EQ(made.At<QLabel>(0)->minimumWidth(), 36);
    EXPECT_EQ(made.Get<QToolButton>("UpDown1Up0")->arrowType(), Qt::UpArrow);
    EXPECT_EQ(made.Get<QToolButton>("Spin1Left")->arrowType(), Qt::LeftArrow);
    EXPECT_EQ(made.Get<QToolButton>("btnPlain")->arrowType(), Qt::NoArrow);
    EXPECT_EQ(made.Get<QToolButton>("btnPlain")->text(), "...");
    // A cell that gives no least width leaves Qt's default of 0 in place.
    EXPECT_EQ(made.Get<QToolButton>("btnPlain")->minimumWidth(), 0);
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <vector>

#include "ui/common/control_builder.h"

namespace zn {
namespace {

TEST(ControlBuilderTest, ControlsCarryTheirNamesTextsAndParent)
{
    QWidget window;
    const ControlBuilder make(&window);
    QPushButton* ok = make.Button("btnOK", "&OK");
    QPushButton* add = make.Button("btnAdd", "->", false);
    QLineEdit* kept = nullptr;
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

TEST(ControlBuilderTest, GridRowsPutLabelThenControlAcrossItsColumns)
{
    QWidget window;
    auto* grid = new QGridLayout(&window);
    const ControlBuilder make(&window);
    auto* title = make.Make<QLineEdit>("txtTitle");
    auto* note = make.Make<QLineEdit>("txtNote");

    EXPECT_EQ(AddGridRows(*grid, 2, {{"Title", title, 2}, {"Note", note}}), 4);

    int row = -1, column = -1, rows = 0, columns = 0;
    auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(2, 0)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Title");
    EXPECT_EQ(label->parentWidget(), &window);
    grid->getItemPosition(grid->indexOf(title), &row, &column, &rows, &columns);
    EXPECT_EQ(std::vector<int>({row, column, rows, columns}), std::vector<int>({2, 1, 1, 2}));
    grid->getItemPosition(grid->indexOf(note), &row, &column, &rows, &columns);
    EXPECT_EQ(std::vector<int>({row, column, rows, columns}), std::vector<int>({3, 1, 1, 1}));
    auto* noteLabel = qobject_cast<QLabel*>(grid->itemAtPosition(3, 0)->widget());
    ASSERT_NE(noteLabel, nullptr);
    EXPECT_EQ(noteLabel->text(), "Note");
}

} // namespace
} // namespace zn

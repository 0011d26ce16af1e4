// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/unsaved_charts_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "pages/drawing/qt_text.h"
#include "ui/common/control_builder.h"
#include "ui/common/placed_in_order.h"
#include "ui/database/unsaved_charts_controls.h"

namespace zn {

// Builds the list, the save frame and the command row, and ties them to the model. A click on Save
// or File... hands the selected row numbers to the model, and ShowModel then rebuilds the list
// from what the model holds. UpdateSaveCaptions follows each rebuild and each change of selection.
// The constructor loads the model last, when all the widgets these methods use exist, and starts
// with every chart selected.
UnsavedChartsDialog::UnsavedChartsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmUnsaved");
    setWindowTitle("Unsaved Charts");
    setMinimumSize(500, 250);
    resize(620, 360);
    auto* label1 = new QLabel(
        "Highlight charts to save  -  Use Ctrl or Shift + Mouse for multiple selections.", this);
    label1->setObjectName("Label1");
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setHeaderLabels({"Type", "ID", "Name", "Date", "Time"});
    FrameSave = new QGroupBox(this);
    FrameSave->setObjectName("FrameSave");
    // The variables are filled in table order: file label, Save, File.... The layout below shows
    // File... before Save, while the order of making stays that of the table.
    TakeInOrder(ControlBuilder(FrameSave).PlaceInGrids(UnsavedSaveControls(), {}), lblFile, btnSave,
                btnFile);
    auto* frame = new QHBoxLayout(FrameSave);
    frame->addWidget(lblFile, 1);
    frame->addWidget(btnFile);
    frame->addWidget(btnSave);
    TakeInOrder(ControlBuilder(this).PlaceInGrids(UnsavedCommands(), {}), btnDiscardAll, btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(ListView1, 1);
    layout->addWidget(FrameSave);
    layout->addLayout(CommandRow({btnDiscardAll}, {btnCancel}));

    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateSaveCaptions(); });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        model_.Save(SelectedRows());
        ShowModel();
    });
    connect(btnFile, &QPushButton::clicked, this, [this] {
        model_.ChooseFile(SelectedRows());
        ShowModel();
    });
    connect(btnDiscardAll, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        reject();
    });
    model_.Load();
    ShowModel();
    ListView1->selectAll();
    UpdateSaveCaptions();
}

void UnsavedChartsDialog::ShowModel()
{
    // The new items start unselected, so after a save or a file choice Save is disabled until
    // charts are highlighted again.
    ListView1->clear();
    for (const UnsavedChartRow& row : model_.Rows)
        ListView1->addTopLevelItem(new QTreeWidgetItem(QStringList{
            Q(row.Type), QString::number(row.ChartId), Q(row.Name), Q(row.Date), Q(row.Time)}));
    lblFile->setText(Q(model_.Name));
    UpdateSaveCaptions();
}

std::vector<int> UnsavedChartsDialog::SelectedRows() const
{
    std::vector<int> rows;
    // Item i shows model_.Rows[i], because ShowModel adds the rows in order; the model relies on
    // these positions.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->isSelected())
            rows.push_back(i);
    return rows;
}

void UnsavedChartsDialog::UpdateSaveCaptions()
{
    const int n = static_cast<int>(SelectedRows().size());
    btnSave->setEnabled(n > 0);
    FrameSave->setTitle(Q(UnsavedChartsModel::FrameCaption(n)));
    btnDiscardAll->setText(Q(model_.DiscardCaption()));
    QPalette palette = btnDiscardAll->palette();
    // Red while the button would discard charts, blue once the list is empty and it only exits, in
    // step with DiscardCaption.
    palette.setColor(QPalette::ButtonText, model_.Rows.empty() ? Qt::blue : Qt::red);
    btnDiscardAll->setPalette(palette);
}

bool UnsavedChartsCancelCloseDialog(QWidget* parent)
{
    // The code returned by exec() is not used; the answer comes from the flag the Cancel button
    // sets.
    UnsavedChartsDialog dialog(parent);
    dialog.exec();
    return dialog.Cancelled();
}

} // namespace zn

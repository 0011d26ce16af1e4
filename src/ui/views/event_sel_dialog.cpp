// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/event_sel_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/control_builder.h"
#include "ui/common/window_placement.h"

namespace zn {

namespace {

// Shows a chart's events in a list and passes the user's actions to EventSelModel, which holds the
// state and the rules. Signals carry clicks into the model, and ShowModel copies the model back
// into the widgets. The constructor leaves the list empty, so LoadList has to run before the
// dialog is shown. Closing ends in done, which settles whether a choice was made. This name is the
// key under which the window placement is both stored and restored.
constexpr std::string_view kEventSelForm = "frmEventSel";

} // namespace

EventSelDialog::EventSelDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmEventSel");
    // 5175 by 1500 twips at least.
    setMinimumSize(static_cast<int>(5175 / kTwipsPerPixel),
                   static_cast<int>(1500 / kTwipsPerPixel));
    resize(420, 320);
    auto* column = new QVBoxLayout(this);
    lstEvents = new QListWidget(this);
    lstEvents->setObjectName("lstEvents");
    column->addWidget(lstEvents, 1);
    auto* bottom = new QWidget(this);
    bottom->setObjectName("picPanelBottom");
    auto* grid = new QVBoxLayout(bottom);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* checks = new QGridLayout;
    auto* buttons = new QGridLayout;
    // The grid number of a cell is the index into this array, so the order must stay: 0 for the
    // check boxes, 1 for the buttons.
    QGridLayout* const rows[] = {checks, buttons};
    const PlacedControls cells = ControlBuilder(bottom).PlaceInGrids(kEventSelPanelCells, rows);
    cells.Take(chkAutoApply, "chkAutoApply");
    cells.Take(chkTransparent, "chkTransparent");
    cells.Take(btnEventsEdit, "btnEventsEdit");
    cells.Take(btnSelect, "btnSelect");
    cells.Take(btnApply, "btnApply");
    cells.Take(btnCancel, "btnCancel");
    checks->setColumnStretch(2, 1);
    buttons->setColumnStretch(1, 1);
    grid->addLayout(checks);
    grid->addLayout(buttons);
    column->addWidget(bottom);

    // Clearing and refilling the list also changes the current row. Without the guard, clear()
    // would set Selected to -1 before ShowModel has used it.
    connect(lstEvents, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!showing_)
            model_.ChooseLine(row);
    });
    // Moving through the list by keyboard just changes the selection; a mouse click also reaches
    // the model's auto apply.
    connect(lstEvents, &QListWidget::itemClicked, this,
            [this] { model_.lstEvents_Click(lstEvents->currentRow()); });
    // The model unloads itself on a double click if OK is enabled, and its Visible flag then tells
    // the window to close as well.
    connect(lstEvents, &QListWidget::itemDoubleClicked, this, [this] {
        model_.lstEvents_DblClick(lstEvents->currentRow());
        if (!model_.Visible)
            accept();
    });
    connect(chkAutoApply, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_)
            model_.AutoApply = on;
    });
    connect(chkTransparent, &QCheckBox::toggled, this,
            [this](bool on) { setWindowOpacity(on ? 0.75 : 1.0); });
    connect(btnApply, &QPushButton::clicked, this, [this] { model_.btnApply_Click(); });
    // The model must be unloaded before accept(): done then finds Visible false and does not turn
    // the choice into a cancel.
    connect(btnSelect, &QPushButton::clicked, this, [this] {
        model_.btnSelect_Click();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    // The editor can replace the whole list, so every widget is filled again from the model.
    connect(btnEventsEdit, &QPushButton::clicked, this, [this] {
        model_.btnEventsEdit_Click();
        ShowModel();
    });
}

void EventSelDialog::LoadList()
{
    RestoreWindowPlacement(*this, kEventSelForm);
    model_.Form_Load();
    ShowModel();
}

void EventSelDialog::ShowModel()
{
    // While this is set, the handlers for the row and for auto apply leave the model alone, so the
    // values being shown are not written back halfway.
    showing_ = true;
    setWindowTitle(QString::fromStdString(model_.Caption));
    lstEvents->clear();
    for (const std::string& line : model_.Lines)
        lstEvents->addItem(QString::fromStdString(line));
    // Selected is -1 for an empty list, which leaves no row current.
    lstEvents->setCurrentRow(model_.Selected);
    btnSelect->setEnabled(model_.SelectEnabled);
    btnApply->setEnabled(model_.ApplyEnabled);
    chkAutoApply->setEnabled(model_.ApplyEnabled);
    chkAutoApply->setChecked(model_.AutoApply);
    chkTransparent->setEnabled(model_.ApplyEnabled);
    showing_ = false;
}

// Accepting and rejecting both pass through here, so the placement is stored however the dialog
// ends.
void EventSelDialog::done(int result)
{
    StoreWindowPlacement(*this, kEventSelForm);
    // OK has unloaded the model with its choice; every other close cancels.
    if (model_.Visible)
        model_.Form_Unload();
    QDialog::done(result);
}

} // namespace zn

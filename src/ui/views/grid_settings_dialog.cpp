// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/grid_settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

#include "ui/common/control_builder.h"

namespace zn {

// Offers the aspect grid's angle options and passes each change to GridSettingsModel, which puts
// it into the settings and has the chart drawn again while the dialog is still open. FromModel
// brings the model's state back into the widgets with their signals blocked. Exit therefore has
// just to mark the settings as saved, while every way through reject undoes the changes.
GridSettingsDialog::GridSettingsDialog(std::function<void()> redraw, QWidget* parent)
    : QDialog(parent), model_(std::move(redraw))
{
    setObjectName("frmGridSettings");
    setWindowTitle("Grid Settings");
    // Made before the table's controls because Qt's default tab order follows the order of
    // construction.
    chkShowAngles = new QCheckBox("Show angles in aspect grid", this);
    auto* grid = new QGridLayout;
    const PlacedControls cells = ControlBuilder(this).Place(*grid, kGridSettingsCells);
    lblAngleIn = cells.Get<QLabel>("lblAngleIn");
    optDMS = cells.Get<QRadioButton>("optDMS");
    optDecimal = cells.Get<QRadioButton>("optDecimal");
    lblAngleBase = cells.Get<QLabel>("lblAngleBase");
    optTo180 = cells.Get<QRadioButton>("optTo180");
    optTo360 = cells.Get<QRadioButton>("optTo360");
    // Radio buttons under one parent exclude each other, so without two groups choosing "to 360°"
    // would clear the choice between DMS and decimal.
    auto* unitGroup = new QButtonGroup(this);
    unitGroup->addButton(optDMS);
    unitGroup->addButton(optDecimal);
    auto* baseGroup = new QButtonGroup(this);
    baseGroup->addButton(optTo180);
    baseGroup->addButton(optTo360);
    auto* buttons = new QGridLayout;
    const PlacedControls row = ControlBuilder(this).Place(*buttons, kGridSettingsButtonCells);
    auto* btnSave = row.Get<QPushButton>("btnSave");
    auto* btnCancel = row.Get<QPushButton>("btnCancel");
    buttons->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkShowAngles);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Loading and showing the model before the signals are connected keeps the opening of the
    // dialog from writing settings or drawing the chart.
    model_.Form_Load();
    FromModel();
    // The check box also governs whether the other options are enabled, so the widgets are
    // refreshed after the model has taken the change.
    connect(chkShowAngles, &QCheckBox::toggled, this, [this](bool on) {
        model_.chkShowAngles_Click(on);
        FromModel();
    });
    // One button of each pair is enough: choosing Decimal switches optDMS off, which arrives here
    // as false. Connecting both would draw the chart twice for one change.
    connect(optDMS, &QRadioButton::toggled, this, [this](bool on) { model_.optDMS_Click(on); });
    connect(optTo180, &QRadioButton::toggled, this, [this](bool on) { model_.optTo180_Click(on); });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        model_.btnSave_Click();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &GridSettingsDialog::reject);
}

// Escape and the window's close button come here as well as Cancel, so they restore the old
// settings too.
void GridSettingsDialog::reject()
{
    model_.btnCancel_Click();
    QDialog::reject();
}

void GridSettingsDialog::FromModel()
{
    const GridSettingsModel& m = model_;
    // Setting the check marks would otherwise emit toggled, and the model would write the settings
    // and redraw again.
    const QSignalBlocker b1(chkShowAngles), b2(optDMS), b3(optDecimal), b4(optTo180), b5(optTo360);
    chkShowAngles->setChecked(m.chkShowAngles);
    optDMS->setChecked(m.optDMS);
    optDecimal->setChecked(!m.optDMS);
    optTo180->setChecked(m.optTo180);
    optTo360->setChecked(!m.optTo180);
    for (QWidget* w : std::initializer_list<QWidget*>{optDMS, optDecimal, optTo180, optTo360,
                                                      lblAngleIn, lblAngleBase})
        w->setEnabled(m.OptionsEnabled);
}

} // namespace zn

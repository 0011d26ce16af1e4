// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/grid_settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace zn {

GridSettingsDialog::GridSettingsDialog(std::function<void()> redraw, QWidget* parent)
    : QDialog(parent), model_(std::move(redraw))
{
    setObjectName("frmGridSettings");
    setWindowTitle("Grid Settings");
    chkShowAngles = new QCheckBox("Show angles in aspect grid", this);
    lblAngleIn = new QLabel("Angle in:", this);
    optDMS = new QRadioButton("DMS", this);
    optDecimal = new QRadioButton("Decimal", this);
    lblAngleBase = new QLabel("Angle base:", this);
    optTo180 = new QRadioButton("to 180\u00b0", this);
    optTo360 = new QRadioButton("to 360\u00b0", this);
    auto* unitGroup = new QButtonGroup(this);
    unitGroup->addButton(optDMS);
    unitGroup->addButton(optDecimal);
    auto* baseGroup = new QButtonGroup(this);
    baseGroup->addButton(optTo180);
    baseGroup->addButton(optTo360);
    auto* btnSave = new QPushButton("&Exit", this);
    auto* btnCancel = new QPushButton("&Cancel", this);

    auto* grid = new QGridLayout;
    grid->addWidget(lblAngleIn, 0, 0);
    grid->addWidget(optDMS, 0, 1);
    grid->addWidget(optDecimal, 0, 2);
    grid->addWidget(lblAngleBase, 1, 0);
    grid->addWidget(optTo180, 1, 1);
    grid->addWidget(optTo360, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkShowAngles);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    model_.Form_Load();
    FromModel();
    connect(chkShowAngles, &QCheckBox::toggled, this, [this](bool on) {
        model_.chkShowAngles_Click(on);
        FromModel();
    });
    connect(optDMS, &QRadioButton::toggled, this, [this](bool on) { model_.optDMS_Click(on); });
    connect(optTo180, &QRadioButton::toggled, this, [this](bool on) { model_.optTo180_Click(on); });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        model_.btnSave_Click();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &GridSettingsDialog::reject);
}

void GridSettingsDialog::reject()
{
    model_.btnCancel_Click();
    QDialog::reject();
}

void GridSettingsDialog::FromModel()
{
    const GridSettingsModel& m = model_;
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

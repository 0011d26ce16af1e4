// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/net/lumora_options_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/messages/messages.h"
#include "platform/message_service.h"
#include "ui/common/control_builder.h"

namespace zn {

// Lets the user edit the news options, keeping the values in a model between the file and the
// controls. The constructor builds the controls, connects them, then loads the file and shows it
// through FromModel(). Edits return through ToModel(), when the check is switched and on OK, which
// saves. The window closes on OK only if the file was written.
LumoraOptionsWindow::LumoraOptionsWindow(std::string userFile, QWidget* parent)
    : QDialog(parent), userFile_(std::move(userFile))
{
    const ControlBuilder make(this);
    setObjectName("frmLumoraOptions");
    setWindowTitle("Lumora Options");
    setModal(true);

    auto* grid = new QGridLayout;
    QGridLayout* const grids[] = {grid};
    const PlacedControls placed = make.PlaceInGrids(LumoraOptionsControls(), grids);
    placed.Take(chkAutoCheck, "chkAutoCheck");
    placed.Take(lblInterval, "lblInterval");
    placed.Take(spnInterval, "spnInterval");
    placed.Take(chkShowOnUpdate, "chkShowOnUpdate");
    spnInterval->setSuffix(" days");
    lblInterval->setBuddy(spnInterval);
    grid->setColumnMinimumWidth(0, 20);
    // The table leaves this box to the window; left alignment keeps it at its own width instead of
    // filling the stretched column.
    grid->addWidget(spnInterval, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);

    btnOK = make.Button("btnOK", "&OK");
    btnOK->setDefault(true);
    btnCancel = make.Button("btnCancel", "&Cancel");
    btnCancel->setAutoDefault(false);

    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addStretch(1);
    column->addLayout(CommandRow({}, {btnOK, btnCancel}));

    // The controls are read first, or FromModel() would put the old interval back over one the
    // user has just changed.
    connect(chkAutoCheck, &QCheckBox::toggled, this, [this] {
        ToModel();
        FromModel();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // Takes in a number still being typed, which the box may not have turned into its value
        // yet.
        spnInterval->interpretText();
        ToModel();
        if (!model_.Save(userFile_)) {
            ShowMessage("The options could not be saved in " + userFile_ + ".", msg::Exclamation,
                        "Lumora");
            // The window stays open with the user's choices, so OK can be tried again.
            return;
        }
        accept();
    });

    model_.Load(userFile_);
    FromModel();
}

void LumoraOptionsWindow::FromModel()
{
    // Without the block, ticking the box would run ToModel() halfway through: a loaded interval of
    // 30 would be overwritten by the 0 the spin box still holds.
    const QSignalBlocker block(chkAutoCheck);
    chkAutoCheck->setChecked(model_.AutoCheck);
    spnInterval->setValue(model_.Interval);
    chkShowOnUpdate->setChecked(model_.ShowOnUpdate);
    lblInterval->setEnabled(model_.IntervalEnabled());
    // A disabled box keeps its value, and OK saves it like the others.
    spnInterval->setEnabled(model_.IntervalEnabled());
    chkShowOnUpdate->setEnabled(model_.ShowOnUpdateEnabled());
}

void LumoraOptionsWindow::ToModel()
{
    model_.AutoCheck = chkAutoCheck->isChecked();
    model_.Interval = spnInterval->value();
    model_.ShowOnUpdate = chkShowOnUpdate->isChecked();
}

void DisplayLumoraDirectOptions(const std::string& settingsFolder, const std::string& prefix,
                                QWidget* parent)
{
    LumoraOptionsWindow window(settingsFolder + prefix + "user.ini", parent);
    window.exec();
}

} // namespace zn

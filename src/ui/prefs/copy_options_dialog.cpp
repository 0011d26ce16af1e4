// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/copy_options_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/common/click_rows.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_column.h"
#include "ui/common/control_helpers.h"
#include "ui/prefs/copy_options_controls.h"

namespace zn {

// Builds the controls, connects them to the model, and only then loads the model and shows it.
// FromModel uses every control, so it cannot run before all of them exist.
CopyOptionsDialog::CopyOptionsDialog(QWidget* parent) : QDialog(parent)
{
    const ControlBuilder make(this);
    setObjectName("frmCopy");
    setWindowTitle("Copy Image To...");
    setModal(true);

    auto* destination = new QGroupBox("Destination", this);
    auto* destinationColumn = new QVBoxLayout(destination);
    const PlacedControls destinations =
        PlaceInColumn(destination, *destinationColumn, kCopyDestinationOptions);
    // The names come from the same table the buttons were made from, so the array index, the table
    // row and the number FromModel compares with Destination agree.
    for (int i = 0; i < 3; ++i)
        destinations.Take(optDest[static_cast<size_t>(i)],
                          kCopyDestinationOptions[static_cast<size_t>(i)].name);
    destinationColumn->addStretch(1);

    auto* types = new QGroupBox("Output File Type", this);
    const PlacedControls typeOptions =
        PlaceInColumn(types, *new QVBoxLayout(types), kCopyFileTypeOptions);
    for (int i = 0; i < 5; ++i)
        typeOptions.Take(optType[static_cast<size_t>(i)],
                         kCopyFileTypeOptions[static_cast<size_t>(i)].name);

    auto* special = new QGroupBox("Special Options", this);
    auto* specialGrid = new QGridLayout(special);
    const PlacedControls placed = ControlBuilder(special).Place(*specialGrid, kCopySpecialCells);
    placed.Take(chkCaptions, "chkCaptions");
    placed.Take(chkMonochrome, "chkMonochrome");
    placed.Take(lblJPEG, "lblJPEG");
    placed.Take(txtQuality, "txtQuality");
    txtQuality->setFixedWidth(48);
    // Sends the box's focus events through eventFilter, which selects the text on entry and hands
    // it to the model on leaving.
    txtQuality->installEventFilter(this);
    UpDown1 = new QScrollBar(Qt::Vertical, special);
    UpDown1->setObjectName("UpDown1");
    // Moves the bar's value from 0 to 1. The handler is connected further down, so this does not
    // reach the model as a change by the user.
    UpDown1->setRange(1, 100);
    // The up arrow raises the value.
    UpDown1->setInvertedAppearance(true);
    UpDown1->setInvertedControls(true);
    UpDown1->setFixedHeight(txtQuality->sizeHint().height());
    specialGrid->addWidget(UpDown1, 2, 2);
    // toggled also fires when FromModel sets the box; syncing_ keeps that from being written back
    // as a user's choice.
    connect(chkCaptions, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing_)
            model_.Captions = on;
    });
    connect(chkMonochrome, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing_)
            model_.Monochrome = on;
    });
    connect(UpDown1, &QScrollBar::valueChanged, this, [this](int value) {
        if (syncing_)
            return;
        // FromModel then brings the text box in line with the new number. Its own setValue cannot
        // start this handler again, because syncing_ is set.
        model_.UpDown1_Change(value);
        FromModel();
    });

    btnOK = make.Button("btnOK", "&OK");
    btnOK->setDefault(true);
    btnCancel = make.Button("btnCancel", "&Cancel");
    // Keeps Cancel from becoming the default button when it has the focus, so OK stays the
    // default.
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // The box applies what was typed when it loses the focus; OK takes
        // the focus too late for that when Enter pressed it.
        if (txtQuality->hasFocus()) {
            model_.txtQuality_LostFocus(txtQuality->text().toStdString());
            FromModel();
        }
        model_.btnOK_Click();
        accept();
    });
    // Cancel tells the model nothing; the dialog closes without btnOK_Click.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(destination);
    top->addWidget(types);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(special);
    all->addLayout(CommandRow({}, {btnOK, btnCancel}));

    // The rows refer to the buttons by name, so they are connected after the buttons are made. A
    // choice can change what else is enabled or checked, hence the full refresh after each click.
    ConnectClickRows(*this, kCopyOptionClicks, [this](const auto& row) {
        row.run(model_);
        FromModel();
    });
    model_.Form_Load();
    FromModel();
}

void CopyOptionsDialog::FromModel()
{
    // While this is set, the handlers of the check boxes and arrows ignore signals. A return added
    // before the reset at the end would leave them ignoring the user too.
    syncing_ = true;
    // Qt does not uncheck the checked button of an exclusive group directly. Going from 0 to 2,
    // button 0 stays checked until button 2 is set, which then clears it.
    for (size_t i = 0; i < optDest.size(); ++i)
        optDest[i]->setChecked(static_cast<int>(i) == model_.Destination);
    for (size_t i = 0; i < optType.size(); ++i) {
        optType[i]->setEnabled(model_.TypeEnabled[i]);
        optType[i]->setChecked(static_cast<int>(i) == model_.FileType);
    }
    chkCaptions->setChecked(model_.Captions);
    chkMonochrome->setChecked(model_.Monochrome);
    chkCaptions->setEnabled(model_.OptionsEnabled);
    chkMonochrome->setEnabled(model_.OptionsEnabled);
    lblJPEG->setEnabled(model_.QualityEnabled);
    SetControlEnabled(*txtQuality, model_.QualityEnabled);
    UpDown1->setEnabled(model_.QualityEnabled);
    UpDown1->setValue(model_.Quality);
    // Setting the same text again would still move the cursor and drop the selection, so it is
    // written only when it differs.
    if (txtQuality->text().toStdString() != model_.QualityText)
        txtQuality->setText(QString::fromStdString(model_.QualityText));
    syncing_ = false;
}

bool CopyOptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtQuality) {
        // Selecting waits for the event loop, so that a mouse press which gave the focus is
        // handled first and does not clear the selection.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, txtQuality, [this] { SelectAllText(*txtQuality); });
        else if (event->type() == QEvent::FocusOut) {
            // The typed text reaches the model only here or through OK, not at each key. FromModel
            // then shows the text the model holds.
            model_.txtQuality_LostFocus(txtQuality->text().toStdString());
            FromModel();
        }
    }
    // The focus events are only observed; passing them on lets the box handle them as usual.
    return QDialog::eventFilter(watched, event);
}

void RunCopyOptionsDialog(QWidget* parent)
{
    CopyOptionsDialog dialog(parent);
    // The result is not needed, since the OK handler has called the model before the dialog
    // closes.
    dialog.exec();
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/superimpose_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "ui/common/control_builder.h"
#include "ui/views/chart_view_model.h"

namespace zn {

// Builds the superimposition dialog and ties its widgets to a SuperimposeModel and the program
// settings. The model is loaded first and the widgets are filled from it; after that each click
// goes through a model function that changes model and settings together. Changes therefore hold
// at once, and closing the dialog without OK does not undo them. OK adds only the request for the
// reports to be drawn again.
SuperimposeDialog::SuperimposeDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Chart Superimposition");
    const std::vector<std::string> names(PointNames.begin(), PointNames.end());
    // Loading can also write to the settings: a point that is still 0 is given its default there.
    model_ = LoadSuperimpose(ProgramSettings, names);
    auto* layout = new QVBoxLayout(this);
    auto* frame1 = new QGroupBox("SuperImposition &Type", this);
    auto* types = new QGridLayout(frame1);
    optSuper = new QButtonGroup(this);
    const PlacedControls options1 = ControlBuilder(frame1).Place(*types, kSuperimposeTypeCells);
    // The button ids 0 to 2 are the model's type values, so the first three cells must be radio
    // buttons in that order.
    for (int i = 0; i < 3; ++i)
        optSuper->addButton(qobject_cast<QRadioButton*>(options1.All()[static_cast<size_t>(i)]), i);
    layout->addWidget(frame1);
    Frame2 = new QGroupBox("S&uperImposition Options", this);
    auto* options = new QGridLayout(Frame2);
    // Each label leads to its list: its access key shows underlined.
    const PlacedControls cells = ControlBuilder(Frame2).Place(*options, kSuperimposeOptionCells);
    cells.Take(Label1, "Label1");
    cells.Take(cmbPoint, "cmbPoint");
    cells.Take(Label2, "Label2");
    cells.Take(cmbPoint2, "cmbPoint2");
    cells.Take(chkSuper, "chkSuper");
    cells.Take(chkRadix, "chkRadix");
    layout->addWidget(Frame2);
    auto* ok = new QPushButton("&OK", this);
    layout->addWidget(ok);

    // Both lists hold the model's entries in the same order, so a list index can be handed to the
    // model as it is.
    for (const SuperimposeEntry& e : model_.entries) {
        cmbPoint->addItem(QString::fromStdString(e.text), e.data);
        cmbPoint2->addItem(QString::fromStdString(e.text), e.data);
    }
    // An index of -1, for a stored point not among the entries, leaves the list with nothing
    // selected.
    cmbPoint->setCurrentIndex(model_.pointIndex);
    cmbPoint2->setCurrentIndex(model_.point2Index);
    optSuper->button(model_.type)->setChecked(true);
    chkSuper->setChecked(model_.showImposed);
    chkRadix->setChecked(model_.useRadix);
    ShowEnabling();

    // The type is stored before ShowEnabling, which asks the model.
    connect(optSuper, &QButtonGroup::idClicked, this, [this](int id) {
        ChooseSuperimposeType(model_, ProgramSettings, id);
        ShowEnabling();
    });
    connect(cmbPoint, &QComboBox::activated, this,
            [this](int i) { ChooseSuperimposePoint(model_, ProgramSettings, 1, i); });
    connect(cmbPoint2, &QComboBox::activated, this,
            [this](int i) { ChooseSuperimposePoint(model_, ProgramSettings, 2, i); });
    // Either box stores the state of both, so one handler serves the two.
    auto checks = [this] {
        SetSuperimposeChecks(model_, ProgramSettings, chkSuper->isChecked(), chkRadix->isChecked());
    };
    connect(chkSuper, &QCheckBox::clicked, this, checks);
    connect(chkRadix, &QCheckBox::clicked, this, checks);
    // OK (not the close box) has the report windows draw again.
    connect(ok, &QPushButton::clicked, this, [this] {
        // Set before the dialog closes, so a report window activated by the closing finds it.
        ReportRedrawPending = true;
        accept();
    });
}

void SuperimposeDialog::ShowEnabling()
{
    Frame2->setEnabled(model_.OptionsEnabled());
}

} // namespace zn

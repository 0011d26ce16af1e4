// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/superimpose_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "ui/views/chart_view_model.h"

namespace zn {

SuperimposeDialog::SuperimposeDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Chart Superimposition");
    const std::vector<std::string> names(PointNames.begin(), PointNames.end());
    model_ = LoadSuperimpose(ProgramSettings, names);
    auto* layout = new QVBoxLayout(this);
    auto* frame1 = new QGroupBox("SuperImposition &Type", this);
    auto* types = new QVBoxLayout(frame1);
    optSuper = new QButtonGroup(this);
    const char* captions[] = {"&Zodiacal (Normal)", "By &Sign of Selected Points",
                              "By Exact &Position of Selected Points"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(captions[i], frame1);
        optSuper->addButton(option, i);
        types->addWidget(option);
    }
    layout->addWidget(frame1);
    Frame2 = new QGroupBox("S&uperImposition Options", this);
    auto* options = new QVBoxLayout(Frame2);
    // Each label leads to its list: its access key shows underlined.
    Label1 = new QLabel("&Base Point", Frame2);
    cmbPoint = new QComboBox(Frame2);
    Label1->setBuddy(cmbPoint);
    options->addWidget(Label1);
    options->addWidget(cmbPoint);
    Label2 = new QLabel("Super&Imposition Point", Frame2);
    cmbPoint2 = new QComboBox(Frame2);
    Label2->setBuddy(cmbPoint2);
    options->addWidget(Label2);
    options->addWidget(cmbPoint2);
    chkSuper = new QCheckBox("&Display SuperImposed Positions", Frame2);
    chkRadix = new QCheckBox("Use &Radix Point in Subsidiary Charts", Frame2);
    options->addWidget(chkSuper);
    options->addWidget(chkRadix);
    layout->addWidget(Frame2);
    auto* ok = new QPushButton("&OK", this);
    layout->addWidget(ok);

    for (const SuperimposeEntry& e : model_.entries) {
        cmbPoint->addItem(QString::fromStdString(e.text), e.data);
        cmbPoint2->addItem(QString::fromStdString(e.text), e.data);
    }
    cmbPoint->setCurrentIndex(model_.pointIndex);
    cmbPoint2->setCurrentIndex(model_.point2Index);
    optSuper->button(model_.type)->setChecked(true);
    chkSuper->setChecked(model_.showImposed);
    chkRadix->setChecked(model_.useRadix);
    ShowEnabling();

    connect(optSuper, &QButtonGroup::idClicked, this, [this](int id) {
        ChooseSuperimposeType(model_, ProgramSettings, id);
        ShowEnabling();
    });
    connect(cmbPoint, &QComboBox::activated, this,
            [this](int i) { ChooseSuperimposePoint(model_, ProgramSettings, 1, i); });
    connect(cmbPoint2, &QComboBox::activated, this,
            [this](int i) { ChooseSuperimposePoint(model_, ProgramSettings, 2, i); });
    auto checks = [this] {
        SetSuperimposeChecks(model_, ProgramSettings, chkSuper->isChecked(), chkRadix->isChecked());
    };
    connect(chkSuper, &QCheckBox::clicked, this, checks);
    connect(chkRadix, &QCheckBox::clicked, this, checks);
    // OK (not the close box) has the report windows draw again.
    connect(ok, &QPushButton::clicked, this, [this] {
        ReportRedrawPending = true;
        accept();
    });
}

void SuperimposeDialog::ShowEnabling()
{
    Frame2->setEnabled(model_.OptionsEnabled());
}

} // namespace zn

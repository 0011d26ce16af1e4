// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/time_zones_dialog.h"

#include "core/settings/program_settings.h"
#include "ui/common/control_builder.h"
#include "ui/places/tabbed_list.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zn {

// Lets the user pick a time zone and stores the choice according to who opened the window. ShowFor
// records the caller, refills the list and runs the dialog; OKButton_Click then writes the result
// to the caller's zone box or to the default zone. The model supplies rows, tab stops and
// selection, and Fill copies them into the widgets. ZonePickerZone has to be set before ShowFor,
// since Fill selects its row from it.
TimeZonesDialog::TimeZonesDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Time Zone Selection");
    TimeZoneList = new TabbedList(this);
    auto* order = new QGroupBox("Sort Order", this);
    auto* orderLayout = new QHBoxLayout(order);
    const char* captions[3] = {"&Full Name", "&Zone Time", "&Mnemonic"};
    for (int i = 0; i < 3; ++i) {
        OptionFull[i] = new QRadioButton(captions[i], order);
        orderLayout->addWidget(OptionFull[i]);
        // The button's index is the model's layout number. The clicked signal comes from the user
        // only, so setChecked in Fill does not call Fill again.
        connect(OptionFull[i], &QRadioButton::clicked, this, [this, i] {
            model_.SetLayout(i);
            Fill();
        });
    }
    chkTZLookup = new QCheckBox("Always use this time zone", this);
    OKButton = new QPushButton("&Select", this);
    CancelButton = new QPushButton("&Cancel", this);
    OKButton->setDefault(true);
    auto* buttons = CommandRow({chkTZLookup}, {OKButton, CancelButton});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TimeZoneList, 1);
    layout->addWidget(order);
    layout->addLayout(buttons);
    resize(520, 420);

    connect(TimeZoneList, &QTreeWidget::itemClicked, this,
            [this] { model_.Click(TimeZoneList->CurrentRow()); });
    connect(TimeZoneList, &QTreeWidget::itemDoubleClicked, this, [this] { OKButton_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    Fill();
}

void TimeZonesDialog::Fill()
{
    TimeZoneList->clear();
    // The stops depend on the layout, and setting them again also undoes widening by earlier rows.
    TimeZoneList->SetListTabStops(model_.TabStops());
    for (const AtlasListRow& row : model_.Rows())
        TimeZoneList->AddRow(row.Text, row.ItemData);
    OptionFull[model_.Layout()]->setChecked(true);
    model_.SelectCurrentZone();
    if (model_.SelectedRow() >= 0) {
        TimeZoneList->SetCurrentRow(model_.SelectedRow());
        TimeZoneList->SetTopRow(model_.TopRow());
    }
}

int TimeZonesDialog::ShowFor(QWidget* caller)
{
    caller_ = caller;
    // CheckBoxVisible compares this name, so it has to be set before the check box is shown or
    // hidden below.
    ZonePickerCaller = caller ? caller->objectName().toStdString() : std::string();
    Fill();
    chkTZLookup->setVisible(model_.CheckBoxVisible());
    chkTZLookup->setChecked(TimeZonesModel::CheckBoxChecked(ProgramSettings.AutoTimezone));
    return exec();
}

void TimeZonesDialog::OKButton_Click()
{
    // Moving through the list by keyboard sends no itemClicked, so the current row is passed to
    // the model here before the result is read.
    if (TimeZoneList->CurrentRow() >= 0)
        model_.Click(TimeZoneList->CurrentRow());
    const std::string result = model_.Result();
    if (!model_.CheckBoxVisible()) {
        if (caller_)
            if (auto* box = caller_->findChild<QLineEdit*>("TimezoneEntry"))
                box->setText(QString::fromStdString(result));
    } else {
        TimeZonesModel::StoreDefaultZone(result);
    }
    // This runs for every caller. Where the check box is hidden it still holds what ShowFor put
    // there: AutoTimezone true gives an unchecked box, which is stored as true again.
    TimeZonesModel::StoreAutoTimezone(chkTZLookup->isChecked());
    accept();
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/copy_charts_dialog.h"
#include "ui/common/control_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zn {

// Shows the place files a selection can be copied to and passes each user action to the model,
// which holds the choice and does the copying. A new row in the list goes to Choose, and the OK
// button then follows OKEnabled. Fill works the other way and redraws the widgets from the model,
// once at construction and again after a file was created. The model is built on the source
// window's model, which is passed by reference.
CopyChartsDialog::CopyChartsDialog(const PlaceDbModel& source, QWidget* parent)
    : QDialog(parent), model_(source)
{
    setObjectName("CopyCharts");
    setWindowTitle("Copy Selected Places");
    FromLabel = new QLabel(this);
    FromLabel->setObjectName("FromLabel");
    FromLabel->setFrameShape(QFrame::StyledPanel);
    File1 = new QListWidget(this);
    File1->setObjectName("File1");
    OKButton = new QPushButton("&OK", this);
    btnCreate = new QPushButton("Cre&ate...", this);
    CancelButton = new QPushButton("&Cancel", this);
    auto* buttons = CommandRow({OKButton, btnCreate}, {CancelButton});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Copy From", this));
    layout->addWidget(FromLabel);
    layout->addWidget(new QLabel("Copy To", this));
    layout->addWidget(File1, 1);
    layout->addLayout(buttons);
    resize(300, 320);

    connect(File1, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.Choose(row);
        OKButton->setEnabled(model_.OKEnabled());
    });
    // Activating a list item does not go through the button, so the disabled state of OK has to be
    // checked here too.
    connect(File1, &QListWidget::itemActivated, this, [this] {
        if (OKButton->isEnabled())
            OKButton_Click();
    });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(btnCreate, &QPushButton::clicked, this, [this] { btnCreate_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    Fill();
}

void CopyChartsDialog::Fill()
{
    // Rebuilding the list moves its current row; blocked until the end of the method, those moves
    // never reach Choose. OK is therefore set by hand below.
    const QSignalBlocker block(File1);
    FromLabel->setText(QString::fromStdString(model_.FromLabel()));
    File1->clear();
    for (const std::string& name : model_.Files())
        File1->addItem(QString::fromStdString(name));
    File1->setCurrentRow(model_.Chosen());
    OKButton->setEnabled(model_.OKEnabled());
}

void CopyChartsDialog::OKButton_Click()
{
    model_.Copy();
    accept();
}

void CopyChartsDialog::btnCreate_Click()
{
    // When Create returns false the model's list and choice are unchanged, so there is nothing to
    // redraw.
    if (model_.Create())
        Fill();
}

} // namespace zn

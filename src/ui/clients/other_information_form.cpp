// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/other_information_form.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/clients/appointments_manager_window.h"
#include "ui/common/control_builder.h"

namespace zn {

// Builds a small window of four captioned groups and sets which of its controls can be used. The
// constructor creates the widgets and then calls SetDataEntry, which derives the enabled and
// visible states from displayMode. The same call runs when the window is shown and when it becomes
// active, so a changed displayMode takes effect then without a setter. Showing the window also
// moves it beside the appointments manager if that is open.
frmOtherInformation::frmOtherInformation(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("frmOtherInformation");
    auto* column = new QVBoxLayout(this);
    // Each call appends one framed box to the column and returns the form layout inside it, so the
    // groups stand in the order of these calls.
    const auto group = [&](const char* caption) {
        auto* frame = new QGroupBox(caption, this);
        column->addWidget(frame);
        return new QFormLayout(frame);
    };
    const ControlBuilder make(this);
    const auto line = [&make](QLineEdit*& edit, const char* name) { return make.Make(edit, name); };
    const auto combo = [&make](QComboBox*& box, const char* name) { return make.Make(box, name); };
    QFormLayout* taxes = group("Taxes");
    taxes->addRow("Tax #:", line(txbTaxID, "txbTaxID"));
    taxes->addRow("Tax Percentage:", line(txbTaxPercent, "txbTaxPercent"));
    QFormLayout* rates = group("Rates");
    rates->addRow("Rate #:", line(txbRateID, "txbRateID"));
    rates->addRow("Rate Type:", combo(cmbRateType, "cmbRateType"));
    rates->addRow("Rate:", line(txbRate, "txbRate"));
    rates->addRow("Tax #:", combo(cmbTaxID, "cmbTaxID"));
    QFormLayout* categories = group("Client Categories");
    categories->addRow("Category #:", line(txbCategoryID, "txbCategoryID"));
    categories->addRow("Category Name:", line(txbCategoryName, "txbCategoryName"));
    QFormLayout* messages = group("Email Messages");
    messages->addRow("Email Message #:", line(txbEmailID, "txbEmailID"));
    rtbEmailText = new QTextEdit(this);
    rtbEmailText->setObjectName("rtbEmailText");
    rtbEmailText->setMaximumHeight(90);
    messages->addRow("Email Text:", rtbEmailText);

    btnCancel = make.Button("btnCancel", "Cancel");
    btnOK = make.Button("btnOK", "Process Delete");
    column->addLayout(CommandRow({}, {btnCancel, btnOK}));
    connect(btnCancel, &QPushButton::clicked, this, &frmOtherInformation::btnCancel_Click);
    // Must come last, because SetDataEntry dereferences the entries and both buttons.
    SetDataEntry();
}

void frmOtherInformation::SetDataEntry()
{
    const bool enabled = !displayMode;
    for (QWidget* w : std::initializer_list<QWidget*>{txbTaxPercent, cmbRateType, txbRate, cmbTaxID,
                                                      txbCategoryName, rtbEmailText})
        w->setEnabled(enabled);
    btnCancel->setVisible(enabled);
    btnOK->setVisible(enabled);
    // The number entries stay disabled in both modes; only the fields in the list above follow
    // displayMode.
    for (QLineEdit* number : {txbTaxID, txbRateID, txbCategoryID, txbEmailID})
        number->setEnabled(false);
}

void frmOtherInformation::btnCancel_Click()
{
    // The button is hidden in display mode, but the method is public, so a direct call must not
    // clear what is displayed.
    if (displayMode)
        return;
    for (QLineEdit* edit :
         {txbTaxID, txbTaxPercent, txbRateID, txbRate, txbCategoryID, txbCategoryName, txbEmailID})
        edit->clear();
    rtbEmailText->clear();
    // An empty box has no first item to go back to and is left alone.
    for (QComboBox* box : {cmbRateType, cmbTaxID})
        if (box->count() > 0)
            box->setCurrentIndex(0);
}

void frmOtherInformation::PlaceBesideManager()
{
    // With no manager on screen the window keeps its position.
    const frmAppointmentsManager* manager = ShownAppointmentsManagerWindow();
    if (!manager)
        return;
    const QRect frame = manager->frameGeometry();
    // Left plus width is the first column past the frame: left 100 and width 800 give 900, where
    // QRect::right() would give 899.
    move(frame.left() + frame.width(), frame.top());
}

void frmOtherInformation::showEvent(QShowEvent* event)
{
    PlaceBesideManager();
    SetDataEntry();
    QWidget::showEvent(event);
}

void frmOtherInformation::changeEvent(QEvent* event)
{
    // Qt sends ActivationChange on losing activation as well, so isActiveWindow() keeps only the
    // gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        SetDataEntry();
    QWidget::changeEvent(event);
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/midp_mod_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "ui/common/locale_numbers.h"

namespace zn {

MidpModDialog::MidpModDialog(QWidget* parent) : QDialog(parent), model_(MakeMidpModModel())
{
    setObjectName("frmMidpMod");
    setWindowTitle("Midpoint Report Options");
    auto* form = new QFormLayout(this);
    cmbModAng = new QComboBox(this);
    cmbModAng->setObjectName("cmbModAng");
    cmbModAng->setEditable(true);
    for (const std::string& item : model_.moduli)
        cmbModAng->addItem(ShownNumber(item));
    cmbModAng->setEditText(ShownNumber(model_.modulus));
    txbOrbAng = new QLineEdit(ShownNumber(model_.orb), this);
    txbOrbAng->setObjectName("txbOrbAng");
    form->addRow("Modulus", cmbModAng);
    form->addRow("Orb", txbOrbAng);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("btnCancel");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (!ReadNumberBox(*cmbModAng->lineEdit(), model_.modulus) ||
            !ReadNumberBox(*txbOrbAng, model_.orb))
            return;
        if (MidpModOk(model_))
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &MidpModDialog::reject);
}

void MidpModDialog::reject()
{
    // Esc and the window's close button cancel as Cancel does.
    MidpointReportCancelled = true;
    QDialog::reject();
}

} // namespace zn

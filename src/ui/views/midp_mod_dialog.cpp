// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/midp_mod_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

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
        cmbModAng->addItem(QString::fromStdString(item));
    cmbModAng->setEditText(QString::fromStdString(model_.modulus));
    txbOrbAng = new QLineEdit(QString::fromStdString(model_.orb), this);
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
        model_.modulus = cmbModAng->currentText().toStdString();
        model_.orb = txbOrbAng->text().toStdString();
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

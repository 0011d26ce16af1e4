// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/midp_mod_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "ui/common/control_builder.h"
#include "ui/common/locale_numbers.h"

namespace zn {

// Shows a modulus and an orb as editable text, filled from a model that is built before the
// controls are. OK reads both boxes into that model and then has MidpModOk parse and store them;
// it closes the window only when both steps succeed. Cancelling goes through the overridden
// reject, which raises the shared flag.
MidpModDialog::MidpModDialog(QWidget* parent) : QDialog(parent), model_(MakeMidpModModel())
{
    setObjectName("frmMidpMod");
    setWindowTitle("Midpoint Report Options");
    auto* form = new QFormLayout(this);
    const ControlBuilder make(this);
    make.Make(cmbModAng, "cmbModAng");
    cmbModAng->setEditable(true);
    for (const std::string& item : model_.moduli)
        cmbModAng->addItem(ShownNumber(item));
    // Set after the items, because adding the first item to an empty combo selects it and would
    // replace this text.
    cmbModAng->setEditText(ShownNumber(model_.modulus));
    make.Make(txbOrbAng, "txbOrbAng")->setText(ShownNumber(model_.orb));
    form->addRow("Modulus", cmbModAng);
    form->addRow("Orb", txbOrbAng);
    QPushButton* ok = make.Button("btnOK", "&OK");
    ok->setDefault(true);
    QPushButton* cancel = make.Button("btnCancel", "&Cancel");
    form->addRow(CommandRow({}, {ok, cancel}));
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
    // The flag is already set here, so slots on the rejected or finished signal see it.
    QDialog::reject();
}

} // namespace zn

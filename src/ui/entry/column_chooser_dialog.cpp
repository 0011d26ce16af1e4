// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/column_chooser_dialog.h"

#include "ui/common/dialog_state.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zn {

ColumnChooserDialog::ColumnChooserDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmColumns");
    setWindowTitle("Choose Columns");
    setModal(true);
    lstColumns = new QListWidget(this);
    lstColumns->setObjectName("lstColumns");
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    btnUp = button("btnUp", "Move &Up");
    btnDown = button("btnDown", "Move &Down");
    btnShow = button("btnShow", "&Show");
    btnHide = button("btnHide", "&Hide");
    btnOK = button("btnOK", "&OK");
    btnCancel = button("btnCancel", "&Cancel");
    btnOK->setDefault(true);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {btnUp, btnDown, btnShow, btnHide})
        side->addWidget(b);
    side->addStretch(1);
    side->addWidget(btnOK);
    side->addWidget(btnCancel);
    auto* all = new QHBoxLayout(this);
    all->addWidget(lstColumns, 1);
    all->addLayout(side);
    resize(300, 380);

    connect(lstColumns, &QListWidget::currentRowChanged, this, [this](int row) {
        if (syncing_)
            return;
        model_.lstColumns_Click(row);
        FromModel();
    });
    connect(lstColumns, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (syncing_)
            return;
        const int row = lstColumns->row(item);
        model_.lstColumns_Click(row);
        if ((item->checkState() == Qt::Checked) != model_.Items[static_cast<size_t>(row)].Shown)
            item->checkState() == Qt::Checked ? model_.btnShow_Click() : model_.btnHide_Click();
        FromModel();
    });
    connect(btnUp, &QPushButton::clicked, this, [this] { Run(&ColumnChooserModel::btnUp_Click); });
    connect(btnDown, &QPushButton::clicked, this,
            [this] { Run(&ColumnChooserModel::btnDown_Click); });
    connect(btnShow, &QPushButton::clicked, this,
            [this] { Run(&ColumnChooserModel::btnShow_Click); });
    connect(btnHide, &QPushButton::clicked, this,
            [this] { Run(&ColumnChooserModel::btnHide_Click); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        model_.btnOK_Click();
        done(QDialog::Accepted);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });

    model_.Form_Load();
    FromModel();
}

void ColumnChooserDialog::Run(void (ColumnChooserModel::*command)())
{
    (model_.*command)();
    FromModel();
}

void ColumnChooserDialog::FromModel()
{
    syncing_ = true;
    const auto& items = model_.Items;
    if (lstColumns->count() != static_cast<int>(items.size())) {
        lstColumns->clear();
        for (size_t i = 0; i < items.size(); ++i)
            lstColumns->addItem(QString());
    }
    for (size_t i = 0; i < items.size(); ++i) {
        QListWidgetItem* item = lstColumns->item(static_cast<int>(i));
        item->setText(QString::fromStdString(items[i].Name));
        item->setData(Qt::UserRole, items[i].Type);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(items[i].Shown ? Qt::Checked : Qt::Unchecked);
    }
    lstColumns->setCurrentRow(model_.Current);
    btnUp->setEnabled(model_.UpEnabled);
    btnDown->setEnabled(model_.DownEnabled);
    btnShow->setEnabled(model_.ShowEnabled);
    btnHide->setEnabled(model_.HideEnabled);
    syncing_ = false;
}

void ColumnChooserDialog::closeEvent(QCloseEvent* event)
{
    model_.Form_Unload();
    event->accept();
    done(QDialog::Rejected);
}

void ColumnChooserDialog::reject()
{
    close();
}

} // namespace zn

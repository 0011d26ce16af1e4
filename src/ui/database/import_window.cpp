// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/import_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "pages/drawing/qt_text.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_column.h"
#include "ui/common/placed_in_order.h"
#include "ui/database/import_controls.h"

namespace zn {

// Shows an ImportModel and passes the user's actions to it. Handlers change the model first and
// then redraw from it through ShowSources, ShowItems and ShowExisting, so the model holds the
// state and the widgets only mirror it. The widgets are built and connected before the model is
// loaded, and loading_ stays on until the first display is complete, which keeps the lists being
// filled from writing back into the selection.
ImportWindow::ImportWindow(ImportServices services, const std::string& settingsFolder,
                           QWidget* parent)
    : QDialog(parent), services_(std::move(services))
{
    setObjectName("frmImport");
    setWindowTitle("Import Charts and Settings");
    resize(640, 560);
    QLabel *label1 = nullptr, *label2 = nullptr, *label3 = nullptr;
    TakeInOrder(ControlBuilder(this).PlaceInGrids(ImportListControls(), {}), label1, List1, label2,
                lstWhatToImport, btnAll, btnNone, label3);
    lstWhatToImport->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* frame1 = new QGroupBox(" Existing files of same name ", this);
    frame1->setObjectName("Frame1");
    auto* frameLayout = new QVBoxLayout(frame1);
    TakeInOrder(PlaceInColumn(frame1, *frameLayout, ImportExistingChoices()), optExisting[0],
                optExisting[1], optExisting[2], optExisting[3], MergeCharts);
    // clicked comes only from the user and not from setChecked, so ShowExisting can set the
    // buttons without calling this again.
    for (int i = 0; i < 4; ++i)
        connect(optExisting[i], &QRadioButton::clicked, this, [this, i] {
            model_.Existing = i;
            ShowExisting();
        });
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    TakeInOrder(PlaceInColumn(this, *bottom, ImportCommands()), btnImport, btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(List1, 1);
    layout->addWidget(label2);
    layout->addWidget(lstWhatToImport, 3);
    layout->addLayout(CommandRow({btnAll, btnNone}, {}));
    layout->addWidget(label3);
    layout->addWidget(frame1);
    layout->addLayout(bottom);

    connect(List1, &QListWidget::itemClicked, this, [this] {
        model_.SelectSource(List1->currentRow());
        // Choosing "Other location..." can change the source's Base, which is part of its line, so
        // the sources are redrawn as well as the items.
        ShowSources();
        ShowItems();
    });
    connect(lstWhatToImport, &QListWidget::itemSelectionChanged, this, [this] {
        if (loading_)
            return;
        // Rows and model_.Selected match by index, because ShowItems adds one row for each offered
        // item.
        for (int i = 0; i < lstWhatToImport->count(); ++i)
            model_.Selected[static_cast<size_t>(i)] = lstWhatToImport->item(i)->isSelected();
    });
    connect(btnAll, &QPushButton::clicked, this, [this] {
        model_.SelectAll(true);
        ShowItems();
    });
    connect(btnNone, &QPushButton::clicked, this, [this] {
        model_.SelectAll(false);
        ShowItems();
    });
    connect(MergeCharts, &QCheckBox::toggled, this, [this](bool on) { model_.MergeCharts = on; });
    connect(btnImport, &QPushButton::clicked, this, [this] {
        // Import returns false when nothing is selected, and the window then stays open for
        // another try.
        if (model_.Import(services_))
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    model_.Load(settingsFolder);
    MergeCharts->setChecked(model_.MergeCharts);
    ShowSources();
    ShowItems();
    ShowExisting();
    loading_ = false;
}

ImportWindow::~ImportWindow()
{
    // Runs however the window was closed, so the merge option is remembered after Cancel too.
    model_.Unload();
}

void ImportWindow::ShowSources()
{
    const QSignalBlocker block(List1);
    List1->clear();
    for (const ImportSource& s : model_.Sources)
        List1->addItem(Q(s.Caption + "\t" + s.Base));
    List1->setCurrentRow(model_.CurrentSource);
}

void ImportWindow::ShowItems()
{
    // The earlier value is put back at the end instead of false, since the constructor calls this
    // while loading_ must remain on.
    const bool wasLoading = loading_;
    loading_ = true;
    lstWhatToImport->clear();
    for (size_t i = 0; i < model_.Items.size(); ++i) {
        auto* item = new QListWidgetItem(Q(ImportItemText(model_.Items[i])), lstWhatToImport);
        item->setSelected(model_.Selected[i]);
    }
    // No item is current.
    lstWhatToImport->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    loading_ = wasLoading;
}

void ImportWindow::ShowExisting()
{
    // Visits all four buttons, because the one chosen before must lose its bold type.
    for (int i = 0; i < 4; ++i) {
        optExisting[i]->setChecked(i == model_.Existing);
        QFont font = optExisting[i]->font();
        font.setBold(i == model_.Existing);
        optExisting[i]->setFont(font);
    }
}

} // namespace zn

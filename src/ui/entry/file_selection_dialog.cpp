// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/file_selection_dialog.h"

#include "ui/common/control_builder.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zn {

// Shows the chart files of a folder as rows with tick boxes and hands the answer to the model. The
// constructor builds the controls, places the window, loads the model and makes one row per item;
// ToModel later carries the ticks back by row number. OK, Cancel and closing each tell the model
// how the dialog ended before done() finishes it.
FileSelectionDialog::FileSelectionDialog(const std::string& chartsFolder, QWidget* parent)
    : QDialog(parent)
{
    const ControlBuilder make(this);
    setObjectName(kFileSelectionForm);
    setWindowTitle("Select Files");
    setModal(true);
    Label1 = new QLabel("Select Chart Files to Distribute", this);
    Label1->setObjectName("Label1");
    lvFiles = new QTreeWidget(this);
    lvFiles->setObjectName("lvFiles");
    lvFiles->setColumnCount(1);
    lvFiles->setHeaderLabels({"Files"});
    lvFiles->setRootIsDecorated(false);
    lvFiles->header()->setStretchLastSection(true);
    btnOK = make.Button("btnOK", "&OK");
    btnCancel = make.Button("btnCancel", "&Cancel");
    btnOK->setDefault(true);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Label1);
    all->addWidget(lvFiles, 1);
    all->addLayout(CommandRow({}, {btnOK, btnCancel}));
    resize(320, 360);

    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry()
                             : QRect(0, 0, 1280, 1024);
    // The resize above must come first: width() and height() go in as the present size, 320 by
    // 360.
    const PixelArea placed =
        FileSelectionGeometry(width(), height(), screen.width(), screen.height(),
                              static_cast<int>(QGuiApplication::screens().size()));
    if (placed.width > 0 && placed.height > 0)
        setGeometry(placed.left, placed.top, placed.width, placed.height);

    model_.Form_Load(chartsFolder);
    for (const FileSelectionItem& file : model_.Items) {
        // Rows are added in the order of Items, with no sorting, because ToModel matches row i to
        // Items[i].
        auto* item = new QTreeWidgetItem(lvFiles, {QString::fromStdString(file.Name)});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, file.Ticked ? Qt::Checked : Qt::Unchecked);
    }
    // Current is -1 for a folder without chart files; there is then no row to select.
    if (model_.Current >= 0) {
        lvFiles->setCurrentItem(lvFiles->topLevelItem(model_.Current));
        lvFiles->scrollToItem(lvFiles->currentItem());
    }

    connect(btnOK, &QPushButton::clicked, this, [this] {
        SavePlacement();
        // The ticks must reach the model before btnOK_Click, which collects the names from Items.
        ToModel();
        model_.btnOK_Click();
        done(QDialog::Accepted);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        SavePlacement();
        model_.btnCancel_Click();
        done(QDialog::Rejected);
    });
}

void FileSelectionDialog::ToModel()
{
    for (int i = 0; i < lvFiles->topLevelItemCount(); ++i)
        model_.Items[static_cast<size_t>(i)].Ticked =
            lvFiles->topLevelItem(i)->checkState(0) == Qt::Checked;
}

// Reads geometry(), the area without the window frame, which matches the setGeometry call that
// restores it.
void FileSelectionDialog::SavePlacement()
{
    const QRect g = geometry();
    StoreFileSelectionGeometry({g.x(), g.y(), g.width(), g.height()});
}

// After OK or Cancel the model is already answered, so Form_Unload changes nothing; otherwise it
// records a cancel.
void FileSelectionDialog::closeEvent(QCloseEvent* event)
{
    model_.Form_Unload();
    event->accept();
    done(QDialog::Rejected);
}

// Goes through close() so that Esc reaches closeEvent and the model hears of the cancel. The base
// class version would finish the dialog without telling it.
void FileSelectionDialog::reject()
{
    close();
}

} // namespace zn

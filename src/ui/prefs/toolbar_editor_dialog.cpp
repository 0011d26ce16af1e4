// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/toolbar_editor_dialog.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "ui/common/click_rows.h"
#include "ui/common/control_builder.h"
#include "ui/prefs/toolbar_editor_controls.h"

namespace zn {

namespace {

// The picture and description of the button chosen in one of the lists.
QFrame* ToolbarButtonPanel(QWidget* owner, QLabel*& picture, QLabel*& description,
                           const char* pictureName, const char* descriptionName)
{
    auto* box = new QFrame(owner);
    box->setFrameShape(QFrame::StyledPanel);
    const ControlBuilder make(box);
    // Make fills the caller's pointer through the reference parameter, so the dialog's own members
    // point at these labels afterwards.
    make.Make(picture, pictureName)->setFixedSize(28, 28);
    make.Make(description, descriptionName)->setWordWrap(true);
    auto* row = new QHBoxLayout(box);
    row->addWidget(picture);
    row->addWidget(description, 1);
    // Keeps the panel from shrinking when ShowEntry hides the picture for a separator.
    box->setMinimumHeight(44);
    return box;
}

} // namespace

// Builds the controls, connects them and fills the lists last. The handlers for rows, add, remove
// and the arrows share one pattern: change the model, then let FromModel redraw both lists. The
// dialog keeps a reference to the toolbar, which must outlive it, and calls `rebuild` untested, so
// an empty function would throw on Save or Reset.
ToolbarEditorDialog::ToolbarEditorDialog(QToolBar& toolbar,
                                         std::function<void(const std::string&)> rebuild,
                                         QWidget* parent)
    : QDialog(parent), toolbar_(toolbar), rebuild_(std::move(rebuild))
{
    setObjectName("frmTBEdit");
    setWindowTitle("Edit Toolbar");
    setModal(true);
    const ControlBuilder make(this);
    make.Make(lstAvailable, "lstAvailable");
    make.Make(lstVisible, "lstVisible");
    btnAdd = make.Button("btnAdd", "->", false);
    btnDel = make.Button("btnDel", "<-", false);
    btnOK = make.Button("btnOK", "&Save", false);
    btnCancel = make.Button("btnCancel", "&Cancel", false);
    btnReset = make.Button("btnReset", "&Reset", false);
    // The two arrow names have to match the rows of kToolbarEditorClicks, which tie them to moves
    // of -1 and +1.
    make.Make(btnUp, "UpDown1Up")->setArrowType(Qt::UpArrow);
    make.Make(btnDown, "UpDown1Down")->setArrowType(Qt::DownArrow);
    QFrame* panel1 = ToolbarButtonPanel(this, img1, lblDesc1, "img1", "lblDesc1");
    QFrame* panel2 = ToolbarButtonPanel(this, img2, lblDesc2, "img2", "lblDesc2");

    auto* grid = new QGridLayout(this);
    make.Place(*grid, kToolbarEditorHeadings);
    grid->addWidget(lstAvailable, 1, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(btnAdd);
    middle->addWidget(btnDel);
    middle->addStretch(1);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(lstVisible, 1, 2);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(btnUp);
    arrows->addWidget(btnDown);
    arrows->addStretch(1);
    grid->addLayout(arrows, 1, 3);
    grid->addWidget(panel1, 2, 0);
    grid->addWidget(panel2, 2, 2);
    grid->addLayout(CommandRow({btnReset}, {btnOK, btnCancel}), 3, 0, 1, 4);
    resize(560, 440);

    connect(lstAvailable, &QListWidget::currentRowChanged, this, [this](int row) {
        // FromModel's own refilling also fires this signal. Without the test, the passing row
        // numbers would overwrite the model's selection and call FromModel again from inside
        // itself.
        if (syncing_)
            return;
        model_.AvailableSelected = row;
        FromModel();
    });
    connect(lstVisible, &QListWidget::currentRowChanged, this, [this](int row) {
        if (syncing_)
            return;
        model_.VisibleSelected = row;
        FromModel();
    });
    // Serves both the button and a double click; the focus goes back to the list so the keyboard
    // can carry on there.
    auto add = [this] {
        model_.btnAdd_Click();
        FromModel();
        lstAvailable->setFocus();
    };
    auto remove = [this] {
        model_.btnDel_Click();
        FromModel();
        lstVisible->setFocus();
    };
    connect(btnAdd, &QPushButton::clicked, this, add);
    connect(lstAvailable, &QListWidget::itemDoubleClicked, this, add);
    connect(btnDel, &QPushButton::clicked, this, remove);
    connect(lstVisible, &QListWidget::itemDoubleClicked, this, remove);
    ConnectClickRows(*this, kToolbarEditorClicks, [this](const auto& row) {
        row.run(model_);
        FromModel();
    });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        std::string layout;
        // When the model turns the save down, the dialog stays open and neither the toolbar nor
        // the settings file is touched.
        if (!model_.btnOK_Click(layout))
            return;
        rebuild_(layout);
        WriteSetting(kToolbarButtonsKey, layout, FormSettingsFile());
        accept();
    });
    connect(btnReset, &QPushButton::clicked, this, [this] {
        // The toolbar is rebuilt first because LoadFromToolbar takes the lists from its actions.
        // The dialog stays open, and no setting is written here.
        rebuild_("");
        LoadFromToolbar();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    LoadFromToolbar();
}

// Reads the toolbar's present actions into the model, so the lists start from what the toolbar
// really holds, hidden buttons included. The icons are kept aside by button number because the
// model receives only the items.
void ToolbarEditorDialog::LoadFromToolbar()
{
    std::vector<ToolbarItem> items;
    icons_.clear();
    for (QAction* action : toolbar_.actions()) {
        const std::optional<ToolbarItem> item =
            ToolbarItemOfAction(action->objectName().toStdString(), action->isSeparator(),
                                action->isVisible(), action->text().toStdString());
        // Actions that are not recognised as a toolbar item are left out of the editor.
        if (!item)
            continue;
        if (!item->separator)
            icons_[item->number] = action->icon();
        items.push_back(*item);
    }
    model_.Form_Load(items);
    FromModel();
}

// Shows one of three states: no entry empties both labels, a separator has text but no picture,
// and a button has its icon and tip.
void ToolbarEditorDialog::ShowEntry(const ToolbarEditorEntry* entry, QLabel& picture,
                                    QLabel& description)
{
    if (!entry) {
        picture.clear();
        description.clear();
        return;
    }
    if (entry->number == kToolbarSeparator) {
        picture.hide();
        description.setText(kToolbarSeparatorText);
        return;
    }
    // Undoes the hide() of a separator shown before; otherwise the next button would appear
    // without its picture.
    picture.show();
    const auto icon = icons_.find(entry->number);
    // A button without a stored icon gets an empty pixmap, which also removes the picture of the
    // entry before it.
    picture.setPixmap(icon == icons_.end() ? QPixmap() : icon->second.pixmap(24, 24));
    description.setText(QString::fromStdString(ToolbarButtonTip(entry->number)));
}

// Redraws both lists and both panels from the model, which holds the true selection; the widgets
// merely mirror it. It has to follow each change of the model, or the lists would show old rows.
void ToolbarEditorDialog::FromModel()
{
    // Clearing a list and setting its row both emit currentRowChanged, so the flag stays up until
    // both lists are filled.
    syncing_ = true;
    auto fill = [](QListWidget& list, const std::vector<ToolbarEditorEntry>& entries, int row) {
        list.clear();
        for (const ToolbarEditorEntry& entry : entries)
            list.addItem(QString::fromStdString(entry.text));
        list.setCurrentRow(row);
    };
    fill(*lstAvailable, model_.Available, model_.AvailableSelected);
    fill(*lstVisible, model_.Visible, model_.VisibleSelected);
    ShowEntry(ToolbarEntryAt(model_.Available, model_.AvailableSelected), *img1, *lblDesc1);
    ShowEntry(ToolbarEntryAt(model_.Visible, model_.VisibleSelected), *img2, *lblDesc2);
    syncing_ = false;
}

} // namespace zn

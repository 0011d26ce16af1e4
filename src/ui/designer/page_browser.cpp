// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/designer/page_browser.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

#include "pages/drawing/qt_text.h"
#include "platform/program_state.h"
#include "ui/common/control_builder.h"
#include "ui/common/form_services.h"
#include "ui/common/user_input_simple.h"
#include "ui/common/window_placement.h"
#include "ui/designer/page_browser_controls.h"
#include "ui/designer/page_browser_layout.h"
#include "ui/designer/thumbnail_grid.h"

namespace zn {

// Puts a PageBrowserModel on screen as a category list, a thumbnail grid, a scroll bar and
// buttons. Model commands from buttons, menus and keys go through Run, which calls the model and
// then Sync, so the widgets follow the model. The constructor begins and loads the model, showing
// or activating the window activates it, and done() or else the destructor unloads it, with
// unloaded_ recording that done() has run. While the widgets are updated, syncing_ silences the
// signals of the list and the scroll bar. RunPageBrowser wraps this whole life in one call and
// returns the model's result.
std::function<void(PageBrowser&)> PageBrowserShown;
ZN_PROGRAM_STATE_RESET(kResetUi + 62, PageBrowserShown, [] { PageBrowserShown = nullptr; });

PageBrowser::PageBrowser(PageBrowserModel& model, QWidget* parent) : QDialog(parent), model_(model)
{
    setObjectName("PageBrowser");
    setWindowTitle("Page Browser");
    setMinimumSize(kPageBrowserMinWidth, kPageBrowserMinHeight);
    setSizeGripEnabled(true);
    CategoryLabel = new QLabel("Categories:", this);
    CategoryList = new QListWidget(this);
    CategoryList->setObjectName("CategoryList");
    CategoryList->setContextMenuPolicy(Qt::CustomContextMenu);
    GridActions actions;
    actions.run = [this](const std::function<void()>& command) { Run(command); };
    actions.pageMenu = [this](QPoint at) {
        PreparePageMenu();
        mnuPopUp2->popup(at);
    };
    // DropTargetAt fills overList. A point below the last row gives category 0 with overList true,
    // a point outside the list gives 0 with overList false.
    actions.categoryAt = [this](QPoint at, bool& overList) {
        return CategoryOfRow(DropTargetAt(at, overList));
    };
    GraphicBrowser = new ThumbnailGridView(std::move(actions), model_, this);
    GraphicScroll = new QScrollBar(Qt::Vertical, this);
    GraphicScroll->setObjectName("GraphicScroll");
    picPanelBottom = new QWidget(this);
    auto* panel = new QHBoxLayout(picPanelBottom);
    panel->setContentsMargins(kPageBrowserMargin, 4, 24, 4);
    QBoxLayout* const panelRow[] = {panel};
    const PlacedControls made =
        ControlBuilder(picPanelBottom).PlaceInBoxes(PageBrowserPanelControls(), panelRow);
    made.Take(chkAutoApply, "chkAutoApply");
    made.Take(chkTransparent, "chkTransparent");
    made.Take(btnPageEdit, "btnPageEdit");
    made.Take(btnSelect, "btnSelect");
    made.Take(btnCancel, "btnCancel");
    made.Take(btnApply, "btnApply");

    mnuPopup1 = new QMenu(this);
    mnuPopUp2 = new QMenu(this);
    // The members the menus' rows fill, in the rows' order.
    std::array<QAction**, 10> kept = {&mnuRename, &mnuAdd,       &mnuDeleteTopic, &mnuSelect,
                                      &mnuView,   &mnuEdit,      &mnuCopy,        &mnuDelete,
                                      &mnuCreate, &mnuShowImages};
    std::size_t next = 0;
    // The n-th row fills the n-th member above, so the table and the array must change together. A
    // row too many makes at() throw, a row too few leaves the last members null.
    for (const PageBrowserMenuRow& row : PageBrowserMenuRows()) {
        QMenu* menu = row.onPages ? mnuPopUp2 : mnuPopup1;
        if (row.separatorBefore)
            menu->addSeparator();
        QAction* action = menu->addAction(row.text);
        action->setCheckable(row.checkable);
        connect(action, &QAction::triggered, this,
                [this, command = row.command] { Run([this, command] { (model_.*command)(); }); });
        *kept.at(next++) = action;
    }

    auto on = [this](auto* sender, auto signal, std::function<void()> command) {
        connect(sender, signal, this, [this, command] { Run(command); });
    };
    on(btnPageEdit, &QPushButton::clicked, [this] { model_.EditPage(); });
    on(btnSelect, &QPushButton::clicked, [this] { model_.Select(); });
    on(btnCancel, &QPushButton::clicked, [this] { model_.Cancel(); });
    on(btnApply, &QPushButton::clicked, [this] { model_.Apply(); });
    // clicked comes from the user only, so the setChecked calls in Sync do not run the command
    // again.
    connect(chkAutoApply, &QCheckBox::clicked, this,
            [this](bool checked) { Run([this, checked] { model_.AutoApplyClicked(checked); }); });
    connect(chkTransparent, &QCheckBox::clicked, this,
            [this](bool checked) { SetFormTranslucent(*this, checked); });
    connect(CategoryList, &QListWidget::itemSelectionChanged, this, [this] {
        if (syncing_)
            return;
        const QList<QListWidgetItem*> marked = CategoryList->selectedItems();
        if (marked.isEmpty())
            return;
        // The number is copied out before the command runs, because the Sync after it may rebuild
        // the list and delete the item.
        const auto category = static_cast<std::int16_t>(marked.first()->data(Qt::UserRole).toInt());
        Run([this, category] { model_.SelectCategory(category); });
    });
    connect(CategoryList, &QListWidget::customContextMenuRequested, this, [this](QPoint at) {
        QListWidgetItem* item = CategoryList->itemAt(at);
        // The menu's commands work on the current category, so the row under the pointer is made
        // current first. Beside the rows the current category stays and the menu still opens.
        if (item)
            Run([this, item] {
                model_.SelectCategory(static_cast<std::int16_t>(item->data(Qt::UserRole).toInt()));
            });
        PrepareCategoryMenu();
        mnuPopup1->popup(CategoryList->viewport()->mapToGlobal(at));
    });
    // Scrolling skips Run: only the grid has to be redrawn, and a full Sync for each step of the
    // bar is not needed.
    connect(GraphicScroll, &QScrollBar::valueChanged, this, [this](int value) {
        if (syncing_)
            return;
        model_.SetScrollTop(value);
        if (!model_.layoutBusy)
            GraphicBrowser->update();
    });
    // A focused child gets a key press before the dialog does, and could use up Return or the
    // arrows itself. The filter lets HandleKey see the key first.
    for (QWidget* w : std::initializer_list<QWidget*>{CategoryList, GraphicBrowser, GraphicScroll,
                                                      btnPageEdit, btnSelect, btnCancel, btnApply,
                                                      chkAutoApply, chkTransparent})
        w->installEventFilter(this);

    model_.Begin(model_.request, this);
    model_.Load();
    chkAutoApply->setChecked(model_.autoApply);
    btnApply->setVisible(model_.request.showApply);
    chkAutoApply->setVisible(model_.request.showApply);
    mnuView->setVisible(model_.request.showApply);
    mnuShowImages->setVisible(model_.cachingAvailable);
    resize(720, 520);
    // The default size is set before this call, so that a restored placement overrides it and not
    // the other way round.
    RestoreWindowPlacement(*this, PageBrowserPlacementName(model_.request.callerName));
    Sync();
}

// Covers a window destroyed without passing through done(), so that the model is unloaded once
// either way.
PageBrowser::~PageBrowser()
{
    if (!unloaded_)
        model_.Unload();
}

void PageBrowser::done(int r)
{
    if (!unloaded_) {
        // Set before Unload, so that events raised while closing no longer activate, deactivate or
        // sync the model. It also makes a second done() skip this block.
        unloaded_ = true;
        model_.Unload();
        StoreWindowPlacement(*this, PageBrowserPlacementName(model_.request.callerName));
    }
    QDialog::done(r);
}

void PageBrowser::Run(const std::function<void()>& command)
{
    command();
    // The command may have closed the window through CloseWindow, and Sync must not show an
    // unloaded model.
    if (!unloaded_)
        Sync();
}

void PageBrowser::FillCategoryList()
{
    // The old value is put back at the end instead of false, so a caller that has already set the
    // flag keeps it set.
    const bool was = syncing_;
    syncing_ = true;
    CategoryList->clear();
    for (const CategoryRow& row : model_.CategoryRows()) {
        auto* item = new QListWidgetItem(Q(row.name), CategoryList);
        item->setData(Qt::UserRole, row.category);
    }
    shownCategoryVersion_ = model_.CategoryListVersion();
    syncing_ = was;
}

void PageBrowser::SyncCategorySelection()
{
    const bool was = syncing_;
    syncing_ = true;
    for (int row = 0; row < CategoryList->count(); ++row) {
        QListWidgetItem* item = CategoryList->item(row);
        const bool current = item->data(Qt::UserRole).toInt() == model_.currentCategory;
        item->setSelected(current);
        // NoUpdate moves only the current item, the one the arrow keys start from, and leaves the
        // selection as set above.
        if (current)
            CategoryList->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    }
    syncing_ = was;
}

void PageBrowser::Sync()
{
    // The list is refilled only when its version has changed. The shown version starts at -1,
    // which makes the first Sync fill it for a model that counts from 0 or above.
    if (shownCategoryVersion_ != model_.CategoryListVersion())
        FillCategoryList();
    SyncCategorySelection();
    // setRange can move the bar and raise valueChanged. With the bar at 400 and a new maximum of
    // 250 it would jump to 250, and without the flag that value would be written to the model
    // before scrollTop is read below.
    syncing_ = true;
    const ThumbnailGrid& g = model_.grid;
    GraphicScroll->setRange(0, g.scrollMax);
    GraphicScroll->setSingleStep(g.smallChange);
    GraphicScroll->setPageStep(std::max(1, g.largeChange));
    GraphicScroll->setValue(g.scrollTop);
    GraphicScroll->setEnabled(g.scrollEnabled);
    syncing_ = false;
    const bool pageButtons = model_.PageButtonsEnabled();
    for (QPushButton* b : {btnPageEdit, btnSelect, btnApply})
        b->setEnabled(pageButtons);
    chkAutoApply->setChecked(model_.autoApply);
    mnuShowImages->setChecked(model_.showImages);
    GraphicBrowser->update();
}

std::int16_t PageBrowser::CategoryOfRow(int row) const
{
    if (row < 0 || row >= CategoryList->count())
        return 0;
    return static_cast<std::int16_t>(CategoryList->item(row)->data(Qt::UserRole).toInt());
}

int PageBrowser::RowOfCategory(std::int16_t category) const
{
    for (int row = 0; row < CategoryList->count(); ++row)
        if (CategoryOfRow(row) == category)
            return row;
    return -1;
}

int PageBrowser::DropTargetAt(QPoint gridPoint, bool& overList) const
{
    // mapTo and mapFrom need an ancestor, and the grid and the list are siblings, so the point
    // goes by way of the window. With the grid at x 200 and the list's viewport at x 10, the grid
    // point x -150 is x 50 in the window and x 40 in the list.
    const QPoint at =
        CategoryList->viewport()->mapFrom(this, GraphicBrowser->mapTo(this, gridPoint));
    const QRect list = CategoryList->viewport()->rect();
    overList = list.contains(at);
    if (!overList)
        return -1;
    const QModelIndex index = CategoryList->indexAt(at);
    return index.isValid() ? index.row() : -1;
}

void PageBrowser::PreparePageMenu()
{
    // Thumbnails count from 1, so 0 or less means that the menu was opened beside them. The items
    // that need a page are then hidden.
    const bool onThumb = model_.hotItem > 0;
    mnuSelect->setVisible(onThumb);
    mnuCopy->setVisible(onThumb);
    mnuView->setVisible(onThumb && model_.request.showApply);
    // isVisible() is also false while the window itself is hidden, so the menu has to be prepared
    // with the window on screen.
    mnuEdit->setVisible(onThumb && btnPageEdit->isVisible());
    mnuDelete->setVisible(onThumb && model_.CanDeletePage(model_.hotItem));
    mnuShowImages->setVisible(model_.cachingAvailable);
    mnuShowImages->setChecked(model_.showImages);
}

void PageBrowser::PrepareCategoryMenu()
{
    // Categories of 0 and below can be neither renamed nor deleted, and a category above 0 can be
    // deleted only when it has no pages.
    mnuRename->setEnabled(model_.currentCategory > 0);
    mnuDeleteTopic->setVisible(model_.currentCategory > 0 && !model_.CurrentCategoryHasPages());
}

bool PageBrowser::AskText(const std::string& caption, const std::string& prompt, std::string& text)
{
    if (askText)
        return askText(caption, prompt, text);
    UserInputSimple input(this);
    input.setWindowTitle(Q(caption));
    return input.Run(prompt, text);
}

void PageBrowser::FocusGrid()
{
    GraphicBrowser->setFocus();
}

void PageBrowser::CloseWindow()
{
    // The dialog code carries no outcome here: RunPageBrowser ignores it and returns model.result.
    done(QDialog::Accepted);
}

// True means that the key is used up. The cases of the switch work whichever control has the
// focus, so Return runs Select even on a focused button.
bool PageBrowser::HandleKey(QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Escape:
        Run([this] { model_.Escape(); });
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Run([this] { model_.Select(); });
        return true;
    case Qt::Key_Delete:
        Run([this] { model_.DeleteKey(); });
        return true;
    case Qt::Key_F5:
        Run([this] { model_.Refresh(); });
        return true;
    default:
        break;
    }
    // Without the focus on the grid the arrows are left to the focused control, so they still move
    // through the category list.
    if (!GraphicBrowser->hasFocus())
        return false;
    const std::pair<int, GridArrow> arrows[] = {{Qt::Key_Up, GridArrow::Up},
                                                {Qt::Key_Down, GridArrow::Down},
                                                {Qt::Key_Left, GridArrow::Left},
                                                {Qt::Key_Right, GridArrow::Right}};
    for (const auto& [code, arrow] : arrows)
        if (key->key() == code) {
            // The init-capture makes a copy under the same name, since a structured binding could
            // not be captured directly before C++20.
            Run([this, arrow = arrow] { model_.ArrowKey(arrow); });
            return true;
        }
    return false;
}

bool PageBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void PageBrowser::keyPressEvent(QKeyEvent* event)
{
    if (!HandleKey(event))
        QDialog::keyPressEvent(event);
}

// The dialog has no Qt layout of its own, so the controls stay where they were until this is
// called. It must run after each change of size.
void PageBrowser::LayoutControls()
{
    const PageBrowserLayout at =
        LayOutPageBrowser(width(), height(), GraphicScroll->sizeHint().width());
    const auto place = [](QWidget* w, const BrowserBox& box) {
        w->setGeometry(box.left, box.top, box.width, box.height);
    };
    place(picPanelBottom, at.panel);
    place(CategoryLabel, at.label);
    place(CategoryList, at.list);
    place(GraphicBrowser, at.grid);
    place(GraphicScroll, at.scroll);
}

void PageBrowser::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutControls();
    // Comes after LayoutControls, because the model needs the grid's new size and not the one
    // before the change.
    model_.Resize(GraphicBrowser->width(), GraphicBrowser->height(), GraphicBrowser->TextHeight());
    if (!unloaded_)
        Sync();
}

void PageBrowser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Both showing and activating the window can start the model, so each place tests active first
    // and a running model is not activated again.
    if (!model_.active && !unloaded_) {
        LayoutControls();
        model_.Resize(GraphicBrowser->width(), GraphicBrowser->height(),
                      GraphicBrowser->TextHeight());
        Run([this] { model_.Activate(); });
    }
}

bool PageBrowser::event(QEvent* event)
{
    // Coming back to the window (from the designer, say) looks for new and
    // deleted pages again.
    if (event->type() == QEvent::WindowActivate && !model_.active && !unloaded_ && isVisible())
        Run([this] { model_.Activate(); });
    else if (event->type() == QEvent::WindowDeactivate && !unloaded_)
        model_.Deactivate();
    return QDialog::event(event);
}

std::string RunPageBrowser(std::int16_t requiredCharts, const std::string& initialPage,
                           bool userPagesOnly, const std::string& callerName, bool showApply,
                           std::function<void(const std::string&)> applyPage, QWidget* parent)
{
    PageBrowserModel& model = BeginPageBrowse(requiredCharts, initialPage, userPagesOnly,
                                              callerName, showApply, std::move(applyPage));
    PageBrowser window(model, parent);
    // With the hook set the window is shown without waiting. If the hook leaves it open, done()
    // closes it, so the model is unloaded and the placement stored as after a normal close.
    if (PageBrowserShown) {
        window.show();
        PageBrowserShown(window);
        if (window.isVisible())
            window.done(QDialog::Rejected);
    } else {
        window.exec();
    }
    return model.result;
}

} // namespace zn

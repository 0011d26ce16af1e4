// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/net/links_window.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/messages/messages.h"
#include "pages/drawing/qt_text.h"
#include "platform/message_service.h"
#include "ui/common/control_builder.h"

namespace zn {

namespace {

// Where a leaf's row lives: group and row numbers.
constexpr int kGroupRole = Qt::UserRole;
constexpr int kRowRole = Qt::UserRole + 1;

} // namespace

// The tree items keep group and row numbers into groups_, not pointers, so groups_ must stay
// unchanged once the tree is filled.
LumoraLinksWindow::LumoraLinksWindow(std::vector<LinksGroup> groups, QWidget* parent)
    : QDialog(parent), openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      groups_(std::move(groups))
{
    const ControlBuilder make(this);
    setObjectName("frmLumoraLinks");
    setWindowTitle("Lumora");
    setModal(true);
    resize(560, 420);

    lblHint = new QLabel("The latest news, events and articles. Double-click an item to open "
                         "its web page.",
                         this);
    lblHint->setObjectName("lblHint");
    lblHint->setWordWrap(true);

    tvwLinks = new QTreeWidget(this);
    tvwLinks->setObjectName("tvwLinks");
    tvwLinks->setColumnCount(2);
    tvwLinks->setHeaderLabels({"Title", "Date"});
    // Qt stretches the last column by default. With that off, the date column fits its text and
    // the title column takes the rest.
    tvwLinks->header()->setStretchLastSection(false);
    tvwLinks->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tvwLinks->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    for (size_t g = 0; g < groups_.size(); ++g) {
        auto* branch = new QTreeWidgetItem(tvwLinks, {Q(groups_[g].name)});
        QFont bold = branch->font(0);
        bold.setBold(true);
        branch->setFont(0, bold);
        // A category has no date: its name may use the date column too.
        branch->setFirstColumnSpanned(true);
        branch->setToolTip(0, Q(groups_[g].name));
        for (size_t r = 0; r < groups_[g].rows.size(); ++r) {
            const LinksRow& row = groups_[g].rows[r];
            auto* leaf = new QTreeWidgetItem(branch, {Q(row.title), Q(row.date)});
            // Just the leaves get these numbers; their absence is how RowOf() recognises a
            // category.
            leaf->setData(0, kGroupRole, static_cast<int>(g));
            leaf->setData(0, kRowRole, static_cast<int>(r));
            // Long titles are cut at the column's edge: the tip shows them
            // whole, with the page they open.
            leaf->setToolTip(0, row.openable ? Q(row.title) + "\n" + Q(row.url) : Q(row.title));
        }
    }
    tvwLinks->expandAll();
    if (tvwLinks->topLevelItemCount() > 0)
        tvwLinks->setCurrentItem(tvwLinks->topLevelItem(0));

    btnOpen = make.Button("btnOpen", "&Open");
    btnClose = make.Button("btnClose", "&Close");
    // Buttons in a dialog are auto-default unless told otherwise. Enter in the tree would then
    // press one as well as activate the item, opening the page twice or closing the window.
    btnClose->setAutoDefault(false);
    btnOpen->setAutoDefault(false);

    auto* column = new QVBoxLayout(this);
    column->addWidget(lblHint);
    column->addWidget(tvwLinks, 1);
    column->addLayout(CommandRow({}, {btnOpen, btnClose}));

    // The row pointer serves as the yes or no. A refused link still enables the button, so that
    // OpenSelected() can say why it does not open.
    const auto enableOpen = [this] { btnOpen->setEnabled(RowOf(tvwLinks->currentItem())); };
    connect(tvwLinks, &QTreeWidget::currentItemChanged, this, enableOpen);
    connect(tvwLinks, &QTreeWidget::itemActivated, this, [this] { OpenSelected(); });
    connect(btnOpen, &QPushButton::clicked, this, [this] { OpenSelected(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // The first category was made current before the signal was connected, so the button's state
    // is set by hand once.
    enableOpen();
}

// The pointer leads into groups_ and is null for no item, a category or numbers out of range.
const LinksRow* LumoraLinksWindow::RowOf(const QTreeWidgetItem* item) const
{
    if (!item || !item->data(0, kRowRole).isValid())
        return nullptr;
    const auto g = static_cast<size_t>(item->data(0, kGroupRole).toInt());
    const auto r = static_cast<size_t>(item->data(0, kRowRole).toInt());
    if (g >= groups_.size() || r >= groups_[g].rows.size())
        return nullptr;
    return &groups_[g].rows[r];
}

void LumoraLinksWindow::OpenSelected()
{
    const LinksRow* row = RowOf(tvwLinks->currentItem());
    if (!row)
        return;
    if (!row->openable) {
        ShowMessage(LinkRefusedText(*row), msg::Information, "Lumora");
        return;
    }
    const QUrl url(Q(row->url), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The opener comes last in the chain, so the browser is asked only once the scheme and host
    // have passed. A failed test and a failed opening give the same message.
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty() ||
        !openUrl(url))
        ShowMessage("The web page of \"" + row->title + "\" could not be opened.", msg::Exclamation,
                    "Lumora");
}

void DisplayLumoraLinks(const std::string& settingsFolder, const std::string& prefix,
                        QWidget* parent)
{
    // The parts are joined as they stand, so the folder must end in its separator. The list is
    // read anew at each opening.
    LumoraLinksWindow window(MakeLinksView(ReadLumoraLinks(settingsFolder + prefix + "link.ini")),
                             parent);
    window.exec();
}

} // namespace zn

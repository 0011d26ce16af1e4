// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "ui/net/links_model.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace zn {

// The list of news and links: categories as branches, items with their
// dates as leaves. A double-click, Enter or "&Open" opens the item's web
// page in the desktop's browser; any other kind of link is refused.
class LumoraLinksWindow : public QDialog {
  public:
    LumoraLinksWindow(std::vector<LinksGroup> groups, QWidget* parent = nullptr);

    QLabel* lblHint = nullptr;
    QTreeWidget* tvwLinks = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnClose = nullptr;

    // What opens a page (QDesktopServices::openUrl; tests record).
    std::function<bool(const QUrl&)> openUrl;

    // Opens the selected item's page; a category or a refused link opens
    // nothing (a refused link says why).
    void OpenSelected();

  private:
    const LinksRow* RowOf(const QTreeWidgetItem* item) const;
    std::vector<LinksGroup> groups_;
};

// Shows the links of kvznlink.ini in `settingsFolder` (the file is the
// prefix + "link.ini") modally over `parent`.
void DisplayLumoraLinks(const std::string& settingsFolder, const std::string& prefix,
                        QWidget* parent);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

#include "ui/designer/page_browser_model.h"

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;

namespace zn {

class ThumbnailGridView;

// "Page Browser": the page catalogue by category on the left, the pages of
// the current category as a grid of previews on the right, and the commands
// that choose a page, start the page designer and keep the catalogue. A thin
// window over the program's one PageBrowserModel.
class PageBrowser : public QDialog, public PageBrowserHost {
    Q_OBJECT
  public:
    PageBrowser(PageBrowserModel& model, QWidget* parent = nullptr);
    ~PageBrowser() override;

    PageBrowserModel& Model() { return model_; }
    // Model to widgets: the category list, the scroll bar, the buttons and
    // the grid.
    void Sync();
    // The category of a row of the list; 0 for none.
    std::int16_t CategoryOfRow(int row) const;
    int RowOfCategory(std::int16_t category) const;
    // The list row under a point of the grid, -1 outside the list or past
    // its rows; `overList` says whether the point lies over the list at all.
    int DropTargetAt(QPoint gridPoint, bool& overList) const;
    // The page menu's items as they would show for the hot thumbnail.
    void PreparePageMenu();
    void PrepareCategoryMenu();

    // PageBrowserHost
    bool AskText(const std::string& caption, const std::string& prompt, std::string& text) override;
    void FocusGrid() override;
    void CloseWindow() override;
    // Answers AskText in tests; empty: the one-line input dialog.
    std::function<bool(const std::string&, const std::string&, std::string&)> askText;

    QLabel* CategoryLabel = nullptr;
    QListWidget* CategoryList = nullptr;
    ThumbnailGridView* GraphicBrowser = nullptr;
    QScrollBar* GraphicScroll = nullptr;
    QWidget* picPanelBottom = nullptr;
    QPushButton* btnPageEdit = nullptr;
    QPushButton* btnSelect = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnApply = nullptr;
    QCheckBox* chkAutoApply = nullptr;
    QCheckBox* chkTransparent = nullptr;
    QMenu* mnuPopup1 = nullptr;
    QAction* mnuRename = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuDeleteTopic = nullptr;
    QMenu* mnuPopUp2 = nullptr;
    QAction* mnuSelect = nullptr;
    QAction* mnuView = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuCreate = nullptr;
    QAction* mnuShowImages = nullptr;

  public:
    void done(int r) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // Runs a model command and shows what it changed.
    void Run(const std::function<void()>& command);
    bool HandleKey(QKeyEvent* key);
    void FillCategoryList();
    void SyncCategorySelection();
    void LayoutControls();

    PageBrowserModel& model_;
    int shownCategoryVersion_ = -1;
    bool syncing_ = false;
    bool unloaded_ = false;
};

// Opens the browser modally for a caller and returns the full path of the
// page chosen (OK, or Apply before closing), or "" (Cancel).
std::string RunPageBrowser(std::int16_t requiredCharts, const std::string& initialPage,
                           bool userPagesOnly, const std::string& callerName, bool showApply,
                           std::function<void(const std::string&)> applyPage = {},
                           QWidget* parent = nullptr);

// Called with the browser once it shows, in place of waiting for the user
// (tests); empty: the window waits.
extern std::function<void(PageBrowser&)> PageBrowserShown;

} // namespace zn

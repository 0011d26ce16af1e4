// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/common/chart_list_form.h"
#include "ui/entry/anim_sel_model.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zn {

// "Chart Selection" (AnimSel): a thin widget over AnimSelModel in which the
// user gives every wheel of the page being animated a base chart and a
// dynamic method. Loaded once and kept: OK, Quit, Escape and the close box
// hide it, so its five wheel records survive until the next opening.
class AnimSelWindow : public ChartListForm {
  public:
    explicit AnimSelWindow(QWidget* parent = nullptr);
    ~AnimSelWindow() override;

    AnimSelModel& Model() { return model_; }

    // The animation window's opening for a page: caption (the page's
    // description), one placement per chart position, the rows of the user's
    // chart list (texts in list order). The wheels are read from
    // AnimatedCharts; from "Charts..." (fromCharts) every row is rewritten
    // from its record, otherwise the rows of the charts supplied. Shown
    // modal; true when OK copied the wheels into AnimatedCharts.
    bool Open(const std::string& caption, const std::vector<std::string>& placements,
              bool fromCharts, const std::vector<std::string>& chartRows);
    // The steps of Open before the window shows, and its modal showing.
    bool Prepare(const std::string& caption, const std::vector<std::string>& placements,
                 bool fromCharts, const std::vector<std::string>& chartRows);
    bool RunModal();
    // Tests act on the shown window here, before Open returns.
    std::function<void(AnimSelWindow&)> shown;

    void FromModel();

    QListWidget* WheelList = nullptr;
    QListWidget* lstDynTypes = nullptr;
    QGroupBox* frmDynType = nullptr;
    QLabel* Window = nullptr;
    QCheckBox *chkConverse = nullptr, *chkPrecessed = nullptr;
    QPushButton* btnMultiplier = nullptr;
    QLabel* lblMultiplier = nullptr;
    QPushButton *OKButton = nullptr, *CancelButton = nullptr, *ClearButton = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Run(const std::function<void()>& handler);

    AnimSelModel model_;
    std::function<void()> endModal_;
    bool accepted_ = false;
    bool syncing_ = false;
};

// The one chart selection window of the animation, made on first use.
AnimSelWindow& TheAnimSelWindow();
void ResetAnimSelWindow();

} // namespace zn

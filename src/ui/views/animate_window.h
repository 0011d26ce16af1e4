// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pages/model/page_class.h"
#include "pages/output/page_output.h"
#include "pages/render/wheel_hit.h"
#include "ui/places/location_model.h"
#include "ui/print/print_wait_model.h"
#include "ui/views/animate_commands.h"
#include "ui/views/animate_model.h"
#include "ui/views/animate_window_core.h"
#include "ui/views/chart_view_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;
class QVBoxLayout;
class QToolButton;

namespace zn {

class AnimatePicture;
class EventSelDialog;
class LocationDialog;

// "Animated Page" (frmAnimate): one page design with up to five charts, some
// of them moving through time. The rules live in AnimateModel; this window
// holds the controls, the timers and the picture, and draws the page as
// chart window 16.
class AnimateWindow : public QWidget, public AnimateWindowCore {
    Q_OBJECT
  public:
    explicit AnimateWindow(QWidget* parent = nullptr);
    ~AnimateWindow() override;

    void Timer1_Timer();
    void ShowAnimation() override;

    // Controls the tests reach.
    void KeyDown(int key); // Qt::Key_Left, Qt::Key_Right
    void KeyUp(int key);
    void TypeSteps(const std::string& text);
    void ChooseStepUnit(int unit);
    void SetSlider(int value);
    void ClickAutoDST(bool on);
    void ChooseWheelType(int index);
    void btnLocation_Click();
    void btnEvents_Click();
    void btnPrint_Click();
    void mnuPtr_Click(int mode);
    void mnuOrb_Click();
    void mnuChart_Click(int item);
    void Quit();

    // The mouse on the picture (picture pixels) and the spinner.
    void PicturePress(Qt::MouseButton button, QPointF position, std::int64_t nowMs);
    void PictureMove(QPointF position);
    void PictureRelease();
    void PictureDoubleClick(QPointF position);
    void SpinPress(bool leftHalf);
    void SpinRelease();
    // TimerSpin's tick while the spinner is held: one more step.
    void TimerSpin_Timer();
    // The right-click menu filled for a position, for tests.
    std::string FillOptionsMenu(QMenu& menu, QPointF position);

    // What the window shows.
    const QImage& Picture() const { return buffer_.Image(); }
    QPoint PictureOffset() const;
    QSize PictureSize() const;
    int PageReads() const { return pageReads_; }
    QTimer* UpdateTimer() const { return updateTimer_; }
    QTimer* SpinTimer() const { return timerSpin_; }
    QTimer* WaitTimer() const { return timer1_; }
    SecondClickWait& ClickWait() { return wait_; }
    int PointerStepMode = kStepDegree;
    int SpinSteps() const { return spinSteps_; }
    std::string DateText() const override;
    std::string TimeText() const override;
    std::string StepsText() const;
    QString SliderToolTip() const;
    bool ControlsEnabled() const;
    QWidget* PointerPanel() const { return pnlDial_; }

    // The windows it opens; tests answer them here. Unset: the real ones.
    std::function<void(EventSelDialog&)> eventSelShown;
    std::function<bool(LocationDialog&)> locationShown;
    std::function<bool(EventList&, const std::string&, int)> lifeEventsEditor;

    // WheelMouseForm
    bool DialPanelVisible() const override;
    void ShowDialPanel(int window, int position) override;
    void HideDialPanel() override;
    void SetChartMenu(const std::vector<ChartMenuItem>& items, bool separator) override;
    void DrawDialPointer(int window, int position, const WheelDesignRecord& design, float rotation,
                         int slot, float pointer) override;

    // AnimationWheels
    bool AnimationVisible() const override { return isVisible(); }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void AddRunButtons(QVBoxLayout& column);
    void AddMomentBoxes(QVBoxLayout& column);
    void AddSpeedControls(QVBoxLayout& column);
    void AddPointerPanel(QVBoxLayout& column);
    void AddPanelButtons(QVBoxLayout& column);
    void AddTimers();
    void InstallModelServices();
    void Form_Load();
    void Redraw(bool reloadPage);
    // Draws the page on the screen: loads and fits it when needed.
    bool DrawAnimatedPage(bool reload);
    void PrintAnimatedPage();
    void StartTickTimer(int ms) override;
    void StopTickTimer() override;
    void FocusPanel() override;
    void ShowMoment() override;
    void SyncControls() override;
    void SaveSettings();

    WindowBuffer buffer_;
    AnimatePicture* picture_ = nullptr;
    QWidget* area_ = nullptr;
    QWidget* picPanel_ = nullptr;
    std::array<QPushButton*, 5> btnAnimate_{};
    QRadioButton* optClock_[2] = {};
    QLineEdit *txtDate_ = nullptr, *txtTime_ = nullptr, *txtSteps_ = nullptr;
    QLabel* lblStep_ = nullptr;
    QComboBox *cmbStepType_ = nullptr, *cmbWheelType_ = nullptr;
    QSlider* slider_ = nullptr;
    QCheckBox* chkAutoDST_ = nullptr;
    QWidget* pnlDial_ = nullptr;
    QMenu* pointerMenu_ = nullptr;
    QTimer* updateTimer_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timerSpin_ = nullptr;
    SecondClickWait wait_;
    DialState dialState_;
    bool dragging_ = false;
    bool spinForward_ = true;
    int spinSteps_ = 0;
    QPointF clickPosition_;
    bool drawing_ = false;
    bool activatedOnce_ = false;
    bool resizing_ = false;
    bool movedPicture_ = false;
    int pageReads_ = 0;
    // The path of the page last read and the format chosen for the screen.
    std::string pagePath_;
    int formatIndex_ = 0;
    std::unique_ptr<LocationDialog> location_;
};

// The one animated chart window, made on first use.
AnimateWindow& TheAnimateWindow();
AnimateWindow* LoadedAnimateWindow();

} // namespace zn

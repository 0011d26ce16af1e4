// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "pages/output/page_output.h"
#include "pages/render/wheel_hit.h"
#include "ui/views/preview_model.h"
#include "ui/views/preview_windows_open.h"

class QCheckBox;
class QMenu;
class QPushButton;
class QToolButton;

namespace zn {

class PreviewPicture;

// "Chart Preview": one chart, or several charts in one design, as a single
// wheel or dial that fills the window. Its picture is chart window 17 of
// the shared wheel layout, so a dial's pointer works as on the chart
// windows. The ordinary window previews what the chart lists point at; a
// separate instance (IsInst) shows its own copy of a chart and keeps its
// placement under its own caption.
class PreviewWindow : public QWidget, public PreviewDrawer, public WheelMouseForm {
    Q_OBJECT
  public:
    PreviewWindow(bool isInst, const std::string& caption, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    void DrawPreview(int slot, const std::string& wheelFile);
    void DrawMultiPreview(const std::vector<int>& slots, const std::string& wheelFile,
                          bool captions);
    void DrawPreviewFromFile(const std::string& chartFile, std::int32_t record,
                             const std::string& wheelFile);
    void DrawOwnChart(std::shared_ptr<const CalcChartSlot> chart, const std::string& wheelFile);
    void DoReDraw();

    bool IsInst() const { return isInst_; }
    bool IsAlwaysOnTop = false;
    const PreviewModel& Model() const { return model_; }
    const WindowBuffer& Picture() const { return buffer_; }
    QCheckBox* chkOnTop = nullptr;
    QWidget* PointerPanel() const { return pnlDial_; }

    // The picture's mouse, in picture pixels.
    void PicturePress(Qt::MouseButton button, QPointF position);
    void PictureMove(QPointF position);
    void PictureRelease();
    // One step of the pointer of the dial under the panel.
    void StepDialPointer(bool direction);
    // "Pointer" menu: the step mode, and the chart (1..5) the pointer reads.
    void ChoosePointerStep(int mode);
    void ChoosePointerChart(int item);
    int PointerStepMode() const;
    QMenu* PointerMenu() const { return mnuHdr_; }

    // PreviewDrawer: the page previews on the picture.
    void Single(int slot, const std::string& wheelFile) override;
    void Multi(const std::vector<int>& slots, const std::string& wheelFile, bool captions) override;
    bool FromFile(const std::string& chartFile, std::int32_t record,
                  const std::string& wheelFile) override;

    // WheelMouseForm
    int DialPanelTag() const override { return dialTag_; }
    bool DialPanelVisible() const override;
    void ShowDialPanel(int window, int position) override;
    void HideDialPanel() override;
    void SetChartMenu(const std::vector<ChartMenuItem>& items, bool separator) override;
    void DrawDialPointer(int window, int position, const WheelDesignRecord& design, float rotation,
                         int slot, float pointer) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Load();
    void Unload();
    void PlaceDialPanel();
    // Makes this window's drawing the one window 17's layout describes.
    void ClaimLayout();
    void BuildPointerMenu();

    bool isInst_;
    std::string caption_;
    PreviewModel model_;
    WindowBuffer buffer_;
    PreviewPicture* picture_ = nullptr;
    QWidget* pnlDial_ = nullptr;
    QPushButton* btnPtrOptions_ = nullptr;
    QWidget* picBottom_ = nullptr;
    QMenu* mnuHdr_ = nullptr;
    std::vector<QAction*> mnuPtr_;
    std::vector<QAction*> mnuChart_;
    QAction* mnuChartSep_ = nullptr;
    int dialTag_ = 0;
    int stepMode_ = 0;
    DialState dial_;
    bool dragging_ = false;
    bool unloaded_ = false;
};

// The ordinary preview window, made on first use (shown by its callers).
PreviewWindow& ThePreviewWindow();
// A separate instance showing its own copy of a chart (none: blank), on top,
// placed under "_" + caption; it deletes itself when closed.
PreviewWindow* OpenPreviewInstance(const std::string& caption,
                                   std::shared_ptr<const CalcChartSlot> chart,
                                   const std::string& wheelFile);
// The chart database's preview goes to the ordinary window.
void InstallPreviewWindow();
// Every preview window goes (tests).
void ResetPreviewWindows();

} // namespace zn

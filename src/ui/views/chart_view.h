// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "pages/render/page_renderer.h"
#include "pages/render/wheel_hit.h"
#include "ui/views/chart_export.h"
#include "ui/views/chart_view_commands.h"
#include "ui/views/chart_view_images.h"
#include "ui/views/chart_view_model.h"

class QComboBox;
class QMenu;
class QListWidget;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace zn {

class ChartPicture;
class Rectify;

// "View Chart": the chart page window. It holds the pictures of chart
// windows 1..15, lists them on its side panel and shows the selected one;
// the page renderer draws into it through the page view host it installs.
// Pictures are kept at the screen's device pixel ratio, so pages stay sharp.
class ObjectPropertiesWindow;

class ChartView : public QWidget, public ChartViewImages {
    Q_OBJECT
  public:
    explicit ChartView(QWidget* parent = nullptr);
    ~ChartView() override;

    // "P&ages...": the page browser for the selected image's chart count;
    // OK and Apply show the chosen page in its place.
    void ChoosePage();
    // The selected image's picture.
    const QImage* SelectedImage() const;
    void DoReDraw() override;
    void Quit() override;
    // The window brought forward when this one quits (the eclipse search
    // window while its chart is shown); nullptr: the main window, which
    // stays where it is.
    void SetReturnForm(QWidget* form) { returnForm_ = form; }
    QWidget* ReturnForm() const { return returnForm_; }
    // The program's end: the window stores its placement and closes for
    // good (the user's close only hides it).
    void Unload();
    // The window's place, size and state in ZNDesktop.ini: restored when it
    // first shows (maximised when nothing is stored), stored when it unloads.
    void RestorePlacement();
    void StorePlacement();
    // Clear Images: every image, its list row and its picture go.
    void ClearImages();
    // "R&ectify...": the rectification window on the selected image's
    // first chart, modally; offered for natal and pre-natal geocentric
    // charts. Tests answer the window through rectifyShown.
    void ShowRectify();
    std::function<void(Rectify&)> rectifyShown;
    // "&Wheel Style..." ("D&ial Style..." for dials): the file manager on
    // the design the selected image's wheels share; without one shared style
    // the whole "Chart &Options" menu instead. Redraws afterwards.
    void ChooseWheelStyle();
    // The pointer menu's "Change Orb...": the midpoint orb of the dial
    // pointer, asked for, saved and drawn.
    void ChangeDialOrb();
    // Tests answer the right click's "Chart &Options" menu through it.
    std::function<void(QMenu&)> optionsMenuShown;
    // Asked before an export replaces a file; a yes/no question by default.
    ReplaceQuestion replaceQuestion;
    // The controller of mouse and keys, for the window and its tests.
    void PicturePress(Qt::MouseButton button, QPointF position, std::int64_t nowMs);
    void PictureMove(QPointF position);
    void PictureRelease();
    void PictureKey(int key);
    // A double click: the wait for a second press ends and the item under
    // the mouse is interpreted alone.
    void PictureDoubleClick(QPointF position);
    // A press (or with `pair` a second press after one at `remembered`) on
    // a wheel or grid, interpreted: the item goes into InterpSelection and
    // the Interpretations window shows it. Nothing for a press on no chart,
    // nor for a pair whose second press is not on another point.
    void ShowInterpForWheelClick(int window, QPointF current, QPointF remembered, bool pair);
    QWidget* PointerPanel() const { return pointerPanel_; }
    // "Properties of ...": the properties window of drawn object `object`
    // of a window; saved properties go into the page file and the page is
    // drawn again. Tests answer the window through propertiesDialogShown.
    void EditObjectProperties(int window, int object);
    std::function<void(ObjectPropertiesWindow&)> propertiesDialogShown;
    SecondClickWait& ClickWait() { return wait_; }
    QPoint PicturePosition() const;
    std::string LastHitName() const { return lastHitName_; }
    int LastHitPoint() const { return lastHitPoint_; }

    // WheelMouseForm
    bool DialPanelVisible() const override;
    void ShowDialPanel(int window, int position) override;
    void HideDialPanel() override;
    void DrawDialPointer(int window, int position, const WheelDesignRecord& design, float rotation,
                         int slot, float pointer) override;

    // PageViewHost
    WindowBuffer* ChartWindow(int window) override;
    void HideLastChartWindow() override;
    void ShowChartView(bool maximiseWhenMinimised) override;
    int ViewAreaWidth() const override;
    int ViewAreaHeight() const override;
    void FitPageToChartView(int window, const PageFormat& format, int viewType, bool printerOnly,
                            bool screenOnly) override;
    int ChartListIndex() const override;
    void SetChartListIndex(int index) override;
    void AddChartListItem(const std::string& text) override;
    void SetChartListItem(int index, const std::string& text) override;
    std::string ChartListItemText(int index) const override;
    void RemoveChartListItem(int index) override;
    void SetCaption(const std::string& caption) override;
    bool AskMetafileName(const std::string& title, const std::string& defaultName,
                         const std::string& filter, std::string& fileName) override;

    // "&Copy/Send...": the picture copy dialog (ShowCopyOptions), then what
    // its code asks for, unless it was cancelled.
    void CopySend();
    // The selected image as a copy code asks: 1 the picture on the
    // clipboard, 2 the page as an SVG drawing (and the picture) on the
    // clipboard, 3, 4, 5, 7 and 9 a bitmap, metafile, JPEG (JPEGQuality), GIF
    // or PDF file that the user names (or a PNG or SVG file, when the name
    // asks for one). E-mail (6, 8, 10) attaches the picture to a new mail.
    void CopyImageTo(int code);
    // Asked for the file of a copy: the chosen path, "" when cancelled. A
    // save file dialog by default; tests answer themselves.
    std::function<std::string(const std::string& filter, const std::string& suggested)>
        chooseImageFile;
    // Copy/Send and Print of the selected image.
    ChartExportResult ExportSelected(const std::string& path, int jpegQuality = 90);
    void PrintSelected();

    // The buttons that change the image's page, charts and wheel and
    // animate it; hidden on low windows.
    QWidget* PageButtons() const { return pageButtons_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void AddWheelChoice(QVBoxLayout& column, QWidget* panel);
    void AddPointerPanel(QVBoxLayout& column, QWidget* panel);
    void AddCommandButtons(QVBoxLayout& column, QWidget* panel);
    void AddPageButtons(QVBoxLayout& column, QWidget* panel);
    void InstallFileQuestions();
    void SelectListRow();
    // Shows the selected image with the commands that depend on it.
    void ShowSelectedImage();
    void ShowOptionsMenu(QPoint globalPosition, QPointF position);
    double DevicePixelRatio() const;

    std::array<std::unique_ptr<WindowBuffer>, kChartWindows + 1> buffers_;
    QListWidget* list_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    ChartPicture* picture_ = nullptr;
    QComboBox* wheelType_ = nullptr;
    QPushButton* swap_ = nullptr;
    QPushButton* reports_ = nullptr;
    QPushButton* rectify_ = nullptr;
    QPushButton* wheelStyle_ = nullptr;
    QWidget* pointerPanel_ = nullptr;
    QWidget* pageButtons_ = nullptr;
    std::array<double, kWindowCharts + 1> pointer_{};
    SecondClickWait wait_;
    bool dragging_ = false;
    std::string lastHitName_;
    int lastHitPoint_ = 0;
    bool drawing_ = false;
    bool unloading_ = false;
    bool placed_ = false;
    QPointer<QWidget> returnForm_;
};

// The one chart page window of the program, made on first use.
ChartView& TheChartView();
// The window when it has been made, else nullptr.
ChartView* LoadedChartView();

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/chartfiles/chart_text_formats.h"
#include "ui/files/position_export_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zn {

// "Export Chart Data": the positions of chosen charts as comma- or
// tab-separated text, to a file or the clipboard.
class PositionExportDialog : public QDialog {
  public:
    // The charts to export, asked for once when a run starts.
    using ChartsOfRun = std::function<std::unique_ptr<PositionExportCharts>()>;
    PositionExportDialog(QWidget* parent, bool selectedOnly, ChartsOfRun charts);
    ~PositionExportDialog() override;

    // The window's choices as they stand.
    PositionExportChoices Choices() const;
    void RefreshASCII();
    void Export();
    bool Running() const { return running_; }
    // Stops a run under way at its next chart or data type.
    void Stop() { stopRequested_ = true; }

    // The save dialog of "Browse..." (tests put a scripted one here): the
    // starting path in, the chosen path out, "" when cancelled.
    std::function<std::string(const std::string& start)> chooseFile;
    // Where the clipboard text goes (tests record it).
    ClipboardWriter putOnClipboard;

    QListWidget* lstType = nullptr;
    QListWidget* lstItem = nullptr;
    std::array<QRadioButton*, 2> optDest{}, optDelim{};
    QLineEdit* txtFileName = nullptr;
    QCheckBox* chkTitles = nullptr;
    QCheckBox* chkDetails = nullptr;
    QComboBox* cmbASCII = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnQuit = nullptr;
    QLabel* StatusBar1 = nullptr;

  private:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void EditASCII();
    void Browse();
    void UpdateEnabled();

    ChartsOfRun charts_;
    ChartTextFormats formats_;
    QPushButton* btnBrowse = nullptr;
    QPushButton* btnASCII = nullptr;
    bool running_ = false;
    bool stopRequested_ = false;
    bool closeAfterRun_ = false;
};

// Chart > "Export Charts as Text..." (the selected charts of the main list)
// and the chart database window's two exports.
void ShowPositionExport(QWidget* parent, bool selectedOnly,
                        PositionExportDialog::ChartsOfRun charts);

} // namespace zn

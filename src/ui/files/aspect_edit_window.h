// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

#include "ui/files/aspect_edit_model.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zn {

// The glyph and line sample of the shown aspect; typing sets the glyph.
class AspectSample : public QWidget {
  public:
    explicit AspectSample(QWidget* parent);
    void Show(const std::string& glyph, std::int32_t colour, int lineStyle, bool userAspect);
    std::function<void(const std::string& text)> typed;

  private:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    std::string glyph_;
    std::int32_t colour_ = 0;
    int lineStyle_ = 0;
    bool user_ = false;
};

// "Edit Aspect Set": the aspects of one set file with their orbs, the orb
// types and options and the point orb ratios.
class AspectEditWindow : public QDialog {
  public:
    explicit AspectEditWindow(QWidget* parent = nullptr);

    // Opens folder + editFile + ".asp"; false when the reader refused it.
    bool Open(const std::string& folder, const std::string& editFile);
    AspectEditModel& Model() { return model_; }

    void OKButton_Click();
    // Tests and the buttons: act on the model after taking the boxes' texts.
    void Run(const std::function<void()>& action);
    void Refresh();

    // The colour dialog of the colour button (tests put a scripted one here):
    // the starting colour and title in, the colour out.
    AspectEditModel::ColourChooser chooseColour;

  private:
    QLineEdit* MakeField(const char* name, int maxLength);
    void BuildFields();
    QGroupBox* BuildDetailsBox();
    QGridLayout* BuildOrbGrid();
    void BuildAdvancedPanels();
    void LayOutControls(QGroupBox* details);
    void ConnectControls();
    void TakeBoxes();
    void FillAspectList();
    void FillRatioList();
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    AspectEditModel model_;
    bool refreshing_ = false;
    QLineEdit* FileName_ = nullptr;
    QLineEdit* FileDesc_ = nullptr;
    QListWidget* Aspects_ = nullptr;
    QLineEdit* AspectNam_ = nullptr;
    QLineEdit* AspectAbb_ = nullptr;
    QLineEdit* AspectAng_ = nullptr;
    AspectSample* Window_ = nullptr;
    QToolButton* upStyle_ = nullptr;
    QToolButton* downStyle_ = nullptr;
    QPushButton* btnColor_ = nullptr;
    QPushButton* btnAdd_ = nullptr;
    QPushButton* btnDel_ = nullptr;
    QPushButton* RemoveButton_ = nullptr;
    QPushButton* RestoreButton_ = nullptr;
    QPushButton* btnAdvanced_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    std::array<QLineEdit*, AspectEditModel::kOrbBoxes> AspOrb_{};
    QLabel* lblLuminaries_ = nullptr;
    QLabel* lblOther_ = nullptr;
    QGroupBox* frm1_ = nullptr;
    QGroupBox* frm2_ = nullptr;
    std::array<QRadioButton*, 3> optOrbType_{};
    QCheckBox* chkSignAlso_ = nullptr;
    QCheckBox* chkUniDirect_ = nullptr;
    QCheckBox* chkUseMoeity_ = nullptr;
    QCheckBox* chkTrueBody_ = nullptr;
    QListWidget* Points_ = nullptr;
    QLineEdit* txtRatio_ = nullptr;
    QWidget* ratioPanel_ = nullptr;
};

// Registers the aspect set editor for the aspect set kinds (1 and 15).
void RegisterAspectSetEditor();

} // namespace zn

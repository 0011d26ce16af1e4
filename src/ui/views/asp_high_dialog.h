// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>

#include "ui/views/asp_high_model.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zn {

// frmAspHigh: "Aspect Highlighting & Filtering", modeless and always on
// top. OK hides it (its working copy and tab kept); Cancel, Esc and the
// close box unload it.
class AspHighDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AspHighDialog(QWidget* parent = nullptr);
    ~AspHighDialog() override;

    const AspHighModel& Model() const { return model_; }
    // Activate: the remembered tab, Apply only with a chart window showing,
    // the aspect list rebuilt when the aspect set file changed.
    void Activate();

    QTabWidget* tbsOptions = nullptr;
    std::array<QGroupBox*, 2> tabFrame{};
    QButtonGroup* optType = nullptr;
    QLineEdit* txtMaxThickness = nullptr;
    QSpinBox* udMaxThickness = nullptr;
    QLabel* lblMaxThickness = nullptr;
    QListWidget* lstOrbs = nullptr;
    QLineEdit* txtOrb = nullptr;
    QLabel* lblMaxOrb = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QCheckBox* chkDrawConjunction = nullptr;
    QCheckBox* chkAppSepStyle = nullptr;
    QButtonGroup* optFilter = nullptr;
    QLineEdit* txtOrbPercent = nullptr;
    QSpinBox* udMaxOrbFilter = nullptr;
    QLineEdit* txtMaxOrb = nullptr;
    QComboBox* cmbHarmonic = nullptr;
    QComboBox* cmbAspect = nullptr;
    QComboBox* cmbAspectPattern = nullptr;
    QComboBox* cmbPoint = nullptr;
    QComboBox* cmbAppSep = nullptr;
    QCheckBox* chkAutoApply = nullptr;
    QCheckBox* chkAutoReset = nullptr;
    QCheckBox* chkTransparent = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnCancel = nullptr;

    // Leaving the text boxes (also what focus loss runs).
    void txtOrb_LostFocus();
    void txtMaxThickness_LostFocus();
    void txtOrbPercent_LostFocus();
    void txtMaxOrb_LostFocus();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildHighlightPage();
    QWidget* BuildFilterPage();
    void Connect();
    void ShowBands();
    void ShowHighlightType();
    void ShowFilterType();
    void ShowThickness();
    void FillAspects();
    void SelectTab(int tag);
    void Unload();

    AspHighModel model_;
    bool unloading_ = false;
};

// The one dialog: made (loaded) on first use, shown and activated.
AspHighDialog& ShowAspHigh(QWidget* parent);
// The dialog while loaded, else nullptr.
AspHighDialog* LoadedAspHigh();

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>

#include "ui/prefs/colour_scheme_model.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace zn {

// The colour scheme dialog ("Chart/Report Color Scheme Selection"): a thin
// view of ColourSchemeModel with a sample box whose rows stand level with
// the colour file labels. ThisDev is handed to the constructor.
class ColourSchemeDialog : public QDialog {
  public:
    explicit ColourSchemeDialog(int thisDev, QWidget* parent = nullptr);

    ColourSchemeModel& Model() { return model_; }

    std::array<QRadioButton*, 2> optDevice{};
    QComboBox* cmbScheme = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnDelete = nullptr;
    std::array<QLabel*, 8> lblColType{};
    std::array<QLabel*, 8> lblFile{};
    std::array<QRadioButton*, 2> optGraphic{};
    QPushButton* btnClear = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<QRadioButton*, 3> optPalette{};
    std::array<QComboBox*, 2> cmbArtScheme{};
    QWidget* picDisplay = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // The top of the sample row of file label k, in the sample's pixels.
    int SampleRowTop(int label) const;

    // Esc and the close box: as Cancel.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The constructor's steps, each making one group of controls.
    QGroupBox* BuildDeviceChoice();
    void BuildSchemeControls();
    QGridLayout* BuildColourFileRows();
    void BuildPaletteChoice();
    QGroupBox* BuildArtSchemes();
    void FromModel();
    void LabelClicked(int label);
    ColourSchemeModel model_;
    bool syncing_ = false;
    bool closed_ = false;
};

// Opens the dialog modally over `parent` for the screen (0) or printer (1).
void RunColourSchemeDialog(int thisDev, QWidget* parent);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>

#include "ui/prefs/extras_model.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zn {

class GlyphBox;

// The user-defined points editor: a thin view of ExtrasModel. The opener
// sets formMode and calls LoadFileForEdit on the model before showing it.
// Save writes the file and closes; Cancel, Esc and the close box discard the
// changes. While it is open the glyph picker shows the standard glyph font,
// then the font chosen with Font...; it gets its earlier font back at close.
class ExtrasDialog : public QDialog {
  public:
    ExtrasDialog(std::int16_t formMode, const std::string& path, QWidget* parent = nullptr);
    ~ExtrasDialog() override;

    ExtrasModel& Model() { return model_; }

    QListWidget* lstSelected = nullptr;
    QListWidget* lstAvailable = nullptr;
    std::array<QRadioButton*, 10> optPType{};
    QLineEdit* txtFixed = nullptr;
    QPushButton* btnFile = nullptr;
    QLabel* lblFile = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
    QLineEdit* txtAbbr = nullptr;
    GlyphBox* txtGlyph = nullptr;
    QLabel* lblFont = nullptr;
    QPushButton* btnFont = nullptr;
    QPushButton* btnColor = nullptr;
    QPushButton* btnCharMap = nullptr;

    // Font... with the font already chosen (the font dialog's answer).
    void ApplyFont(const std::string& font);
    // Inserts a byte into the glyph box, as the picker does.
    void InsertGlyphByte(unsigned char byte);
    void ShowSelectedRowText();

    void reject() override;

  private:
    QGroupBox* BuildSelectedFrame();
    QGroupBox* BuildAvailableFrame();
    QGroupBox* BuildTypeFrame();
    void BuildSourceControls();
    void BuildCommandButtons();
    QGridLayout* BuildLookControls();
    void LayOutControls(QGroupBox* selectedFrame, QGroupBox* availableFrame, QGroupBox* typeFrame,
                        QGridLayout* look);
    void FromModel();
    void ShowLook();
    void ChooseSourceFile();
    ExtrasModel model_;
    std::string savedPickerFont_;
    bool syncing_ = false;
    bool closed_ = false;
};

// The glyph box: up to three glyph bytes drawn through the glyph map in the
// point's font and colour; keys add Latin-1 bytes and Backspace removes one.
class GlyphBox : public QWidget {
  public:
    explicit GlyphBox(QWidget* parent);
    std::string bytes;
    QFont glyphFont;
    QColor colour = Qt::black;
    QColor background = Qt::white;
    std::function<void()> changed;
    void Insert(unsigned char byte);

  protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    QSize sizeHint() const override { return {90, 34}; }
};

// Opens the editor modally on a file of extra ring points (formMode 0) or
// user-defined points (1).
void RunExtrasDialog(std::int16_t formMode, const std::string& path, QWidget* parent);

} // namespace zn

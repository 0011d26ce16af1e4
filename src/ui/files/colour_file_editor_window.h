// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QWidget>

#include <functional>
#include <string>

#include "ui/files/colour_file_editor_model.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace zn {

// The grid of glyphs, each in its colour, with the selected cell framed.
class ColourGridBox : public QWidget {
  public:
    ColourGridBox(ColourFileEditModel& model, QWidget* parent);
    bool reverse = false;
    std::function<void()> changed;

  private:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    ColourFileEditModel& model_;
};

// "Edit Colors": the colours of one colour file.
class ColourFileEditor : public QDialog {
  public:
    explicit ColourFileEditor(QWidget* parent = nullptr);

    // Reads the file of a sub-kind 0..5; false (told) when it cannot be read.
    bool Open(const std::string& path, const std::string& name, int subkind);
    ColourFileEditModel& Model() { return model_; }
    // Writes the colours; false (told, the edits kept) when it cannot.
    bool Save();
    void SetReverse(bool reverse);
    void ChooseColour();
    void Refresh();

    // The colour dialog (tests put a scripted one here): the starting colour
    // and title in; false when cancelled.
    ColourFileEditModel::ColourChooser chooseColour;

    ColourGridBox* picDisplay = nullptr;
    QRadioButton* OptionNormal = nullptr;
    QRadioButton* OptionReverse = nullptr;

  private:
    ColourFileEditModel model_;
    std::string path_;
    QLineEdit* FileName = nullptr;
    QLabel* lblName = nullptr;
};

void RegisterColourFileEditor();

} // namespace zn

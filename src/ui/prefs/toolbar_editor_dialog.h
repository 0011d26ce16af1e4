// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QIcon>

#include <functional>
#include <map>
#include <string>

#include "ui/prefs/toolbar_editor_model.h"

class QLabel;
class QListWidget;
class QPushButton;
class QToolBar;
class QToolButton;

namespace zn {

// The toolbar editor ("Edit Toolbar"): a thin view of ToolbarEditorModel
// over a toolbar whose actions are named "Btn" + three digits and "Sep" +
// a position. Save has the toolbar rebuilt from the new layout (`rebuild`,
// the main window's LoadButtonImages) and stores it as "Buttons" of
// "Toolbar1" in the form settings file; Reset rebuilds the default layout at
// once and stores nothing; Cancel and Esc store nothing.
class ToolbarEditorDialog : public QDialog {
  public:
    ToolbarEditorDialog(QToolBar& toolbar, std::function<void(const std::string&)> rebuild,
                        QWidget* parent = nullptr);

    ToolbarEditorModel& Model() { return model_; }

    QListWidget* lstAvailable = nullptr;
    QListWidget* lstVisible = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QToolButton* btnUp = nullptr;
    QToolButton* btnDown = nullptr;
    QLabel* img1 = nullptr;
    QLabel* lblDesc1 = nullptr;
    QLabel* img2 = nullptr;
    QLabel* lblDesc2 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnReset = nullptr;

  private:
    void LoadFromToolbar();
    void FromModel();
    void ShowEntry(const ToolbarEditorEntry* entry, QLabel& picture, QLabel& description);
    QToolBar& toolbar_;
    std::function<void(const std::string&)> rebuild_;
    std::map<int, QIcon> icons_;
    ToolbarEditorModel model_;
    bool syncing_ = false;
};

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QSize>

#include <string>
#include <vector>

class QCloseEvent;
class QListWidget;
class QPushButton;

namespace zn {

// One row of an ordered choice: a name the user reads, the id it stands for,
// whether it is chosen (ticked), whether it keeps its place, and a number
// that travels with the row when it moves (a column's width).
struct OrderedChoice {
    std::string Name;
    int Id = 0;
    bool Shown = false;
    bool Fixed = false;
    int Width = 0;
};

// A list the user ticks and puts in order ("Choose Columns"), without the
// window. A fixed row cannot move, and nothing moves past it. What OK does
// with the rows belongs to the list that was chosen for.
class OrderedChoiceModel {
  public:
    virtual ~OrderedChoiceModel() = default;

    std::vector<OrderedChoice> Rows;
    int Current = -1;
    bool UpEnabled = false, DownEnabled = false, ShowEnabled = false, HideEnabled = false;

    void lstColumns_Click(int row);
    void btnUp_Click();
    void btnDown_Click();
    void btnShow_Click();
    void btnHide_Click();
    // Takes the rows; clears DialogCancelled.
    virtual void btnOK_Click() = 0;
    // Any close: DialogCancelled set (OK clears it afterwards).
    void Form_Unload();

  private:
    void Move(int to);
};

// The window of an ordered choice: the rows as a ticked list beside Move Up,
// Move Down, Show, Hide, OK and Cancel, titled "Choose Columns". Esc, Cancel
// and the close box leave the choice as it was. The derived window loads its
// model and then calls FromModel.
class OrderedChoiceDialog : public QDialog {
  public:
    QListWidget* lstColumns = nullptr;
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
    QPushButton* btnShow = nullptr;
    QPushButton* btnHide = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void reject() override;

  protected:
    // `model` is only used once the window is shown or FromModel runs, so a
    // derived window may hand over a member it constructs later.
    OrderedChoiceDialog(OrderedChoiceModel& model, const char* objectName, QSize size,
                        QWidget* parent);
    void closeEvent(QCloseEvent* event) override;
    void FromModel();

  private:
    void Run(void (OrderedChoiceModel::*command)());
    OrderedChoiceModel& model_;
    bool syncing_ = false;
    bool done_ = false;
};

} // namespace zn

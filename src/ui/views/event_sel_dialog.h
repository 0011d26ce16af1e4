// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include "ui/views/event_sel_model.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace zn {

// The chart event selection dialog ("frmEventSel"): the thin window over
// EventSelModel. Its Apply acts on the window underneath while it stays
// open.
class EventSelDialog : public QDialog {
  public:
    explicit EventSelDialog(QWidget* parent = nullptr);

    EventSelModel& Model() { return model_; }
    // Form_Load: the list from CurrentEventList; the placement restored.
    void LoadList();
    void ShowModel();

    QListWidget* lstEvents = nullptr;
    QPushButton *btnSelect = nullptr, *btnApply = nullptr, *btnCancel = nullptr,
                *btnEventsEdit = nullptr;
    QCheckBox *chkAutoApply = nullptr, *chkTransparent = nullptr;

  protected:
    void done(int result) override;

  private:
    EventSelModel model_;
    bool showing_ = false;
};

} // namespace zn

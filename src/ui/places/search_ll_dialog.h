// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/places/search_ll_model.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace zn {

// "Radius Search": asks for a point and a distance; Start Search closes it
// with the request.
class SearchLLDialog : public QDialog {
  public:
    SearchLLDialog(SearchLLModel& model, QWidget* parent = nullptr);

    QLineEdit* LatD = nullptr;
    QLineEdit* LonD = nullptr;
    QLineEdit* Distance = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // The request of Start Search; nullopt after Cancel or Escape.
    const std::optional<RadiusSearchRequest>& Request() const { return request_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void btnOK_Click();
    SearchLLModel& model_;
    std::optional<RadiusSearchRequest> request_;
};

} // namespace zn

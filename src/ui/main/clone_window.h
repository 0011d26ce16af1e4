#pragma once

#include <QWidget>

#include "ui/main/main_window_model.h"

class QCheckBox;

namespace zn {

// A free-floating copy of the chart preview. It owns a copy of its chart, so
// it keeps showing it whatever happens to the chart list afterwards; its
// place is kept in ZNDesktop.ini under "_" + its caption.
class CloneWindow : public QWidget {
  public:
    explicit CloneWindow(const CloneRequest& request);
    QCheckBox* chkOnTop = nullptr;
    const CloneRequest& Request() const { return request_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QRectF PreviewArea() const;
    CloneRequest request_;
};

} // namespace zn

#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class QPixmap;
class QWidget;

namespace zn {

// The main window's background picture (the "MainBackGraphicFile" setting,
// an SVG drawing or any image Qt reads) scaled to cover `size` with its
// aspect kept and centred; a null pixmap when the file is missing or unreadable.
QPixmap MainBackgroundPicture(const QString& file, const QSize& size);

// Keeps the picture behind a list's items: on every resize (and when first
// shown) the list's base brush becomes the picture at the list's size and its
// text light. Without a readable picture the list keeps the system colours.
class MainBackground : public QObject {
  public:
    explicit MainBackground(QWidget* viewport);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Apply(QWidget* viewport);
    QString appliedFile_;
    QSize appliedSize_;
};

} // namespace zn

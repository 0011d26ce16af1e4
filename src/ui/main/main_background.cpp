#include "ui/main/main_background.h"

#include <QEvent>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>

#include "core/settings/program_settings.h"

namespace zn {

QPixmap MainBackgroundPicture(const QString& file, const QSize& size)
{
    if (file.isEmpty() || size.isEmpty())
        return {};
    QPixmap picture(size);
    picture.fill(QColor(0x0d, 0x17, 0x33));
    QPainter painter(&picture);
    if (file.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgRenderer drawing(file);
        if (!drawing.isValid())
            return {};
        const QSizeF own = drawing.defaultSize();
        const double scale = std::max(size.width() / own.width(), size.height() / own.height());
        const QSizeF drawn = own * scale;
        drawing.render(&painter, QRectF(QPointF((size.width() - drawn.width()) / 2,
                                                (size.height() - drawn.height()) / 2),
                                        drawn));
        return picture;
    }
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    const QImage scaled =
        image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawImage(
        QPoint((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2), scaled);
    return picture;
}

MainBackground::MainBackground(QWidget* viewport) : QObject(viewport)
{
    viewport->installEventFilter(this);
}

bool MainBackground::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
        Apply(static_cast<QWidget*>(watched));
    return false;
}

void MainBackground::Apply(QWidget* viewport)
{
    const QString file = QString::fromStdString(ProgramSettings.MainBackGraphicFile);
    if (file == appliedFile_ && viewport->size() == appliedSize_)
        return;
    appliedFile_ = file;
    appliedSize_ = viewport->size();
    const QPixmap picture = MainBackgroundPicture(file, viewport->size());
    if (picture.isNull())
        return;
    // The list widget owns the viewport; its palette colours the rows.
    QWidget* list = viewport->parentWidget() ? viewport->parentWidget() : viewport;
    QPalette palette = list->palette();
    palette.setBrush(QPalette::Base, QBrush(picture));
    palette.setColor(QPalette::Text, QColor(0xe8, 0xec, 0xf5));
    list->setPalette(palette);
    viewport->setAutoFillBackground(true);
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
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

// Paints the picture over a dark blue ground that shows through wherever it is transparent.
// Drawings are rendered straight at the final size, while other images are read and then scaled;
// both are centred, and what sticks out is cut off.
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
        // The larger ratio covers both sides. A 400x400 drawing on 800x600 gets max(2, 1.5) = 2,
        // is drawn 800x800 and starts at y = -100.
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

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/splash_window.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSvgRenderer>

#include "ui/shell/splash_files.h"

namespace zn {

namespace {

// Shows the start-up picture with the version line over it, and an optional OK button. Painting
// asks Picture for a pixmap matching the window's size and screen ratio, which is held in memory
// until either changes. An SVG drawing is also kept on disk as a PNG between runs, while any other
// picture is loaded and scaled. Without a usable picture the background, outline and version are
// still painted.
constexpr int kBorder = 2;
constexpr int kPictureWidth = 800, kPictureHeight = 520;

} // namespace

Initial::Initial() : QWidget(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint)
{
    setObjectName("Initial");
    setWindowTitle("Zenthra");
    setFixedSize(kPictureWidth + 2 * kBorder, kPictureHeight + 2 * kBorder);
    versionLine_ = QString::fromStdString(SplashVersionLine());
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->resize(80, 28);
    // In the 804 x 524 window the 80 x 28 button lands at (704, 480), leaving 20 pixels to its
    // right and 16 below.
    OKButton->move(width() - 100, height() - 44);
    // Without this the button would appear along with its parent window.
    OKButton->hide();
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
}

void Initial::OKButton_Click()
{
    // With no function set, the button only closes the splash.
    if (showMain_)
        showMain_();
    close();
}

namespace {

// Where the splash keeps its drawing rendered at `pixels`: the user's cache
// folder, named by the drawing's size and time, so that a changed drawing is
// drawn afresh. "" without a cache folder.
QString KeptPictureFile(const QString& drawing, const QSize& pixels)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QFileInfo info(drawing);
    if (folder.isEmpty() || !info.exists())
        return {};
    return QString::fromStdString(KeptSplashPictureName(folder.toStdString(), pixels.width(),
                                                        pixels.height(), info.size(),
                                                        info.lastModified().toMSecsSinceEpoch()));
}

} // namespace

const QPixmap& Initial::Picture(const QSize& size, qreal ratio)
{
    if (!pictureFileFound_) {
        pictureFile_ = QString::fromStdString(SplashPictureFile());
        pictureFileFound_ = true;
    }
    // A failed load is remembered too: the size and ratio are stored before drawing, so later
    // paints at that size get the null pixmap without another try.
    if (pictureSize_ == size && pictureRatio_ == ratio)
        return picture_;
    pictureSize_ = size;
    pictureRatio_ = ratio;
    picture_ = QPixmap();
    // At a ratio of 1.5, a size of 800 x 520 becomes 1200 x 780 real pixels, so the picture stays
    // sharp on a scaled screen.
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (pixels.isEmpty())
        return picture_;
    if (pictureFile_.endsWith(".svg", Qt::CaseInsensitive)) {
        // Drawing the picture takes longer than the rest of the splash: a
        // later start takes the image an earlier one kept of this drawing
        // at this size.
        const QString kept = KeptPictureFile(pictureFile_, pixels);
        // A kept file that can't be read or has another size is passed over, and the drawing is
        // rendered again.
        if (!kept.isEmpty() && picture_.load(kept, "PNG") && picture_.size() == pixels) {
            picture_.setDevicePixelRatio(ratio);
            return picture_;
        }
        QSvgRenderer drawing(pictureFile_);
        if (!drawing.isValid())
            return picture_ = QPixmap();
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved and converted.
            QPainter painter(&image);
            drawing.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        }
        if (!kept.isEmpty()) {
            QDir().mkpath(QFileInfo(kept).absolutePath());
            // QSaveFile puts the file in place only on commit, so a failed write leaves no partial
            // picture under the kept name. The splash itself doesn't depend on the save
            // succeeding.
            QSaveFile file(kept);
            if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG"))
                file.commit();
        }
        picture_ = QPixmap::fromImage(image);
    } else {
        const QImage image(pictureFile_);
        if (image.isNull())
            return picture_;
        picture_ = QPixmap::fromImage(
            image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // Marks the 1200 x 780 pixels of the example as 800 x 520 in window units; otherwise the
    // picture would be painted too large.
    picture_.setDevicePixelRatio(ratio);
    return picture_;
}

void Initial::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect picture(kBorder, kBorder, width() - 2 * kBorder, height() - 2 * kBorder);
    painter.fillRect(rect(), QColor(0x0d, 0x17, 0x33));
    const QPixmap& drawn = Picture(picture.size(), devicePixelRatioF());
    if (!drawn.isNull())
        painter.drawPixmap(picture.topLeft(), drawn);
    painter.setPen(QPen(Qt::black, 1));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size. The
    // outline thus runs from 1 to 802 across, just around the picture's columns 2 to 801.
    painter.drawRect(picture.adjusted(-1, -1, 0, 0));

    // The version under the program's name and subtitle of the picture.
    QFont font("DejaVu Serif");
    font.setPixelSize(22);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(QColor(0xf3, 0xe2, 0xa9));
    const QFontMetrics metrics(font);
    const int x = kBorder + 50;
    // drawText takes the baseline, so the ascent is added to put the top of the text at 2 + 332 =
    // 334.
    const int y = kBorder + static_cast<int>(0.64 * kPictureHeight) + metrics.ascent();
    painter.drawText(x, y, versionLine_);
}

} // namespace zn

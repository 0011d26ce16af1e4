#include "ui/shell/splash_window.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>

#include "core/files/folder_paths.h"
#include "core/shell/startup_command_line.h"
#include "platform/paths.h"

namespace zn {

namespace {

constexpr int kBorder = 2;
constexpr int kPictureWidth = 800, kPictureHeight = 520;

} // namespace

std::string SplashPictureFile()
{
    const std::string drawn = ResolveCaseInsensitive(FolderPaths[fpProgram] + "ZNinit.svg");
    if (FileExistsCaseInsensitive(drawn))
        return drawn;
    return ResolveCaseInsensitive(FolderPaths[fpProgram] + "ZNinit.bmp");
}

Initial::Initial() : QWidget(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint)
{
    setObjectName("Initial");
    setWindowTitle("Zenthra");
    setFixedSize(kPictureWidth + 2 * kBorder, kPictureHeight + 2 * kBorder);
    versionLine_ = QString::fromStdString(DisplayVersionText(ProgramVersion())) + " ";
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->resize(80, 28);
    OKButton->move(width() - 100, height() - 44);
    OKButton->hide();
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
}

void Initial::OKButton_Click()
{
    if (showMain_)
        showMain_();
    close();
}

void Initial::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect picture(kBorder, kBorder, width() - 2 * kBorder, height() - 2 * kBorder);
    painter.fillRect(rect(), QColor(0x0d, 0x17, 0x33));
    const QString file = QString::fromStdString(SplashPictureFile());
    if (file.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgRenderer drawing(file);
        if (drawing.isValid())
            drawing.render(&painter, picture);
    } else {
        const QPixmap image(file);
        if (!image.isNull())
            painter.drawPixmap(picture, image);
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(picture.adjusted(-1, -1, 0, 0));

    // The version under the program's name and subtitle of the picture.
    QFont font("DejaVu Serif");
    font.setPixelSize(22);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(QColor(0xf3, 0xe2, 0xa9));
    const QFontMetrics metrics(font);
    const int x = kBorder + 50;
    const int y = kBorder + static_cast<int>(0.64 * kPictureHeight) + metrics.ascent();
    painter.drawText(x, y, versionLine_);
}

} // namespace zn

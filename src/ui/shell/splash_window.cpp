#include "ui/shell/splash_window.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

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
    painter.fillRect(rect(), Qt::darkBlue);
    const QPixmap image(QString::fromStdString(SplashPictureFile()));
    if (!image.isNull())
        painter.drawPixmap(picture, image);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(picture.adjusted(-1, -1, 0, 0));

    QFont font("Times New Roman");
    font.setPointSize(20);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QFontMetrics metrics(font);
    const int x = static_cast<int>(0.78 * width()) - metrics.horizontalAdvance(versionLine_) / 2;
    const int y = static_cast<int>(0.828 * height()) + metrics.ascent();
    painter.drawText(x, y, versionLine_);
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/about_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include "ui/shell/splash_window.h"

namespace zn {

namespace {

// A text centred at (x, y) given as fractions of the inner width and height;
// engraved text is drawn twice in the second colour one pixel off first.
void PrintCentredText(QPainter& painter, const QRect& inner, const QString& text, double x,
                      double y, bool engraved, const QColor& colour, const QColor& second)
{
    const QFontMetrics metrics(painter.font());
    // x marks the middle of the text, so half the text's advance is taken off. With an inner width
    // of 480 from 0, x = 0.5 and a text 100 pixels wide, left is 240 - 50 = 190.
    const int left =
        inner.left() + static_cast<int>(x * inner.width()) - metrics.horizontalAdvance(text) / 2;
    // y marks the top of the line, but drawText takes the baseline, hence the added ascent.
    const int top = inner.top() + static_cast<int>(y * inner.height()) + metrics.ascent();
    if (engraved) {
        // The second colour goes down on both diagonal sides first, so that the main colour stays
        // on top.
        painter.setPen(second);
        painter.drawText(left - 1, top - 1, text);
        painter.drawText(left + 1, top + 1, text);
    }
    painter.setPen(colour);
    painter.drawText(left, top, text);
}

} // namespace

std::string ProgramFileDateText()
{
    const QFileInfo program(QApplication::applicationFilePath());
    const QDateTime changed = program.exists() ? program.lastModified() : QDateTime();
    // An empty text stands for a program file that is missing or has no readable time.
    if (!changed.isValid())
        return {};
    // The C locale keeps the month names English whatever the user's language.
    return QLocale::c().toString(changed.date(), "dd MMM yyyy").toStdString();
}

AboutTexts MakeAboutTexts()
{
    return AboutTextsWith(ProgramFileDateText());
}

AboutScreen::AboutScreen(QWidget* parent) : QDialog(parent), texts_(MakeAboutTexts())
{
    setObjectName("AboutScreen");
    setWindowTitle("About Zenthra");
    resize(480, 360);
    setStyleSheet("QDialog { background: white; }");
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    const QPixmap picture(QString::fromStdString(SplashPictureFile()));
    // The picture fits inside 160 x 104 with its proportions kept: a 320 x 320 picture becomes 104
    // x 104. Without a picture the label is empty but still takes clicks.
    if (!picture.isNull())
        Image1->setPixmap(picture.scaled(160, 104, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image1->resize(160, 104);
    // x = 0 is provisional, as showEvent centres the label; y is 0.30 * 360 = 108, so resize has
    // to come first.
    Image1->move(0, static_cast<int>(0.30 * height()));
    Image1->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release.
    Image1->installEventFilter(this);
    Command1 = new QPushButton("&OK", this);
    Command1->setObjectName("Command1");
    Command1->resize(90, 28);
    Command1->move((width() - 90) / 2, height() - 40);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutScreen::showEvent(QShowEvent* event)
{
    // Centred from the width the window has when shown; at 480 wide that is (480 - 160) / 2 = 160.
    Image1->move((width() - Image1->width()) / 2, Image1->y());
    QDialog::showEvent(event);
}

bool AboutScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        Image1_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutScreen::Image1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QDesktopServices::openUrl(QUrl(QString::fromStdString(DefaultWebsiteAddress())));
    // Override cursors stack, so each set needs its restore or the wait cursor would stay.
    QApplication::restoreOverrideCursor();
}

void AboutScreen::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    const QRect inner = rect();
    const QFont windowFont = font();
    // pointSizeF is -1 for a font sized in pixels; 9 points then serve as the base.
    const double size = windowFont.pointSizeF() > 0 ? windowFont.pointSizeF() : 9.0;
    for (const AboutLine& line : AboutLinesOf(texts_)) {
        QFont font = windowFont;
        if (line.titleFace) {
            font = QFont(kAboutTitleFace);
            font.setItalic(line.italic);
            // The line's size is a factor: 2.0 on a base of 9 gives 18 points. Lines without the
            // title face ignore size and italic.
            font.setPointSizeF(line.size * size);
        }
        painter.setFont(font);
        PrintCentredText(painter, inner, QString::fromStdString(line.text), line.x, line.y,
                         line.engraved, QColor(line.red, line.green, line.blue), Qt::black);
    }
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tooltip/tool_tip.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolTip>

#include "pages/drawing/draw_context.h"
#include "ui/tooltip/tool_tip_layout.h"

namespace zn {

namespace {

// Shows a tip window over a widget, with CToolTip deciding when, TipBalloon drawing it and the
// model holding what it says. Property setters write the model, then Refresh copies its shown
// state into the balloon, which resizes and repaints. Create installs an event filter on the
// parent; mouse events there start `delay_`, its timeout runs ShowNow, and that starts `visible_`,
// whose timeout hides the balloon. Destroy undoes all this and also runs at the start of Create
// and in the destructor.
QIcon IconFor(std::int32_t icon)
{
    QStyle* style = QApplication::style();
    switch (icon) {
    case tiInformation:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case tiWarning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case tiError:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    default:
        return {};
    }
}

// Used for both measuring and painting the title, so the reserved width fits the bold text.
QFont TitleFont(const QFont& base)
{
    QFont bold = base;
    bold.setBold(true);
    return bold;
}

} // namespace

TipBalloon::TipBalloon(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Keeps the keyboard focus in the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Leaves the area outside the outline see-through, such as the rounded corners and the strip
    // beside the pointer.
    setAttribute(Qt::WA_TranslucentBackground);
    setFont(QToolTip::font());
}

void TipBalloon::SetContent(const ToolTipModel::Shown& shown)
{
    shown_ = shown;
    // sizeHint reads `shown_`, so the new content has to be stored before this.
    resize(sizeHint());
    update();
}

QSize TipBalloon::sizeHint() const
{
    const QFontMetrics text(font());
    const QFontMetrics title(TitleFont(font()));
    TipTextMeasures measures;
    measures.titleWidth = title.horizontalAdvance(QString::fromStdString(shown_.Title));
    measures.titleHeight = title.height();
    measures.lineHeight = text.height();
    for (const std::string& line : TipLines(shown_.Text))
        measures.lineWidths.push_back(text.horizontalAdvance(QString::fromStdString(line)));
    const TipExtent extent = TipExtentOf(shown_, measures);
    return {extent.width, extent.height};
}

void TipBalloon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette tips = QToolTip::palette();
    // A colour of 0 means none was set, so the palette's is used; black text therefore needs a
    // nonzero value.
    const QColor back =
        shown_.BackColour != 0 ? QColorOf(shown_.BackColour) : tips.color(QPalette::ToolTipBase);
    const QColor fore =
        shown_.TextColour != 0 ? QColorOf(shown_.TextColour) : tips.color(QPalette::ToolTipText);
    // The half-pixel inset centres the 1-pixel border on pixels and keeps it inside the widget.
    QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    if (shown_.Balloon) {
        // The body gives up its top strip to the pointer; TipExtentOf adds the same height for
        // balloons.
        body.setTop(body.top() + kTipPointer);
        outline.addRoundedRect(body, 8, 8);
        QPainterPath pointer;
        // The base lies 1 pixel inside the body, so the united outline has no line between the
        // two. It starts 14 pixels from the left, clear of the corner radius of 8.
        pointer.moveTo(body.left() + 14, body.top() + 1);
        pointer.lineTo(body.left() + 18, body.top() - kTipPointer);
        pointer.lineTo(body.left() + 30, body.top() + 1);
        pointer.closeSubpath();
        outline = outline.united(pointer);
    } else
        outline.addRect(body);
    p.setPen(QPen(fore, 1));
    p.setBrush(back);
    p.drawPath(outline);

    int x = static_cast<int>(body.left()) + kTipPad;
    int y = static_cast<int>(body.top()) + kTipPad;
    if (TipHasTitleRow(shown_)) {
        const QFontMetrics title(TitleFont(font()));
        if (shown_.Icon != tiNone)
            IconFor(shown_.Icon).paint(&p, QRect(x, y, kTipIconSize, kTipIconSize));
        p.setFont(TitleFont(font()));
        // drawText takes the baseline, so the ascent is added to the row's top.
        p.drawText(TipTitleTextLeft(shown_, x), y + title.ascent(),
                   QString::fromStdString(shown_.Title));
        y += TipTitleRowHeight(shown_, title.height());
    }
    p.setFont(font());
    const QFontMetrics text(font());
    for (const std::string& line : TipLines(shown_.Text)) {
        p.drawText(x, y + text.ascent(), QString::fromStdString(line));
        y += text.height();
    }
}

CToolTip::CToolTip()
{
    delay_.setSingleShot(true);
    visible_.setSingleShot(true);
    connect(&delay_, &QTimer::timeout, this, &CToolTip::ShowNow);
    // The balloon belongs to the parent's top-level window and may be deleted with it; the
    // QPointer is then null.
    connect(&visible_, &QTimer::timeout, this, [this] {
        if (balloon_)
            balloon_->hide();
    });
}

CToolTip::~CToolTip()
{
    Destroy();
}

void CToolTip::Refresh()
{
    // Before Create there is no balloon, and a property write only changes the model.
    if (balloon_)
        balloon_->SetContent(model_.Showing());
}

void CToolTip::SetBackColor(std::int32_t colour)
{
    model_.SetBackColor(colour);
    Refresh();
}

void CToolTip::SetTitle(const std::string& title)
{
    model_.SetTitle(title);
    Refresh();
}

void CToolTip::SetForeColor(std::int32_t colour)
{
    model_.SetForeColor(colour);
    Refresh();
}

void CToolTip::SetIcon(std::int32_t icon)
{
    model_.SetIcon(icon);
    Refresh();
}

void CToolTip::SetTipText(const std::string& text)
{
    model_.SetTipText(text);
    Refresh();
}

bool CToolTip::Create(QWidget* parent)
{
    // Runs before the null test, so Create with a null parent still removes the existing tip.
    Destroy();
    if (!parent)
        return false;
    parent_ = parent;
    // Must precede SetContent, since it fills the state that Showing returns.
    model_.Create();
    balloon_ = new TipBalloon(parent->window());
    balloon_->SetContent(model_.Showing());
    // Without tracking, moves arrive only while a button is held, and resting the mouse could not
    // be told from moving it.
    parent->setMouseTracking(true);
    parent->installEventFilter(this);
    return true;
}

void CToolTip::Destroy()
{
    delay_.stop();
    visible_.stop();
    if (parent_)
        parent_->removeEventFilter(this);
    parent_ = nullptr;
    delete balloon_;
    balloon_ = nullptr;
    // Clears what is shown but keeps the stored properties, so a later Create can use them again.
    model_.Destroy();
}

void CToolTip::ShowNow()
{
    // Either widget may have gone while the delay was running.
    if (!balloon_ || !parent_)
        return;
    // Centred, a tool 200 wide with a balloon 120 wide gives x = 100 - 60 = 40, just below the
    // tool. Otherwise the window sits 16 left of the mouse and 18 below it, which puts the
    // pointer's tip, about 18 from the left edge, almost under the mouse.
    QPoint at;
    if (model_.Showing().CentredBelowTool)
        at = parent_->mapToGlobal(
            QPoint(parent_->width() / 2 - balloon_->width() / 2, parent_->height()));
    else
        at = QCursor::pos() + QPoint(-16, 18);
    balloon_->move(at);
    balloon_->show();
    balloon_->raise();
    visible_.start(std::max(model_.Showing().VisibleTime, 0));
}

bool CToolTip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent_) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            // Each move restarts the delay while the tip is hidden, so it appears only once the
            // mouse rests. Moves over a visible tip do not extend its time.
            if (balloon_ && !balloon_->isVisible())
                delay_.start(std::max(model_.Showing().DelayTime, 0));
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
            // Stopping the delay as well keeps a tip that is still pending from appearing after
            // the mouse has left.
            delay_.stop();
            visible_.stop();
            if (balloon_)
                balloon_->hide();
            break;
        default:
            break;
        }
    }
    // The base returns false, so the parent still receives the events watched here.
    return QObject::eventFilter(watched, event);
}

void CreateTooltipWindow(std::unique_ptr<CToolTip>& tip, QWidget* parentWindow,
                         const std::string& title, std::int32_t icon, const std::string& text,
                         bool balloon)
{
    DestroyTooltipWindow(tip);
    tip = std::make_unique<CToolTip>();
    // The tip is not live yet, so these values are only stored; Create then copies them into what
    // is shown.
    SetUpNoteTip(tip->Model(), title, icon, text, balloon);
    tip->Create(parentWindow);
}

void DestroyTooltipWindow(std::unique_ptr<CToolTip>& tip)
{
    tip.reset();
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>
#include <QToolBar>

#include <algorithm>

#include "core/files/folder_paths.h"
#include "core/time/date_text.h"
#include "net/news/lumora_options.h"
#include "pages/drawing/draw_context.h"
#include "ui/common/window_placement.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/main_window_parts.h"
#include "ui/main/menu_item_commands.h"

// The toolbar and the three bars under the menus and at the window's foot.

namespace zn {

using namespace main_window_parts;

namespace {

// A one-digit number is padded in the file name, so button 7 reads btn07.svg and button 12 reads
// btn12.svg. A file that is missing or not valid SVG gives a null pixmap, and the toolbar then has
// no icon to show for that action.
QPixmap ButtonPicture(int button)
{
    const std::string file = FolderPaths[fpProgram] + "toolbar/btn" + (button < 10 ? "0" : "") +
                             std::to_string(button) + ".svg";
    QSvgRenderer drawing(Q(file));
    if (!drawing.isValid())
        return {};
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap holds physical pixels while painting stays in logical ones: at a ratio of 2 it is
    // 48 by 48, yet the drawing still fills a 24 by 24 rectangle. The ratio has to be set before
    // the painter opens, and the transparent fill is needed because a new pixmap's contents are
    // undefined.
    QPixmap picture(QSize(24, 24) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawing.render(&painter, QRectF(0, 0, 24, 24));
    return picture;
}

} // namespace

// Creates the bars and their boxes empty. It has to run before LoadButtonImages and
// RefreshNewsLine, which use Toolbar1 and txtLive without a null check.
void MainMenu::BuildBars()
{
    Toolbar1 = addToolBar("Toolbar");
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->setFixedHeight(Px(kToolbar1HeightTwips));
    Toolbar1->installEventFilter(this);

    // Builds one bar with a fixed-size panel in its middle. The equal stretches on both sides
    // centre the panel, which works only because the holder expands to the bar's full width.
    // Toolbar2 goes to the top area; the others go to the bottom, each after a break so that it
    // starts its own row.
    auto centredBar = [this](const char* name, const char* panelName, int panelWidth) {
        if (std::string(name) != "Toolbar2")
            addToolBarBreak(Qt::BottomToolBarArea);
        QToolBar* bar = new QToolBar(name, this);
        addToolBar(std::string(name) == "Toolbar2" ? Qt::TopToolBarArea : Qt::BottomToolBarArea,
                   bar);
        bar->setObjectName(name);
        bar->setMovable(false);
        bar->setFixedHeight(Px(kBarHeightTwips));
        auto* holder = new QWidget(bar);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        auto* panel = new QFrame(holder);
        panel->setObjectName(panelName);
        panel->setFixedSize(Px(panelWidth), Px(370) + 4);
        row->addStretch(1);
        row->addWidget(panel);
        row->addStretch(1);
        bar->addWidget(holder);
        holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return std::pair<QToolBar*, QFrame*>(bar, panel);
    };
    // The helper adds no break for Toolbar2, so this one keeps it from sharing a row with
    // Toolbar1.
    addToolBarBreak(Qt::TopToolBarArea);
    auto [bar2, status] = centredBar("Toolbar2", "PanelStatus", 12900);
    Toolbar2 = bar2;
    // In twips and indexed like PanelNow, so element 0 is a filler. The seven widths add up to
    // 11940, and six gaps of 120 bring that to 12660 of the panel's 12900.
    const int widths[8] = {0, 2100, 2085, 1035, 1035, 1155, 2385, 2145};
    PanelNow.assign(8, nullptr);
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(0, 2, 0, 2);
    statusRow->setSpacing(Px(120));
    statusRow->addStretch(1);
    for (int i = 1; i <= 7; ++i) {
        auto* box = new QLineEdit(status);
        box->setObjectName(QString("PanelNow_%1").arg(i));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignCenter);
        box->setFixedSize(Px(widths[i]), Px(285) + 4);
        // The width given is the least: a longer text or a larger system
        // font widens the box rather than cutting its text.
        box->setProperty(kLeastWidthProperty, box->width());
        // Connected after the least width is stored, because the fitting reads that property and
        // would take a missing one as 0. Fitting changes the size and not the text, so it does not
        // trigger itself again.
        connect(box, &QLineEdit::textChanged, box, [box] { FitPanelBoxToText(*box); });
        PanelNow[static_cast<size_t>(i)] = box;
        statusRow->addWidget(box);
    }
    statusRow->addStretch(1);

    auto [bar3, help] = centredBar("Toolbar3", "PanelHelp", 10425);
    Toolbar3 = bar3;
    auto* planets = new QHBoxLayout(help);
    planets->setContentsMargins(0, 2, 0, 2);
    planets->setSpacing(4);
    // The name suffix is the point number, not the place in the row: with 2 and 4 left out, the
    // second box is PanelPlanet_3.
    for (int i = 1; i <= 12; ++i) {
        if (i == 2 || i == 4)
            continue;
        auto* box = new QLineEdit(help);
        box->setObjectName(QString("PanelPlanet_%1").arg(i));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignCenter);
        planets->addWidget(box);
    }
    for (const char* name : {"picPhases", "picEclipses"}) {
        auto* picture = new QLabel(help);
        picture->setObjectName(name);
        picture->setFixedSize(Px(370), Px(370));
        planets->addWidget(picture);
    }

    auto [bar4, live] = centredBar("Toolbar4", "PanelLive", 9615);
    Toolbar4 = bar4;
    txtLive = new QLabel(live);
    txtLive->setObjectName("txtLive");
    txtLive->setGeometry(Px(180), 2, Px(9255), Px(285) + 4);
    txtLive->setFrameShape(QFrame::StyledPanel);
    txtLive->setCursor(Qt::PointingHandCursor);
    txtLive->installEventFilter(this);
}

// Rebuilds the toolbar from scratch, so it can be called again for a new layout. The maps are
// emptied with the bar so that lookups don't return actions of the previous layout.
void MainMenu::LoadButtonImages(const std::string& buttonOrder)
{
    Toolbar1->clear();
    buttons_.clear();
    buttonTags_.clear();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double screenTwips = (screen ? screen->size().width() : 1024) * kTwipsPerPixel;
    int position = 0;
    for (const ToolbarPlace& place : ParseToolbarLayout(buttonOrder, screenTwips)) {
        // Counts hidden places and buttons too, so a separator in third place is Sep3 even when it
        // is the first separator.
        ++position;
        if (place.separator) {
            QAction* separator = Toolbar1->addSeparator();
            separator->setObjectName(QString("Sep%1").arg(position));
            separator->setVisible(place.visible);
            continue;
        }
        const ToolbarButton* button = FindToolbarButton(place.button);
        QAction* action = Toolbar1->addAction(ButtonPicture(place.button), Q(button->description));
        action->setObjectName(QString("Btn%1").arg(place.button, 3, 10, QChar('0')));
        action->setToolTip(Q(button->tip));
        action->setVisible(place.visible);
        // The click handler outlives the loop, so it captures a copy of the number and not the
        // loop's reference.
        const int number = place.button;
        connect(action, &QAction::triggered, this,
                [this, number] { Toolbar1_ButtonClick(number); });
        buttons_[number] = action;
        buttonTags_[number] = 0;
    }
    // The marks come back with the next switch of the chart commands; until
    // then they follow the state applied last.
    for (const ChartCommand& command : ChartCommands())
        for (int button : command.buttons)
            SetButtonStatus(button, ChartMenuState);
}

// Looks up with find because indexing would insert a null action, and SetButtonStatus would then
// take the button as present.
QAction* MainMenu::ToolbarButtonAction(int button) const
{
    const auto found = buttons_.find(button);
    return found == buttons_.end() ? nullptr : found->second;
}

// Only the mark changes; the action stays enabled, so a click still reaches Toolbar1_ButtonClick.
// Numbers that are not on the toolbar are ignored.
void MainMenu::SetButtonStatus(int button, bool enabled)
{
    if (buttons_.count(button))
        buttonTags_[button] = enabled ? 2 : 1;
}

// Returns 0 both for a button without a mark and for one that is not on the toolbar.
int MainMenu::ButtonTag(int button) const
{
    const auto found = buttonTags_.find(button);
    return found == buttonTags_.end() ? 0 : found->second;
}

// The mark is read at the click, so the latest SetButtonStatus call counts.
void MainMenu::Toolbar1_ButtonClick(int button)
{
    RunToolbarButton(*this, button, ButtonTag(button));
}

void MainMenu::RefreshNewsLine()
{
    // A year of 0 stands for no news received; such a line is never shortened.
    const bool known = LumoraLatestDate.year != 0;
    const std::string date = DateRecordText(LumoraLatestDate);
    const NewsLine line = NewsLineOf(known, LumoraLatestTitle, date, LumoraLatestAge);
    // The weight is set before measuring, since bold text usually runs wider.
    QFont font = txtLive->font();
    font.setBold(line.bold);
    txtLive->setFont(font);
    // The box has a fixed width: a title too long for it is shortened, so
    // the date stays in view, and the tip shows it whole.
    const QString whole = " " + Q(line.text);
    QString shown = whole;
    const QFontMetrics metrics(font);
    const int room = txtLive->contentsRect().width() - 2 * metrics.horizontalAdvance('x');
    if (known && metrics.horizontalAdvance(whole) > room) {
        // Measures the line with an empty title to learn what the remaining text takes. With 600
        // pixels of room and 150 for the rest, the title is elided to 450; the floor of 0 covers a
        // rest wider than the room.
        const int rest = metrics.horizontalAdvance(" " + Q(NewsLineOf(known, "", date, 0).text));
        const QString title =
            metrics.elidedText(Q(LumoraLatestTitle), Qt::ElideRight, std::max(0, room - rest));
        shown = " " + Q(NewsLineOf(known, title.toStdString(), date, 0).text);
    }
    txtLive->setText(shown);
    // An empty tip also clears the one left by an earlier, longer title.
    txtLive->setToolTip(shown == whole ? QString() : Q(line.text));
    QPalette palette = txtLive->palette();
    palette.setColor(QPalette::WindowText, ColourOf(line.colour, palette));
    txtLive->setPalette(palette);
}

// Sizes a box to its text but never below its stored least width, so it also shrinks back after a
// long text. With a frame width of 1, frame is 6: a text of 150 pixels without margins wants 160,
// which wins over a least width of 140, while a text of 100 wants 110 and leaves the box at 140.
void main_window_parts::FitPanelBoxToText(QLineEdit& box)
{
    const QFontMetrics metrics(box.font());
    const QMargins margins = box.textMargins();
    // The frame and the line edit's own inner margin on each side.
    const int frame =
        2 * (box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box) + 2);
    const int least = box.property(kLeastWidthProperty).toInt();
    const int wanted =
        metrics.horizontalAdvance(box.text()) + margins.left() + margins.right() + frame + 4;
    const int width = std::max(least, wanted);
    const int height = std::max(Px(285) + 4, metrics.height() + frame + 2);
    // Skipping an unchanged size spares the row a new layout on each text change.
    if (box.width() != width || box.height() != height)
        box.setFixedSize(width, height);
}

} // namespace zn

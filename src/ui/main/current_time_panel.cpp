// SPDX-License-Identifier: AGPL-3.0-or-later
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/places/atlas_interface.h"
#include "data/places/atlas_library.h"
#include "net/news/lumora_options.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/process_runner.h"
#include "ui/main/current_time_panel_model.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_parts.h"
#include "ui/net/news_service.h"
#include "ui/places/time_zones_dialog.h"
#include "ui/places/time_zones_model.h"
#include "ui/prefs/prefs_dialog.h"

// The strip of boxes that shows the present moment: the clock, the default
// place, the angles and planets of now, and the tool tips of their events.

namespace zn {

using namespace main_window_parts;

namespace {

// Clicks and double clicks on the read-only boxes of the panel, which never
// keep the focus.
class PanelClicks : public QObject {
  public:
    // The window is the QObject parent, so each filter is destroyed with it. The index is a
    // PanelNow number when planet is false and a point number when it is true.
    PanelClicks(MainMenu* owner, int index, bool planet)
        : QObject(owner), owner_(owner), index_(index), planet_(planet)
    {
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A plain click is handled on release and returns false, so the box still receives the
        // event.
        if (event->type() == QEvent::MouseButtonRelease && !planet_) {
            owner_->PanelNow_Click(index_);
            return false;
        }
        // A double click returns true and ends here; otherwise the line edit would go on to select
        // the word under the pointer.
        if (event->type() == QEvent::MouseButtonDblClick && planet_) {
            owner_->PanelPlanet_DblClick(index_);
            return true;
        }
        return false;
    }

  private:
    MainMenu* owner_;
    int index_;
    bool planet_;
};

QString PanelDateText(const LocalTime& now)
{
    const QLocale locale = QLocale::system();
    // The system's short format only settles the order of day and month: "M/d/yy" has M at 0 and d
    // at 2, so the month comes first, while "dd.MM.yy" has d at 0 and M at 3. A format without an
    // M counts as day first.
    const QString order = locale.dateFormat(QLocale::ShortFormat);
    const auto month = order.indexOf('M'), day = order.indexOf('d');
    const bool monthFirst = month >= 0 && (day < 0 || month < day);
    return locale.toString(QDate(now.year, now.month, now.day),
                           monthFirst ? "dddd, MMM d yyyy" : "dddd, d MMM yyyy");
}

// Small pictures of the two event tool tips: a half-lit Moon, and a dark
// disc over a bright one.
QPixmap PanelPicture(bool eclipse)
{
    QPixmap picture(22, 14);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1));
    if (eclipse) {
        // The bright disc spans 4.5 to 15.5 and the black one 7.5 to 18.5, so drawing the black
        // one last leaves a bright crescent three pixels wide at the left.
        painter.setBrush(QColor(255, 200, 40));
        painter.drawEllipse(QRectF(4.5, 1.5, 11, 11));
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(7.5, 1.5, 11, 11));
    } else {
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(1.5, 1.5, 11, 11));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(9.5, 1.5, 11, 11));
    }
    return picture;
}

QString TipHtml(const std::string& title, const std::string& text)
{
    // Escaping has to come before the line breaks are replaced, or the inserted <br> tags would be
    // escaped too and appear as text. The "\r\n" is the separator that JoinLines puts between two
    // events.
    QString body = Q(text).toHtmlEscaped();
    body.replace("\r\n", "<br>");
    return "<b>" + Q(title).toHtmlEscaped() + "</b>" + (body.isEmpty() ? "" : "<br>" + body);
}

} // namespace

QLineEdit* MainMenu::PanelPlanet(int point) const
{
    // The box is found by its object name, so the result is null for a point that has no box, and
    // callers have to test it.
    return findChild<QLineEdit*>(QString("PanelPlanet_%1").arg(point));
}

// Meant to run once per window: a second call would add a second filter to each box, and each
// click would then be handled twice.
void MainMenu::InstallPanelClicks()
{
    Timer1->setInterval(kPanelTickMilliseconds);
    for (int i = 1; i <= 7; ++i)
        PanelNow[static_cast<size_t>(i)]->installEventFilter(new PanelClicks(this, i, false));
    // The boxes are as wide as their longest text, and their strips follow.
    const QFont font = FontForLogicalName(FontManager::kStdScreenFont);
    const QFontMetrics metrics(font);
    for (int point = 1; point <= 12; ++point)
        if (QLineEdit* box = PanelPlanet(point)) {
            box->installEventFilter(new PanelClicks(this, point, true));
            box->setFont(font);
            box->setFixedWidth(metrics.horizontalAdvance(QString::fromUtf8("\u263D 29\u00B0\u2651"
                                                                           "59'")) +
                               14);
        }
    // The Ascendant and MC boxes only ever grow here: the width they already have is kept when the
    // sample text needs less.
    for (int i : {3, 4}) {
        QLineEdit* box = PanelNow[static_cast<size_t>(i)];
        box->setFont(font);
        box->setFixedWidth(
            std::max(box->width(), metrics.horizontalAdvance(QString::fromUtf8("Asc 29\u00B0\u2651"
                                                                               "59'")) +
                                       14));
    }
    // The strips are measured after their boxes because the layout's size hint depends on the
    // fixed widths set above.
    for (const char* name : {"PanelHelp", "PanelStatus"})
        if (auto* panel = findChild<QFrame*>(name); panel && panel->layout())
            panel->setFixedWidth(std::max(panel->width(), panel->layout()->sizeHint().width()));
    for (const char* name : {"picPhases", "picEclipses"})
        if (auto* picture = findChild<QLabel*>(name)) {
            picture->setAlignment(Qt::AlignCenter);
            picture->setPixmap(PanelPicture(std::string(name) == "picEclipses"));
        }
}

void MainMenu::Timer1_Timer()
{
    // This runs on each tick, even when the plan made in PanelTick allows no panel work.
    TakeHandOver();
    PanelTick();
}

// The plan is made from the counter as it stands, the work follows, and the counter moves on last.
// It also advances on ticks without work, so the cadence follows the timer and not the updates
// done.
void MainMenu::PanelTick()
{
    // The check's downloads let timer ticks through: the flag keeps a tick
    // that arrives meanwhile from starting a second check.
    const PanelTickPlan plan = PlanPanelTickNow(MainWindowActive, lumoraChecked_);
    if (plan.lumoraCheck) {
        lumoraChecked_ = true;
        AutoCheckLumoraLinks(ProgramLumoraService(this));
        RefreshNewsLine();
    }
    if (plan.work) {
        // A step that fails leaves its boxes as they were; the timer goes on.
        try {
            const PanelAngleTexts angles = PanelAnglesOfNow();
            for (const auto& [box, text] :
                 {std::pair{3, angles.ascendant}, std::pair{4, angles.mc}}) {
                // PanelNow counts from 1 and panelShown_ from 0, so box 3 is remembered in entry
                // 2. Comparing with the remembered text spares the box a setText every two seconds
                // when nothing has changed.
                std::string& shown = panelShown_[static_cast<size_t>(box - 1)];
                if (shown != text) {
                    shown = text;
                    PanelNow[static_cast<size_t>(box)]->setText(Q(text));
                }
            }
        } catch (const std::exception&) {
        }
        // The clock stands outside the try block, so it is still renewed when the angles could not
        // be calculated.
        PanelShowTime();
        if (plan.planetCount > 0)
            PanelPlanetUpdate(plan.planetCount);
    }
    PanelTickCount = NextPanelTickCount(PanelTickCount);
}

void MainMenu::PanelShowTime()
{
    // Date and time come from the computer's own clock, whereas the angles and planets are worked
    // out in the default zone.
    const LocalTime now = CurrentClock().Now();
    const float local = LocalZoneHours();
    // The default zone is narrowed to float because PanelTimeText compares the two offsets for
    // equality; a value that float can't hold exactly would otherwise never match.
    const std::string time = PanelTimeText(now.hour, now.minute, local,
                                           static_cast<float>(ProgramSettings.DefaultZoneHours));
    if (panelShown_[1] != time) {
        panelShown_[1] = time;
        PanelNow[2]->setText(Q(time));
    }
    const std::string date = PanelDateText(now).toStdString();
    if (panelShown_[0] != date) {
        panelShown_[0] = date;
        PanelNow[1]->setText(Q(date));
    }
}

void MainMenu::PanelPlanetUpdate(int count)
{
    PanelSky sky;
    // A failed calculation leaves all boxes and tool tips as they were until a later update
    // succeeds.
    if (!PanelSkyOfNow(count, sky))
        return;
    // Only points present in the result are touched, so a planet the ephemeris could not give
    // keeps its earlier text.
    for (const PanelPlanetBox& planet : sky.planets) {
        QLineEdit* box = PanelPlanet(planet.point);
        if (!box)
            continue;
        box->setText(TheGlyphMap().ToDrawable(planet.glyph) + " " + Q(planet.text));
        // setText leaves the cursor at the end, which would scroll a text wider than its box;
        // position 0 keeps the glyph in view.
        box->setCursorPosition(0);
        QPalette colours = box->palette();
        // Black is set explicitly as well, so that a planet turning direct loses its dark red.
        colours.setColor(QPalette::Text, planet.retrograde ? QColor(128, 0, 0) : QColor(Qt::black));
        box->setPalette(colours);
        box->setToolTip(TipHtml(planet.tipTitle, planet.tipText));
    }
    // After an update of the Moon alone the phase and eclipse tips are empty; going on would wipe
    // the ones shown since the last full update.
    if (!sky.full)
        return;
    if (auto* picture = findChild<QLabel*>("picPhases"))
        picture->setToolTip(TipHtml("Nearest Lunar Phases", sky.phaseTip));
    if (auto* picture = findChild<QLabel*>("picEclipses"))
        picture->setToolTip(TipHtml("Nearest Eclipses", sky.eclipseTip));
}

void MainMenu::PanelNow_Click(int index)
{
    // The focus goes back to the chart list before anything opens, so the read-only box does not
    // hold it.
    lvCharts->setFocus();
    switch (index) {
    case 1:
    case 2: {
        OpenDesktopClockSettings();
        break;
    }
    case 5: {
        // Caller and starting zone are handed over in these shared variables, so they are set
        // before the dialog is created.
        ZonePickerCaller = std::string(kForm);
        ZonePickerZone = PanelNow[5]->text().toStdString();
        TimeZonesDialog picker(this);
        picker.ShowFor(this);
        // The zone is read back from the program settings, not from the dialog, so the box shows
        // whatever is in force afterwards.
        const std::string zone = PanelPlaceTextsOf(ProgramSettings).zone;
        WriteLoadedSetting("TimeZone", zone);
        PanelNow[5]->setText(Q(zone));
        break;
    }
    case 6: {
        SetNextPrefsTag("10");
        RunCommand("mnuPrefs");
        // Place, zone and coordinates are all read again after the command, because a new default
        // place can change each of them.
        const PanelPlaceTexts place = PanelPlaceTextsOf(ProgramSettings);
        PanelNow[6]->setText(Q(place.place));
        PanelNow[5]->setText(Q(place.zone));
        PanelNow[7]->setText(Q(place.coordinates));
        break;
    }
    default:
        return; // the angles and the coordinates answer nothing
    }
    // Count 150 is a multiple of 150, so the next working tick plans all planets and both event
    // tips with the new settings.
    PanelTickCount = kPanelFullUpdateCount;
    update();
}

void MainMenu::PanelPlanet_DblClick(int point)
{
    if (QLineEdit* box = PanelPlanet(point))
        box->setCursorPosition(0);
    lvCharts->setFocus();
    // As after a click on the place, the next working tick is made a full update.
    PanelTickCount = kPanelFullUpdateCount;
    update();
}

} // namespace zn

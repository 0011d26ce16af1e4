// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "../ui_pictures.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/time/julian_day.h"
#include "entry_test_env.h"
#include "ui/entry/chart_entry_dialog.h"
#include "ui/main/main_window.h"

namespace zn {
namespace {

class ChartEntryFromMainWindow : public test::EntryTest {
  protected:
    // Selects what the box holds, types over it and leaves it with Tab.
    static void TypeAndTab(QWidget* box, const QString& text)
    {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
};

// Chart > New (F2) from the main window, the birth typed key by key, OK: the
// chart is listed, current, and calculated for that moment and place.
TEST_F(ChartEntryFromMainWindow, NewChartTypedWithKeysIsListedWithItsPositions)
{
    // Not the first activation of a run: no first-run questions here.
    FirstActivationDone = true;
    MainMenu main;
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    bool typed = false;
    std::string stage = "no window";
    QTimer::singleShot(0, [&typed, &stage] {
        auto* dialog = dynamic_cast<ChartEntryDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Whatever happens below, the modal window is closed at the end.
        struct Closer {
            ChartEntryDialog* d;
            ~Closer()
            {
                if (d->isVisible())
                    d->reject();
            }
        } closer{dialog};
        stage = "not active";
        if (!QTest::qWaitForWindowActive(dialog))
            return;
        QApplication::processEvents();
        stage = "focus not on the name";
        if (QApplication::focusWidget() != dialog->ChartName)
            return;
        TypeAndTab(dialog->ChartName, "Jeanne Martin");
        TypeAndTab(dialog->ChartDate, "12 Mar 1961");
        TypeAndTab(dialog->ChartTime, "8:30 pm");
        TypeAndTab(dialog->Placename, "Paris");
        TypeAndTab(dialog->Country, "France");
        stage = "zone " + dialog->TimezoneEntry->text().toStdString();
        if (dialog->TimezoneEntry->text() != "CET -1:00")
            return;
        stage = "still open";
        QTest::keyClick(dialog->TimezoneEntry, Qt::Key_Return); // OK is the default
        QApplication::processEvents();
        typed = !dialog->isVisible();
    });
    QTest::keyClick(&main, Qt::Key_F2);
    QApplication::processEvents();

    EXPECT_TRUE(typed) << stage;
    for (const auto& shown : messages->shown)
        ADD_FAILURE() << shown.title << ": " << shown.text;
    ASSERT_EQ(ChartListCount, 1);
    ASSERT_EQ(main.lvCharts->topLevelItemCount(), 1);
    bool found = false;
    const int id = main.GetChartIndex(found);
    ASSERT_TRUE(found);
    EXPECT_EQ(id, ChartListIds[1]);
    QStringList cells;
    for (int c = 0; c < main.lvCharts->columnCount(); ++c)
        cells << main.lvCharts->topLevelItem(0)->text(c);
    EXPECT_TRUE(cells.join('|').contains("Jeanne Martin")) << cells.join('|').toStdString();

    // 20:30 in Paris under Central European Time is 19:30 UT; the Moon, the
    // Sun and Mercury as the library gives them.
    const CalcChartSlot& chart = ChartSlot(ChartSlotOfId(id));
    EXPECT_EQ(chart.Chart.Details.DateTime.hour, 20);
    EXPECT_FLOAT_EQ(chart.Chart.Details.Zone.hours, -1);
    const double jd = JulianDayOfDateTime(12, 3, 1961, 19.5);
    for (int point : {1, 3, 4}) {
        PointRecord position;
        std::string error;
        const int body = SwissEphBodyOfPoint(point, false, false);
        ASSERT_GE(SwissEphCalc(jd + DeltaT(jd), body, kSweFlagsSpeed, position, error), 0);
        EXPECT_NEAR(chart.Longitude[static_cast<size_t>(point)], position.longitude, 0.01) << point;
    }
    test::KeepRender(main.grab().toImage(), "main_with_entered_chart.png");
}

} // namespace
} // namespace zn

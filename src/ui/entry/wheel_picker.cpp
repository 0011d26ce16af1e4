// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/wheel_picker.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

#include <memory>

#include "pages/drawing/qt_text.h"
#include "ui/common/chart_list_form.h"
#include "ui/common/control_helpers.h"
#include "ui/entry/tab_stop_delegate.h"

namespace zn {

// Builds and runs the parts that two chart selection windows share. MakeWheelPickerLists must come
// first, since it creates the lists and the label that WheelPickerGrid lays out and
// ConnectWheelPickerLists listens to. ShowWheelRows then refreshes the wheel list without reaching
// the click handlers, and RunWhileShown holds the caller in an event loop until the window calls
// endModal.
void MakeWheelPickerLists(ChartListForm& form, QListWidget*& wheels, QLabel*& details,
                          int detailsHeight, const std::vector<int>& wheelStopsInX)
{
    form.ChartList = new QListWidget(&form);
    form.ChartList->setObjectName("ChartList");
    wheels = new QListWidget(&form);
    wheels->setObjectName("WheelList");
    details = new QLabel(&form);
    details->setObjectName("Window");
    details->setFrameShape(QFrame::StyledPanel);
    details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    details->setMinimumHeight(detailsHeight);
    details->setAutoFillBackground(true);
    details->setBackgroundRole(QPalette::Base);
    details->setMargin(4);

    const QFontMetrics metrics(form.font());
    auto xs = [&metrics](int n) { return metrics.horizontalAdvance(QString(n, 'X')); };
    form.ChartList->setItemDelegate(new TabStopDelegate({xs(5)}, form.ChartList));
    std::vector<int> stops;
    for (int n : wheelStopsInX)
        stops.push_back(xs(n));
    wheels->setItemDelegate(new TabStopDelegate(stops, wheels));
}

QGridLayout* WheelPickerGrid(ChartListForm& form, const char* chartsCaption, QListWidget* wheels,
                             QLabel* details)
{
    auto* grid = new QGridLayout;
    grid->addWidget(LabelAbove(chartsCaption, &form), 0, 0);
    grid->addWidget(form.ChartList, 1, 0, 3, 1);
    grid->addWidget(LabelAbove("Selected Charts", &form), 0, 1);
    grid->addWidget(wheels, 1, 1);
    grid->addWidget(LabelAbove("Chart Details", &form), 2, 1);
    grid->addWidget(details, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    return grid;
}

// `syncing` is captured by reference, so each signal sees its present value; the flag must live as
// long as the connections, which end with the form.
void ConnectWheelPickerLists(ChartListForm& form, QListWidget& wheels, const bool& syncing,
                             const std::function<void(int)>& chartClick,
                             const std::function<void(int)>& wheelClick)
{
    // Whether the row became current by a press of the mouse, which the
    // press that follows then leaves alone.
    auto changedByPress = std::make_shared<bool>(false);
    QListWidget* charts = form.ChartList;
    // A press on a new row gives currentRowChanged first and pressed after it. With row 2 current,
    // a press on row 5 sets the flag and calls chartClick(5), and the press handler only clears
    // the flag. A second press on row 5 changes no row, finds the flag clear and calls
    // chartClick(5) itself.
    QObject::connect(charts, &QListWidget::currentRowChanged, &form,
                     [changedByPress, &syncing, chartClick](int row) {
                         *changedByPress = QApplication::mouseButtons() != Qt::NoButton;
                         if (!syncing && row >= 0)
                             chartClick(row);
                     });
    QObject::connect(charts, &QListWidget::pressed, &form,
                     [changedByPress, &syncing, chartClick](const QModelIndex& index) {
                         const bool handled = *changedByPress;
                         *changedByPress = false;
                         if (!handled && !syncing && index.isValid())
                             chartClick(index.row());
                     });
    // There is no press handler here, so pressing the wheel row already current does nothing.
    QObject::connect(&wheels, &QListWidget::currentRowChanged, &form,
                     [&syncing, wheelClick](int row) {
                         if (!syncing && row >= 0)
                             wheelClick(row);
                     });
}

void ShowWheelRows(QListWidget& wheels, const std::vector<std::string>& rows, int current)
{
    const QSignalBlocker quiet(&wheels);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    while (wheels.count() > static_cast<int>(rows.size()))
        delete wheels.takeItem(wheels.count() - 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        if (row < wheels.count())
            wheels.item(row)->setText(Q(rows[i]));
        else
            wheels.addItem(Q(rows[i]));
    }
    wheels.setCurrentRow(current);
}

// endModal refers to the local loop, so it is valid only until this function returns and is
// emptied before that.
void RunWhileShown(QWidget& window, std::function<void()>& endModal,
                   const std::function<void()>& afterShow)
{
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    endModal = [&loop] { loop.quit(); };
    window.show();
    window.raise();
    window.activateWindow();
    if (afterShow)
        afterShow();
    // If afterShow has hidden the window already, its quit came before exec and would be lost;
    // entering the loop then would wait for a hide that has passed.
    if (window.isVisible())
        loop.exec();
    endModal = nullptr;
    window.setWindowModality(Qt::NonModal);
}

} // namespace zn

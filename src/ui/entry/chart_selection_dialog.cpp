#include "ui/entry/chart_selection_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zn {

namespace {

std::vector<QString> FieldsOf(const std::string& line)
{
    std::vector<QString> fields;
    size_t from = 0;
    for (;;) {
        const size_t tab = line.find('\t', from);
        fields.push_back(QString::fromStdString(line.substr(from, tab - from)));
        if (tab == std::string::npos)
            break;
        from = tab + 1;
    }
    return fields;
}

} // namespace

ChartSelectionDialog::ChartSelectionDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Return Selection");
    LabelPrompt = new QLabel("Select which chart/s to calculate", this);
    LabelRet = new QLabel(this);
    LabelRet->setWordWrap(true);
    ReturnList = new QTreeWidget(this);
    ReturnList->setHeaderHidden(true);
    ReturnList->setRootIsDecorated(false);
    ReturnList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ReturnList->setUniformRowHeights(true);
    lblMultiSelect = new QLabel("Ctrl + Mouse for multiple selections", this);
    OKButton = new QPushButton("&OK", this);
    CancelButton = new QPushButton("&Cancel", this);
    OKButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblMultiSelect);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelPrompt);
    layout->addWidget(LabelRet);
    layout->addWidget(ReturnList, 1);
    layout->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ReturnList, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    resize(420, 320);
}

void ChartSelectionDialog::Load(const ChartSelectionList& list)
{
    setWindowTitle(QString::fromStdString(list.caption));
    QString label = QString::fromStdString(list.label);
    label.replace("\r\n", "\n");
    LabelRet->setText(label);
    LabelRet->setVisible(!label.isEmpty());
    ReturnList->clear();
    int columns = 1;
    for (const std::string& line : list.lines)
        columns = std::max(columns, static_cast<int>(FieldsOf(line).size()));
    ReturnList->setColumnCount(columns);
    // Tab stops are dialog units: a quarter of the average character width.
    const int unit = std::max(1, QFontMetrics(ReturnList->font()).averageCharWidth());
    int previous = 0;
    for (int c = 0; c + 1 < columns; ++c) {
        const int stop = c < static_cast<int>(list.tabStops.size())
                             ? list.tabStops[static_cast<size_t>(c)]
                             : previous + 40;
        ReturnList->setColumnWidth(c, std::max(8, (stop - previous) * unit / 4));
        previous = stop;
    }
    for (size_t i = 0; i < list.lines.size(); ++i) {
        auto* item = new QTreeWidgetItem(ReturnList);
        const std::vector<QString> fields = FieldsOf(list.lines[i]);
        for (size_t c = 0; c < fields.size(); ++c)
            item->setText(static_cast<int>(c), fields[c]);
        item->setSelected(i < list.selected.size() && list.selected[i]);
    }
    // A field wider than its tab stop pushes the rest along, as text at tab
    // stops does: the column grows to hold it.
    for (int c = 0; c + 1 < columns; ++c) {
        const int stopWidth = ReturnList->columnWidth(c);
        ReturnList->resizeColumnToContents(c);
        ReturnList->setColumnWidth(c, std::max(stopWidth, ReturnList->columnWidth(c)));
    }
    if (ReturnList->topLevelItemCount() > 0)
        ReturnList->setCurrentItem(ReturnList->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    OKButton->setEnabled(true);
}

std::vector<bool> ChartSelectionDialog::Selected() const
{
    std::vector<bool> selected;
    for (int i = 0; i < ReturnList->topLevelItemCount(); ++i)
        selected.push_back(ReturnList->topLevelItem(i)->isSelected());
    return selected;
}

bool QtChartSelection::ChooseCharts(ChartSelectionList& list)
{
    ChartSelectionDialog dialog(QApplication::activeWindow());
    dialog.Load(list);
    QApplication::restoreOverrideCursor();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    list.selected = dialog.Selected();
    return true;
}

} // namespace zn

/*
 * Builds a form from the capability flags of one page object kind and writes the edited values
 * back on Save. The constructor adds rows for the settings the kind has, and each row puts a
 * closure into store_ that ties its widget to a field of EditedObjectRecord. The record stays
 * untouched until Save runs those closures, so leaving by Cancel needs no undo. The closures refer
 * to the record itself, not to a copy, so it must go on describing the same object while the
 * window is open.
 */
#include "ui/views/object_properties_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "core/tables/rulers.h"
#include "core/text/trim.h"
#include "pages/model/page_object_classes.h"
#include "pages/output/object_properties.h"

namespace zn {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The file rows that share the object's further file, in the order the
// first present one is offered.
struct GenericRow {
    std::int32_t flag;
    const char* name;
};
constexpr GenericRow kGenericRows[] = {
    {OCU_GraphicFile, "Graphic File"},     {OCU_DignityFile, "Dignity/Almuten File"},
    {OCU_StarFile, "Star File"},           {OCU_PartsFile, "Parts File"},
    {OCU_AsteroidFile, "Asteroid File"},   {OCU_ExtraBodiesFile, "Extra Bodies File"},
    {OCU_ExtraRingFile, "Extra Ring File"}};

} // namespace

ObjectPropertiesDialog::ObjectPropertiesDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Object Properties");
    DrawnWheelRecord& e = EditedObjectRecord;
    const PageObjectClassPtr& kind = PageObjectKindOf(e.ObjectClassID);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(kind ? Q(TrimBlanks(kind->FullName)) : QString(), this));
    auto* form = new QFormLayout;
    column->addLayout(form);
    // Without a known kind this is false for every flag, and the window shows just an empty
    // heading and the two buttons.
    auto has = [&kind](std::int32_t flag) { return kind && kind->OCUFlag(flag); };
    auto choice = [&](const char* name, const QStringList& items, int index,
                      std::function<void(int)> take) {
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        box->addItems(items);
        // A stored value outside the list opens as the nearest entry: 5 in a list of three shows
        // index 2, and Save then writes that entry's value.
        box->setCurrentIndex(std::clamp(index, 0, static_cast<int>(items.size()) - 1));
        form->addRow(name, box);
        store_.push_back([box, take] { take(box->currentIndex()); });
    };
    auto file = [&](const QString& name, std::string& field) {
        auto* edit = new QLineEdit(Q(TrimBlanks(field)), this);
        edit->setObjectName(name);
        form->addRow(name, edit);
        // The capture refers to the record's own string, not to this lambda's parameter, so it
        // still holds when Save runs later.
        store_.push_back([edit, &field] { field = TrimBlanks(edit->text().toStdString()); });
    };
    auto degrees = [&](const char* name, float& field, double most) {
        auto* spin = new QDoubleSpinBox(this);
        spin->setDecimals(2);
        // The range has to come before the value, because a spin box clips what it is given to its
        // current range, at first 0 to 99.99. A modulus of 120 set earlier would turn into 99.99.
        spin->setRange(0, most);
        spin->setSuffix("\u00B0");
        spin->setValue(field);
        form->addRow(name, spin);
        store_.push_back([spin, &field] { field = static_cast<float>(spin->value()); });
    };
    if (has(OCU_FrameType))
        choice("Frame Type", {"0 - No Frame", "1 - Single Line", "2 - Double Lines"}, e.FrameType,
               [&e](int i) { e.FrameType = static_cast<std::int16_t>(i); });
    if (has(OCU_PointsFile)) {
        // Three charts give Points File 1 to 3 for elements 0 to 2; one chart, or a count of 0,
        // gives a single row without a number.
        const int charts = std::clamp<int>(kind->NumCharts, 1, 4);
        for (int c = 1; c <= charts; ++c)
            file(charts > 1 ? QString("Points File %1").arg(c) : QString("Points File"),
                 e.PointsFile[static_cast<size_t>(c - 1)]);
    }
    if (has(OCU_AspectsFile))
        file("Aspect File", e.AspectsFile);
    if (has(OCU_Rulerships)) {
        QStringList levels;
        // Levels start at 1 and index the name table directly, so its element 0 is not offered. At
        // least one level is listed because choice clamps its index to the list and needs an entry
        // to point at.
        for (int level = 1; level <= std::max<int>(1, RulershipSystemCount); ++level) {
            const std::string name = level < static_cast<int>(RulershipSystemNames.size())
                                         ? RulershipSystemNames[static_cast<size_t>(level)]
                                         : std::string();
            levels << QString("%1 - %2").arg(level).arg(Q(TrimBlanks(name)));
        }
        // The combo index is the level minus 1: level 3 opens at index 2 and is stored as 2 + 1.
        choice("Rulership Level", levels, e.Rulerships - 1,
               [&e](int i) { e.Rulerships = static_cast<std::int16_t>(i + 1); });
    }
    // Any nonzero value opens as weighted, but Save writes 0 or -1, the minus sign turning index 1
    // into -1.
    if (has(OCU_Weighted))
        choice("Weighted Scores", {"0 - Unweighted", "1 - Weighted"}, e.Weighted != 0 ? 1 : 0,
               [&e](int i) { e.Weighted = static_cast<std::int16_t>(-i); });
    if (has(OCU_Zodiac))
        choice("Zodiac Type", {"0 - Use Default", "1 - Tropical", "2 - Sidereal"}, e.Zodiac,
               [&e](int i) { e.Zodiac = static_cast<std::int16_t>(i); });
    if (has(OCU_Modulus))
        degrees("Modulus", e.Modulus, 360);
    if (has(OCU_Orb))
        degrees("Maximum Orb", e.Orb, 30);
    // These rows would all write GenericFile, so the search stops at the first match; with two
    // editors the closure run last would overwrite the other's text. A kind with both the star and
    // the parts flag gets Star File, which stands earlier in the table.
    for (const GenericRow& row : kGenericRows)
        if (has(row.flag)) {
            file(row.name, e.GenericFile);
            break;
        }
    if (kind && kind->ObjectType == potWheel)
        file("Wheel File", e.WheelFile);
    auto* buttons = new QDialogButtonBox(this);
    connect(buttons->addButton("&Save", QDialogButtonBox::AcceptRole), &QPushButton::clicked, this,
            [this] { Save(); });
    connect(buttons->addButton("&Cancel", QDialogButtonBox::RejectRole), &QPushButton::clicked,
            this, &QDialog::reject);
    column->addWidget(buttons);
}

// Runs the closures in the order the rows were added. The flag is cleared before accept, so slots
// on the accepted signal already see the edits as saved.
void ObjectPropertiesDialog::Save()
{
    for (const auto& take : store_)
        take();
    PropertiesCancelled = false;
    accept();
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/acs_data_dialog.h"

#include "core/messages/messages.h"
#include "data/places/atlas_interface.h"
#include "ui/common/control_builder.h"
#include "ui/common/locale_numbers.h"
#include "ui/places/acs_data_controls.h"
#include "ui/places/acs_place_dialog.h"
#include "ui/places/atlas_hand_back.h"
#include "ui/places/personal_places_dialog.h"
#include "ui/places/search_ll_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace zn {

// Puts the atlas look-up on screen and passes text between its boxes and an AcsDataModel, which
// does the work. A command button goes through Run: boxes into the model, the command, model back
// to the boxes. The model in turn calls this dialog as its host when it needs a chooser, another
// window or the busy pointer. An event filter checks the date and time as the user leaves them.
// Select gives the model to Deliver, and ShowFor must have set the caller before that for the
// result to reach it.
AcsDataDialog::AcsDataDialog(QWidget* parent) : QDialog(parent), model_(this)
{
    setWindowTitle("ACS PC Atlas");
    auto* entry = new QGridLayout;
    auto* result = new QGridLayout;
    // The order counts: a cell's grid number is its index here, 0 for the typed boxes and 1 for
    // the results.
    const std::array<QGridLayout*, 2> grids{entry, result};
    const PlacedControls placed = ControlBuilder(this).PlaceInGrids(AcsDataControls(), grids);
    placed.Take(Place, "Place");
    placed.Take(LDate, "LDate");
    placed.Take(LTime, "LTime");
    placed.Take(City, "City");
    placed.Take(County, "County");
    placed.Take(State, "State");
    placed.Take(Latitude, "Latitude");
    placed.Take(Longitude, "Longitude");
    placed.Take(HoursToUT, "HoursToUT");
    placed.Take(btnLookup, "btnLookup");
    placed.Take(ExitButton, "ExitButton");
    placed.Take(CancelButton, "CancelButton");
    placed.Take(btnFindState, "btnFindState");
    placed.Take(btnSoundex, "btnSoundex");
    placed.Take(btnRadius, "btnRadius");
    placed.Take(btnZones, "btnZones");
    placed.Take(btnAdd, "btnAdd");
    auto* latLong = new QHBoxLayout;
    latLong->addWidget(Latitude);
    latLong->addWidget(Longitude);
    // The "Lat & Long" caption is in row 2 of this column, so the pair lands right under it.
    result->addLayout(latLong, 3, 0);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {btnLookup, ExitButton, CancelButton})
        side->addWidget(b);
    side->addStretch();
    auto* lower = new QHBoxLayout;
    for (QPushButton* b : {btnFindState, btnSoundex, btnRadius, btnZones, btnAdd})
        lower->addWidget(b);

    auto* left = new QVBoxLayout;
    left->addLayout(entry);
    left->addSpacing(8);
    left->addLayout(result);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lower);

    for (QLineEdit* box : {Place, LDate, LTime})
        box->installEventFilter(this);

    connect(btnLookup, &QPushButton::clicked, this,
            [this] { Run(&AcsDataModel::btnLookup_Click); });
    connect(btnFindState, &QPushButton::clicked, this,
            [this] { Run(&AcsDataModel::btnFindState_Click); });
    connect(btnSoundex, &QPushButton::clicked, this,
            [this] { Run(&AcsDataModel::btnSoundex_Click); });
    connect(btnRadius, &QPushButton::clicked, this,
            [this] { Run(&AcsDataModel::btnRadius_Click); });
    connect(btnZones, &QPushButton::clicked, this, [this] { Run(&AcsDataModel::btnZones_Click); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { Run(&AcsDataModel::btnAdd_Click); });
    connect(ExitButton, &QPushButton::clicked, this, [this] {
        // Text typed since the last command is not in the model yet.
        ToModel();
        // A false from Deliver keeps the dialog open; with no Deliver set it just hides.
        if (!Deliver || Deliver(model_))
            hide();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::hide);
    Deliver = [this](const AcsDataModel& model) { return DeliverAtlasLookup(model, caller_); };
}

int AcsDataDialog::ShowFor(QWidget* caller)
{
    // Select and Cancel both end exec() through hide(), which sets no result code, so the return
    // value does not tell them apart. The result travels through Deliver, which reads caller_ when
    // Select is pressed.
    caller_ = caller;
    LookupCallerName = caller ? caller->objectName().toStdString() : std::string();
    return exec();
}

void AcsDataDialog::showEvent(QShowEvent* event)
{
    model_.ResetIllinoisWarning();
    QDialog::showEvent(event);
}

// Only the typed boxes are read; the result labels are written by FromModel and never read back.
void AcsDataDialog::ToModel()
{
    model_.Place = Place->text().toStdString();
    model_.LDate = LDate->text().toStdString();
    model_.LTime = LTime->text().toStdString();
}

void AcsDataDialog::FromModel()
{
    Place->setText(QString::fromStdString(model_.Place));
    LDate->setText(QString::fromStdString(model_.LDate));
    LTime->setText(QString::fromStdString(model_.LTime));
    City->setText(QString::fromStdString(model_.City));
    County->setText(QString::fromStdString(model_.County));
    State->setText(QString::fromStdString(model_.State));
    Latitude->setText(ShownNumber(model_.Latitude));
    Longitude->setText(ShownNumber(model_.Longitude));
    HoursToUT->setText(QString::fromStdString(model_.HoursToUT));
}

// Interactive is on only while the command runs, which lets LookUpZone mark the Illinois warning
// as due. The warning waits until FromModel has put the results into the window.
void AcsDataDialog::Run(void (AcsDataModel::*command)())
{
    ToModel();
    model_.Interactive = true;
    (model_.*command)();
    model_.Interactive = false;
    FromModel();
    model_.WarnIllinoisOnce();
}

bool AcsDataDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Delayed to the next turn of the event loop, as the mouse click that brought the focus
        // would otherwise clear the selection.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        if (box == LDate) {
            ToModel();
            model_.LDate_GotFocus();
        }
    } else if (event->type() == QEvent::FocusOut ||
               (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return && box != Place)) {
        // The filter lets Return go on to the default button, btnLookup, so the date or time is
        // checked and rewritten before that command reads it.
        if (box == LDate || box == LTime) {
            ToModel();
            const bool good = box == LDate ? model_.LDate_LostFocus() : model_.LTime_LostFocus();
            FromModel();
            // During FocusOut the focus is still moving to another widget, so it is taken back
            // once that has finished.
            if (!good)
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AcsDataDialog::ShowChooser(AcsPlaceModel& model, int topRow)
{
    // The model's code reads the choice from AtlasChosenIndex and the chooser model, so the result
    // of exec() is not used.
    AcsPlaceDialog chooser(model, topRow, this);
    chooser.exec();
}

void AcsDataDialog::ShowZoneTable(const std::vector<std::string>& lines)
{
    AcsZonesDialog zones(lines, this);
    zones.exec();
}

std::optional<RadiusSearchRequest> AcsDataDialog::ShowRadiusSearch(const std::string& latitude,
                                                                   const std::string& longitude)
{
    SearchLLModel model(latitude, longitude);
    SearchLLDialog search(model, this);
    search.exec();
    return search.Request();
}

void AcsDataDialog::ShowPersonalPlaces()
{
    PersonalPlacesDialog personal(this);
    personal.exec();
}

void AcsDataDialog::SetBusy(bool busy)
{
    // Qt stacks override cursors: true pushes one and false pops one. Popping an empty stack does
    // nothing.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

AcsDataDialog& SharedAcsDataDialog()
{
    static AcsDataDialog* dialog = nullptr;
    if (!dialog) {
        dialog = new AcsDataDialog;
        // The dialog has no parent to delete it, and a widget must not outlive the QApplication,
        // so it goes at aboutToQuit. Clearing the pointer makes a later call build a new dialog.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog, [] {
            delete dialog;
            dialog = nullptr;
        });
    }
    return *dialog;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/place_db_dialog.h"

#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/text/trim.h"
#include "ui/common/control_builder.h"
#include "ui/common/locale_numbers.h"
#include "ui/places/atlas_hand_back.h"
#include "ui/places/copy_charts_dialog.h"
#include "ui/places/field_focus.h"
#include "ui/places/place_db_controls.h"
#include "ui/places/tabbed_list.h"
#include "ui/places/time_zones_dialog.h"
#include "ui/places/time_zones_model.h"
#include "ui/places/zone_table_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace zn {

namespace {

// The asking window's boxes by control name. Only the window's own boxes
// count: this picker, a child window of the asking one, has boxes of the
// same names ("Placename" is a combo box there and a line edit here).
class WidgetPlaceTarget : public PlaceDbTarget {
  public:
    // Keeps a plain pointer to the asking window and does not own it; OKButton_Click creates the
    // target for one selection only.
    explicit WidgetPlaceTarget(QWidget* window) : window_(window) {}
    std::string Text(const std::string& control) const override
    {
        return OwnBoxText(window_, control);
    }
    void SetText(const std::string& control, const std::string& text) override
    {
        SetOwnBoxText(window_, control, text);
    }
    void ShowLookupSuccess() override
    {
        // The cast gives null for a window that is no PlaceLookupTarget, and the success display
        // is then skipped.
        if (auto* target = dynamic_cast<PlaceLookupTarget*>(window_))
            target->ShowLookupSuccess();
    }

  private:
    QWidget* window_;
};

} // namespace

// Takes the controls from the table by name, lays them out, connects them, and loads the model
// last, because Fill writes to the list and the boxes and needs them all in place.
PlaceDbDialog::PlaceDbDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("PlaceDB");
    setWindowTitle("Place Database");
    Places = new TabbedList(this);
    Places->setObjectName("Places");
    Places->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Created without a parent; it joins the window when it is added to the right column further
    // down.
    auto* buttons = new QGridLayout;
    const std::array<QGridLayout*, 1> grids{buttons};
    const PlacedControls placed = ControlBuilder(this).PlaceInGrids(PlaceDbControls(), grids);
    placed.Take(Placename, "Placename");
    placed.Take(Country, "Country");
    placed.Take(TimezoneEntry, "TimezoneEntry");
    placed.Take(Latitude, "Latitude");
    placed.Take(Longitude, "Longitude");
    placed.Take(FileName, "FileName");
    placed.Take(Records, "Records");
    placed.Take(SelRecs, "SelRecs");
    placed.Take(FirstLast, "FirstLast");
    placed.Take(LastLast, "LastLast");
    placed.Take(OKButton, "OKButton");
    // Enter stays off until New begins an entry and SetBrowsing turns it on.
    placed.Take(EnterButton, "EnterButton")->setEnabled(false);
    placed.Take(AddButton, "AddButton");
    placed.Take(ZoneButton, "ZoneButton");
    placed.Take(btnZTable, "btnZTable");
    placed.Take(PurgeButton, "PurgeButton");
    placed.Take(CopyButton, "CopyButton");
    placed.Take(FindButton, "FindButton");
    placed.Take(ClearButton, "ClearButton");
    placed.Take(AllButton, "AllButton");
    placed.Take(FileButton, "FileButton");
    placed.Take(CancelButton, "CancelButton");

    auto labelled = [this](const char* caption, QWidget* control) {
        auto* box = new QVBoxLayout;
        box->setSpacing(1);
        box->addWidget(new QLabel(caption, this));
        box->addWidget(control);
        return box;
    };
    auto* top = new QHBoxLayout;
    top->addLayout(labelled("File Name", FileName), 2);
    top->addLayout(labelled("Records", Records), 1);
    top->addLayout(labelled("Selected", SelRecs), 1);
    auto* order = new QGroupBox("Name Order", this);
    order->setObjectName("NameOrder");
    auto* orderLayout = new QHBoxLayout(order);
    orderLayout->addWidget(FirstLast);
    orderLayout->addWidget(LastLast);
    top->addWidget(order, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(Places, 1);
    left->addWidget(new QLabel("Use Ctrl + Mouse for multiple selections", this));

    auto* fields = new QGridLayout;
    fields->addLayout(labelled("City/State", Placename), 0, 0, 1, 2);
    fields->addLayout(labelled("Country", Country), 1, 0, 1, 2);
    fields->addLayout(labelled("Longitude", Longitude), 2, 0);
    fields->addLayout(labelled("Latitude", Latitude), 2, 1);
    auto* zoneRow = new QHBoxLayout;
    zoneRow->addWidget(TimezoneEntry, 1);
    zoneRow->addWidget(ZoneButton);
    zoneRow->addWidget(btnZTable);
    auto* zone = new QVBoxLayout;
    zone->setSpacing(1);
    zone->addWidget(new QLabel("Time Zone", this));
    zone->addLayout(zoneRow);
    fields->addLayout(zone, 3, 0, 1, 2);
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addSpacing(8);
    right->addLayout(buttons);
    right->addStretch();

    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 3);
    middle->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    resize(720, 460);

    for (QLineEdit* box : {Placename, Country, TimezoneEntry, Latitude, Longitude})
        box->installEventFilter(this);
    // Both are watched because keys arrive at the list itself and mouse events at its viewport.
    Places->installEventFilter(this);
    Places->viewport()->installEventFilter(this);

    // Rebuilding or marking rows also changes the selection. clicksHandled_ is off meanwhile, so
    // that such changes do not reach the model as clicks of the user.
    connect(Places, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (clicksHandled_)
            ListClicked();
    });
    connect(Places, &QTreeWidget::itemDoubleClicked, this, [this] { OKButton_Click(); });
    const auto nameOrder = [this](PlaceNameOrder order) {
        // Switching the order toggles both radio buttons; acting only on the one that goes on
        // refills the list once.
        return [this, order](bool on) {
            if (!on)
                return;
            // Fill ends by writing the model's fields into the boxes, so the typed texts have to
            // be in the model first.
            ToFields();
            model_.SetNameOrder(order);
            Fill();
        };
    };
    connect(FirstLast, &QRadioButton::toggled, this, nameOrder(PlaceNameOrder::CountryFirst));
    connect(LastLast, &QRadioButton::toggled, this, nameOrder(PlaceNameOrder::CityFirst));
    auto select = [this](bool all) {
        // The rows are marked with clicks off, and one ListClicked afterwards reports the whole
        // selection instead of a call for each change.
        clicksHandled_ = false;
        model_.SelectAll(all);
        Fill();
        clicksHandled_ = true;
        ListClicked();
    };
    connect(AllButton, &QPushButton::clicked, this, [select] { select(true); });
    connect(ClearButton, &QPushButton::clicked, this, [select] { select(false); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(PurgeButton, &QPushButton::clicked, this, [this] { PurgeButton_Click(); });
    connect(FindButton, &QPushButton::clicked, this, [this] { FindButton_Click(); });
    connect(btnZTable, &QPushButton::clicked, this, [this] { btnZTable_Click(); });
    connect(AddButton, &QPushButton::clicked, this, [this] { AddButton_Click(); });
    connect(EnterButton, &QPushButton::clicked, this, [this] { EnterButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(ZoneButton, &QPushButton::clicked, this, [this] { ZoneButton_Click(); });
    connect(FileButton, &QPushButton::clicked, this, [this] { FileButton_Click(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] { CopyButton_Click(); });

    model_.Load(PlaceNameOrder::CityFirst);
    Fill();
}

// Rebuilds the list, the counts and the boxes from the model. The value of clicksHandled_ found on
// entry is put back at the end, so a caller that switched clicks off keeps them off until it turns
// them on itself.
void PlaceDbDialog::Fill()
{
    const bool handled = clicksHandled_;
    clicksHandled_ = false;
    const std::array<int, 1> stops{model_.ListTabStop()};
    Places->SetListTabStops(stops);
    Places->clear();
    for (int p = 0; p < model_.Count(); ++p)
        Places->AddRow(model_.ItemText(p), p);
    for (int p = 0; p < model_.Count(); ++p)
        if (model_.IsSelected(p))
            Places->topLevelItem(p)->setSelected(true);
    if (const int current = model_.CurrentPosition(); current >= 0) {
        // NoUpdate moves the current row without touching the selection just restored. In an
        // extended selection list the plain call would select this row and drop the others.
        Places->setCurrentItem(Places->topLevelItem(current), 0, QItemSelectionModel::NoUpdate);
        Places->scrollToItem(Places->topLevelItem(current));
    }
    FileName->setText(QString::fromStdString(model_.FileName));
    Records->setText(QString::number(model_.Count()));
    SelRecs->setText(QString::number(model_.SelectedCount()));
    ShowFields();
    clicksHandled_ = handled;
}

void PlaceDbDialog::ShowFields()
{
    const PlaceFields& f = model_.Fields;
    Placename->setText(QString::fromStdString(f.Placename));
    Country->setText(QString::fromStdString(f.Country));
    TimezoneEntry->setText(QString::fromStdString(f.TimezoneEntry));
    Latitude->setText(ShownNumber(f.Latitude));
    Longitude->setText(ShownNumber(f.Longitude));
    // This can switch the zone button off, so SetBrowsing(false), which turns it on, has to come
    // after ShowFields.
    TimezoneEntry->setEnabled(model_.ZoneTyped());
    ZoneButton->setEnabled(model_.ZoneTyped());
}

void PlaceDbDialog::ToFields()
{
    PlaceFields& f = model_.Fields;
    f.Placename = Placename->text().toStdString();
    f.Country = Country->text().toStdString();
    f.TimezoneEntry = TimezoneEntry->text().toStdString();
    // The reverse of ShownNumber in ShowFields; both coordinates need the pair.
    f.Latitude = ProgramNumberText(Latitude->text());
    f.Longitude = ProgramNumberText(Longitude->text());
}

// Copies the list's selection into the model and then lets Click deal with the current row. Row p
// of the list stands for position p of the model, which holds because Fill adds the rows in that
// order. The typed texts go in before Click, as ShowFields rewrites the boxes afterwards.
void PlaceDbDialog::ListClicked()
{
    for (int p = 0; p < model_.Count(); ++p)
        model_.SetSelected(p, Places->topLevelItem(p)->isSelected());
    ToFields();
    const int row = Places->CurrentRow();
    model_.Click(row);
    SelRecs->setText(QString::number(model_.SelectedCount()));
    ShowFields();
}

// Runs the dialog modally and remembers the caller for OKButton_Click. The window flags are passed
// to setParent because the form without them would clear them and make the dialog an embedded
// child of the caller's window.
int PlaceDbDialog::ShowFor(QWidget* caller)
{
    caller_ = caller;
    // Shown over the asking window, and gone with it.
    if (caller && parentWidget() != caller->window())
        setParent(caller->window(), windowFlags());
    return exec();
}

void PlaceDbDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The shared dialog outlives a single use, so the model is activated and the list rebuilt at
    // each show event, with clicks off until both agree.
    clicksHandled_ = false;
    model_.Activate();
    Fill();
    clicksHandled_ = true;
}

// Switches between browsing and entering a new place. During entry the list and the commands on it
// are off; the boxes, Enter, Cancel and the zone button remain.
void PlaceDbDialog::SetBrowsing(bool browsing)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             Places, FirstLast, LastLast, AllButton, ClearButton, FindButton, PurgeButton,
             CopyButton, AddButton, FileButton, OKButton, btnZTable})
        w->setEnabled(browsing);
    EnterButton->setEnabled(!browsing);
    // Set only for entry. In browsing the button's state comes from ZoneTyped through ShowFields.
    if (!browsing)
        ZoneButton->setEnabled(true);
}

void PlaceDbDialog::OKButton_Click()
{
    ToFields();
    // With no caller the target is built over the dialog itself but not used, since Select then
    // gets null.
    WidgetPlaceTarget target(caller_ ? caller_ : this);
    // A false result leaves the window open. After a true one the window closes by the same path
    // as Cancel.
    if (!model_.Select(LookupCallerName, caller_ ? &target : nullptr))
        return;
    CancelButton_Click();
}

void PlaceDbDialog::PurgeButton_Click()
{
    ToFields();
    model_.Delete();
    // Fill switches clicks off by itself, so no flag is handled here.
    Fill();
}

void PlaceDbDialog::FindButton_Click()
{
    ToFields();
    // Clicks are off during Find as well; the list is rebuilt only when Find returns true.
    clicksHandled_ = false;
    if (model_.Find())
        Fill();
    clicksHandled_ = true;
}

void PlaceDbDialog::btnZTable_Click()
{
    ToFields();
    // A function in ChooseTable takes the place of the table window. Otherwise the choice travels
    // both ways in the global ZoneTableChoice: the preselected number goes in before exec and the
    // result is read after it.
    PlaceDbModel::TableChooser choose = ChooseTable;
    if (!choose)
        choose = [this](const std::string& caption, std::int32_t preselect) {
            ZoneTableChoice = preselect;
            ZoneTableDialog tables(this);
            tables.setWindowTitle(QString::fromStdString(caption));
            tables.exec();
            return ZoneTableChoice;
        };
    clicksHandled_ = false;
    model_.Table(choose);
    if (model_.EnteringNew())
        TimezoneEntry->setText(QString::fromStdString(model_.Fields.TimezoneEntry));
    else
        Fill();
    clicksHandled_ = true;
}

void PlaceDbDialog::AddButton_Click()
{
    // The texts reach the model before New, and ShowFields then shows what New left in the fields.
    // SetBrowsing(false) follows because ShowFields may have turned the zone button off.
    ToFields();
    model_.New();
    ShowFields();
    SetBrowsing(false);
    Placename->setFocus();
}

void PlaceDbDialog::EnterButton_Click()
{
    ToFields();
    model_.Enter();
    // When the model is still entering after Enter, the window stays in entry mode and the list
    // remains off.
    if (!model_.EnteringNew())
        SetBrowsing(true);
    clicksHandled_ = false;
    Fill();
    clicksHandled_ = true;
}

// Serves the Cancel button, reject and the closing after a selection. When the model's Cancel
// returns false, only the boxes are shown again and the window stays open.
void PlaceDbDialog::CancelButton_Click()
{
    SetBrowsing(true);
    if (!model_.Cancel()) {
        ShowFields();
        return;
    }
    hide();
    setResult(QDialog::Rejected);
    // done is called directly because reject is overridden to call this method and would come back
    // here endlessly. The result is Rejected after a selection too, so the return value of ShowFor
    // does not tell whether a place was chosen.
    QDialog::done(QDialog::Rejected);
}

void PlaceDbDialog::ShowCurrentAgain()
{
    // The boxes are rewritten only when the model returns true; otherwise the typed texts stay.
    if (model_.ShowCurrentAgain())
        ShowFields();
}

// Takes double clicks on the window's own background; those on the empty part of the list come
// through eventFilter.
void PlaceDbDialog::mouseDoubleClickEvent(QMouseEvent* event)
{
    ShowCurrentAgain();
    QDialog::mouseDoubleClickEvent(event);
}

// Qt sends Escape and the window's close button here, so both pass through the model's Cancel like
// the button does.
void PlaceDbDialog::reject()
{
    CancelButton_Click();
}

void PlaceDbDialog::ZoneButton_Click()
{
    // Treats the picker like a visit to the zone box: FieldEntered gets the text from before, then
    // ToFields and TimezoneLeft take up what the picker left.
    model_.FieldEntered(TimezoneEntry->text().toStdString());
    ZonePickerZone = TrimBlanks(TimezoneEntry->text().toStdString()).substr(0, 4);
    TimeZonesDialog picker(this);
    picker.ShowFor(this);
    ToFields();
    model_.TimezoneLeft();
    ShowFields();
}

void PlaceDbDialog::FileButton_Click()
{
    ToFields();
    // Pending changes are saved before the file manager opens; afterwards Activate and Fill bring
    // the window up to date with what was done there.
    model_.SavePending();
    OpenFileManagerFor(fkPlaces, ProgramSettings.PlaceFileName, 0);
    clicksHandled_ = false;
    model_.Activate();
    Fill();
    clicksHandled_ = true;
}

void PlaceDbDialog::CopyButton_Click()
{
    ToFields();
    // Pending changes are saved for both ways out: ShowCopy, when set, runs instead of the copy
    // window.
    model_.SavePending();
    if (ShowCopy) {
        ShowCopy();
        return;
    }
    CopyChartsDialog copy(model_, this);
    copy.exec();
}

// Watches the five editable boxes, the list and its viewport. Entering a box gives the model its
// starting text; leaving it, or Return or Enter in it, hands the text to BoxLeft. Box events still
// go on to the base class, while the list events handled here end with true.
bool PlaceDbDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        model_.FieldEntered(box->text().toStdString());
        box->selectAll();
    } else if (box && ((event->type() == QEvent::FocusOut && !LeavesForAnotherWindow(event)) ||
                       (event->type() == QEvent::KeyPress &&
                        (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                         static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)))) {
        // A FocusOut for which LeavesForAnotherWindow is true does not get here, so the box does
        // not count as left.
        ToFields();
        model_.BoxLeft(box->objectName().toStdString(), box->text().toStdString());
        ShowFields();
    } else if (watched == Places->viewport() && event->type() == QEvent::MouseButtonDblClick &&
               !Places->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        // Below the last row the list is background, not a place to select.
        ShowCurrentAgain();
        return true;
    } else if (watched == Places && event->type() == QEvent::KeyPress &&
               (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter) &&
               model_.CurrentPosition() >= 0) {
        // Needs a current position; without one, as in an empty list, the key goes on to the base
        // class.
        OKButton_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

PlaceDbDialog& SharedPlaceDbDialog()
{
    // A window that closes with the one it was shown over is made again.
    static QPointer<PlaceDbDialog> dialog;
    // The QPointer becomes null when the dialog is destroyed with its parent, and the next call
    // makes a new one under the window active then.
    if (!dialog)
        dialog = new PlaceDbDialog(QApplication::activeWindow());
    return *dialog;
}

// ProgramSettings.ACSAtlas decides between the atlas and this database. With the atlas on and an
// empty showAtlas nothing opens; the database does not step in.
void ShowPlacePicker(QWidget* caller, const std::function<void()>& showAtlas)
{
    if (ProgramSettings.ACSAtlas) {
        if (showAtlas)
            showAtlas();
        return;
    }
    SharedPlaceDbDialog().ShowFor(caller);
}

} // namespace zn

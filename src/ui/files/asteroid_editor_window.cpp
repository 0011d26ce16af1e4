// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/asteroid_editor_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/file_kinds.h"
#include "core/text/trim.h"
#include "data/selections/asteroid_selection.h"
#include "pages/drawing/qt_text.h"
#include "platform/message_service.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_column.h"
#include "ui/files/asteroid_editor_controls.h"
#include "ui/files/editor_registry.h"

namespace zn {

// Shows a dialog that moves asteroids between an available and a selected list, then writes the
// selection back to its file. Open reads the file into model_ and UpdateAsteroidList fills the
// available side; clicks and range commands then change model_, and the views are pointed at its
// lists again. The two view models hold a bare pointer to a vector inside model_, not a copy, so
// SetItems has to follow a change to that vector. Its reset also drops the view's selection, so a
// current row must be set afterwards. The ready_ flag keeps clicks out while lists load or change.
void AsteroidItemsModel::SetItems(const std::vector<AsteroidListItem>* items,
                                  const QString& placeholder)
{
    beginResetModel();
    items_ = items;
    placeholder_ = placeholder;
    endResetModel();
}

int AsteroidItemsModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so an item has no children; Qt asks for them with a valid parent.
    if (parent.isValid())
        return 0;
    // A placeholder hides the items completely: even with thousands behind it, the view gets
    // exactly one row.
    if (!placeholder_.isEmpty())
        return 1;
    return items_ ? static_cast<int>(items_->size()) : 0;
}

QVariant AsteroidItemsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    if (!placeholder_.isEmpty())
        return placeholder_;
    // A row past the end yields an empty value, so an index left over from a longer list does not
    // read outside the vector.
    if (!items_ || index.row() >= static_cast<int>(items_->size()))
        return {};
    QString text = Q((*items_)[static_cast<std::size_t>(index.row())].text);
    // Four spaces stand in for each tab in the displayed copy only; the item's own text keeps its
    // tabs.
    text.replace('\t', "    ");
    return text;
}

AsteroidEditor::AsteroidEditor(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Asteroid Selection");
    auto* grid = new QGridLayout(this);
    // At<T>(n) takes a control by its position in the cell table, so reordering
    // kAsteroidFieldCells means changing these numbers too. The same holds for the location, order
    // and quick select tables below.
    const PlacedControls fields = ControlBuilder(this).Place(*grid, kAsteroidFieldCells);
    FileName = fields.At<QLabel>(1);
    txtPath = fields.At<QLineEdit>(3);
    txtDesc = fields.At<QLineEdit>(5);
    lblSelected = fields.At<QLabel>(6);
    lblAvailable = fields.At<QLabel>(7);
    StatusBar1 = fields.At<QLabel>(8);
    for (QLabel* framed : {FileName, StatusBar1})
        framed->setFrameShape(QFrame::StyledPanel);
    txtPath->setBackgroundRole(QPalette::Button);
    // The path box has no click signal of its own, so eventFilter watches its mouse events.
    txtPath->installEventFilter(this);
    onModel_ = new AsteroidItemsModel(this);
    offModel_ = new AsteroidItemsModel(this);
    PointOn = new QListView(this);
    PointOff = new QListView(this);
    PointOn->setModel(onModel_);
    PointOff->setModel(offModel_);
    for (QListView* list : {PointOn, PointOff}) {
        // Uniform sizes let the view measure one row for all of them, which keeps long lists quick
        // to lay out. It relies on each row being a single line of text.
        list->setUniformItemSizes(true);
        list->setMinimumSize(220, 300);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    auto* location = new QGroupBox("Location", this);
    const PlacedControls sources =
        PlaceInColumn(location, *new QVBoxLayout(location), kAsteroidLocationCells);
    for (std::size_t i = 0; i < 3; ++i) {
        optLocation.at(i) = sources.At<QRadioButton>(i);
        // clicked fires on a user's click but not on setChecked, so SetLocationButton can move the
        // mark without starting ChooseLocation again.
        connect(optLocation.at(i), &QRadioButton::clicked, this,
                [this, i] { ChooseLocation(static_cast<int>(i)); });
    }
    auto* btnRefresh = sources.At<QPushButton>(3);

    auto* order = new QGroupBox("Display Order", this);
    const PlacedControls orders =
        PlaceInColumn(order, *new QVBoxLayout(order), kAsteroidOrderCells);
    optOrder[0] = orders.At<QRadioButton>(0);
    optOrder[1] = orders.At<QRadioButton>(1);

    auto* quick = new QGroupBox("Quick Select", this);
    const PlacedControls range =
        ControlBuilder(quick).Place(*new QGridLayout(quick), kAsteroidQuickCells);
    txtRange[0] = range.At<QLineEdit>(1);
    txtRange[1] = range.At<QLineEdit>(3);
    range.At<QLabel>(0)->setBuddy(txtRange[0]);
    range.At<QLabel>(2)->setBuddy(txtRange[1]);
    auto* onButton = range.At<QPushButton>(4);
    auto* offButton = range.At<QPushButton>(5);

    auto* btnSave = new QPushButton("&Save", this);
    btnCancel = new QPushButton("&Cancel", this);

    grid->addWidget(PointOn, 4, 0, 1, 2);
    grid->addWidget(PointOff, 4, 2);
    auto* side = new QVBoxLayout;
    side->addWidget(location);
    side->addWidget(order);
    side->addWidget(quick);
    side->addStretch(1);
    side->addWidget(btnSave);
    side->addWidget(btnCancel);
    // The side column spans grid rows 0 to 4, next to both the fields and the lists in row 4.
    grid->addLayout(side, 0, 3, 5, 1);

    // A cancelled dialog gives a null QString, which becomes "" here, the answer browseFolder
    // promises for a cancel.
    browseFolder = [this] {
        return QFileDialog::getExistingDirectory(
                   this, "Select folder containing asteroid ephemeris subdirectories")
            .toStdString();
    };
    connect(btnRefresh, &QPushButton::clicked, this, [this] {
        if (ShowMessage(kAsteroidRefreshQuestion, msg::OKCancel | msg::Question, "Zenthra") ==
            msg::OK)
            UpdateAsteroidList(true);
    });
    connect(optOrder[0], &QRadioButton::clicked, this, [this] { SetOrder(false); });
    connect(optOrder[1], &QRadioButton::clicked, this, [this] { SetOrder(true); });
    connect(onButton, &QPushButton::clicked, this, [this] { QuickSelect(true); });
    connect(offButton, &QPushButton::clicked, this, [this] { QuickSelect(false); });
    // Leaving a box or pressing Enter rewrites its text in the form the current order uses.
    // setText does not emit editingFinished, so the handler does not call itself.
    for (QLineEdit* box : txtRange)
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            box->setText(Q(NormalisedRangeText(model_.ByName(), box->text().toStdString())));
        });
    connect(PointOff, &QListView::clicked, this,
            [this](const QModelIndex& index) { ClickAvailable(index.row()); });
    connect(PointOn, &QListView::clicked, this,
            [this](const QModelIndex& index) { ClickSelected(index.row()); });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        // The dialog closes only after a successful write; on failure it stays open with the
        // selection intact.
        if (Save())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void AsteroidEditor::Status(const std::string& text)
{
    StatusBar1->setText(Q(text));
    // Long work runs on this same thread, so a plain setText would not be painted until it ended;
    // repaint draws the text at once.
    StatusBar1->repaint();
}

void AsteroidEditor::SetLocationButton(int source)
{
    // Values outside 0 to 2 go to the nearest button, for example 5 to the third and -1 to the
    // first. Signals of that button are blocked while it is checked.
    const QSignalBlocker quiet(optLocation.at(static_cast<std::size_t>(std::clamp(source, 0, 2))));
    optLocation.at(static_cast<std::size_t>(std::clamp(source, 0, 2)))->setChecked(true);
}

void AsteroidEditor::Open(const std::string& path, const std::string& name)
{
    // Until both lists are loaded, ClickAvailable, ClickSelected and ChooseLocation return without
    // doing anything.
    ready_ = false;
    path_ = path;
    FileName->setText(Q(name));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Status("Reading selected asteroids from " + path);
    std::string title;
    // A failed read is reported but does not end the opening: the available list is still loaded
    // and the dialog stays usable.
    if (!ReadAsteroidFileInto(model_, path, true, title))
        ShowMessage("Unable to open the file " + path, msg::OKOnly | msg::Exclamation, "Zenthra");
    txtDesc->setText(Q(title));
    // The mark is set before the list is loaded; the located step in UpdateAsteroidList sets it
    // again if loading reports a location.
    SetLocationButton(AsteroidSource);
    UpdateAsteroidList(false);
    Status("Ready");
    QApplication::restoreOverrideCursor();
    ready_ = true;
}

void AsteroidEditor::UpdateAsteroidList(bool refresh)
{
    const std::string folder = FolderPaths[fpAsteroids];
    txtPath->setText(Q(folder));
    txtPath->setToolTip(Q(folder));
    // The loader knows nothing of widgets; these callbacks let it report progress, keep the window
    // responsive, show the location in use and ask which order is chosen.
    AvailableListSteps steps;
    steps.status = [this](const std::string& text) { Status(text); };
    steps.wait = [] { QApplication::processEvents(); };
    steps.located = [this] {
        SetLocationButton(AsteroidSource);
        txtPath->setText(Q(FolderPaths[fpAsteroids]));
    };
    steps.byName = [this] { return optOrder[1]->isChecked(); };
    LoadAvailableAsteroids(model_, refresh, steps);
    Refresh();
    Status("Ready");
}

void AsteroidEditor::Refresh()
{
    onModel_->SetItems(&model_.OnItems());
    // When the model reports too many items, the view shows one placeholder row and is disabled,
    // so that row cannot be clicked as if it were item 0.
    const bool tooMany = model_.TooManyAvailable();
    offModel_->SetItems(&model_.OffItems(), tooMany ? QString("Too Many to Display") : QString());
    PointOff->setEnabled(!tooMany);
    lblSelected->setText(Q(model_.SelectedCaption()));
    lblAvailable->setText(Q(model_.AvailableCaption()));
}

void AsteroidEditor::ClickAvailable(int row)
{
    if (!ready_)
        return;
    bool limit = false;
    const int at = model_.SelectAvailable(row, limit);
    // At the limit the user gets a message and the views keep what they show.
    if (limit) {
        ShowAsteroidLimitMessage();
        return;
    }
    ready_ = false;
    // The reset must come before the current row is set: the new row exists only afterwards, and a
    // reset would clear the mark. A negative row means there is nothing to mark.
    onModel_->SetItems(&model_.OnItems());
    if (at >= 0)
        PointOn->setCurrentIndex(onModel_->index(at));
    PointOff->clearSelection();
    lblSelected->setText(Q(model_.SelectedCaption()));
    ready_ = true;
}

void AsteroidEditor::ClickSelected(int row)
{
    if (!ready_)
        return;
    ready_ = false;
    const int available = model_.DeselectRow(row);
    onModel_->SetItems(&model_.OnItems());
    // A disabled list shows only the placeholder, so the row the model returns would not match a
    // row in the view. The available items are not reset here, so their old indexes still hold.
    if (available >= 0 && PointOff->isEnabled())
        PointOff->setCurrentIndex(offModel_->index(available));
    lblSelected->setText(Q(model_.SelectedCaption()));
    ready_ = true;
}

void AsteroidEditor::QuickSelect(bool on)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Both boxes are normalised again because this can run without either having emitted
    // editingFinished; the range is then built from the text the user sees.
    for (QLineEdit* box : txtRange)
        box->setText(Q(NormalisedRangeText(model_.ByName(), box->text().toStdString())));
    const AsteroidRange range = AsteroidRangeOf(model_.ByName(), txtRange[0]->text().toStdString(),
                                                txtRange[1]->text().toStdString());
    QuickSelectAsteroids(model_, on, range, [this](const std::string& text) { Status(text); });
    Refresh();
    Status("Ready");
    QApplication::restoreOverrideCursor();
}

void AsteroidEditor::SetOrder(bool byName)
{
    Status("Reordering asteroid list..");
    model_.Refill(byName);
    Refresh();
    // Bounds typed for one order mean nothing in the other, so both boxes return to wide defaults:
    // A to Z by name, 1 to 999999 by number.
    txtRange[0]->setText(byName ? "A" : "1");
    txtRange[1]->setText(byName ? "Z" : "999999");
    Status("Ready");
}

std::string AsteroidEditor::FindOutsideFolder()
{
    OutsideFolderSteps steps;
    // browseFolder is copied at each call, so a replacement assigned after construction is the one
    // used.
    steps.browseFolder = browseFolder;
    steps.status = [this](const std::string& text) { Status(text); };
    steps.searching = [this](bool on) {
        searching_ = on;
        // Clearing the flag at the start keeps a Stop from an earlier search from ending this one
        // immediately.
        if (on)
            stopSearch_ = false;
        btnCancel->setText(on ? "&Stop" : "&Cancel");
    };
    steps.stop = [this] {
        // The search occupies the UI thread, so a click on Stop is delivered only here. It reaches
        // reject, which sets stopSearch_, and the next line hands that to the search.
        QApplication::processEvents();
        return stopSearch_;
    };
    return FindOutsideAsteroidFolder(searchRoots, steps);
}

void AsteroidEditor::ChooseLocation(int source)
{
    if (!ready_)
        return;
    // Only the named folder choice runs the search; other sources pass an empty folder.
    const bool changed =
        SetAsteroidLocation(source, source == asNamedFolder ? FindOutsideFolder() : std::string());
    // The click has already moved the mark, so it is set again from AsteroidSource, the location
    // actually in force, even when nothing changed.
    SetLocationButton(AsteroidSource);
    if (changed)
        UpdateAsteroidList(false);
}

bool AsteroidEditor::Save()
{
    const std::string description = TrimBlanks(txtDesc->text().toStdString());
    // The trimmed text goes back into the box, so the user sees the description that is written.
    txtDesc->setText(Q(description));
    Status("Writing to file: " + path_);
    const bool saved = SaveAsteroidSelection(model_, path_, description);
    Status("Ready");
    return saved;
}

void AsteroidEditor::reject()
{
    // Escape and the window's close button also arrive here, so during a search they stop it too.
    // Closing the dialog then takes a second press.
    if (searching_) {
        stopSearch_ = true;
        return;
    }
    QDialog::reject();
}

bool AsteroidEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed, not consumed: the base class still gets it and the box handles
    // the mouse as usual.
    if (watched == txtPath && event->type() == QEvent::MouseButtonRelease)
        QDesktopServices::openUrl(QUrl::fromLocalFile(txtPath->text()));
    return QDialog::eventFilter(watched, event);
}

void RegisterAsteroidEditor()
{
    RegisterFileEditor(fkAsteroids, kAnySubkind, [](const FileEditRequest& request) {
        // The editor lives on the stack and exec blocks until it closes, so the callbacks
        // capturing its this pointer do not outlive it.
        AsteroidEditor editor(request.parent);
        editor.Open(request.Path(), request.name);
        editor.exec();
    });
}

} // namespace zn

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
#include "ui/files/editor_registry.h"

namespace zn {

namespace {

} // namespace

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
    if (parent.isValid())
        return 0;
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
    if (!items_ || index.row() >= static_cast<int>(items_->size()))
        return {};
    QString text = Q((*items_)[static_cast<std::size_t>(index.row())].text);
    text.replace('\t', "    ");
    return text;
}

AsteroidEditor::AsteroidEditor(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Asteroid Selection");
    FileName = new QLabel(this);
    FileName->setFrameShape(QFrame::StyledPanel);
    txtPath = new QLineEdit(this);
    txtPath->setReadOnly(true);
    txtPath->setBackgroundRole(QPalette::Button);
    txtPath->installEventFilter(this);
    txtDesc = new QLineEdit(this);
    onModel_ = new AsteroidItemsModel(this);
    offModel_ = new AsteroidItemsModel(this);
    PointOn = new QListView(this);
    PointOff = new QListView(this);
    PointOn->setModel(onModel_);
    PointOff->setModel(offModel_);
    for (QListView* list : {PointOn, PointOff}) {
        list->setUniformItemSizes(true);
        list->setMinimumSize(220, 300);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    lblSelected = new QLabel(this);
    lblAvailable = new QLabel(this);

    auto* location = new QGroupBox("Location", this);
    auto* locationLayout = new QVBoxLayout(location);
    const std::array<const char*, 3> sources = {"Zenthra", "Corvane", "Swiss Ephemeris"};
    for (std::size_t i = 0; i < 3; ++i) {
        optLocation.at(i) = new QRadioButton(sources.at(i), location);
        locationLayout->addWidget(optLocation.at(i));
        connect(optLocation.at(i), &QRadioButton::clicked, this,
                [this, i] { ChooseLocation(static_cast<int>(i)); });
    }
    auto* btnRefresh = new QPushButton("Refresh List", location);
    locationLayout->addWidget(btnRefresh);

    auto* order = new QGroupBox("Display Order", this);
    auto* orderLayout = new QVBoxLayout(order);
    optOrder[0] = new QRadioButton("By N&umber", order);
    optOrder[1] = new QRadioButton("By N&ame", order);
    optOrder[1]->setChecked(true);
    orderLayout->addWidget(optOrder[0]);
    orderLayout->addWidget(optOrder[1]);

    auto* quick = new QGroupBox("Quick Select", this);
    auto* quickLayout = new QGridLayout(quick);
    txtRange[0] = new QLineEdit("A", quick);
    txtRange[1] = new QLineEdit("Z", quick);
    auto* fromLabel = new QLabel("&From", quick);
    auto* toLabel = new QLabel("&To", quick);
    fromLabel->setBuddy(txtRange[0]);
    toLabel->setBuddy(txtRange[1]);
    quickLayout->addWidget(fromLabel, 0, 0);
    quickLayout->addWidget(txtRange[0], 0, 1);
    quickLayout->addWidget(toLabel, 1, 0);
    quickLayout->addWidget(txtRange[1], 1, 1);
    auto* onButton = new QPushButton("&On", quick);
    auto* offButton = new QPushButton("O&ff", quick);
    quickLayout->addWidget(onButton, 2, 0);
    quickLayout->addWidget(offButton, 2, 1);

    auto* btnSave = new QPushButton("&Save", this);
    btnCancel = new QPushButton("&Cancel", this);
    StatusBar1 = new QLabel("Ready", this);
    StatusBar1->setFrameShape(QFrame::StyledPanel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("File Name", this), 0, 0);
    grid->addWidget(FileName, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Location", this), 1, 0);
    grid->addWidget(txtPath, 1, 1, 1, 2);
    grid->addWidget(new QLabel("Description", this), 2, 0);
    grid->addWidget(txtDesc, 2, 1, 1, 2);
    grid->addWidget(lblSelected, 3, 0, 1, 2);
    grid->addWidget(lblAvailable, 3, 2);
    grid->addWidget(PointOn, 4, 0, 1, 2);
    grid->addWidget(PointOff, 4, 2);
    auto* side = new QVBoxLayout;
    side->addWidget(location);
    side->addWidget(order);
    side->addWidget(quick);
    side->addStretch(1);
    side->addWidget(btnSave);
    side->addWidget(btnCancel);
    grid->addLayout(side, 0, 3, 5, 1);
    grid->addWidget(StatusBar1, 5, 0, 1, 4);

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
    for (QLineEdit* box : txtRange)
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            box->setText(Q(NormalisedRangeText(model_.ByName(), box->text().toStdString())));
        });
    connect(PointOff, &QListView::clicked, this,
            [this](const QModelIndex& index) { ClickAvailable(index.row()); });
    connect(PointOn, &QListView::clicked, this,
            [this](const QModelIndex& index) { ClickSelected(index.row()); });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void AsteroidEditor::Status(const std::string& text)
{
    StatusBar1->setText(Q(text));
    StatusBar1->repaint();
}

void AsteroidEditor::ShowLimitMessage()
{
    ShowMessage(AsteroidLimitText(), msg::OKOnly | msg::Exclamation, "Selection Limit");
}

void AsteroidEditor::SetLocationButton(int source)
{
    const QSignalBlocker quiet(optLocation.at(static_cast<std::size_t>(std::clamp(source, 0, 2))));
    optLocation.at(static_cast<std::size_t>(std::clamp(source, 0, 2)))->setChecked(true);
}

void AsteroidEditor::Open(const std::string& path, const std::string& name)
{
    ready_ = false;
    path_ = path;
    FileName->setText(Q(name));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Status("Reading selected asteroids from " + path);
    std::string title;
    if (!ReadAsteroidFileInto(model_, path, true, title))
        ShowMessage("Unable to open the file " + path, msg::OKOnly | msg::Exclamation, "Zenthra");
    txtDesc->setText(Q(title));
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
    Status("Searching for all available asteroids...");
    const std::string listFile = AsteroidListFile(AsteroidSource, folder);
    if (!EnsureAsteroidListFile(listFile, refresh))
        ShowMessage("The list of available asteroids could not be written to " + listFile,
                    msg::OKOnly | msg::Exclamation, "Zenthra");
    Status("Loading available asteroids...");
    QApplication::processEvents();
    if (std::string title; ReadAsteroidFileInto(model_, listFile, false, title)) {
        SetLocationButton(AsteroidSource);
        txtPath->setText(Q(FolderPaths[fpAsteroids]));
    }
    if (model_.Refill(optOrder[1]->isChecked()))
        ShowLimitMessage();
    if (model_.TooManyAvailable())
        ShowMessage(kAsteroidTooManyText, msg::OKOnly | msg::Information, "Many Asteroids");
    Refresh();
    Status("Ready");
}

void AsteroidEditor::Refresh()
{
    onModel_->SetItems(&model_.OnItems());
    const bool tooMany = model_.TooManyAvailable();
    offModel_->SetItems(&model_.OffItems(), tooMany ? QString("Too Many to Display") : QString());
    PointOff->setEnabled(!tooMany);
    lblSelected->setText(QString::number(model_.SelectedCount()) + " Selected Asteroids");
    lblAvailable->setText(QString::number(model_.Available().size()) + " Available Asteroids");
}

void AsteroidEditor::ClickAvailable(int row)
{
    if (!ready_)
        return;
    bool limit = false;
    const int at = model_.SelectAvailable(row, limit);
    if (limit) {
        ShowLimitMessage();
        return;
    }
    ready_ = false;
    onModel_->SetItems(&model_.OnItems());
    if (at >= 0)
        PointOn->setCurrentIndex(onModel_->index(at));
    PointOff->clearSelection();
    lblSelected->setText(QString::number(model_.SelectedCount()) + " Selected Asteroids");
    ready_ = true;
}

void AsteroidEditor::ClickSelected(int row)
{
    if (!ready_)
        return;
    ready_ = false;
    const int available = model_.DeselectRow(row);
    onModel_->SetItems(&model_.OnItems());
    if (available >= 0 && PointOff->isEnabled())
        PointOff->setCurrentIndex(offModel_->index(available));
    lblSelected->setText(QString::number(model_.SelectedCount()) + " Selected Asteroids");
    ready_ = true;
}

void AsteroidEditor::QuickSelect(bool on)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QLineEdit* box : txtRange)
        box->setText(Q(NormalisedRangeText(model_.ByName(), box->text().toStdString())));
    const AsteroidRange range = AsteroidRangeOf(model_.ByName(), txtRange[0]->text().toStdString(),
                                                txtRange[1]->text().toStdString());
    if (on) {
        const bool complete = model_.QuickSelectOn(range, [this](int count) {
            if (count % 1000 == 0)
                Status("Asteroids Loaded: " + std::to_string(count));
        });
        if (!complete)
            ShowLimitMessage();
    } else {
        Status("Removing asteroids...");
        model_.QuickSelectOff(range);
    }
    Refresh();
    Status("Ready");
    QApplication::restoreOverrideCursor();
}

void AsteroidEditor::SetOrder(bool byName)
{
    Status("Reordering asteroid list..");
    model_.Refill(byName);
    Refresh();
    txtRange[0]->setText(byName ? "A" : "1");
    txtRange[1]->setText(byName ? "Z" : "999999");
    Status("Ready");
}

std::string AsteroidEditor::FindOutsideFolder()
{
    const int answer = ShowMessage(kAsteroidOutsideFolderQuestion, msg::YesNoCancel | msg::Question,
                                   "Asteroid Directory ");
    if (answer == msg::No)
        return browseFolder ? TrimBlanks(browseFolder()) : std::string();
    if (answer != msg::Yes)
        return {};
    Status("Searching for path...");
    searching_ = true;
    stopSearch_ = false;
    btnCancel->setText("&Stop");
    const std::string found = FindAstpathFolder(searchRoots, [this] {
        QApplication::processEvents();
        return stopSearch_;
    });
    searching_ = false;
    btnCancel->setText("&Cancel");
    Status("Ready");
    if (found.empty()) {
        if (!stopSearch_)
            ShowMessage("No directory containing the file ASTPATH was found.",
                        msg::OKOnly | msg::Information, "Asteroid Data Location");
        return {};
    }
    const std::string folder = AstpathFolderIn(found);
    ShowMessage("The directory in which the Asteroid ephemerides have been found is " + folder,
                msg::OKOnly | msg::Information, "Asteroid Data Location");
    return folder;
}

void AsteroidEditor::ChooseLocation(int source)
{
    if (!ready_)
        return;
    const bool changed =
        SetAsteroidLocation(source, source == asNamedFolder ? FindOutsideFolder() : std::string());
    SetLocationButton(AsteroidSource);
    if (changed)
        UpdateAsteroidList(false);
}

bool AsteroidEditor::Save()
{
    const std::string description = TrimBlanks(txtDesc->text().toStdString());
    txtDesc->setText(Q(description));
    Status("Writing to file: " + path_);
    const bool saved = SaveAsteroidSelection(model_, path_, description);
    Status("Ready");
    return saved;
}

void AsteroidEditor::reject()
{
    if (searching_) {
        stopSearch_ = true;
        return;
    }
    QDialog::reject();
}

bool AsteroidEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPath && event->type() == QEvent::MouseButtonRelease)
        QDesktopServices::openUrl(QUrl::fromLocalFile(txtPath->text()));
    return QDialog::eventFilter(watched, event);
}

void RegisterAsteroidEditor()
{
    RegisterFileEditor(fkAsteroids, kAnySubkind, [](const FileEditRequest& request) {
        AsteroidEditor editor(request.parent);
        editor.Open(request.Path(), request.name);
        editor.exec();
    });
}

} // namespace zn

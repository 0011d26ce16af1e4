// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/contact_import_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "data/clients/practice_files.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "ui/clients/client_list_window.h"
#include "ui/common/control_builder.h"
#include "ui/common/form_services.h"
#include "ui/common/single_window.h"
#include "ui/common/window_placement.h"

namespace zn {

namespace {

// Runs a three-page wizard that reads a contact file, lets the user match its columns to the
// import fields and adds the rows as clients. Build creates all the pages up front and
// ShowImportStep reveals one at a time. Browsing loads the file into model_, maps the columns and
// opens the last page; importing then works from model_.Table and closes the window. The line
// edits and model_.Box mirror each other: typing or a header click changes an edit, whose handler
// updates Box, while the automatic mapping fills Box first and is then copied to the edits.
constexpr const char* kContactImportFormName = "frmImportContact";

using ContactImportOnce = SingleWindow<frmImportContact>;

ZN_PROGRAM_STATE_RESET(kResetUi + 65, ContactImportWindow, ContactImportOnce::Reset);

} // namespace

frmImportContact::frmImportContact(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(kContactImportFormName);
    setWindowTitle("Import Clients");
    // Closing also destroys the window, with its model and mapping. Qt defers the deletion to the
    // event loop, so members are still valid in a method that has just called close().
    setAttribute(Qt::WA_DeleteOnClose);
    Build();
    // A cancelled dialog gives a null QString and so an empty string, which btnBrowse_Click takes
    // as Cancel. A replacement has to keep to that.
    chooseFile = [this](const std::string& initial) {
        return QFileDialog::getOpenFileName(this, "Select your .csv file ...",
                                            QString::fromStdString(initial),
                                            "Contact files (*.csv *.vcf);;All files (*)")
            .trimmed()
            .toStdString();
    };
    // Needs the pages from Build. With first set, nothing is stored: step_ is already 0, so the
    // geometry of a window not yet laid out would be filed as the placement of step 0.
    ShowImportStep(0, true);
}

frmImportContact::~frmImportContact()
{
    ContactImportOnce::Forget(this);
}

void frmImportContact::Build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 3, 3, 3);

    frameStep[0] = new QGroupBox("1st Step - Instructions", this);
    auto* step0 = new QVBoxLayout(frameStep[0]);
    for (const char* text : kContactImportInstructions) {
        auto* label = new QLabel(text, frameStep[0]);
        label->setWordWrap(true);
        step0->addWidget(label);
    }
    step0->addStretch();
    btnNext1 = new QPushButton("Next", frameStep[0]);
    btnNext1->setObjectName("btnNext1");
    step0->addWidget(btnNext1, 0, Qt::AlignRight);
    connect(btnNext1, &QPushButton::clicked, this, [this] { ShowImportStep(1, false); });

    frameStep[1] = new QGroupBox("2nd Step - Select your file", this);
    auto* step1 = new QGridLayout(frameStep[1]);
    const PlacedControls file = ControlBuilder(frameStep[1]).Place(*step1, kContactImportFileCells);
    // Take looks a control up by name, so these strings have to agree with
    // kContactImportFileCells.
    file.Take(btnBrowse, "btnBrowse");
    file.Take(lblFilePath, "lblFilePath");
    // The cells fill rows 0 and 1; the empty row 2 takes the spare height and keeps them at the
    // top.
    step1->setRowStretch(2, 1);
    connect(btnBrowse, &QPushButton::clicked, this, &frmImportContact::btnBrowse_Click);

    frameStep[2] = new QGroupBox("Last Step - Select the imported information", this);
    auto* step2 = new QVBoxLayout(frameStep[2]);
    listviewData = new QTreeWidget(frameStep[2]);
    listviewData->setObjectName("listviewData");
    listviewData->setRootIsDecorated(false);
    listviewData->setFocusPolicy(Qt::NoFocus);
    // A header emits sectionClicked only while its sections are clickable.
    listviewData->header()->setSectionsClickable(true);
    // Sections count from 0 and mapping columns from 1, so section 3 is reported as column 4. The
    // signal carries the logical index, so a column dragged elsewhere keeps its number.
    connect(listviewData->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { ColumnClicked(section + 1); });
    step2->addWidget(listviewData, 1);
    auto* panel = new QWidget(frameStep[2]);
    panel->setObjectName("LowerPanel");
    auto* lower = new QVBoxLayout(panel);
    lower->addWidget(new QLabel("Which types of data does this file contain?", panel));
    auto* hint = new QLabel(kContactImportColumnHint, panel);
    hint->setWordWrap(true);
    lower->addWidget(hint);
    auto* grid = new QGridLayout;
    // Fields run down eight rows, then go on in the next label and box pair. Field 14 (ifEmail)
    // lands in row 14 % 8 = 6, with its label in grid column (14 / 8) * 2 = 2 and its box in
    // column 3.
    for (int i = 0; i < kImportFieldCount; ++i) {
        auto* label = new QLabel(QString::fromStdString(ImportFieldName(i) + ":"), panel);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QLineEdit(panel);
        box->setObjectName(QString("txtCol%1").arg(i));
        box->setFixedWidth(static_cast<int>(435 / kTwipsPerPixel) + 8);
        LabelCol[static_cast<size_t>(i)] = label;
        txtCol[static_cast<size_t>(i)] = box;
        grid->addWidget(label, i % 8, (i / 8) * 2);
        grid->addWidget(box, i % 8, (i / 8) * 2 + 1);
        // The index is captured by value, so each handler goes on writing to its own Box entry
        // after the loop ends.
        connect(box, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            model_.Box[static_cast<size_t>(i)] = text.toStdString();
        });
    }
    lower->addLayout(grid);
    const ControlBuilder makeOnPanel(panel);
    btnBackStep2 = makeOnPanel.Button("btnBackStep2", "Back");
    btnImport = makeOnPanel.Button("btnImport", "Import");
    lower->addLayout(CommandRow({btnBackStep2}, {btnImport}));
    step2->addWidget(panel);
    connect(btnBackStep2, &QPushButton::clicked, this, [this] { ShowImportStep(1, false); });
    connect(btnImport, &QPushButton::clicked, this, &frmImportContact::btnImport_Click);

    for (QGroupBox* frame : frameStep)
        column->addWidget(frame);
    // The focus moves to the preview's header on a click: remember the box
    // that held it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus on any other widget leaves lastBox_ alone, so it names the mapping box focused
        // last, not necessarily the one focused now.
        for (QLineEdit* box : txtCol)
            if (now == box)
                lastBox_ = box;
    });
}

// Files the geometry under step_, so it has to run while step_ still names the page on screen.
void frmImportContact::StorePlacement()
{
    StoreWindowPlacement(*this, ContactImportStepForm(step_));
}

// Changes the page in a fixed order: store the old placement, swap the frames, measure, set the
// limits, then size and place the window.
void frmImportContact::ShowImportStep(int step, bool first)
{
    // Before step_ changes, or the old page's geometry would be kept under the new page's name.
    if (!first)
        StorePlacement();
    step_ = step;
    for (int s = 0; s < 3; ++s)
        if (s != step)
            frameStep[static_cast<size_t>(s)]->hide();
    const StepSize size = ImportStepSize(step);
    // Shown before the height is measured below, since a layout leaves hidden widgets out of its
    // sums.
    frameStep[static_cast<size_t>(step)]->show();
    // The step's height, or what its wrapped texts need at the step's width
    // in this font, whichever is more.
    int height = size.height;
    if (QLayout* rows = layout(); rows && rows->hasHeightForWidth())
        height = std::max(height, rows->minimumHeightForWidth(size.width));
    // The limits go in before the resize, because Qt holds a resize to the minimum in force, which
    // may still be that of a larger page.
    ApplyMinMaxInfo(*this, size.width, height, 0, 0);
    resize(size.width, height);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(size.width / 2, height / 2));
    }
    // Comes last so that a placement kept for this step can replace the default size and the
    // centred position set above.
    RestoreWindowPlacement(*this, ContactImportStepForm(step));
}

bool frmImportContact::LoadContactFile(const std::string& path)
{
    if (!model_.Load(path))
        return false;
    // Reached only after a good read, so a file that fails to load leaves the earlier preview rows
    // in the list.
    listviewData->clear();
    QStringList headers;
    for (const std::string& caption : model_.PreviewCaptions())
        headers << QString::fromStdString(caption);
    listviewData->setColumnCount(static_cast<int>(headers.size()));
    listviewData->setHeaderLabels(headers);
    // The width follows the caption, not the cells: "Email (4)" has 9 characters and gets 900
    // twips converted to pixels, plus 12 pixels.
    for (int c = 0; c < headers.size(); ++c)
        listviewData->setColumnWidth(
            c,
            static_cast<int>(100.0 * static_cast<double>(headers[c].size()) / kTwipsPerPixel) + 12);
    for (const std::vector<std::string>& row : model_.PreviewRows()) {
        // Constructing the item with the list as parent appends it and gives the list ownership.
        auto* item = new QTreeWidgetItem(listviewData);
        for (std::size_t c = 0; c < row.size(); ++c)
            item->setText(static_cast<int>(c), QString::fromStdString(row[c]));
    }
    return true;
}

// Has three ways out besides success: Cancel closes the whole wizard, an unreadable file stays on
// this page after the model's own message, and an exception is reported before the window closes.
void frmImportContact::btnBrowse_Click()
{
    try {
        const std::string chosen = chooseFile(lblFilePath->text().trimmed().toStdString());
        if (chosen.empty()) {
            close();
            return;
        }
        // Set before the load, so after a failed read the label still shows the path and the next
        // Browse starts from it.
        lblFilePath->setText(QString::fromStdString(chosen));
        if (!LoadContactFile(chosen))
            return;
        // Needs the table just loaded, as it matches headings to fields. The loop below then shows
        // the result; each edit's handler writes the same text back to Box.
        model_.AutoMapColumns();
        for (int i = 0; i < kImportFieldCount; ++i)
            txtCol[static_cast<size_t>(i)]->setText(
                QString::fromStdString(model_.Box[static_cast<size_t>(i)]));
        ShowImportStep(2, false);
    } catch (const std::exception& failure) {
        // Never a silent close: say what went wrong.
        PracticeMessage(std::string("The contacts could not be read: ") + failure.what(),
                        msg::OKOnly | msg::Critical, "Import Contacts");
        close();
    }
}

void frmImportContact::ColumnClicked(int column)
{
    // Null until a mapping box has had the focus once; a header click before that does nothing.
    if (!lastBox_)
        return;
    // Replaces the whole text of the box, and its textChanged handler passes the number on to
    // model_.Box.
    lastBox_->setText(QString::number(column));
}

void frmImportContact::btnImport_Click()
{
    const ImportResult result = model_.Import();
    // With nothing added, the client list is left as it is and only the closing message appears.
    if (result.imported > 0) {
        frmClients& list = ClientListWindow();
        // Refreshed before the scroll, so that the new client has a row to scroll to.
        list.RefreshClientList();
        if (result.lastId > 0)
            list.ScrollToClientID(result.lastId);
    }
    int style = msg::OKOnly;
    // style goes in by reference, so the message text has to be made before style is used below.
    const std::string text = ContactImportModel::ResultMessage(result, style);
    PracticeMessage(text, style, "Import Contacts");
    close();
}

void frmImportContact::closeEvent(QCloseEvent* event)
{
    // step_ still names the visible page here, so its geometry is filed under the right step.
    StorePlacement();
    // Frees the contact rows at once instead of holding them until the deferred deletion.
    model_.Table = {};
    QWidget::closeEvent(event);
}

frmImportContact& ContactImportWindow()
{
    return ContactImportOnce::Get();
}

} // namespace zn

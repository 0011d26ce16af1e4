// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/position_export_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "calc/chartlist/calc_chart_list.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/text/trim.h"
#include "pages/drawing/qt_text.h"
#include "platform/message_service.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_column.h"
#include "ui/files/position_export_controls.h"

namespace zn {

namespace {

// One record format: its title and its line template.
bool EditTextFormat(QWidget* parent, ChartTextFormat& format)
{
    // The widgets are children of this stack dialog and are destroyed with it on return, so their
    // texts must be read before the function ends.
    QDialog dialog(parent);
    dialog.setWindowTitle("Edit ASCII Format");
    auto* title = new QLineEdit(Q(format.title), &dialog);
    auto* line = new QLineEdit(Q(format.line), &dialog);
    line->setMinimumWidth(420);
    auto* hint = new QLabel(Q(ChartTextFieldHint()), &dialog);
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow("Title", title);
    form->addRow("Line", line);
    form->addRow(hint);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after OK, so a cancelled edit leaves the caller's format as it was. Both texts
    // are taken untrimmed, and empty ones are accepted.
    format.title = title->text().toStdString();
    format.line = line->text().toStdString();
    return true;
}

} // namespace

// Builds the controls, fills them from the saved choices, installs the default callbacks and
// connects the signals last. selectedOnly changes nothing but the title; which charts are exported
// depends on the charts function alone.
PositionExportDialog::PositionExportDialog(QWidget* parent, bool selectedOnly, ChartsOfRun charts)
    : QDialog(parent), charts_(std::move(charts))
{
    setWindowTitle(selectedOnly ? "Export Chart Data for Selected Chart/s"
                                : "Export Chart Data for All Charts in File");
    auto* grid = new QGridLayout(this);
    // The numbers given to At pick controls out of the placed table, so they must stay in step
    // with the order of kExportListCells; the same holds for the tables used below.
    const PlacedControls lists = ControlBuilder(this).Place(*grid, kExportListCells);
    lstType = lists.At<QListWidget>(2);
    lstItem = lists.At<QListWidget>(3);
    for (QListWidget* list : {lstType, lstItem})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const std::string& text : PositionExportTypeItems(ReportSettingsOf(ProgramSettings)))
        lstType->addItem(Q(text));
    for (int c = 0; c < kPositionExportColumns; ++c)
        lstItem->addItem(PositionExportColumnTitle(c));
    // Makes room for every row without scrolling: with seven types and a row hint of 16 pixels, 16
    // * 7 + 8 = 120. The hints are measured from the items, so the lists must be filled first.
    lstType->setMinimumHeight(lstType->sizeHintForRow(0) * kPositionExportTypes + 8);
    lstItem->setMinimumHeight(lstItem->sizeHintForRow(0) * kPositionExportColumns + 8);
    lstItem->setMinimumWidth(lstItem->sizeHintForColumn(0) + 12);

    auto* dest = new QGroupBox("Destination", this);
    const PlacedControls destination =
        ControlBuilder(dest).Place(*new QGridLayout(dest), kExportDestinationCells);
    optDest[0] = destination.At<QRadioButton>(0);
    optDest[1] = destination.At<QRadioButton>(1);
    txtFileName = destination.At<QLineEdit>(2);
    btnBrowse = destination.At<QPushButton>(3);

    auto* delim = new QGroupBox("Field Delimiters", this);
    const PlacedControls delimiters =
        PlaceInColumn(delim, *new QVBoxLayout(delim), kExportDelimiterOptions);
    optDelim[0] = delimiters.At<QRadioButton>(0);
    optDelim[1] = delimiters.At<QRadioButton>(1);

    auto* headers = new QGroupBox("Header Lines to Include", this);
    const PlacedControls headerLines =
        ControlBuilder(headers).Place(*new QGridLayout(headers), kExportHeaderCells);
    chkTitles = headerLines.At<QCheckBox>(0);
    chkDetails = headerLines.At<QCheckBox>(1);
    cmbASCII = headerLines.At<QComboBox>(2);
    btnASCII = headerLines.At<QPushButton>(3);

    auto* buttons = new QHBoxLayout;
    const PlacedControls commands = PlaceInColumn(this, *buttons, kExportCommandCells);
    btnExport = commands.At<QPushButton>(0);
    btnQuit = commands.At<QPushButton>(1);
    StatusBar1 = new QLabel("Ready", this);
    StatusBar1->setFrameShape(QFrame::StyledPanel);

    auto* right = new QVBoxLayout;
    right->addWidget(dest);
    right->addWidget(delim);
    right->addWidget(headers);
    right->addStretch(1);
    right->addLayout(buttons);
    // The right-hand column spans rows 0 to 3 beside the lists; the status line takes row 4 across
    // all three columns.
    grid->addLayout(right, 0, 2, 4, 1);
    grid->addWidget(StatusBar1, 4, 0, 1, 3);

    const PositionExportChoices choices = ReadPositionExportChoices();
    txtFileName->setText(Q(choices.outFile));
    // Row i stands for element i of the choices, here and in Choices(), so each list needs at
    // least as many rows as its constant says.
    for (int i = 0; i < kPositionExportTypes; ++i)
        lstType->item(i)->setSelected(choices.types.at(static_cast<std::size_t>(i)));
    for (int i = 0; i < kPositionExportColumns; ++i)
        lstItem->item(i)->setSelected(choices.columns.at(static_cast<std::size_t>(i)));
    // ReadPositionExportChoices reduces both values to 0 or 1, which keeps them within these
    // two-button arrays; at() would throw on anything else.
    optDest.at(static_cast<std::size_t>(choices.destination))->setChecked(true);
    optDelim.at(static_cast<std::size_t>(choices.delimiter))->setChecked(true);
    chkTitles->setChecked(choices.titles);
    chkDetails->setChecked(choices.details);
    RefreshASCII();

    // Returning false with a text in error is how a clipboard failure reaches RunPositionExport,
    // which shows the message. Export copies this function into its hooks at the start of each
    // run.
    putOnClipboard = [](const std::string& text, std::string& error) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard == nullptr) {
            error = "The clipboard cannot be opened.";
            return false;
        }
        clipboard->setText(Q(text));
        return true;
    };
    // A cancelled dialog gives a null string, which becomes "" here and tells Browse to keep the
    // present name.
    chooseFile = [this](const std::string& start) {
        return QFileDialog::getSaveFileName(this, "Select File to Export to...", Q(start),
                                            "Text files (*.txt);;All files (*)")
            .toStdString();
    };

    // Connected after the saved choices are set, so filling the controls does not run
    // UpdateEnabled again and again; the single call at the end sets the first state.
    connect(lstType, &QListWidget::itemSelectionChanged, this, [this] { UpdateEnabled(); });
    // Watching one button is enough: radio buttons of one group exclude each other, so a change of
    // destination toggles the first whichever is clicked.
    connect(optDest[0], &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    connect(chkDetails, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    connect(btnBrowse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(btnASCII, &QPushButton::clicked, this, [this] { EditASCII(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { Export(); });
    // The same button stops a run and quits the window. Stopping here leaves closeAfterRun_ alone,
    // so the window stays open afterwards, unlike with Escape or the close box.
    connect(btnQuit, &QPushButton::clicked, this, [this] {
        if (running_)
            Stop();
        else
            QDialog::reject();
    });
    UpdateEnabled();
}

PositionExportDialog::~PositionExportDialog()
{
    // Saving here covers every way of closing the window. The child widgets still exist at this
    // point, because the base class deletes them after this body has run.
    WritePositionExportChoices(Choices());
}

PositionExportChoices PositionExportDialog::Choices() const
{
    PositionExportChoices c;
    // Trimming makes a name of blanks count as empty, which Export relies on when it decides
    // whether to ask for a file.
    c.outFile = TrimBlanks(txtFileName->text().toStdString());
    for (int i = 0; i < kPositionExportTypes; ++i)
        c.types.at(static_cast<std::size_t>(i)) = lstType->item(i)->isSelected();
    for (int i = 0; i < kPositionExportColumns; ++i)
        c.columns.at(static_cast<std::size_t>(i)) = lstItem->item(i)->isSelected();
    c.destination = optDest[1]->isChecked() ? 1 : 0;
    c.delimiter = optDelim[1]->isChecked() ? 1 : 0;
    c.titles = chkTitles->isChecked();
    c.details = chkDetails->isChecked();
    return c;
}

// Derives each state afresh from the controls and running_, so it can be called at any time and
// must be called after running_ changes.
void PositionExportDialog::UpdateEnabled()
{
    lstItem->setEnabled(!lstType->selectedItems().isEmpty());
    const bool toFile = optDest[1]->isChecked();
    txtFileName->setEnabled(toFile);
    btnBrowse->setEnabled(toFile && !running_);
    cmbASCII->setEnabled(chkDetails->isChecked());
    // The formats must not be edited during a run: the run holds a pointer to formats_, which
    // EditASCII changes and then reloads.
    btnASCII->setEnabled(chkDetails->isChecked() && !running_);
    btnExport->setEnabled(!running_);
}

void PositionExportDialog::RefreshASCII()
{
    // Read before clear(), which loses the index. An empty box gives -1, raised to 0. Index 2
    // survives a reload that finds five formats but falls back to 0 when only two remain.
    const int position = std::max(cmbASCII->currentIndex(), 0);
    cmbASCII->clear();
    formats_ = ChartTextFormats::Load(ChartTextFormatsPath());
    // The format number travels as item data, where Export picks it up; the placeholder entry
    // carries 0.
    for (const auto& [title, n] : AsciiFormatChoices(formats_))
        cmbASCII->addItem(Q(title), n);
    cmbASCII->setCurrentIndex(position < cmbASCII->count() ? position : 0);
}

void PositionExportDialog::EditASCII()
{
    // Formats are numbered from 1 and the box from 0, so index 2 edits format 3. With no formats
    // the box shows only its placeholder, and the edit creates format 1.
    const int n = formats_.Count() == 0 ? 1 : std::max(cmbASCII->currentIndex(), 0) + 1;
    ChartTextFormat format;
    // Works on a copy, so cancelling leaves formats_ untouched; without an existing format the
    // editor starts from a default one.
    if (const ChartTextFormat* old = formats_.Format(n))
        format = *old;
    if (!EditTextFormat(this, format))
        return;
    StoreAsciiFormat(formats_, n, format);
    // Reloads from the file, so the box shows what was really stored, even after a failed save.
    RefreshASCII();
}

void PositionExportDialog::Browse()
{
    const std::string chosen =
        chooseFile ? chooseFile(TrimBlanks(txtFileName->text().toStdString())) : std::string();
    if (!chosen.empty())
        txtFileName->setText(Q(chosen));
}

// Runs the export on the window's own thread and returns when it has ended. Events are handled
// meanwhile only through the stopRequested hook, and running_ keeps a second run from starting
// inside the first.
void PositionExportDialog::Export()
{
    if (running_)
        return;
    PositionExportChoices choices = Choices();
    // A file export without a name asks for one, then reads the choices again. Cancelling returns
    // before any run state has changed.
    if (choices.destination == 1 && choices.outFile.empty()) {
        Browse();
        choices = Choices();
        if (choices.outFile.empty())
            return;
    }
    const int format = cmbASCII->currentData().toInt();
    const PositionExportRun run = MakePositionExportRun(choices, format, &formats_);
    std::unique_ptr<PositionExportCharts> charts =
        charts_ ? charts_() : std::make_unique<CalculatedExportCharts>(std::vector<int>{});

    // Set before UpdateEnabled, which reads running_, and before the first event is handled.
    // Clearing stopRequested_ keeps an earlier stop from ending this run.
    running_ = true;
    stopRequested_ = false;
    btnQuit->setText("&Stop");
    btnQuit->setToolTip("Halt processing");
    btnQuit->setFocus();
    UpdateEnabled();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PositionExportHooks hooks;
    hooks.status = [this](const std::string& text) {
        StatusBar1->setText(Q(text));
        // Painted at once, since an ordinary update would wait for the next handled events.
        StatusBar1->repaint();
    };
    // Events are processed before the flag is read, so a click on Stop that is already waiting
    // takes effect in this very test.
    hooks.stopRequested = [this] {
        QApplication::processEvents();
        return stopRequested_;
    };
    hooks.putOnClipboard = putOnClipboard;
    // An empty path selects the clipboard. The outcome is not needed here because the run shows
    // its own messages.
    RunPositionExport(run, choices.destination == 1 ? choices.outFile : std::string(), *charts,
                      hooks);
    QApplication::restoreOverrideCursor();
    running_ = false;
    stopRequested_ = false;
    btnQuit->setText("&Quit");
    btnQuit->setToolTip("Exit");
    UpdateEnabled();
    // Carries out a close that was put off during the run; running_ is already false by now.
    if (closeAfterRun_)
        QDialog::reject();
}

void PositionExportDialog::reject()
{
    // Escape or the close box during a run stops it; the window closes when
    // the run has ended.
    if (running_) {
        Stop();
        closeAfterRun_ = true;
        return;
    }
    QDialog::reject();
}

void PositionExportDialog::closeEvent(QCloseEvent* event)
{
    // This event comes from processEvents with Export still on the stack. Ignoring it keeps the
    // window up until Export ends and acts on closeAfterRun_.
    if (running_) {
        Stop();
        closeAfterRun_ = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ShowPositionExport(QWidget* parent, bool selectedOnly,
                        PositionExportDialog::ChartsOfRun charts)
{
    PositionExportDialog dialog(parent, selectedOnly, std::move(charts));
    // Modal; the choices are saved when the dialog goes out of scope.
    dialog.exec();
}

} // namespace zn

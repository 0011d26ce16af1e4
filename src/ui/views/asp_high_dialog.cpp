// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/asp_high_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

#include "calc/aspects/aspect_manager.h"
#include "core/basic/vb.h"
#include "core/settings/program_settings.h"
#include "pages/drawing/qt_text.h"
#include "ui/common/control_builder.h"
#include "ui/common/form_services.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/window_placement.h"

namespace zn {

namespace {

// Runs the aspect highlighting and filtering window over a working copy, model_, that LoadAspHigh
// fills from ProgramSettings. The constructor builds two tab pages, shows the model in the
// controls and only then calls Connect, so filling them does not count as user input. After that,
// handlers write each change into model_ through the model functions and show back what those
// kept. Settings change on Apply, on OK, or at once when the model's AutoApply is on. Closing goes
// through Unload, which may reset the filter in the settings and clears g_dialog, the pointer that
// keeps the window single.
QPointer<AspHighDialog> g_dialog;

// Each row carries its value as item data, because row numbers and values differ: the first
// harmonic sits in row 0 and carries 1. A value missing from the list gives index -1, which leaves
// the box with nothing chosen.
void Fill(QComboBox* box, const std::vector<AspHighItem>& items, int data)
{
    const QSignalBlocker block(box);
    box->clear();
    for (const AspHighItem& item : items)
        box->addItem(Q(item.text), item.data);
    box->setCurrentIndex(ItemIndexOf(items, data));
}

// A whole number in a text box and its arrows, the arrows silent.
void ShowWhole(QLineEdit& box, QSpinBox& arrows, int value)
{
    box.setText(QString::number(value));
    // Without the block, setValue would run the valueChanged handler, which for the thickness
    // leads back into this function and for the percent applies the filter.
    const QSignalBlocker block(&arrows);
    arrows.setValue(value);
}

// A whole number typed in `box`, beside its arrows: `take` keeps it (a text
// that is no number as 0) and answers the value kept, which both show.
// False when the box holds no number the program can read.
bool TakeTypedWhole(QLineEdit& box, QSpinBox& arrows, const std::function<int(double)>& take)
{
    std::string typed;
    if (!ReadNumberBox(box, typed))
        return false;
    bool ok = false;
    const double value = QString::fromStdString(typed).toDouble(&ok);
    // The number shown is the one `take` returns, not the one typed. A thickness of 25 comes back
    // from SetThickness as 10, and a text that is no number goes in as 0 and comes back as 1.
    ShowWhole(box, arrows, take(ok ? value : 0));
    return true;
}

// Sets the weight of every button in the group, so the one that was bold before goes back to
// normal without being remembered.
void MakeBold(QButtonGroup* group, int chosen)
{
    for (QAbstractButton* button : group->buttons()) {
        QFont font = button->font();
        font.setBold(group->id(button) == chosen);
        button->setFont(font);
    }
}

} // namespace

// The QPointer turns null by itself when the dialog is deleted, so a stale address is not returned
// even if Unload did not run.
AspHighDialog* LoadedAspHigh()
{
    return g_dialog.data();
}

// `parent` counts only when a dialog is made; a dialog hidden by OK comes back with its old parent
// and working copy. The reference holds only until the dialog is closed, since closing deletes it.
AspHighDialog& ShowAspHigh(QWidget* parent)
{
    if (!g_dialog)
        g_dialog = new AspHighDialog(parent);
    g_dialog->show();
    g_dialog->raise();
    g_dialog->activateWindow();
    g_dialog->Activate();
    return *g_dialog;
}

// Builds the controls, fills them from the working copy and connects them last. Anything that sets
// a control before Connect causes no handler to run, so new start values belong above that call.
AspHighDialog::AspHighDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmAspHigh");
    setWindowTitle("Aspect Highlighting & Filtering");
    // Closing deletes the dialog, while hide(), as OK uses it, leaves it loaded.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    model_ = LoadAspHigh(ProgramSettings);
    // While this is set ApplyAspHigh returns at once, so nothing done during construction can
    // write half-loaded values to the settings.
    model_.loading = true;
    SetFormTopmost(*this, true);

    auto* layout = new QVBoxLayout(this);
    tbsOptions = new QTabWidget(this);
    tbsOptions->addTab(BuildHighlightPage(), "Highlighting");
    tbsOptions->addTab(BuildFilterPage(), "Filtering");
    layout->addWidget(tbsOptions);
    auto* buttons = new QGridLayout();
    const PlacedControls row = ControlBuilder(this).Place(*buttons, kAspHighButtonCells);
    row.Take(chkTransparent, "chkTransparent");
    row.Take(btnOK, "btnOK");
    row.Take(btnApply, "btnApply");
    row.Take(btnCancel, "btnCancel");
    buttons->setColumnStretch(1, 1);
    layout->addLayout(buttons);

    // Load: the working copy into the controls.
    udMaxThickness->setValue(model_.highlight.Multiplier);
    ShowBands();
    optType->button(model_.highlight.Algorithm)->setChecked(true);
    // Choosing the type again selects the first band when the orb table is in use.
    // ShowHighlightType needs that selection to show the band's own thickness instead of the
    // common one.
    ChooseHighlightType(model_, model_.highlight.Algorithm);
    ShowHighlightType();
    ShowWhole(*txtOrbPercent, *udMaxOrbFilter, model_.filter.Percent);
    txtMaxOrb->setText(Q(OrbText(model_.filter.MaxOrb)));
    Fill(cmbHarmonic, model_.harmonics, model_.filter.Harmonic);
    FillAspects();
    const std::vector<AspHighItem> patterns = PatternItems();
    Fill(cmbAspectPattern, patterns, model_.filter.AspectPattern);
    model_.patterns = patterns;
    // The points on offer depend on the coordinates of the chart that is current now, when the
    // dialog loads; Activate does not rebuild them.
    model_.points = PointItems(CurrentChartCoordinates());
    Fill(cmbPoint, model_.points, model_.filter.Point);
    optFilter->button(model_.filter.Algorithm)->setChecked(true);
    cmbAppSep->setCurrentIndex(model_.filter.AppSep);
    ShowFilterType();
    Connect();
    adjustSize();
    // Comes after adjustSize, so that a stored placement has the last word over the computed size.
    RestoreWindowPlacement(*this, "frmAspHigh");
    model_.loading = false;
}

// Unloaded with its owner at the program's end: the settings are saved by
// then and the windows are going, so only the reset itself is done.
AspHighDialog::~AspHighDialog()
{
    // After a normal close Unload has already done this work. The empty window list makes
    // CloseAspHigh change the setting without redrawing anything.
    if (!unloading_)
        CloseAspHigh(ProgramSettings, {});
}

// Builds the first tab without a parent; addTab takes ownership of the returned frame. The button
// groups belong to the dialog instead, since they are no widgets and sit in no layout.
QWidget* AspHighDialog::BuildHighlightPage()
{
    tabFrame[0] = new QGroupBox(" Highlight Type ");
    auto* grid = new QGridLayout(tabFrame[0]);
    const ControlBuilder make(tabFrame[0]);
    optType = new QButtonGroup(this);
    const PlacedControls types = make.Place(*grid, kHighlightTypeCells);
    // The index becomes the button id, and the id is used directly as the highlight algorithm. The
    // first six entries of kHighlightTypeCells must therefore be radio buttons in the order of the
    // algorithm values.
    for (int i = 0; i < 6; ++i)
        optType->addButton(qobject_cast<QRadioButton*>(types.All()[static_cast<size_t>(i)]), i);
    lstOrbs = types.Get<QListWidget>("lstOrbs");
    lstOrbs->setMaximumHeight(150);
    lblMaxOrb = types.Get<QLabel>("lblMaxOrb");
    txtOrb = types.Get<QLineEdit>("txtOrb");
    lblMaxOrb->setBuddy(txtOrb);
    lblMaxThickness = types.Get<QLabel>("lblMaxThickness");
    auto* thickness = new QHBoxLayout();
    QBoxLayout* const thicknessRow[] = {thickness};
    const PlacedControls width = make.PlaceInBoxes(kMaxThicknessCells, thicknessRow);
    txtMaxThickness = width.At<QLineEdit>(0);
    udMaxThickness = width.At<QSpinBox>(1);
    lblMaxThickness->setBuddy(txtMaxThickness);
    grid->addLayout(thickness, 7, 2);
    const PlacedControls rest = make.Place(*grid, kHighlightOptionCells);
    btnAdd = rest.Get<QPushButton>("btnAdd");
    btnDel = rest.Get<QPushButton>("btnDel");
    chkDrawConjunction = rest.Get<QCheckBox>("chkDrawConjunction");
    chkAppSepStyle = rest.Get<QCheckBox>("chkAppSepStyle");
    return tabFrame[0];
}

// Builds the second tab in the same way as the first. Only the fixed applying and separating
// choices are filled here; the other lists come from the model in the constructor.
QWidget* AspHighDialog::BuildFilterPage()
{
    tabFrame[1] = new QGroupBox(" Filter Type ");
    auto* grid = new QGridLayout(tabFrame[1]);
    const ControlBuilder make(tabFrame[1]);
    optFilter = new QButtonGroup(this);
    const PlacedControls filters = make.Place(*grid, kFilterTypeCells);
    // As on the other page, position gives the id and the id is the filter algorithm, so the first
    // eight cells must be radio buttons in that order.
    for (int i = 0; i < 8; ++i)
        optFilter->addButton(qobject_cast<QRadioButton*>(filters.All()[static_cast<size_t>(i)]), i);
    auto* percent = new QHBoxLayout();
    QBoxLayout* const percentRow[] = {percent};
    const PlacedControls typed = make.PlaceInBoxes(kOrbPercentCells, percentRow);
    txtOrbPercent = typed.At<QLineEdit>(0);
    udMaxOrbFilter = typed.At<QSpinBox>(1);
    grid->addLayout(percent, 2, 1);
    const PlacedControls rest = make.Place(*grid, kFilterOptionCells);
    txtMaxOrb = rest.Get<QLineEdit>("txtMaxOrb");
    cmbHarmonic = rest.Get<QComboBox>("cmbHarmonic");
    cmbAspect = rest.Get<QComboBox>("cmbAspect");
    cmbAspectPattern = rest.Get<QComboBox>("cmbAspectPattern");
    cmbPoint = rest.Get<QComboBox>("cmbPoint");
    cmbAppSep = rest.Get<QComboBox>("cmbAppSep");
    // These rows carry no item data: the row number itself is kept as AppSep, so their order must
    // follow the values of that field.
    cmbAppSep->addItems({"All Aspects", "Applying Only", "Separating Only"});
    chkAutoApply = rest.Get<QCheckBox>("chkAutoApply");
    chkAutoReset = rest.Get<QCheckBox>("chkAutoReset");
    return tabFrame[1];
}

// Wires the controls to the working copy. The lambdas hold pointers and references into model_,
// which stay good because model_ is a member and the connections end with the dialog.
void AspHighDialog::Connect()
{
    auto autoApply = [this] { AutoApplyAspHigh(model_, ProgramSettings, CurrentAspHighWindows()); };
    connect(optType, &QButtonGroup::idClicked, this, [this](int t) {
        ChooseHighlightType(model_, t);
        ShowHighlightType();
    });
    connect(lstOrbs, &QListWidget::currentRowChanged, this, [this](int row) {
        // The list reports row -1 when nothing is current; the last selected band is then kept.
        if (row < 0)
            return;
        model_.selectedBand = row;
        txtOrb->setText(Q(OrbText(model_.highlight.MaxOrb.at(static_cast<size_t>(row)))));
        ShowThickness();
    });
    // Both buttons change the bands through the model and then refresh the same things.
    // ShowHighlightType is needed as well as ShowBands, because the number of bands decides
    // whether Add and Delete stay enabled.
    for (const auto& [button, step] : {std::pair{btnAdd, &AddOrbBand}, {btnDel, &DeleteOrbBand}})
        connect(button, &QPushButton::clicked, this, [this, step = step] {
            step(model_);
            ShowBands();
            ShowHighlightType();
        });
    // The arrows put their value into the text box and then take the same path as typing, so
    // limits and the band line are handled in one place.
    connect(udMaxThickness, &QSpinBox::valueChanged, this, [this](int value) {
        txtMaxThickness->setText(QString::number(value));
        txtMaxThickness_LostFocus();
    });
    connect(txtMaxThickness, &QLineEdit::editingFinished, this,
            [this] { txtMaxThickness_LostFocus(); });
    connect(txtOrb, &QLineEdit::editingFinished, this, [this] { txtOrb_LostFocus(); });
    // The switches of the working copy: shown as it stands, kept as clicked.
    const std::pair<QCheckBox*, bool*> switches[] = {
        {chkDrawConjunction, &model_.highlight.DrawConjunction},
        {chkAppSepStyle, &model_.highlight.UseAppSepLineStyle},
        {chkAutoApply, &model_.filter.AutoApply},
        {chkAutoReset, &model_.filter.AutoReset}};
    for (const auto& [box, on] : switches) {
        // Set before the connection is made, so showing the stored state writes nothing back.
        box->setChecked(*on);
        connect(box, &QCheckBox::toggled, this, [on = on](bool checked) { *on = checked; });
    }

    connect(optFilter, &QButtonGroup::idClicked, this, [this](int t) {
        ChooseFilterType(model_, t, ProgramSettings, CurrentAspHighWindows());
        ShowFilterType();
    });
    auto combo = [this, autoApply](QComboBox* box, std::uint8_t& field) {
        // `activated` comes only from a choice by the user, so refilling a box from code does not
        // alter the field. The field gets the item data, not the row.
        connect(box, &QComboBox::activated, this, [box, &field, autoApply](int index) {
            if (index < 0)
                return;
            field = static_cast<std::uint8_t>(box->itemData(index).toInt());
            autoApply();
        });
    };
    combo(cmbHarmonic, model_.filter.Harmonic);
    combo(cmbAspect, model_.filter.Aspect);
    combo(cmbAspectPattern, model_.filter.AspectPattern);
    combo(cmbPoint, model_.filter.Point);
    connect(cmbAppSep, &QComboBox::activated, this, [this, autoApply](int index) {
        model_.filter.AppSep = static_cast<std::uint8_t>(std::max(index, 0));
        autoApply();
    });
    // Unlike the thickness arrows, these store the value directly without SetFilterPercent, so the
    // spin box's own range is what limits it.
    connect(udMaxOrbFilter, &QSpinBox::valueChanged, this, [this, autoApply](int value) {
        model_.filter.Percent = static_cast<std::uint8_t>(value);
        txtOrbPercent->setText(QString::number(value));
        autoApply();
    });
    connect(txtOrbPercent, &QLineEdit::editingFinished, this,
            [this] { txtOrbPercent_LostFocus(); });
    connect(txtMaxOrb, &QLineEdit::editingFinished, this, [this] { txtMaxOrb_LostFocus(); });
    connect(chkTransparent, &QCheckBox::toggled, this,
            [this](bool on) { SetFormTranslucent(*this, on); });
    // Covers a click on a tab; only the page in front stays enabled, which keeps the hidden page's
    // controls and shortcuts out of reach.
    connect(tbsOptions, &QTabWidget::currentChanged, this, [this](int index) {
        model_.tag = index;
        for (int i = 0; i < 2; ++i)
            tabFrame[static_cast<size_t>(i)]->setEnabled(i == index);
    });

    connect(btnApply, &QPushButton::clicked, this,
            [this] { ApplyAspHigh(model_, ProgramSettings, CurrentAspHighWindows()); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        ConfirmAspHigh(model_, ProgramSettings, CurrentAspHighWindows());
        const QSignalBlocker block(optFilter);
        // ConfirmAspHigh may have set the filter back to none, so the radio buttons and the
        // enabled boxes must follow the model before the window hides and is later shown again.
        optFilter->button(model_.filter.Algorithm)->setChecked(true);
        ShowFilterType();
        hide();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
    for (QLineEdit* edit : {txtMaxThickness, txtOrb, txtOrbPercent, txtMaxOrb})
        edit->installEventFilter(this);
    installEventFilter(this);
    // Without tracking, Qt sends mouse moves only while a button is held, and the activation on
    // hover in eventFilter would not see a plain move.
    setMouseTracking(true);
}

// Runs on each ShowAspHigh, also for a dialog that was only hidden, and refreshes what may have
// changed meanwhile. A negative tag means no tab was chosen yet and opens the first.
void AspHighDialog::Activate()
{
    SelectTab(model_.tag < 0 ? 0 : model_.tag);
    btnApply->setEnabled(AnyChartWindowVisible(CurrentAspHighWindows()));
    FillAspects();
}

void AspHighDialog::SelectTab(int tag)
{
    tbsOptions->setCurrentIndex(tag);
    model_.tag = tag;
    // Repeated here because currentChanged is silent when the tab is already in front. On first
    // showing, tab 0 is current already, and without this loop page 1 would stay enabled.
    for (int i = 0; i < 2; ++i)
        tabFrame[static_cast<size_t>(i)]->setEnabled(i == tag);
}

// The box is refilled only when the model rebuilt its list. The rebuild may also have changed the
// chosen aspect, so Fill reads the filter value afterwards.
void AspHighDialog::FillAspects()
{
    if (RefreshAspectList(model_, CurrentAspectSet, TheAspectManager.AspectFile()))
        Fill(cmbAspect, model_.aspects, model_.filter.Aspect);
}

void AspHighDialog::ShowBands()
{
    // Clearing and refilling would otherwise report row changes and overwrite selectedBand, which
    // is needed below to restore the row. As the handler is silent, the orb box is filled by hand.
    const QSignalBlocker block(lstOrbs);
    lstOrbs->clear();
    for (int n = 0; n < model_.BandCount(); ++n)
        lstOrbs->addItem(Q(OrbBandLine(model_, n)));
    if (model_.selectedBand >= 0 && model_.selectedBand < model_.BandCount()) {
        lstOrbs->setCurrentRow(model_.selectedBand);
        txtOrb->setText(
            Q(OrbText(model_.highlight.MaxOrb[static_cast<size_t>(model_.selectedBand)])));
    }
}

void AspHighDialog::ShowThickness()
{
    ShowWhole(*txtMaxThickness, *udMaxThickness, ThicknessShown(model_));
}

// Brings the whole highlight page in line with the model: bold type, enabled controls, bands and
// thickness. Call it after any change of the algorithm or of the number of bands.
void AspHighDialog::ShowHighlightType()
{
    const int t = model_.highlight.Algorithm;
    MakeBold(optType, t);
    const AspHighEnabling e = AspHighEnabled(model_);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtMaxThickness, udMaxThickness, lblMaxThickness})
        w->setEnabled(e.multiplier);
    for (QWidget* w : std::initializer_list<QWidget*>{lstOrbs, txtOrb, lblMaxOrb})
        w->setEnabled(e.bands);
    btnAdd->setEnabled(e.add);
    btnDel->setEnabled(e.del);
    if (t == haOrbTable)
        ShowBands();
    ShowThickness();
}

// Enables only the boxes the chosen filter uses; the others keep their values for when their
// filter is chosen again.
void AspHighDialog::ShowFilterType()
{
    MakeBold(optFilter, model_.filter.Algorithm);
    const AspHighEnabling e = AspHighEnabled(model_);
    txtOrbPercent->setEnabled(e.percent);
    udMaxOrbFilter->setEnabled(e.percent);
    txtMaxOrb->setEnabled(e.maxOrb);
    cmbHarmonic->setEnabled(e.harmonic);
    cmbAspect->setEnabled(e.aspect);
    cmbAspectPattern->setEnabled(e.pattern);
    cmbPoint->setEnabled(e.point);
    cmbAppSep->setEnabled(e.appSep);
}

// Keeps the typed orb for the selected band. A text that ParseAngle refuses sends the focus back
// and leaves the band as it was.
void AspHighDialog::txtOrb_LostFocus()
{
    const int band = model_.selectedBand;
    if (band < 0 || band >= model_.BandCount() || !txtOrb->isEnabled())
        return;
    std::string typed;
    if (!ReadNumberBox(*txtOrb, typed))
        return;
    if (!SetBandOrb(model_, band, typed)) {
        txtOrb->setFocus();
        return;
    }
    // Read back from the model, because SetBandOrb may have moved the value to fit between its
    // neighbours. Only this band's line is rewritten, so the list keeps its selection.
    txtOrb->setText(Q(OrbText(model_.highlight.MaxOrb[static_cast<size_t>(band)])));
    lstOrbs->item(band)->setText(Q(OrbBandLine(model_, band)));
}

void AspHighDialog::txtMaxThickness_LostFocus()
{
    if (!TakeTypedWhole(*txtMaxThickness, *udMaxThickness,
                        [this](double value) { return SetThickness(model_, value); }))
        return;
    const int band = model_.selectedBand;
    // SetThickness changed the band's own width only in the orb table, so only then does a list
    // line need new text.
    if (model_.highlight.Algorithm == haOrbTable && band >= 0 && band < lstOrbs->count())
        lstOrbs->item(band)->setText(Q(OrbBandLine(model_, band)));
}

// Typed values go through SetFilterPercent: 3 is kept and shown as 5, 250 as 100.
void AspHighDialog::txtOrbPercent_LostFocus()
{
    TakeTypedWhole(*txtOrbPercent, *udMaxOrbFilter,
                   [this](double value) { return SetFilterPercent(model_, value); });
}

// Does nothing while another filter is chosen, since the box is then disabled. A refused text
// returns the focus here before anything is stored or applied.
void AspHighDialog::txtMaxOrb_LostFocus()
{
    if (!txtMaxOrb->isEnabled())
        return;
    std::string typed;
    if (!ReadNumberBox(*txtMaxOrb, typed))
        return;
    if (!SetFilterMaxOrb(model_, typed)) {
        txtMaxOrb->setFocus();
        return;
    }
    txtMaxOrb->setText(Q(OrbText(model_.filter.MaxOrb)));
    AutoApplyAspHigh(model_, ProgramSettings, CurrentAspHighWindows());
}

void AspHighDialog::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab swaps the two tabs and is consumed here; every other key goes to QDialog, which
    // handles Esc.
    if (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ControlModifier)) {
        SelectTab(NextAspHighTab(model_.tag < 0 ? 0 : model_.tag));
        return;
    }
    QDialog::keyPressEvent(event);
}

bool AspHighDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The selection waits for the next turn of the event loop, because the mouse press that gave
    // the focus would otherwise place the cursor and drop it. With `edit` as context the call is
    // cancelled if the box is destroyed first.
    if (event->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    if (event->type() == QEvent::MouseMove && watched == this && !hasFocus() && !isActiveWindow())
        activateWindow();
    return QDialog::eventFilter(watched, event);
}

// Esc reaches a dialog as reject(). Sending it on to close() brings it to closeEvent and so to
// Unload, like the Cancel button.
void AspHighDialog::reject()
{
    close();
}

void AspHighDialog::closeEvent(QCloseEvent* event)
{
    Unload();
    QDialog::closeEvent(event);
}

// Does the work of closing once: the flag stops a repeated close event here and also tells the
// destructor that the reset is done.
void AspHighDialog::Unload()
{
    if (unloading_)
        return;
    unloading_ = true;
    // Unloaded at once: the next menu command loads a new dialog, whenever
    // this one is deleted.
    if (g_dialog == this)
        g_dialog = nullptr;
    // The reset depends on the AutoReset flag in the settings, not on a box ticked here but never
    // applied.
    CloseAspHigh(ProgramSettings, CurrentAspHighWindows());
    StoreWindowPlacement(*this, "frmAspHigh");
}

} // namespace zn

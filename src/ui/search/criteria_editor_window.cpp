// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/criteria_editor_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "calc/aspects/aspect_manager.h"
#include "calc/search/search_control.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "pages/drawing/qt_text.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "ui/common/control_column.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/placed_in_order.h"
#include "ui/common/search_cancel.h"
#include "ui/common/window_placement.h"
#include "ui/places/place_fields_model.h"
#include "ui/places/search_settings_dialog.h"
#include "ui/search/criteria_editor_controls.h"
#include "ui/search/search_text.h"

namespace zn {

namespace {

// Builds the criteria editor window and carries state between its Qt controls and model_, where
// the rules live. A user action is written into the model or its condition builder first, and the
// Show functions then redraw the controls from the model, with signal blockers and the showing_
// flag keeping that redraw from being taken as input. ShowInMode loads the model on first use and
// again after UnloadForm has cleared loaded_; merely hiding the window keeps everything as it was.
// One shared window is created on demand through CriteriaEditorWindow, and the search engines are
// kept apart from it so that they can be set before it exists.
frmResearch* g_editor = nullptr;

// A function-local static, so the engines can be stored before any window is built. The
// constructor and each load in ShowInMode copy from here.
CriteriaEditorEngines& Engines()
{
    static CriteriaEditorEngines engines;
    return engines;
}

// A cancelled dialog yields an empty list, so the caller gets an empty vector.
std::vector<std::string> DialogChartFiles(QWidget* parent)
{
    const QStringList chosen =
        QFileDialog::getOpenFileNames(parent, "Select Chart Files...", Q(FolderPaths[fpCharts]),
                                      "Charts (*.cht *.ZNcht *.ost *.CHT *.ZNCHT *.OST)");
    std::vector<std::string> paths;
    for (const QString& path : chosen)
        paths.push_back(S(path));
    return paths;
}

// Gives an empty string when the user cancels, for opening and saving alike.
std::string DialogCriteriaFile(QWidget* parent, bool save)
{
    const QString folder = Q(FolderPaths[fpSettings]);
    const QString filter = "Search Criteria (*.ZNcri *.ZNCRI)";
    return S(save
                 ? QFileDialog::getSaveFileName(parent, "Select Criteria File...", folder, filter)
                 : QFileDialog::getOpenFileName(parent, "Select Criteria File...", folder, filter));
}

// The condition texts write their numbers as the value box does.
BuilderEnvironment CriteriaWindowEnvironment()
{
    BuilderEnvironment environment;
    environment.shownNumber = [](const std::string& number) {
        return ShownNumber(number).toStdString();
    };
    return environment;
}

} // namespace

// Build must run before Connect, which dereferences the control pointers that Build fills. The two
// choose hooks wrap the file dialogs so that the command code can ask for paths without knowing
// about Qt dialogs.
frmResearch::frmResearch(QWidget* parent)
    : QWidget(parent, Qt::Window), CriteriaEditorCommands(CriteriaWindowEnvironment())
{
    setObjectName(kCriteriaEditorForm);
    chooseChartFiles = [this] { return DialogChartFiles(this); };
    chooseCriteriaFile = [this](bool save) { return DialogCriteriaFile(this, save); };
    model_.engines = Engines();
    Build();
    Connect();
}

frmResearch::~frmResearch()
{
    // The shared pointer is cleared only if it names this window, so destroying another instance
    // does not unregister the shared one. After clearing, CriteriaEditorWindow builds a new window
    // on the next call.
    if (g_editor == this)
        g_editor = nullptr;
}

void frmResearch::Build()
{
    auto* top = new QHBoxLayout(this);
    // Stretch 1 here against 4 for the right-hand column gives that column four fifths of any
    // extra width; the widening sum in ShowInMode depends on this ratio.
    top->addWidget(BuildConditionListFrame(), 1);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    // The pointers are filled by position, so their order has to match the order of the entries in
    // CriteriaAddButtons(). The same holds for the other TakeInOrder calls in this file.
    TakeInOrder(PlaceInColumn(this, *middle, CriteriaAddButtons()), btnAdd, btnReplace);
    middle->addStretch();
    top->addLayout(middle);

    // Most of a wider window goes to the condition builder, whose row of
    // condition tabs is the widest thing here.
    auto* right = new QVBoxLayout;
    top->addLayout(right, 4);
    right->addWidget(BuildFilesFrame());
    right->addLayout(BuildPeriodAndLocationRow());

    frmRadixChart = new QGroupBox(" Chart for Radix Positions ", this);
    auto* radix = new QHBoxLayout(frmRadixChart);
    cmbBaseChart = new QComboBox(frmRadixChart);
    radix->addWidget(cmbBaseChart);
    right->addWidget(frmRadixChart);

    right->addWidget(BuildConditionBuilder(), 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    TakeInOrder(PlaceInColumn(this, *bottom, CriteriaSearchButtons()), btnOK, btnCancel);
    right->addLayout(bottom);
}

// The list of conditions, at the left.
QGroupBox* frmResearch::BuildConditionListFrame()
{
    Frame1 = new QGroupBox(" List of Search Conditions ", this);
    auto* listLayout = new QVBoxLayout(Frame1);
    lstConditions = new QListWidget(Frame1);
    lstConditions->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstConditions->setMinimumWidth(330);
    // Lets eventFilter see the Delete key while the list has the focus.
    lstConditions->installEventFilter(this);
    listLayout->addWidget(lstConditions, 1);
    auto* listButtons = new QGridLayout;
    TakeInOrder(ControlBuilder(Frame1).Place(*listButtons, CriteriaListButtons()), btnAndOr, btnNot,
                btnBrackets, btnDelete, btnClear, btnCritOpen, btnCritSave);
    listLayout->addLayout(listButtons);
    return Frame1;
}

QGroupBox* frmResearch::BuildFilesFrame()
{
    frmFiles = new QGroupBox(" Chart Files to Search ", this);
    auto* files = new QGridLayout(frmFiles);
    TakeInOrder(ControlBuilder(frmFiles).Place(*files, CriteriaFileChoices()), optFiles[0],
                optFiles[1], optFiles[2], lstFiles);
    lstFiles->setMaximumHeight(80);
    auto* fileButtons = new QVBoxLayout;
    TakeInOrder(PlaceInColumn(frmFiles, *fileButtons, CriteriaFileButtons()), btnFileAdd,
                btnFileDel, btnFileClear);
    // Row 0, column 2, three rows high and one wide: the buttons stand beside the file choices
    // instead of below them.
    files->addLayout(fileButtons, 0, 2, 3, 1);
    return frmFiles;
}

QHBoxLayout* frmResearch::BuildPeriodAndLocationRow()
{
    auto* electionalRow = new QHBoxLayout;
    frmPeriod = new QGroupBox("Time Period to Search ", this);
    auto* period = new QGridLayout(frmPeriod);
    // All four captions are received because the cells are handed over by position, but only the
    // start and end captions are used afterwards, to be given their buddies.
    QLabel* dateCaption = nullptr;
    QLabel* timeCaption = nullptr;
    QLabel* startCaption = nullptr;
    QLabel* endCaption = nullptr;
    TakeInOrder(ControlBuilder(frmPeriod).Place(*period, CriteriaPeriodCells()), StartDate,
                StartTime, EndDate, EndTime, dateCaption, timeCaption, startCaption, endCaption);
    // Without a buddy a label shows its access key's "&" as it stands.
    startCaption->setBuddy(StartDate);
    endCaption->setBuddy(EndDate);
    // eventFilter reads these boxes when they are left or Enter is pressed, and remembers the
    // shown date when a date box takes the focus.
    for (QLineEdit* box : {StartDate, StartTime, EndDate, EndTime})
        box->installEventFilter(this);
    electionalRow->addWidget(frmPeriod);

    frmLocation = new QGroupBox(" Location and Settings for Search ", this);
    auto* location = new QHBoxLayout(frmLocation);
    lblLocation = new QLabel(frmLocation);
    btnSettings = new QPushButton("...", frmLocation);
    btnSettings->setMaximumWidth(32);
    location->addWidget(lblLocation, 1);
    location->addWidget(btnSettings);
    electionalRow->addWidget(frmLocation, 1);
    return electionalRow;
}

QGroupBox* frmResearch::BuildConditionBuilder()
{
    Frame2 = new QGroupBox(" Search Condition Selection ", this);
    auto* builder = new QVBoxLayout(Frame2);
    TabStrip1 = new QTabBar(Frame2);
    // Tabs are added in the order of ConditionTabs(), so a tab's index is also its index in that
    // table. Both the tab handler in Connect and ShowBuilder rely on this.
    for (const ConditionTab& tab : ConditionTabs())
        TabStrip1->addTab(tab.caption);
    TabStrip1->setExpanding(false);
    TabStrip1->setUsesScrollButtons(true);
    builder->addWidget(TabStrip1);
    auto* frames = new QHBoxLayout;
    builder->addLayout(frames);
    frames->addWidget(BuildModifiersFrame());
    frames->addWidget(BuildItemListsFrame(), 1);
    frames->addWidget(BuildMidpointsFrame(), 1);
    builder->addLayout(BuildBuilderOptions());
    lblCriterion = new QLabel(Frame2);
    lblCriterion->setFrameShape(QFrame::StyledPanel);
    lblCriterion->setWordWrap(true);
    lblCriterion->setMinimumHeight(36);
    builder->addWidget(lblCriterion);
    return Frame2;
}

QGroupBox* frmResearch::BuildModifiersFrame()
{
    FrameModifiers = new QGroupBox(Frame2);
    auto* modifiers = new QVBoxLayout(FrameModifiers);
    // The point modifiers are numbered 1 and 2 as in the builder model, so elements 1 and 2 of the
    // arrays are the ones filled.
    TakeInOrder(PlaceInColumn(FrameModifiers, *modifiers, CriteriaModifierColumn()),
                lblPointModifier[1], cmbPointModifier[1], lblAspectModifier, cmbAspectModifier,
                lblPointModifier[2], cmbPointModifier[2]);
    modifiers->addStretch();
    return FrameModifiers;
}

QGroupBox* frmResearch::BuildItemListsFrame()
{
    FrameLists = new QGroupBox(Frame2);
    auto* lists = new QGridLayout(FrameLists);
    TakeInOrder(ControlBuilder(FrameLists).Place(*lists, CriteriaItemLists()), lblItem1, cmbItem1,
                lblItem2, cmbItem2, lblItem3, cmbItem3, lblItem4, txtItem);
    txtItem->installEventFilter(this);
    for (QComboBox* box : {cmbItem1, cmbItem2, cmbItem3})
        box->setMinimumWidth(220);
    FrameRadixOption = new QGroupBox(FrameLists);
    auto* radixOption = new QHBoxLayout(FrameRadixOption);
    TakeInOrder(PlaceInColumn(FrameRadixOption, *radixOption, CriteriaRadixChoices()), optRadix[0],
                optRadix[1]);
    // Row 5 lies below both places the value box can take (row 2 or row 4, see ShowBuilder), and
    // the empty row 6 takes up the spare height.
    lists->addWidget(FrameRadixOption, 5, 0, 1, 2);
    lists->setRowStretch(6, 1);
    lists->setColumnStretch(1, 1);
    return FrameLists;
}

QGroupBox* frmResearch::BuildMidpointsFrame()
{
    FrameMPs = new QGroupBox(Frame2);
    auto* mps = new QGridLayout(FrameMPs);
    // One variable receives each of the plain captions in turn, since they fill places in the
    // order but are not needed again. Only the last one is left in it.
    QLabel* caption = nullptr;
    TakeInOrder(ControlBuilder(FrameMPs).Place(*mps, CriteriaMidpointCells()), caption, lblMP1,
                lblMP2, btnMP[0], btnMP[1], btnMP[2], btnMP[3], caption, caption, cmbItemMPMod,
                cmbItemMPOrb, cmbItemMP);
    // A combo box has a line edit only when it is editable, so CriteriaMidpointCells() has to
    // create these two as editable. The filter sits on the inner line edit because that is where
    // typing and focus events arrive.
    for (QComboBox* box : {cmbItemMPMod, cmbItemMPOrb})
        box->lineEdit()->installEventFilter(this);
    mps->setRowStretch(7, 1);
    return FrameMPs;
}

QGridLayout* frmResearch::BuildBuilderOptions()
{
    auto* options = new QGridLayout;
    options->setColumnStretch(1, 1);
    QLabel* caption = nullptr;
    TakeInOrder(ControlBuilder(Frame2).Place(*options, CriteriaBuilderOptions()), chkAdvanced,
                btnPatterns, caption, txtAspectSet, btnAspSet, caption, txtPatternPoints,
                btnPatternPoints);
    return options;
}

// Wires the controls to the model. Most handlers use signals that Qt sends only for user actions
// (activated, clicked, textEdited), so redrawing from the model does not call them again. The tab
// strip and the lists have signals that also fire on changes made by code and need other care.
void frmResearch::Connect()
{
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAdd_Click(); });
    connect(btnReplace, &QPushButton::clicked, this, [this] { btnReplace_Click(); });
    connect(btnAndOr, &QPushButton::clicked, this, [this] { btnAndOr_Click(); });
    connect(btnNot, &QPushButton::clicked, this, [this] { btnNot_Click(); });
    connect(btnBrackets, &QPushButton::clicked, this, [this] { btnBrackets_Click(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDelete_Click(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { btnClear_Click(); });
    connect(btnCritOpen, &QPushButton::clicked, this, [this] { btnCritOpen_Click(); });
    connect(btnCritSave, &QPushButton::clicked, this, [this] { btnCritSave_Click(); });
    connect(btnFileAdd, &QPushButton::clicked, this, [this] { btnFileAdd_Click(); });
    connect(btnFileDel, &QPushButton::clicked, this, [this] { btnFileDel_Click(); });
    connect(btnFileClear, &QPushButton::clicked, this, [this] { btnFileClear_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(optFiles[i], &QRadioButton::clicked, this, [this, i] { optFiles_Click(i); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    connect(btnSettings, &QPushButton::clicked, this, [this] { btnSettings_Click(); });
    connect(cmbBaseChart, qOverload<int>(&QComboBox::activated), this, [this] { ShowLocation(); });
    connect(btnAspSet, &QPushButton::clicked, this, [this] { txtAspectSet_Click(); });
    connect(btnPatternPoints, &QPushButton::clicked, this, [this] { txtPatternPoints_Click(); });
    connect(btnPatterns, &QPushButton::clicked, this, [this] { btnPatterns_Click(); });

    ConditionBuilderModel& b = model_.builder;
    connect(TabStrip1, &QTabBar::currentChanged, this, [this, &b](int index) {
        // currentChanged also fires when ShowBuilder selects the tab itself; without the showing_
        // test that would run TabClick in the middle of a redraw. The index is -1 when no tab is
        // current.
        if (showing_ || index < 0 || index >= static_cast<int>(ConditionTabs().size()))
            return;
        b.TabClick(ConditionTabs()[static_cast<size_t>(index)].type);
        ShowBuilder();
    });
    // The chosen index is stored in the combo's model before click runs, because the click
    // functions take no argument and can learn the choice only from there. ShowBuilder comes last
    // to show whatever the click changed.
    auto pick = [this](QComboBox* box, ComboModel& combo, std::function<void()> click) {
        connect(box, qOverload<int>(&QComboBox::activated), this,
                [this, &combo, click = std::move(click)](int index) {
                    combo.index = index;
                    click();
                    ShowBuilder();
                });
    };
    pick(cmbItem1, b.item1, [&b] { b.Item1Click(); });
    pick(cmbItem2, b.item2, [&b] { b.Item2Click(); });
    pick(cmbItem3, b.item3, [&b] { b.Item3Click(); });
    pick(cmbPointModifier[1], b.pointModifier1, [&b] { b.ModifierClick(); });
    pick(cmbPointModifier[2], b.pointModifier2, [&b] { b.ModifierClick(); });
    pick(cmbAspectModifier, b.aspectModifier, [&b] { b.ModifierClick(); });
    pick(cmbItemMPMod, b.midpointModulus, [&b] { b.ShowCriterionPreview(); });
    pick(cmbItemMPOrb, b.midpointOrb, [&b] { b.ShowCriterionPreview(); });
    connect(cmbItemMP, qOverload<int>(&QComboBox::activated), this, [this, &b](int index) {
        b.MidpointChosen(index);
        ShowBuilder();
    });
    for (int i = 0; i < 4; ++i)
        connect(btnMP[i], &QPushButton::clicked, this, [this, &b, i] {
            // The order matters: the model learns which button was pressed, ShowBuilder then fills
            // the picker and sets its visibility, and only after that can its list be dropped
            // down.
            b.MidpointButton(i);
            ShowBuilder();
            cmbItemMP->showPopup();
        });
    for (int i = 0; i < 2; ++i)
        connect(optRadix[i], &QRadioButton::clicked, this, [this, &b, i] {
            b.RadixOptionClick(i);
            ShowBuilder();
        });
    connect(chkAdvanced, &QCheckBox::clicked, this, [this, &b](bool on) {
        b.SetAdvanced(on);
        ShowBuilder();
    });
    // Only the preview line is refreshed while the user types. A full ShowBuilder could replace a
    // half-typed number with its formatted form and move the cursor.
    connect(txtItem, &QLineEdit::textEdited, this, [this, &b](const QString& text) {
        b.ValueChanged(ProgramNumberText(text));
        lblCriterion->setText(SearchText(b.lblCriterion));
    });
    // ShowButtons depends on the selection held in the model, so the list's selection is copied
    // there first.
    connect(lstConditions, &QListWidget::itemSelectionChanged, this, [this] {
        TakeListSelection();
        ShowButtons();
    });
    connect(lstConditions, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        model_.ClickLine(lstConditions->row(item));
        ShowBuilder();
        ShowButtons();
    });
    connect(lstFiles, &QListWidget::currentRowChanged, this, [this] { ShowButtons(); });
}

// Handles entering and leaving for the text boxes, with Enter counting as leaving although the
// focus stays, and the Delete key for the condition list.
bool frmResearch::eventFilter(QObject* watched, QEvent* event)
{
    ConditionBuilderModel& b = model_.builder;
    if (event->type() == QEvent::FocusIn) {
        if (watched == StartDate || watched == EndDate) {
            // Both date boxes share one memory. It is refreshed each time either takes the focus,
            // so it holds the date shown before the current edit.
            RememberPeriodDate(S(static_cast<QLineEdit*>(watched)->text()), periodDate_);
        }
        // Selecting is put off until the event loop runs again, because a mouse click that gives
        // the focus is delivered afterwards and would clear the selection. The condition list is
        // no line edit and is passed over.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
    const bool enter = event->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (event->type() == QEvent::FocusOut || enter) {
        if (watched == StartDate || watched == EndDate) {
            // A date that does not read sends the focus back. This waits for the event loop
            // because the focus change is still under way while FocusOut is handled.
            if (!DateLeft(static_cast<QLineEdit*>(watched)))
                QTimer::singleShot(0, static_cast<QWidget*>(watched),
                                   [w = static_cast<QWidget*>(watched)] { w->setFocus(); });
        } else if (watched == StartTime || watched == EndTime) {
            if (!TimeLeft(static_cast<QLineEdit*>(watched)))
                QTimer::singleShot(0, static_cast<QWidget*>(watched),
                                   [w = static_cast<QWidget*>(watched)] { w->setFocus(); });
        } else if (watched == txtItem) {
            // The text is handed over again in the program's number form before ValueLeft judges
            // it. The builder is redrawn in either case, and a refused value takes the focus back.
            b.txtItem = ProgramNumberText(txtItem->text());
            const bool kept = b.ValueLeft();
            ShowBuilder();
            if (!kept)
                QTimer::singleShot(0, txtItem, [this] { txtItem->setFocus(); });
        } else if (watched == cmbItemMPMod->lineEdit() &&
                   cmbItemMPMod->currentText() != ShownNumber(b.ModulusText())) {
            // Reached only when the text differs from what the model would show, so passing
            // through the box unchanged does not count as typing a value. The modulus is converted
            // to the program's number form, while the orb below is passed on as typed.
            b.ModulusLeft(ProgramNumberText(cmbItemMPMod->currentText()));
            b.ShowCriterionPreview();
            ShowBuilder();
        } else if (watched == cmbItemMPOrb->lineEdit() &&
                   cmbItemMPOrb->currentText() != Q(b.OrbText())) {
            b.OrbLeft(S(cmbItemMPOrb->currentText()));
            b.ShowCriterionPreview();
            ShowBuilder();
        }
        // Enter is consumed here, so the box does not act on it as well; FocusOut goes on to the
        // base class because the widget still needs it.
        if (enter)
            return true;
    }
    if (watched == lstConditions && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        btnDelete_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Completes and checks a date. On failure the text and the stored settings stay as they were. A
// box that showed 1 Jan 2000 on taking the focus lends January 2000 to a bare day typed over it.
bool frmResearch::DateLeft(QLineEdit* box)
{
    std::string text = S(box->text());
    if (!TidyPeriodDate(text, periodDate_))
        return false;
    box->setText(Q(text));
    TakePeriodBoxes();
    return true;
}

// The counterpart of DateLeft for a time box: the settings are updated only once the time reads,
// and the box then shows the text as LeaveTimeField left it.
bool frmResearch::TimeLeft(QLineEdit* box)
{
    std::string text = S(box->text());
    if (!LeaveTimeField(text))
        return false;
    box->setText(Q(text));
    TakePeriodBoxes();
    return true;
}

// Copies all four boxes as they stand, without checking them. Callers that need a readable moment
// have to check first, as DateLeft and TimeLeft do for their own box.
void frmResearch::TakePeriodBoxes()
{
    CriteriaEditorSettings& s = model_.settings;
    s.startDate = S(StartDate->text());
    s.startTime = S(StartTime->text());
    s.endDate = S(EndDate->text());
    s.endTime = S(EndTime->text());
}

// Brings a combo box in line with its model. Its signals are blocked because refilling and
// selecting here are not user choices.
void frmResearch::ShowCombo(QComboBox* box, const ComboModel& combo, bool shown)
{
    const QSignalBlocker block(box);
    // The box is refilled only when a code or text differs, since clear() would also wipe the text
    // of an editable box. Equal counts are tested first, which keeps the index into entries in
    // range during the comparison.
    bool same = box->count() == static_cast<int>(combo.entries.size());
    for (int i = 0; same && i < box->count(); ++i)
        same = box->itemData(i).toInt() == combo.entries[static_cast<size_t>(i)].code &&
               box->itemText(i) == SearchText(combo.entries[static_cast<size_t>(i)].text);
    if (!same) {
        // Adding to an empty combo box can select its first row by itself, which is why a fixed
        // box is given its index afterwards even when that is -1.
        box->clear();
        for (const ComboEntry& entry : combo.entries)
            box->addItem(SearchText(entry.text), entry.code);
    }
    // An editable box with index -1 holds a typed value that matches no entry. Setting -1 would
    // clear its text, so the index is left alone and ShowBuilder writes the text.
    if (!box->isEditable() || combo.index >= 0)
        box->setCurrentIndex(combo.index);
    box->setVisible(shown);
}

// Redraws the whole condition builder from its model. showing_ stays set throughout because the
// tab strip's signals are not blocked; its handler checks the flag instead.
void frmResearch::ShowBuilder()
{
    showing_ = true;
    ConditionBuilderModel& b = model_.builder;
    const auto& tabs = ConditionTabs();
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].type == b.ConditionType())
            TabStrip1->setCurrentIndex(static_cast<int>(i));
    lblItem1->setText(Q(b.lblItem1));
    lblItem2->setText(Q(b.lblItem2));
    lblItem3->setText(Q(b.lblItem3));
    lblItem4->setText(Q(b.lblItem4));
    ShowCombo(cmbItem1, b.item1, b.item1.visible);
    ShowCombo(cmbItem2, b.item2, b.item2.visible);
    ShowCombo(cmbItem3, b.item3, b.item3.visible);
    lblItem1->setVisible(b.ItemLabel1Visible());
    lblItem2->setVisible(b.ItemLabel2Visible());
    // The third label also serves as caption for the value box when that box stands in the place
    // of item 3.
    lblItem3->setVisible(b.item3.visible || (b.txtItemVisible && b.txtItemAtItem3));
    // The value box takes the place of item 3 or stands below it.
    auto* lists = static_cast<QGridLayout*>(FrameLists->layout());
    // The box is taken out of the grid before being added again, so that it occupies one cell
    // only: row 2, where item 3 stands, or row 4.
    lists->removeWidget(txtItem);
    lists->addWidget(txtItem, b.txtItemAtItem3 ? 2 : 4, 1);
    lblItem4->setVisible(b.lblItem4Visible && b.txtItemVisible);
    // Setting the text moves the cursor and drops the selection, so it is done only when the shown
    // number really differs.
    if (txtItem->text() != ShownNumber(b.txtItem))
        txtItem->setText(ShownNumber(b.txtItem));
    txtItem->setVisible(b.txtItemVisible);
    FrameRadixOption->setVisible(b.radixFrameVisible);
    optRadix[0]->setText(model_.electional ? "of Transiting Chart" : "of Same Chart");
    // Any value other than 1 selects the first button, which keeps the array index within 0 and 1.
    optRadix[b.radixOption == 1 ? 1 : 0]->setChecked(true);
    FrameMPs->setVisible(b.midpointFrameVisible);
    FrameLists->setVisible(!b.midpointFrameVisible);
    lblMP1->setText(SearchText(b.midpointCaption1));
    lblMP2->setText(SearchText(b.midpointCaption2));
    ShowCombo(cmbItemMP, b.midpointPicker, b.midpointPicker.visible);
    ShowCombo(cmbItemMPMod, b.midpointModulus, true);
    ShowCombo(cmbItemMPOrb, b.midpointOrb, true);
    // Typed values are written after the ShowCombo calls, since refilling a box there would have
    // removed its text.
    if (b.midpointModulus.index < 0)
        cmbItemMPMod->setEditText(ShownNumber(b.modulusText));
    if (b.midpointOrb.index < 0)
        cmbItemMPOrb->setEditText(Q(b.orbText));
    FrameModifiers->setVisible(b.modifiersFrameVisible);
    ShowCombo(cmbPointModifier[1], b.pointModifier1, b.pointModifier1.visible);
    ShowCombo(cmbPointModifier[2], b.pointModifier2, b.pointModifier2.visible);
    ShowCombo(cmbAspectModifier, b.aspectModifier, b.aspectModifier.visible);
    lblPointModifier[1]->setVisible(b.pointModifier1.visible);
    lblPointModifier[2]->setVisible(b.pointModifier2.visible);
    lblAspectModifier->setVisible(b.aspectModifier.visible);
    {
        const QSignalBlocker block(chkAdvanced);
        chkAdvanced->setChecked(b.advanced);
    }
    btnPatterns->setVisible(b.patternsButtonVisible);
    txtAspectSet->setText(Q(model_.Criteria().AspectFile));
    txtPatternPoints->setText(Q(model_.Criteria().PointFile));
    lblCriterion->setText(SearchText(b.lblCriterion));
    showing_ = false;
}

// Signals are blocked because clearing the list or selecting a line would otherwise run
// TakeListSelection, which overwrites the very selection being restored from the model.
void frmResearch::ShowList()
{
    const QSignalBlocker block(lstConditions);
    lstConditions->clear();
    for (const std::string& line : model_.Lines()) {
        QString text = SearchText(line);
        text.replace('\t', "   ");
        lstConditions->addItem(text);
    }
    // The model's selection may be shorter than the list; lines past its end are shown unselected.
    for (int i = 0; i < lstConditions->count(); ++i)
        lstConditions->item(i)->setSelected(i < static_cast<int>(model_.selection.size()) &&
                                            model_.selection[static_cast<size_t>(i)]);
    // NoUpdate moves the current line without touching the selection that was just restored.
    if (model_.current >= 0 && model_.current < lstConditions->count())
        lstConditions->setCurrentRow(model_.current, QItemSelectionModel::NoUpdate);
    ShowButtons();
}

void frmResearch::TakeListSelection()
{
    model_.selection.assign(static_cast<size_t>(lstConditions->count()), false);
    for (int i = 0; i < lstConditions->count(); ++i)
        model_.selection[static_cast<size_t>(i)] = lstConditions->item(i)->isSelected();
    model_.current = lstConditions->currentRow();
    if (model_.current >= 0 && !model_.selection[static_cast<size_t>(model_.current)])
        model_.current = -1;
}

// Reads the model, not the controls, so the model must be up to date before this is called. Add
// has no state here and is left as it is.
void frmResearch::ShowButtons()
{
    const ListButtonStates s = model_.Buttons();
    btnClear->setEnabled(s.clear);
    btnDelete->setEnabled(s.remove);
    btnAndOr->setEnabled(s.andOr);
    btnNot->setEnabled(s.negate);
    btnBrackets->setEnabled(s.brackets);
    btnReplace->setEnabled(s.replace);
    btnCritSave->setEnabled(s.save);
    btnOK->setEnabled(s.search);
    btnFileAdd->setEnabled(s.fileAdd);
    btnFileDel->setEnabled(s.fileRemove);
    btnFileClear->setEnabled(s.fileClear);
}

void frmResearch::ShowFiles()
{
    // The row is read before the list is cleared, as clearing loses it.
    const int row = lstFiles->currentRow();
    lstFiles->clear();
    for (const std::string& file : model_.settings.files)
        lstFiles->addItem(Q(file));
    // Keeps the old position as far as the new list allows: row 4 becomes row 3 when four files
    // are left, and -1 becomes row 0. An empty list is skipped because the upper bound would then
    // be -1, below the lower one.
    if (lstFiles->count() > 0)
        lstFiles->setCurrentRow(std::clamp(row, 0, lstFiles->count() - 1));
    const int option = model_.settings.fileOption;
    // Checking a button from code does not send clicked, so optFiles_Click is not called again
    // from here.
    for (int i = 0; i < 3; ++i) {
        QFont font = optFiles[i]->font();
        font.setBold(i == option);
        optFiles[i]->setFont(font);
        optFiles[i]->setChecked(i == option);
    }
    // The file list is in use only with option 2; the other options take their files from
    // elsewhere.
    lstFiles->setEnabled(option == 2);
    ShowButtons();
}

void frmResearch::ShowLocation()
{
    QString text = Q(SearchLocationText(model_.Spec()));
    text.replace("\r\n", "\n");
    lblLocation->setText(text);
}

void frmResearch::FillBaseCharts()
{
    // The choice is remembered by its position, not by chart id, so after charts are added or
    // removed the same row may stand for another chart.
    const int remembered = cmbBaseChart->currentIndex();
    cmbBaseChart->clear();
    for (const BaseChartChoice& choice : BaseChartChoices())
        cmbBaseChart->addItem(SearchText(choice.text), choice.chartId);
    // With no calculated chart the index stays -1, which Search takes to mean that there is no
    // radix chart.
    if (cmbBaseChart->count() == 0)
        return;
    // A remembered row that no longer exists gives way to the current chart's row, held within the
    // list: with three charts, a current row of 7 selects row 2.
    if (remembered >= 0 && remembered < cmbBaseChart->count())
        cmbBaseChart->setCurrentIndex(remembered);
    else
        cmbBaseChart->setCurrentIndex(std::clamp(currentChartRow(), 0, cmbBaseChart->count() - 1));
}

// Mode 1 is the electional search and any other value the chart search. Settings, placement and
// period boxes are filled only on a load, so a window that was just hidden comes back with its
// boxes as they were.
void frmResearch::ShowInMode(int searchMode)
{
    if (!loaded_) {
        model_.engines = Engines();
        model_.Load(TheAspectManager.AspectFile(), ProgramSettings.PatternPointsFileName);
        loaded_ = true;
        RestoreWindowPlacement(*this, kCriteriaEditorForm);
        StartDate->setText(Q(model_.settings.startDate));
        StartTime->setText(Q(model_.settings.startTime));
        EndDate->setText(Q(model_.settings.endDate));
        EndTime->setText(Q(model_.settings.endTime));
    }
    // Has to be set before Activate, which takes the mode from the model.
    model_.electional = searchMode == 1;
    Activate();
    show();
    // Done once for each window object and only after show(), when the tab strip has a real width
    // to measure.
    if (!widened_) {
        // Wide enough for every condition tab, where the screen allows.
        widened_ = true;
        // Forces pending layout work through, so that the width measured next is the final one.
        if (layout())
            layout()->activate();
        const int lack = TabStrip1->sizeHint().width() - TabStrip1->width();
        // For a lack of 81 the window gains 81 * 5 / 4 + 1 = 102, four fifths of which is 81.6.
        // The added 1 makes up for the fraction lost in the integer division.
        if (lack > 0) {
            // The builder takes four fifths of what the window gains.
            resize(OpeningSize(*this, QSize(width() + lack * 5 / 4 + 1, height())));
            KeepOnOwnerScreen(*this);
        }
    }
    raise();
    activateWindow();
}

void frmResearch::Activate()
{
    const bool electional = model_.electional;
    setWindowTitle(electional ? "Electional Search" : "Chart Search");
    frmFiles->setVisible(!electional);
    frmPeriod->setVisible(electional);
    frmLocation->setVisible(electional);
    frmRadixChart->setVisible(electional);
    optFiles[0]->setText(Q(CurrentChartFileCaption()));
    // The model is activated before the Show calls because this may bring in the conditions of the
    // mode's state file, which they then display.
    model_.Activate(electional);
    FillBaseCharts();
    ShowLocation();
    ShowFiles();
    ShowList();
    ShowBuilder();
}

// Setting text from code does not pass through the leaving checks in eventFilter, so the settings
// are taken over explicitly. A later load in ShowInMode fills the boxes from the settings again.
void frmResearch::SetPeriod(const std::string& startDate, const std::string& startTime,
                            const std::string& endDate, const std::string& endTime)
{
    StartDate->setText(Q(startDate));
    StartTime->setText(Q(startTime));
    EndDate->setText(Q(endDate));
    EndTime->setText(Q(endTime));
    TakePeriodBoxes();
}

void frmResearch::btnSettings_Click()
{
    // The dialog works on a copy of the base settings. The result of exec() is not consulted:
    // whatever the dialog leaves in the record is written back, so it must leave the record
    // unchanged when cancelled.
    SearchBaseSettings record = BaseSettingsOf(model_.Spec());
    SearchSettingsDialog dialog(record, this);
    dialog.exec();
    TakeBaseSettings(model_.Spec(), record);
    ShowLocation();
}

void frmResearch::FocusValueBox()
{
    txtItem->setFocus();
}

// The box must be 0 to 3, in the same order as the focusBox that Search reports; the index is not
// checked.
void frmResearch::FocusPeriodBox(int box)
{
    QLineEdit* boxes[] = {StartDate, StartTime, EndDate, EndTime};
    boxes[box]->setFocus();
}

int frmResearch::CurrentFileRow() const
{
    return lstFiles->currentRow();
}

void frmResearch::SelectFileRow(int row)
{
    // An empty list is left alone; otherwise the row is passed on as given.
    if (lstFiles->count() > 0)
        lstFiles->setCurrentRow(row);
}

int frmResearch::BaseChartIndex() const
{
    // This is -1 when the list is empty, the value Search expects for no radix chart.
    return cmbBaseChart->currentIndex();
}

void frmResearch::ShowPatternPoints(const std::string& file)
{
    txtPatternPoints->setText(Q(file));
}

// Hiding leaves loaded_ set, so the next ShowInMode does not read the settings again.
void frmResearch::HideEditor()
{
    hide();
}

void frmResearch::UnloadForm()
{
    // While a search runs nothing is unloaded: the search is only asked to stop, and the unload
    // has to be requested again once it has ended.
    if (model_.searchRunning) {
        CancelRequested = true;
        return;
    }
    // Must come before model_.Unload(), which writes the settings, so that text still being edited
    // in a period box is stored too.
    TakePeriodBoxes();
    TheAspectManager.ResetAspectFile(false);
    if (loaded_) {
        StoreWindowPlacement(*this, kCriteriaEditorForm);
        model_.Unload();
    }
    // Makes the next ShowInMode load the model and its settings afresh; the window object itself
    // is kept.
    loaded_ = false;
    // close() calls closeEvent before it returns. The flag makes that handler accept the event
    // instead of treating it as a press of the close box, and it is reset straight afterwards so
    // that later closes are handled normally.
    unloading_ = true;
    close();
    unloading_ = false;
}

void frmResearch::closeEvent(QCloseEvent* event)
{
    if (unloading_) {
        event->accept();
        return;
    }
    // The close box hides the window like Quit; while a chart search runs
    // it asks the search to stop and the window stays.
    event->ignore();
    // CloseRequested does the saving or asks the search to stop; the window is hidden only when it
    // returns true.
    if (model_.CloseRequested())
        hide();
}

void frmResearch::keyPressEvent(QKeyEvent* event)
{
    // Escape unloads the editor, so settings are written and read again at the next showing,
    // whereas the close box merely hides it.
    if (event->key() == Qt::Key_Escape) {
        UnloadForm();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmResearch::mouseDoubleClickEvent(QMouseEvent* event)
{
    model_.ToggleNewSearchType();
    QWidget::mouseDoubleClickEvent(event);
}

// Creates the window on first use, without a parent, so no other widget deletes it.
frmResearch& CriteriaEditorWindow()
{
    if (!g_editor)
        g_editor = new frmResearch;
    return *g_editor;
}

// Gives null while no window has been created. Use it where asking for the editor must not bring
// it into being.
frmResearch* LoadedCriteriaEditor()
{
    return g_editor;
}

void SetCriteriaEditorEngines(CriteriaEditorEngines engines)
{
    // The shared copy is replaced first and then passed to an existing window. A window created
    // later takes it in its constructor, so this can be called at any time.
    Engines() = std::move(engines);
    if (frmResearch* editor = LoadedCriteriaEditor())
        editor->Model().engines = Engines();
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/interps_view.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "pages/drawing/draw_context.h"
#include "pages/drawing/qt_text.h"
#include "platform/message_service.h"
#include "ui/common/control_builder.h"
#include "ui/common/window_placement.h"
#include "ui/views/int_print_dialog.h"

namespace zn {

// Shows the Interpretations window: three drop-down lists, a title and a read-only text under a
// menu bar. Topic commands change the InterpsModel through the model's functions, and
// ModelToWidgets then copies the whole model back to the widgets, together with the info type,
// chart sexes and rulership scheme held in the shared InterpFiles and InterpTopic. Other code
// reaches the window through the seam registered at the end, which builds it at the first request
// and keeps it for later ones. Closing stores the placement and ends the speech, but the model
// stays for the next showing.
std::function<void(QWidget* parent)> ShowWordProcessorOptions;

namespace {

class InterpsWindowSeam final : public InterpsWindow {
  public:
    void ShowInterps() override
    {
        // Built here and not at installation, because a QWidget can only be created once the
        // QApplication exists. The pointer owns the window, so the window must not be given
        // WA_DeleteOnClose: it would then be deleted twice.
        if (!window_)
            window_ = std::make_unique<InterpsView>();
        window_->ShowInterps();
    }

  private:
    std::unique_ptr<InterpsView> window_;
};

} // namespace

InterpsView::InterpsView(QWidget* parent) : QMainWindow(parent), model_(MakeInterpsModel())
{
    setObjectName("Interps");
    setWindowTitle("Interpretations");
    setMinimumSize(200, 120);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* panel = new QWidget(central);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(13, 4, 4, 4);
    row->setSpacing(13);
    QBoxLayout* const rows[] = {row};
    const PlacedControls lists = ControlBuilder(panel).PlaceInBoxes(kInterpItemListCells, rows);
    // The lists count from 1 to 3 towards the model and the handlers, while the arrays holding
    // them count from 0.
    for (int i = 1; i <= 3; ++i) {
        auto* list = lists.At<QComboBox>(static_cast<std::size_t>(i - 1));
        // The window sees the keys of each list before the list does, which eventFilter needs to
        // move between the lists.
        list->installEventFilter(this);
        // Qt emits activated only for a choice by the user, not for setCurrentIndex, so filling a
        // list does not count as a click.
        connect(list, &QComboBox::activated, this,
                [this, i](int index) { ItemName_Click(i, index); });
        itemName_[static_cast<std::size_t>(i - 1)] = list;
    }
    row->addStretch();
    column->addWidget(panel);
    titleText_ = new QLineEdit(central);
    titleText_->setReadOnly(true);
    QFont bold = titleText_->font();
    bold.setBold(true);
    titleText_->setFont(bold);
    column->addWidget(titleText_);
    interpText_ = new QPlainTextEdit(central);
    interpText_->setReadOnly(true);
    const ProgramSettingsData& s = ProgramSettings;
    QFont font = interpText_->font();
    // An empty family or a size of 0 or less keeps the widget's default for that part of the font.
    if (!s.InterpFont.empty())
        font.setFamily(Q(s.InterpFont));
    if (s.InterpFontSize > 0)
        font.setPointSizeF(s.InterpFontSize);
    font.setBold(s.InterpFontBold);
    font.setItalic(s.InterpFontItalic);
    interpText_->setFont(font);
    QPalette palette = interpText_->palette();
    palette.setColor(QPalette::Text, QColorOfRgb(s.InterpFontCol));
    interpText_->setPalette(palette);
    column->addWidget(interpText_, 1);
    setCentralWidget(central);
    // The menus must exist before the opening size is worked out below, since the height of the
    // menu bar is part of it.
    BuildMenus();
    const PixelArea stored = StoredInterpsGeometry();
    move(stored.left, stored.top);
    // Room to read: about 70 characters by 16 lines of the text's font
    // below the lists and the title.
    const QFontMetrics text(font);
    const QSize reading(text.averageCharWidth() * 70,
                        menuBar()->sizeHint().height() + panel->sizeHint().height() +
                            titleText_->sizeHint().height() + text.lineSpacing() * 16);
    // expandedTo takes the larger value of each dimension, so the stored size counts only where it
    // exceeds the reading size. A stored 400 by 900 against a reading size of 490 by 330 asks for
    // 490 by 900, and a stored 0 by 0 asks for the reading size.
    resize(OpeningSize(*this, QSize(stored.width, stored.height).expandedTo(reading)));
}

// Entries that change the topic go through AddModelCommand, which refreshes the widgets
// afterwards; the others are connected directly. The check marks and enabled states of the topic
// entries are left to ModelToWidgets.
void InterpsView::BuildMenus()
{
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&Open...", this, [this] { OpenFile_Click(); });
    file->addAction("&Edit Interpretations...", this, [] { EditInterpFile(); });
    file->addSeparator();
    speak_ = file->addAction("&Speak Interpretations", this, [this] { SpeakInterps_Click(); });
    viewReport_ = file->addAction("&View Full Report...", this, [this] { ShowIntPrint(true); });
    saveText_ = file->addAction("Export &Text...", this, [this] { ShowIntPrint(false); });
    file->addSeparator();
    file->addAction("E&xit", this, [this] { close(); });

    QMenu* mode = menuBar()->addMenu("&Mode");
    modeGeneral_ = AddModelCommand(*mode, "&General", EnterInterpGeneralMode, true);
    modeChart_ = AddModelCommand(*mode, "&Current Chart", EnterInterpChartMode, true);
    modeGeneral_->setCheckable(true);
    modeChart_->setCheckable(true);
    genderSep_ = mode->addSeparator();
    // k is the chart (0 or 1) and sex is 0 for male, 1 for female, the same numbers
    // ChooseInterpGender takes and InterpChartSexes holds.
    for (int k = 0; k <= 1; ++k) {
        QMenu* sub = mode->addMenu(k == 0 ? "Chart &1 Gender" : "Chart &2 Gender");
        genderMenu_[static_cast<std::size_t>(k)] = sub;
        for (int sex = 0; sex <= 1; ++sex) {
            QAction* a =
                AddModelCommand(*sub, sex == 0 ? "&Male" : "&Female",
                                [k, sex](InterpsModel& m) { ChooseInterpGender(m, k, sex); });
            a->setCheckable(true);
            gender_[static_cast<std::size_t>(k)][static_cast<std::size_t>(sex)] = a;
        }
    }

    QMenu* info = menuBar()->addMenu("&Info");
    AddModelCommand(
        *info, "&Prev", [](InterpsModel& m) { ScrollInterpInfoType(m, 0); }, true);
    AddModelCommand(
        *info, "&Next", [](InterpsModel& m) { ScrollInterpInfoType(m, 1); }, true);
    info->addSeparator();
    for (int i = 1; i <= kInterpInfoTypeCount; ++i) {
        QAction* a = AddModelCommand(*info, InterpInfoTypeCaption(i),
                                     [i](InterpsModel& m) { SelectInterpInfoType(m, i); });
        a->setCheckable(true);
        infoType_[static_cast<std::size_t>(i)] = a;
    }

    rulerships_ = menuBar()->addMenu("&Rulerships");
    const std::vector<std::string> schemes = InterpRulershipCaptions();
    for (int i = 1; i <= static_cast<int>(schemes.size()); ++i) {
        QAction* a = AddModelCommand(*rulerships_, Q(schemes[static_cast<std::size_t>(i - 1)]),
                                     [i](InterpsModel& m) { ChooseInterpRulerScheme(m, i); });
        a->setCheckable(true);
        // The scheme number, from 1, travels with the action so that ModelToWidgets can compare it
        // with InterpRulerScheme.
        a->setData(i);
    }

    QMenu* options = menuBar()->addMenu("&Options");
    // Changing a window flag hides a Qt window, hence the show() after it.
    optionTop_ = options->addAction("&Always on Top", this, [this](bool on) {
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        show();
    });
    optionTop_->setCheckable(true);
    QAction* transparent = options->addAction(
        "&Transparent", this, [this](bool on) { setWindowOpacity(on ? 0.75 : 1.0); });
    transparent->setCheckable(true);
    optionAutoSpeak_ = options->addAction("&AutoSpeak", this,
                                          [](bool on) { ProgramSettings.InterpAutoSpeak = on; });
    optionAutoSpeak_->setCheckable(true);
    options->addSeparator();
    // The word processor the reports open in is chosen on the preferences'
    // Interps tab.
    options->addAction("&Word Processor Options...", this, [this] {
        // Calling an empty std::function throws, so without an installed handler the entry does
        // nothing.
        if (ShowWordProcessorOptions)
            ShowWordProcessorOptions(this);
    });
    options->addAction("&Font...", this, [this] { OptionFont_Click(); });
}

// The command runs on the model first and the widgets follow. The refresh also corrects the check
// marks: Qt toggles a checkable entry on each click, so choosing the current info type again would
// otherwise leave it unchecked.
QAction* InterpsView::AddModelCommand(QMenu& menu, const QString& caption,
                                      std::function<void(InterpsModel&)> command,
                                      bool focusFirstList)
{
    return menu.addAction(caption, this, [this, command = std::move(command), focusFirstList] {
        command(model_);
        ModelToWidgets();
        if (focusFirstList)
            FocusFirstList();
    });
}

// The selection must be in the topic state before ActivateInterps builds the topic from it, and
// the lists must be refreshed before the focus can go to a visible one.
void InterpsView::ShowInterps()
{
    TakeInterpSelection();
    // A new request may come with another point selection: prepare again.
    model_.chartsPrepared = false;
    if (isMinimized())
        showNormal();
    show();
    raise();
    ActivateInterps(model_);
    ModelToWidgets();
    FocusFirstList();
}

void InterpsView::FocusFirstList()
{
    // isHidden asks about the list's own state, whereas isVisible would also depend on the window
    // being shown.
    if (!itemList(1)->isHidden())
        itemList(1)->setFocus();
}

void InterpsView::ModelToWidgets()
{
    // While this is set, ItemName_Click ignores what the lists report, so a refresh cannot start
    // another topic change.
    updating_ = true;
    setWindowTitle(Q(model_.caption));
    for (int i = 1; i <= 3; ++i) {
        const InterpItemList& l = model_.lists[static_cast<std::size_t>(i - 1)];
        QComboBox* box = itemList(i);
        const QSignalBlocker quiet(box);
        box->clear();
        for (const std::string& item : l.items)
            box->addItem(Q(item));
        // Set even for -1, because a combo box selects its first item by itself when items are
        // added to an empty one.
        box->setCurrentIndex(l.selected);
        box->setFixedWidth(static_cast<int>(l.width / kTwipsPerPixel));
        box->setVisible(l.visible);
    }
    titleText_->setText(Q(model_.title));
    interpText_->setPlainText(Q(model_.text));
    modeChart_->setEnabled(model_.chartModeEnabled);
    modeChart_->setChecked(model_.chartMode);
    modeGeneral_->setChecked(!model_.chartMode);
    saveText_->setEnabled(model_.chartMode);
    viewReport_->setEnabled(model_.chartMode);
    for (int i = 1; i <= kInterpInfoTypeCount; ++i) {
        QAction* a = infoType_[static_cast<std::size_t>(i)];
        a->setEnabled(model_.infoEnabled[static_cast<std::size_t>(i)]);
        // setChecked does not emit triggered, the signal the commands are connected to, so marking
        // an entry does not run it.
        a->setChecked(i == InterpFiles.InterpInfoType);
    }
    genderSep_->setVisible(model_.genderVisible);
    for (std::size_t k = 0; k < 2; ++k) {
        genderMenu_[k]->menuAction()->setVisible(model_.genderVisible);
        genderMenu_[k]->setTitle(Q(model_.genderCaptions[k]));
        const int sex = InterpFiles.InterpChartSexes[k];
        gender_[k][0]->setChecked(sex == 0);
        gender_[k][1]->setChecked(sex == 1);
    }
    for (QAction* a : rulerships_->actions())
        a->setChecked(a->data().toInt() == InterpTopic.InterpRulerScheme);
    optionAutoSpeak_->setChecked(ProgramSettings.InterpAutoSpeak);
    updating_ = false;
}

void InterpsView::ItemName_Click(int list, int index)
{
    if (updating_)
        return;
    ClickInterpItem(model_, list, index);
    ModelToWidgets();
}

void InterpsView::SpeakInterps_Click()
{
    if (!SpeakInterpTopic(model_))
        ShowMessage("Unable to run speech engine.", msg::Exclamation, "Zenthra");
}

// A window that stays on top could cover the dialog, so the flag is dropped while `modal` runs and
// set again afterwards. Each change needs its own show(), as the flag change hides the window.
// Without the option, `modal` simply runs.
void InterpsView::OffTopWhile(const std::function<void()>& modal)
{
    const bool top = optionTop_->isChecked();
    if (top) {
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
    }
    modal();
    if (top) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        show();
    }
}

// `view` tells the two menu entries apart: true for View Full Report, false for Export Text.
void InterpsView::ShowIntPrint(bool view)
{
    OffTopWhile([this, view] {
        IntPrintDialog dialog(this, view, InterpTopic.InterpChart1, InterpReportSecondSlot());
        dialog.exec();
    });
}

void InterpsView::OpenFile_Click()
{
    OffTopWhile([this] { OpenOtherInterpFile(model_); });
    ModelToWidgets();
}

void InterpsView::OptionFont_Click()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, interpText_->font(), this);
    // Cancelling leaves both the shown font and the stored one as they were.
    if (!ok)
        return;
    interpText_->setFont(font);
    // pointSizeF gives -1 for a font sized in pixels; the constructor then skips the size when it
    // reads it back.
    StoreInterpsFont(font.family().toStdString(), static_cast<float>(font.pointSizeF()),
                     font.bold(), font.italic());
}

void InterpsView::StoreSettings()
{
    // A maximised or minimised window keeps the last normal placement.
    std::optional<InterpsPlacement> placement;
    // x() and y() include the window frame, as move() in the constructor expects, while width()
    // and height() leave it out, as resize() does. Mixing them otherwise would shift the window at
    // every reopening.
    if (!isMaximized() && !isMinimized() && !isFullScreen())
        placement = InterpsPlacementOf({x(), y(), width(), height()});
    StoreInterpsSettings(placement);
}

void InterpsView::closeEvent(QCloseEvent* event)
{
    CloseInterpFile();
    StoreSettings();
    StopInterpSpeech();
    QMainWindow::closeEvent(event);
}

void InterpsView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Returning true keeps a key from the list; everything else goes on to the base class and then to
// the list's normal handling.
bool InterpsView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    for (int i = 1; i <= 3; ++i) {
        if (watched != itemList(i))
            continue;
        static constexpr std::pair<int, InterpArrow> arrows[] = {
            {Qt::Key_Up, InterpArrow::Up},
            {Qt::Key_Down, InterpArrow::Down},
            {Qt::Key_Left, InterpArrow::Left},
            {Qt::Key_Right, InterpArrow::Right}};
        const int pressed = static_cast<QKeyEvent*>(event)->key();
        const auto* arrow = std::find_if(std::begin(arrows), std::end(arrows),
                                         [pressed](const auto& a) { return a.first == pressed; });
        if (arrow == std::end(arrows))
            return QMainWindow::eventFilter(watched, event);
        bool handled = false;
        const int focus = InterpListArrow(model_, i, arrow->second, handled);
        // The model decides whether an arrow key is its own. If not, the list gets the key and
        // moves its selection as usual.
        if (!handled)
            return QMainWindow::eventFilter(watched, event);
        // The refresh comes first, so that the list receiving the focus already shows the model's
        // items and selection.
        ModelToWidgets();
        itemList(focus)->setFocus();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Only registers the seam; the window itself waits for the first ShowInterps call.
void InstallInterpsView()
{
    InstallInterpsWindow(std::make_shared<InterpsWindowSeam>());
}

} // namespace zn

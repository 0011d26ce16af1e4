// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/invoice_prefs_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/program_state.h"
#include "ui/clients/invoice_prefs_controls.h"
#include "ui/common/control_builder.h"
#include "ui/common/single_window.h"
#include "ui/common/window_placement.h"

namespace zn {

namespace {

// Shows the receipt settings as a fixed-size form over InvoicePrefsModel. Edits flow through the
// textChanged handlers into model_.Box, and LoadFields brings the stored settings back into the
// boxes. SetChanged keeps the model's changed flag and the Save button in step, while filling_
// stops a refill from counting as an edit. The constructor sets no delete-on-close, so the form is
// refilled on closing and on showing.
constexpr const char* kInvoicePrefsFormName = "frmInvoicePrefs";

using InvoicePrefsOnce = SingleWindow<frmInvoicePrefs>;

ZN_PROGRAM_STATE_RESET(kResetUi + 62, InvoicePrefsWindow, InvoicePrefsOnce::Reset);

} // namespace

frmInvoicePrefs::frmInvoicePrefs(QWidget* parent)
    : QWidget(parent, Qt::Window), model_(QLocale().decimalPoint().toStdString())
{
    setObjectName(kInvoicePrefsFormName);
    setWindowTitle("Receipt Settings");
    // Has to precede LoadFields, which writes into the boxes and radio buttons made here.
    Build();
    LoadFields();
}

frmInvoicePrefs::~frmInvoicePrefs()
{
    InvoicePrefsOnce::Forget(this);
}

void frmInvoicePrefs::Build()
{
    const ControlBuilder make(this);
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    for (const InvoiceBoxLabel& b : InvoiceBoxLabels()) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(b.name);
        txtBox[static_cast<size_t>(b.box)] = edit;
        // The box number is copied into the handler, which outlives the loop variable b.
        connect(edit, &QLineEdit::textChanged, this, [this, box = b.box](const QString& text) {
            model_.Box[static_cast<size_t>(box)] = text.toStdString();
            // The model takes the text in either case; only a change made outside LoadFields marks
            // the form as changed.
            if (!filling_)
                SetChanged(true);
        });
        if (b.note) {
            auto* row = new QVBoxLayout;
            row->setSpacing(0);
            row->addWidget(edit);
            auto* note = new QLabel(b.note, this);
            note->setStyleSheet("color: #555;");
            QFont small = note->font();
            small.setPointSizeF(small.pointSizeF() * 0.85);
            note->setFont(small);
            row->addWidget(note);
            form->addRow(b.label, row);
        } else {
            form->addRow(b.label, edit);
        }
    }
    column->addLayout(form);

    auto* frame = new QGroupBox("Receipt made out to", this);
    auto* options = new QHBoxLayout(frame);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < kInvoiceNameOptionCount; ++i) {
        auto* option = new QRadioButton(kInvoiceNameCaptions[static_cast<size_t>(i)], frame);
        option->setObjectName(QString("optName%1").arg(i));
        // The button id equals the InvoiceNameOption value, so the handler below can store it in
        // Option without a lookup.
        group->addButton(option, i);
        options->addWidget(option);
        optName[static_cast<size_t>(i)] = option;
    }
    // idClicked answers to clicks, not to setChecked, so LoadFields can select a button without
    // marking a change and no filling_ test is needed.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        model_.Option = id;
        SetChanged(true);
    });
    column->addWidget(frame);

    auto* note = new QLabel(kInvoiceKeywordNote, this);
    note->setWordWrap(true);
    column->addWidget(note);

    btnSave = make.Button("btnSave", "Save");
    btnCancel = make.Button("btnCancel", "Cancel");
    column->addLayout(CommandRow({}, {btnSave, btnCancel}));
    connect(btnSave, &QPushButton::clicked, this, &frmInvoicePrefs::btnSave_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmInvoicePrefs::btnCancel_Click);

    // The design size, grown to what the fonts of this desktop need.
    const QSize hint = sizeHint();
    // The size hint is taken after all rows are in the layout, so it covers the whole form. The
    // user cannot resize the window, so anything beyond this size would be cut off.
    setFixedSize(std::max(static_cast<int>(5910 / kTwipsPerPixel), hint.width()),
                 std::max(static_cast<int>(8160 / kTwipsPerPixel), hint.height()));
}

// Discards whatever the boxes hold: the model is reloaded first, then the widgets are set from it.
void frmInvoicePrefs::LoadFields()
{
    model_.LoadFrom(Settings());
    // Without this flag each setText that alters a box would enable Save, though the user had
    // typed nothing.
    filling_ = true;
    for (size_t i = 0; i < txtBox.size(); ++i)
        txtBox[i]->setText(QString::fromStdString(model_.Box[i]));
    optName[static_cast<size_t>(model_.Option)]->setChecked(true);
    filling_ = false;
    SetChanged(false);
}

void frmInvoicePrefs::SetChanged(bool value)
{
    model_.SettingsChanged = value;
    btnSave->setEnabled(value);
}

void frmInvoicePrefs::btnSave_Click()
{
    // When ApplyTo refuses or cannot write, the typed texts and the enabled Save button stay, so
    // the user can correct the entry and try again.
    if (model_.ApplyTo(Settings()))
        SetChanged(false);
}

void frmInvoicePrefs::btnCancel_Click()
{
    // Only clears the flag and disables Save; the typed texts go when close() leads to closeEvent,
    // which reloads the boxes.
    SetChanged(false);
    close();
}

void frmInvoicePrefs::showEvent(QShowEvent* event)
{
    // placed_ is kept across show events so that the stored placement is applied once, not each
    // time the window reappears.
    RestoreWindowPlacementOnce(*this, kInvoicePrefsFormName, placed_);
    // Every opening shows what the settings hold: edits left by a Cancel
    // or a close are gone.
    if (!model_.SettingsChanged)
        LoadFields();
    QWidget::showEvent(event);
}

void frmInvoicePrefs::closeEvent(QCloseEvent* event)
{
    StoreWindowPlacement(*this, kInvoicePrefsFormName);
    // Closing by the title bar drops unsaved edits without asking, just as Cancel does, and clears
    // the changed flag for the next opening.
    LoadFields();
    QWidget::closeEvent(event);
}

frmInvoicePrefs& InvoicePrefsWindow()
{
    return InvoicePrefsOnce::Get();
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/new_file_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "core/messages/messages.h"
#include "core/settings/file_kinds.h"
#include "platform/message_service.h"
#include "ui/common/control_builder.h"
#include "ui/files/file_manager_model.h"
#include "ui/files/new_file_model.h"

namespace zn {

// Takes a typed name through three steps when OK or Enter is pressed: the check, the creation, and
// the showing of the new file. Prepare stores the kind and subkind that OKButton_Click later uses,
// so it must run first, as ShowFor does. A refused name or a failed creation leaves the dialog
// open with the field focused, and Cancel just hides it.
NewFileDialog::NewFileDialog(QWidget* owner, FileList list)
    : QDialog(owner), owner_(owner), list_(std::move(list))
{
    setObjectName("FileCreate");
    setWindowTitle("Create New File");
    auto* caption = new QLabel("File Name", this);
    FileName_ = new QLineEdit(this);
    FileName_->setObjectName("FileName");
    caption->setBuddy(FileName_);
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("OKButton");
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("CancelButton");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(FileName_);
    layout->addLayout(CommandRow({}, {ok, cancel}));
    setMinimumWidth(320);
    connect(ok, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { hide(); });
    connect(FileName_, &QLineEdit::returnPressed, this, [this] { OKButton_Click(); });
}

void NewFileDialog::Prepare(int16_t kind, int16_t subkind)
{
    kind_ = kind;
    subkind_ = subkind;
    // With the kept name selected, the first key typed replaces it.
    FileName_->setFocus();
    FileName_->selectAll();
}

void NewFileDialog::ShowFor(int16_t kind, int16_t subkind)
{
    Prepare(kind, subkind);
    exec();
}

void NewFileDialog::OKButton_Click()
{
    // Calling an empty std::function would throw, so an unset one gives an empty folder. It is
    // read once, so the check and ShowCreatedFile work on the same folder.
    const std::string folder = list_.folder ? list_.folder() : std::string();
    const NewFileName file =
        CheckNewFileName(folder, FileName_->text().toStdString(), FileSelectionState.extension);
    if (!file.ok) {
        ShowMessage(file.message, msg::OKOnly | msg::Critical, file.title);
        FileName_->setFocus();
        FileName_->selectAll();
        return;
    }
    EditFileName = file.name;
    // No message is shown here, because the creators report their own failures.
    if (!CreateNewFileOfKind(kind_, subkind_, file)) {
        FileName_->setFocus();
        return;
    }
    // Accepting first hides this dialog before an editor opens, which is why the editor gets
    // owner_ as its parent.
    accept();
    ShowCreatedFile(kind_, subkind_, folder, file, list_, placeFileCreated, owner_);
}

} // namespace zn

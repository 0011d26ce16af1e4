// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/atlas_hand_back.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace zn {

namespace {

// Carries a look-up's result back to the window that asked for it, by writing texts into boxes
// found by control name. The search descends into child windows as well, so a box counts only if
// it belongs to the same top-level window; a same-named box in an open child dialog is passed
// over.
template <typename Box> Box* OwnBox(const QWidget* window, const std::string& control)
{
    for (Box* child : window->findChildren<Box*>(QString::fromStdString(control)))
        if (child->window() == window->window())
            return child;
    return nullptr;
}

} // namespace

std::string OwnBoxText(const QWidget* window, const std::string& control)
{
    if (auto* box = OwnBox<QLineEdit>(window, control))
        return box->text().toStdString();
    if (auto* combo = OwnBox<QComboBox>(window, control))
        return combo->currentText().toStdString();
    // A missing box and an empty one give the same answer.
    return {};
}

void SetOwnBoxText(QWidget* window, const std::string& control, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    if (auto* box = OwnBox<QLineEdit>(window, control)) {
        box->setText(value);
        return;
    }
    // A combo box that is not editable keeps its text.
    if (auto* combo = OwnBox<QComboBox>(window, control); combo && combo->isEditable())
        combo->setEditText(value);
}

void CopyACSRec(QWidget* target, const AcsDataModel& dialog)
{
    if (!target)
        return;
    for (const AtlasBoxText& box : AtlasRecordBoxTexts(dialog))
        SetOwnBoxText(target, box.name, box.text);
}

bool DeliverAtlasLookup(const AcsDataModel& dialog, QWidget* caller)
{
    const AtlasHandBack handBack = AtlasHandBackFor(LookupCallerName);
    if (handBack == AtlasHandBack::EntryWindow) {
        CopyACSRec(caller, dialog);
        // Told only after the boxes are filled; a caller of another type, or null, is passed over.
        if (auto* target = dynamic_cast<PlaceLookupTarget*>(caller))
            target->ShowLookupSuccess();
    } else if (handBack == AtlasHandBack::PlaceBoxes) {
        CopyACSRec(caller, dialog);
    } else {
        // Only this route can report failure.
        return KeepAtlasPlace(handBack, dialog);
    }
    return true;
}

} // namespace zn

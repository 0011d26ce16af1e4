// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/atlas_hand_back.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace zn {

namespace {

void SetBoxText(QWidget* target, const char* name, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    if (auto* box = target->findChild<QLineEdit*>(name)) {
        box->setText(value);
        return;
    }
    if (auto* combo = target->findChild<QComboBox*>(name); combo && combo->isEditable())
        combo->setEditText(value);
}

} // namespace

void CopyACSRec(QWidget* target, const AcsDataModel& dialog)
{
    if (!target)
        return;
    for (const AtlasBoxText& box : AtlasRecordBoxTexts(dialog))
        SetBoxText(target, box.name, box.text);
}

bool DeliverAtlasLookup(const AcsDataModel& dialog, QWidget* caller)
{
    const AtlasHandBack handBack = AtlasHandBackFor(LookupCallerName);
    if (handBack == AtlasHandBack::EntryWindow) {
        CopyACSRec(caller, dialog);
        if (auto* target = dynamic_cast<PlaceLookupTarget*>(caller))
            target->ShowLookupSuccess();
    } else if (handBack == AtlasHandBack::PlaceBoxes) {
        CopyACSRec(caller, dialog);
    } else {
        return KeepAtlasPlace(handBack, dialog);
    }
    return true;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/atlas_hand_back.h"

#include "core/basic/vb.h"
#include "core/text/entry_text.h"
#include "core/text/trim.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/places/place_lists.h"
#include "platform/program_state.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace zn {

std::string LookupCallerName;

namespace {

void SetBoxText(QWidget* target, const char* name, const std::string& text)
{
    const QString value = QString::fromStdString(TrimBlanks(text));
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
    if (!target || TrimBlanks(dialog.City).empty())
        return;
    SetBoxText(target, "ChartDate", dialog.LDate);
    SetBoxText(target, "ChartTime", dialog.LTime);
    SetBoxText(target, "Placename", dialog.City);
    SetBoxText(target, "Country", dialog.State);
    SetBoxText(target, "TimezoneEntry", dialog.HoursToUT);
    SetBoxText(target, "Latitude", dialog.Latitude);
    SetBoxText(target, "Longitude", dialog.Longitude);
}

bool DeliverAtlasLookup(const AcsDataModel& dialog, QWidget* caller)
{
    const std::string name = TrimTrailingBlanks(LookupCallerName);
    if (name == "ChartEntry" || name == "EventEntry" || name == "SubsidEntry") {
        CopyACSRec(caller, dialog);
        if (auto* target = dynamic_cast<PlaceLookupTarget*>(caller))
            target->ShowLookupSuccess();
    } else if (name == "DynamicEntry" || name == "frmLocation" || name == "frmSearchSettings" ||
               name == "frmCalOptions") {
        CopyACSRec(caller, dialog);
    } else if (name == "frmPrefs") {
        AddToPlaceList(AtlasPlace, plFavourites, 2);
    } else if (name == "MainMenu") {
        if (TrimBlanks(dialog.City).empty())
            return false;
        PlaceEntry place = DefaultPlace;
        place.placeName = PlaceEntryField(TrimBlanks(dialog.City));
        place.country = PlaceEntryField(TrimBlanks(dialog.State));
        float hours = 0;
        std::string abbreviation;
        VbBool error = VbFalse;
        ParseTimeZone(TrimBlanks(dialog.HoursToUT), hours, abbreviation, error, false);
        if (!error)
            place.zone = MakeZoneRecord(hours, abbreviation);
        double value = 0;
        ParseLatitude(dialog.Latitude, value, error);
        if (!error)
            place.latitude = static_cast<float>(value);
        ParseLongitude(dialog.Longitude, value, error);
        if (!error)
            place.longitude = static_cast<float>(value);
        DefaultPlace = place;
        SaveDefaultPlace();
        AddToPlaceList(AtlasPlace, plFavourites, 1);
    }
    return true;
}

ZN_PROGRAM_STATE_RESET(kResetUi + 4, LookupCallerName, [] { LookupCallerName.clear(); });

} // namespace zn

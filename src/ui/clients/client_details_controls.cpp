// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/client_details_controls.h"

#include "ui/clients/client_details_model.h"

namespace zn {

namespace {

// Static tables from which the client details window is built: the line boxes of its two columns
// with their labels, and the command buttons. The window adds rows and buttons in table order, so
// moving an entry moves its control. A command pairs a model call with the refresh that must
// follow it, which lets one handler serve the whole table.
constexpr ClientBoxLabel kClientContactBoxes[] = {
    {cbFirstname, "Firstname:"},
    {cbLastname, "Lastname:"},
    {cbCompanyName, "Company Name:"},
    {cbAddress1, "Address1:"},
    {cbAddress2, "Address2:"},
    {cbCity, "City:"},
    {cbState, "State/Province:"},
    {cbZip, "ZIP/Postal Code:"},
    {cbCountry, "Country:"},
    {cbPhoneHome, "Phone (Home):"},
    {cbPhoneWork, "Phone (Work):"},
    {cbCell, "Cell/Mobile:"},
    {cbFax, "Fax:"},
    {cbEmail, "Email:"},
    {cbWebsite, "Website:"},
    {cbSkype, "Skype:"},
    {cbReferredBy, "Referred By:"},
};
constexpr ClientBoxLabel kClientBirthBoxes[] = {
    {cbBirthDate, "Birthdate:"},
    {cbBirthTime, "Time:"},
    {cbBirthplace, "Birth place:"},
    {cbBirthcountry, "Birth Country/State:"},
};

using R = ClientDetailsRefresh;

// New Client rewrites the boxes; Undo Changes reloads the record and rebuilds the history too; the
// last three leave the typed texts alone, so refreshing the buttons is enough. The window looks
// its buttons up by these names, so a rename here must be matched there.
const ClientDetailsCommand kClientDetailsCommands[] = {
    {"btnClear", "New Client", [](ClientDetailsModel& m) { m.NewClient_Click(); }, R::Boxes},
    {"btnClientCancel", "Undo Changes", [](ClientDetailsModel& m) { m.UndoChanges_Click(); },
     R::BoxesAndHistory},
    {"btnClientSave", "Save Client", [](ClientDetailsModel& m) { m.Save_Click(); }, R::Buttons},
    {"btnCreateNatalChart", "Create Natal Chart",
     [](ClientDetailsModel& m) { m.CreateNatalChart_Click(); }, R::Buttons},
    {"btnNewAppt", "Create Appointment", [](ClientDetailsModel& m) { m.CreateAppointment_Click(); },
     R::Buttons},
};

} // namespace

std::span<const ClientBoxLabel> ClientContactBoxes()
{
    return kClientContactBoxes;
}

std::span<const ClientBoxLabel> ClientBirthBoxes()
{
    return kClientBirthBoxes;
}

std::span<const ClientDetailsCommand> ClientDetailsCommands()
{
    return kClientDetailsCommands;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/client_details_controls.h"

#include "ui/clients/client_details_model.h"

namespace zn {

namespace {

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

} // namespace

std::span<const ClientBoxLabel> ClientContactBoxes()
{
    return kClientContactBoxes;
}

std::span<const ClientBoxLabel> ClientBirthBoxes()
{
    return kClientBirthBoxes;
}

} // namespace zn

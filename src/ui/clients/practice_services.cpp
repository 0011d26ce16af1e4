// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/practice_services.h"

#include "data/clients/practice_files.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/seam.h"

namespace zn {

namespace {

// Holds the PracticeServices object that the client windows call through CurrentPracticeServices.
// InstallPracticeServices replaces it, and the base class methods defined here stand in by telling
// the user that a feature is not built.
Seam<PracticeServices, PracticeServices> services;

ZN_PROGRAM_STATE_RESET(kResetUi + 60, PracticeServices, [] { services.Install(nullptr); });

} // namespace

void PracticeServices::NotBuiltYet(const std::string& what)
{
    // The text given opens the sentence, so callers pass a capitalised subject.
    PracticeMessage(what + " is not built yet.", msg::Information);
}

void PracticeServices::CreateAppointmentFor(std::int32_t)
{
    NotBuiltYet("The appointments manager");
}

void PracticeServices::ShowAppointment(std::int32_t)
{
    NotBuiltYet("The appointments manager");
}

void PracticeServices::ShowContactImport()
{
    NotBuiltYet("The contact import");
}

void PracticeServices::SendEmail(const std::string&, const std::string&, const std::string&,
                                 const std::string&)
{
    NotBuiltYet("Sending e-mail to clients");
}

void PracticeServices::ImportChartsAsClients()
{
    NotBuiltYet("Importing charts as clients");
}

void InstallPracticeServices(std::shared_ptr<PracticeServices> implementation)
{
    services.Install(std::move(implementation));
}

PracticeServices& CurrentPracticeServices()
{
    // Looks up the object at each call, so a caller that asks again after an install gets the new
    // one.
    return services.Current();
}

} // namespace zn

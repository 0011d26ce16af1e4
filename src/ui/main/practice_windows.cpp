// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/practice_windows.h"

#include <memory>
#include <string>

#include "ui/clients/appointments_manager_window.h"
#include "ui/clients/client_list_window.h"
#include "ui/clients/contact_import_window.h"
#include "ui/clients/invoice_prefs_window.h"
#include "ui/clients/practice_services.h"
#include "ui/common/form_services.h"
#include "ui/database/chart_db_window.h"
#include "ui/entry/chart_entry_dialog.h"
#include "ui/main/main_window.h"
#include "ui/net/mail_desktop.h"

namespace zn {

namespace {

// Answers the client windows' requests through the program's other windows: appointment manager,
// contact import, chart database, chart entry and mail. InstallPracticeWindows registers one
// object of this class, which keeps no state and looks the windows up at each call. Queries and
// updates go through ShownAppointmentsManagerWindow and answer false or do nothing when it gives
// null, while requests to open something use AppointmentsManagerWindow, which returns a reference.
// BuildPracticeHandlers ties two menu items to windows in the same way.
class ProgramPracticeServices : public PracticeServices {
  public:
    bool AppointmentsShown() override { return ShownAppointmentsManagerWindow() != nullptr; }
    bool AwaitingClient() override
    {
        const frmAppointmentsManager* manager = ShownAppointmentsManagerWindow();
        // The null test comes first, so without a shown manager the answer is false and nothing is
        // dereferenced.
        return manager && manager->AwaitingClient();
    }
    void SetClient(std::int32_t clientId) override
    {
        // Without a shown manager the client id is dropped; it is not kept for a later opening.
        if (frmAppointmentsManager* manager = ShownAppointmentsManagerWindow())
            manager->SetClient(clientId);
    }
    void ActivateAppointments() override { ShowOrActivateForm(AppointmentsManagerWindow()); }
    void UpdateAppointmentList(bool) override
    {
        if (frmAppointmentsManager* manager = ShownAppointmentsManagerWindow())
            manager->UpdateAppointmentList(true);
    }
    bool HasSelectedAppointment() override
    {
        const frmAppointmentsManager* manager = ShownAppointmentsManagerWindow();
        return manager && manager->SelectedAppointment() != nullptr;
    }
    void RefreshClientName(std::int32_t clientId) override
    {
        if (frmAppointmentsManager* manager = ShownAppointmentsManagerWindow())
            manager->RefreshClientName(clientId);
    }
    void CreateAppointmentFor(std::int32_t clientId) override
    {
        // The reference is taken once, so the window that is shown is also the one that gets the
        // new appointment.
        frmAppointmentsManager& manager = AppointmentsManagerWindow();
        ShowOrActivateForm(manager);
        manager.CreateAppointmentFor(clientId);
    }
    void ShowAppointment(std::int32_t appointmentId) override
    {
        AppointmentsManagerWindow().ShowAppointmentFromElsewhere(appointmentId);
    }

    void SendEmail(const std::string& subject, const std::string& body,
                   const std::string& attachments, const std::string& recipients) override
    {
        // The zn:: is needed: inside the class the plain name finds this method, which would then
        // call itself without end.
        zn::SendEmail(subject, body, attachments, recipients);
    }

    void ShowContactImport() override { ShowOrActivateForm(ContactImportWindow()); }

    void ImportChartsAsClients() override { LaunchChartDB(1); }

    void NewNatalChart(const NatalChartRequest& request) override
    {
        QWidget* main = LoadedMainMenu();
        SharedChartEntry(main).ShowNewFromClient(request.name, request.eventType, request.time,
                                                 request.date, request.country, request.place,
                                                 main);
    }
};

} // namespace

void BuildPracticeHandlers(MainMenu& menu)
{
    // The handlers capture nothing and look their window up when the item is chosen, not while the
    // menu is being built.
    menu.SetHandler("mnuAppointments", [] { ShowOrActivateForm(AppointmentsManagerWindow()); });
    menu.SetHandler("mnuInvoice", [] { ShowOrActivateForm(InvoicePrefsWindow()); });
}

void InstallPracticeWindows()
{
    InstallPracticeServices(std::make_shared<ProgramPracticeServices>());
}

} // namespace zn

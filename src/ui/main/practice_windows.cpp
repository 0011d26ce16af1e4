#include "ui/main/practice_windows.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "core/messages/messages.h"
#include "core/shell/outside_programs.h"
#include "platform/message_service.h"
#include "platform/process_runner.h"
#include "ui/clients/appointments_manager_window.h"
#include "ui/clients/client_list_window.h"
#include "ui/clients/contact_import_window.h"
#include "ui/clients/invoice_prefs_window.h"
#include "ui/clients/practice_services.h"
#include "ui/common/form_services.h"
#include "ui/database/chart_db_window.h"
#include "ui/entry/chart_entry_dialog.h"
#include "ui/main/main_window.h"

namespace zn {

namespace {

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool StartsWithAnyCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

class ProgramPracticeServices : public PracticeServices {
  public:
    bool AppointmentsShown() override { return ShownAppointmentsManagerWindow() != nullptr; }
    bool AwaitingClient() override
    {
        const frmAppointmentsManager* manager = ShownAppointmentsManagerWindow();
        return manager && manager->AwaitingClient();
    }
    void SetClient(std::int32_t clientId) override
    {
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
        frmAppointmentsManager& manager = AppointmentsManagerWindow();
        ShowOrActivateForm(manager);
        manager.CreateAppointmentFor(clientId);
    }
    void ShowAppointment(std::int32_t appointmentId) override
    {
        AppointmentsManagerWindow().ShowAppointmentFromElsewhere(appointmentId);
    }

    // The recipients as the desktop's mail program takes them: "CC:" and
    // "BCC:" entries (any case) as copies and blind copies.
    void SendEmail(const std::string& subject, const std::string& body,
                   const std::string& attachments, const std::string& recipients) override
    {
        std::vector<std::string> arguments = {"--utf8", "--subject", subject, "--body", body};
        std::vector<std::string> to;
        const auto each = [](const std::string& list, auto visit) {
            size_t from = 0;
            while (from <= list.size()) {
                const size_t end = std::min(list.find(';', from), list.size());
                const std::string entry = Trimmed(list.substr(from, end - from));
                if (!entry.empty())
                    visit(entry);
                from = end + 1;
            }
        };
        each(recipients, [&](const std::string& entry) {
            if (StartsWithAnyCase(entry, "BCC:")) {
                arguments.push_back("--bcc");
                arguments.push_back(Trimmed(entry.substr(4)));
            } else if (StartsWithAnyCase(entry, "CC:")) {
                arguments.push_back("--cc");
                arguments.push_back(Trimmed(entry.substr(3)));
            } else {
                to.push_back(entry);
            }
        });
        each(attachments, [&](const std::string& file) {
            arguments.push_back("--attach");
            arguments.push_back(file);
        });
        arguments.insert(arguments.end(), to.begin(), to.end());
        std::string error;
        if (!CurrentProcessRunner().Start({"xdg-email", arguments, {}}, {}, error))
            ShowMessage(LaunchFailureText("xdg-email", arguments, error), msg::Critical, "Zenthra");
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
    menu.SetHandler("mnuAppointments", [] { ShowOrActivateForm(AppointmentsManagerWindow()); });
    menu.SetHandler("mnuInvoice", [] { ShowOrActivateForm(InvoicePrefsWindow()); });
}

void InstallPracticeWindows()
{
    InstallPracticeServices(std::make_shared<ProgramPracticeServices>());
}

} // namespace zn

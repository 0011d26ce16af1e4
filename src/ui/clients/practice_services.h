// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zn {

// The windows and services the client windows hand work to that this build
// does not have yet (the appointments manager, the contact import window)
// or that live elsewhere (the program's one e-mail routine, the chart
// database's import of charts as clients, the chart entry window). The
// program installs its own at start-up; tests install RecordingPracticeServices.

// What the client details window hands the chart entry window for a new
// natal chart, in the order it fills the entry window.
struct NatalChartRequest {
    std::string name;
    int eventType = -1; // 1 male, 2 female; -1 keeps the entry window's
    std::string time, date, country, place;
};

class PracticeServices {
  public:
    virtual ~PracticeServices() = default;

    // The appointments manager.
    virtual bool AppointmentsShown() { return false; }
    virtual bool AwaitingClient() { return false; }
    virtual void SetClient(std::int32_t clientId) { (void)clientId; }
    virtual void ActivateAppointments() {}
    virtual void UpdateAppointmentList(bool keepSelection) { (void)keepSelection; }
    virtual bool HasSelectedAppointment() { return false; }
    virtual void RefreshClientName(std::int32_t clientId) { (void)clientId; }
    virtual void CreateAppointmentFor(std::int32_t clientId);
    virtual void ShowAppointment(std::int32_t appointmentId);

    // The contact import window, modeless.
    virtual void ShowContactImport();
    // The program's one e-mail routine: recipients separated by ";", each
    // led by "BCC:" for a blind copy.
    virtual void SendEmail(const std::string& subject, const std::string& body,
                           const std::string& attachments, const std::string& recipients);
    // The chart database set up to import charts as clients, modeless.
    virtual void ImportChartsAsClients();
    // The chart entry window filled for a new natal chart, shown modally;
    // after OK the main window is shown.
    virtual void NewNatalChart(const NatalChartRequest& request) { (void)request; }

  protected:
    // "<what> is not built yet." in an information box.
    static void NotBuiltYet(const std::string& what);
};

// Records every request (tests).
class RecordingPracticeServices : public PracticeServices {
  public:
    bool AppointmentsShown() override { return appointmentsShown; }
    bool AwaitingClient() override { return awaiting; }
    void SetClient(std::int32_t clientId) override { handedClients.push_back(clientId); }
    void ActivateAppointments() override { ++activations; }
    void UpdateAppointmentList(bool) override { ++appointmentUpdates; }
    bool HasSelectedAppointment() override { return hasSelectedAppointment; }
    void RefreshClientName(std::int32_t clientId) override { refreshedNames.push_back(clientId); }
    void CreateAppointmentFor(std::int32_t clientId) override
    {
        appointmentsFor.push_back(clientId);
    }
    void ShowAppointment(std::int32_t appointmentId) override
    {
        shownAppointments.push_back(appointmentId);
    }
    void ShowContactImport() override { ++contactImports; }
    void SendEmail(const std::string& subject, const std::string& body, const std::string&,
                   const std::string& recipients) override
    {
        mails.push_back({subject, body, recipients});
    }
    void ImportChartsAsClients() override { ++chartImports; }
    void NewNatalChart(const NatalChartRequest& request) override { charts.push_back(request); }

    struct Mail {
        std::string subject, body, recipients;
    };
    bool appointmentsShown = false, awaiting = false, hasSelectedAppointment = false;
    std::vector<std::int32_t> handedClients, refreshedNames, appointmentsFor, shownAppointments;
    int activations = 0, appointmentUpdates = 0, contactImports = 0, chartImports = 0;
    std::vector<Mail> mails;
    std::vector<NatalChartRequest> charts;
};

// nullptr puts back the stand-in that says what is not built.
void InstallPracticeServices(std::shared_ptr<PracticeServices> services);
PracticeServices& CurrentPracticeServices();

} // namespace zn

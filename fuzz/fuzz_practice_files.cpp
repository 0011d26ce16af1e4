// SPDX-License-Identifier: AGPL-3.0-or-later
// The practice files (myClients, myAppointments): both loaded as the client
// window loads them, saved together and loaded again with the same clients
// and appointments.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/files/folder_paths.h"
#include "data/clients/appointment_list.h"
#include "data/clients/client_list.h"
#include "data/clients/practice_files.h"
#include "fuzz_support.h"
#include "platform/message_service.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    FolderPaths[fpDatabases] = fuzz::ScratchFolder();
    // The first half is the client file, the rest the appointments.
    const std::string_view bytes = fuzz::Bytes(data, size);
    fuzz::WriteScratchFile(kClientFileName, bytes.substr(0, size / 2));
    fuzz::WriteScratchFile(kAppointmentFileName, bytes.substr(size / 2));
    ClientListClass clients;
    AppointmentListClass appointments;
    if (!clients.LoadClients() || !appointments.LoadAppointments())
        return 0;
    const int clientCount = clients.Count(), appointmentCount = appointments.Count();
    if (clientCount == 0 || appointmentCount == 0)
        return 0;
    if (!SaveClientsAndAppointments(clients, appointments))
        return 0;
    ClientListClass clientsBack;
    AppointmentListClass appointmentsBack;
    if (!clientsBack.LoadClients() || !appointmentsBack.LoadAppointments() ||
        clientsBack.Count() != clientCount || appointmentsBack.Count() != appointmentCount)
        std::abort();
    return 0;
}

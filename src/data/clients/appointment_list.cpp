// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/clients/appointment_list.h"

#include <algorithm>

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "data/clients/client_list.h"
#include "data/clients/practice_files.h"
#include "platform/message_service.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// Holds the program's single list of appointments and moves it between memory and a file of
// fixed-size records. AppointmentList() creates it on the first request, loads it and then makes
// the IDs unique. Loading sets the flags that BytesToSave reads later: a failed load blocks
// saving, and a repaired one first has the file as found written to a side copy. Both ways of
// saving, alone or together with the clients, get their bytes from BytesToSave, so neither gets
// around these checks.
std::unique_ptr<AppointmentListClass> g_appointments;

// Dropping the list is enough for a reset: the next AppointmentList() call finds the pointer null
// and loads from the file again.
ZN_PROGRAM_STATE_RESET(kResetData + 41, AppointmentList, [] { g_appointments.reset(); });

} // namespace

std::string AppointmentListClass::FilePath() const
{
    return PracticeFilePath(kAppointmentFileName);
}

bool AppointmentListClass::LoadAppointments()
{
    // The state of an earlier load goes first, so that a successful second load lifts the ban on
    // saving and no old damaged copy is written.
    Clear();
    loadFailed_ = false;
    keepDamaged_ = false;
    damagedCopy_.clear();
    const std::string path = FilePath();
    TidyPrivateFiles(PracticeFilePath(kClientFileName), path);
    std::string bytes, error;
    if (!ReadPracticeFile(path, bytes, error)) {
        loadFailed_ = true;
        PracticeMessage(FileOpenErrorText(path, 75, error) +
                            "\r\n\r\nThe appointments are not saved until the file can be read.",
                        msg::Critical, "File Open Error");
        return false;
    }
    LoadRepairs repairs;
    const int size = AppointmentClass::RecordSize();
    // Whole records only: 3000 bytes give 2 records of 1370, and the 260 left over are reported
    // below.
    const int records = static_cast<int>(bytes.size() / size);
    std::vector<AppointmentRef> renumber;
    for (int r = 1; r <= records; ++r) {
        const std::string_view record =
            std::string_view(bytes).substr(static_cast<size_t>(r - 1) * size, size);
        // A gap must be skipped before it becomes an appointment, because its ID of 0 would
        // otherwise earn it a new ID below.
        if (std::all_of(record.begin(), record.end(), [](char c) { return c == '\0'; }))
            continue;
        auto appointment = std::make_shared<AppointmentClass>();
        appointment->LoadFromFile(bytes, r, repairs);
        if (appointment->ID < 1)
            renumber.push_back(appointment);
        else
            list_.RaiseCounter(appointment->ID);
        list_.Append(appointment);
    }
    // New IDs wait until the whole file is read, when the counter has seen the highest ID in use.
    // With 3, 0 and 7 in the file the 0 becomes 8; numbered at once it would have become 4, which
    // a later record might hold. The list shares these objects, so the change shows there too.
    for (const AppointmentRef& a : renumber) {
        const std::int32_t old = a->ID;
        a->ID = list_.Counter() + 1;
        list_.RaiseCounter(a->ID);
        repairs.Add("an appointment with the ID " + std::to_string(old) + " was given the ID " +
                    std::to_string(a->ID));
    }
    if (const size_t rest = bytes.size() % size; rest != 0)
        repairs.Add("the file ends in " + std::to_string(rest) +
                    " bytes that are no whole record; they are left out of the list");
    if (repairs.Any()) {
        keepDamaged_ = true;
        // The bytes stay in memory because the next save replaces the file they came from.
        damagedCopy_ = bytes;
        ReportLoadRepairs(path, repairs);
    }
    return true;
}

bool AppointmentListClass::BytesToSave(std::optional<std::string>& bytes)
{
    const std::string path = FilePath();
    if (loadFailed_) {
        PracticeMessage("The appointments were not saved: the file " + path +
                            " could not be read when they were loaded, and saving would "
                            "replace it.",
                        msg::Exclamation, "Appointment Database Error");
        return false;
    }
    std::string error;
    if (keepDamaged_) {
        if (!WritePrivateFile(path + ".damaged", damagedCopy_, error, true)) {
            PracticeMessage(
                "The appointments were not saved: the damaged file could not be kept as " + path +
                    ".damaged (" + error + ").",
                msg::Exclamation, "Appointment Database Error");
            return false;
        }
        // The copy is written once per load; later saves skip this block, so the side file keeps
        // the contents from before the repairs.
        keepDamaged_ = false;
        damagedCopy_.clear();
    }
    if (Count() == 0) {
        bytes.reset();
        return true;
    }
    bytes.emplace();
    // The position in the list decides the place in the file, not the ID. An appointment with an
    // ID below 1 is left out and its place stays zero, which the next load skips as a gap.
    for (int p = 1; p <= Count(); ++p)
        if (Appointment(p)->ID > 0)
            Appointment(p)->WriteToFile(*bytes, p);
    // Gives the image its full length even when the last appointments were left out: three in the
    // list, the third with ID 0, make 4110 bytes ending in 1370 zeros.
    bytes->resize(static_cast<size_t>(Count()) * AppointmentClass::RecordSize(), '\0');
    return true;
}

bool AppointmentListClass::SaveAppointments()
{
    const std::string path = FilePath();
    std::optional<std::string> bytes;
    if (!BytesToSave(bytes))
        return false;
    std::string error;
    // No bytes means an empty list, which is a different case from a failed BytesToSave. The
    // result is false here even when the file was removed without trouble.
    if (!bytes) {
        std::string removeError;
        if (FileExists(path) && !RemoveFile(path, removeError))
            PracticeMessage("The appointment file " + path +
                                " could not be removed: " + removeError,
                            msg::Exclamation, "Appointment Database Error");
        return false;
    }
    if (!WritePrivateFile(path, *bytes, error, true)) {
        PracticeMessage("The appointments could not be saved to " + path + ": " + error +
                            "\r\n\r\nThe file keeps its previous contents.",
                        msg::Exclamation, "Appointment Database Error");
        return false;
    }
    return true;
}

void AppointmentListClass::DeleteClientAppointments(std::int32_t ClientID)
{
    // Changes the list in memory only; the file follows with the next save.
    list_.KeepOnly([ClientID](const AppointmentClass& a) { return a.ClientID != ClientID; });
}

bool SaveClientsAndAppointments(ClientListClass& clients, AppointmentListClass& appointments)
{
    std::optional<std::string> clientBytes, appointmentBytes;
    // Both lists must agree before either file is touched, so a failed load of one also holds back
    // the other. Two empty lists can still give true here, unlike in SaveAppointments.
    if (!clients.BytesToSave(clientBytes) || !appointments.BytesToSave(appointmentBytes))
        return false;
    std::string error;
    if (WritePrivateFilesTogether({clients.FilePath(), clientBytes},
                                  {appointments.FilePath(), appointmentBytes}, error))
        return true;
    PracticeMessage("The client list and the appointments could not be saved to " +
                        clients.FilePath() + " and " + appointments.FilePath() + ": " + error +
                        "\r\n\r\nThe files keep their previous contents.",
                    msg::Exclamation, "Client Database Error");
    return false;
}

AppointmentListClass& AppointmentList()
{
    // The pointer is set before loading and stays set when loading fails. Later calls then return
    // the same empty list, which refuses to save, and do not read the file or show the messages
    // again.
    if (!g_appointments) {
        g_appointments = std::make_unique<AppointmentListClass>();
        if (!g_appointments->LoadAppointments())
            PracticeMessage("impossible to open the appointments database file in " +
                                g_appointments->FilePath(),
                            msg::OKOnly);
        if (!g_appointments->CheckIDs())
            PracticeMessage("Duplicate Appointment IDs detected and fixed", msg::OKOnly,
                            "Appointment Database Error");
    }
    return *g_appointments;
}

void ResetAppointmentList()
{
    g_appointments.reset();
}

} // namespace zn

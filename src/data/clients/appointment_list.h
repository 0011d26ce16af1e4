// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/clients/appointment.h"
#include "data/clients/id_list.h"

namespace zn {

using AppointmentRef = std::shared_ptr<AppointmentClass>;

// All appointments in list order, loaded from and saved whole to the
// appointment file "myAppointments" beside the client file: records of 1370
// bytes, no header; an all-zero record is a gap.
class AppointmentListClass {
  public:
    int Count() const { return list_.Count(); }
    AppointmentRef Appointment(int Index) const { return list_.Item(Index); }
    std::int32_t IDCounter() const { return list_.Counter(); }
    void Clear() { list_.Clear(); }
    AppointmentRef NewAppointment() { return list_.NewItem(); }
    AppointmentRef AppointmentByID(std::int32_t ID) const { return list_.ByID(ID); }
    std::string FilePath() const;

    // Replaces the list by the file's appointments. All-zero records are
    // gaps and are skipped. A file that cannot be read is reported: false,
    // and the list refuses to save until a load succeeds. A damaged file
    // loses no appointment: a date text that is no date takes the loading
    // moment, an appointment with an ID below 1 (or 0 with other bytes set)
    // gets a new one, a trailing partial record is reported; one message
    // lists the repairs, and the file as found is kept as
    // "myAppointments.damaged" before the next save.
    bool LoadAppointments();
    // Writes the whole list; an empty list removes the file (false). A
    // failed write keeps the old file and is reported (false).
    bool SaveAppointments();
    // What a save writes: the bytes, or none when the list is empty and the
    // file goes. False, with its message shown, when the list may not be
    // saved (its file could not be read, or its damaged copy not kept).
    bool BytesToSave(std::optional<std::string>& bytes);
    bool LoadFailed() const { return loadFailed_; }

    void DeleteAppointment(std::int32_t AppointmentID) { list_.Delete(AppointmentID); }
    // Removes every appointment of a client, keeping the others in order.
    void DeleteClientAppointments(std::int32_t ClientID);
    bool CheckIDs() { return list_.CheckIDs(); }

  private:
    IdList<AppointmentClass> list_;
    bool loadFailed_ = false;
    std::string damagedCopy_;
    bool keepDamaged_ = false;
};

// The program's one appointment list: created and loaded on the first
// request; a failed load and renumbered identifiers are reported.
AppointmentListClass& AppointmentList();
void ResetAppointmentList();

class ClientListClass;

// Saves the client list and the appointments as one change, so that a crash
// never leaves appointments of a deleted client ("<MISSING CLIENT>") or a
// client without the appointments it had: both files old or both new. False,
// with the message shown, when nothing was saved.
bool SaveClientsAndAppointments(ClientListClass& clients, AppointmentListClass& appointments);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pages/print/print_queue.h"
#include "ui/entry/dynamic_entry_model.h"

namespace zn {

// The dynamic entry window's fields as a queued dynamic or ephemeris job
// keeps them: the texts and choices of the form, the dynamic display
// switches, the methods, the primary directions' settings, the point files
// and the 16 switches as they are.
DynamicEntryState EntryStateOf(const DynamicQueueParameters& parameters);
DynamicEntryState CaptureDynamicEntryState(const DynamicEntryModel& model);
// Puts the fields back into the form; for an ephemeris job the switch
// entries that carry the ephemeris graph settings and option flags are
// unpacked into them as a stored setup is.
void RestoreDynamicEntryState(DynamicEntryModel& model, const DynamicEntryState& state,
                              bool ephemeris);

// The program's print queue behind the entry window's "&Queue..." button:
// a "Transits" or "Ephemeris" job on the chosen chart and the alternate
// radix chart, with the form's fields.
class ProgramDynamicPrintQueue : public DynamicPrintQueue {
  public:
    std::string QueueDescription() const override;
    void AddToQueue(const DynamicQueueJob& job) override;
};

} // namespace zn

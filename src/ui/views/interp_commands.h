// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "ui/views/interp_preparation.h"

class QWidget;

namespace zn {

// The report written whole to the viewed reports folder as `name` + the
// report extension, the wait pointer shown meanwhile, and opened in the word
// processor only once written; a file that cannot be written is said.
void WriteAndOpenInterpReport(const std::string& name, const std::string& text, bool rtf);
// Its two halves without the pointer: where the report goes, and a report
// written opened (one that could not be written said, with the reason).
std::string InterpReportPath(const std::string& name, bool rtf);
void OpenWrittenInterpReport(const std::string& path, bool written, const std::string& error);

// The firdaria interpretations of the chart in `slot` (range 0 the current
// period, 1 with its neighbours, 2 the whole life; variant 0 normal, 1 nodal
// variation): written whole to the reports folder as "firdaria" + the report
// extension and opened in the word processor only once written. Nothing
// happens for a slot below 1.
void ShowFirdariaInterps(int slot, int variant, int range);

// The midpoint interpretations of the chart in `slot` (kind 0 planets to
// midpoints with the modulus and orb in degrees, 1 the general texts of
// every pair), written whole as "Midpoint" + the report extension and
// opened in the word processor.
void ShowMidpointInterps(int slot, int kind, float modulus, double orb);

// Interps > Synastry Report on two slots: made ready by PrepareSynastryInterps,
// then the report dialog ("Select Text for Report") in view mode, modal.
void ShowSynastryInterps(QWidget* parent, int slot1, int slot2);

} // namespace zn

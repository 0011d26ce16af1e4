// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "net/news/lumora_check.h"

class QWidget;

namespace zn {

// The news service as the program runs it: the server of the settings,
// transfers that let the window event loop run (windows repaint while a
// download blocks the caller) under the busy pointer and a modal window whose
// Stop ends the download (both gone with the service), and the links window
// over `parent`.
LumoraService ProgramLumoraService(QWidget* parent);

} // namespace zn

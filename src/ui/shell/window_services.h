#pragma once

namespace zn {

// Installs what the lower layers reach of the window system and of the chart
// files: the folder browser and monitor count, the file choosers, the
// effects of choosing a file, the creator of empty chart files, and the
// printer and screen questions of the vocabulary set-up (so it runs before
// that set-up).
void InstallWindowServices();

// The default printer answers a question about itself.
bool DefaultPrinterAnswers();
// The primary screen's logical dots per inch; 96 without a screen.
float ScreenDotsPerInch();

} // namespace zn

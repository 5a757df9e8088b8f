// outputs/statsreport.h
// `--stats`: the window's one line at exit about how the ticks and the refreshes ran, and a
// headless run's about its refreshes as a display's (see docs/formats.md).
#pragma once

#include <string>

#include "platform/sdl/sdlwindow.h"

namespace kipkip {

// The line, with its newline, for the run's statistics and the window's scale.
std::string StatsReport(const SdlWindow::Stats& stats, int scale);
// The refreshes' figures, without a newline.
std::string RefreshReport(const RefreshPacer::Stats& stats);

}  // namespace kipkip

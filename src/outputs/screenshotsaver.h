// outputs/screenshotsaver.h
// The player's screenshot (F12 in a window): the current frame as a BMP in the current folder
// (the data directory, when --dir names one), named after the local date and time. A name
// already taken (two shots in one second, or a file of the player's) gets a number, so a
// screenshot never replaces a file. Its full path is printed, so the player finds it whatever
// folder the game runs in; a failure is reported and the game goes on (no file named on the
// command line is at stake).
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "outputs/framefile.h"
#include "run/ticklistener.h"

namespace kipkip {

class ScreenshotSaver : public TickListener {
public:
    // Past this many shots of one second, the next is refused rather than searched for longer.
    static constexpr int kMaxShotsASecond = 1000;

    explicit ScreenshotSaver(ShownFrame frame) : frame_(std::move(frame)) {}

    void SaveScreenshot() override;
    // Saves the frame as a shot taken at `when`: the file's name, or nothing when no file could
    // be written (reported).
    std::optional<std::string> SaveAt(std::time_t when);

    // The file's name for the `count`-th screenshot taken at that time (from 1): the first has
    // no number, the second ends in "-2", and so on.
    static std::string NameAt(std::time_t when, int count = 1);

private:
    ShownFrame frame_;
};

}  // namespace kipkip

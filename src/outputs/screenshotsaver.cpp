/*
 * Saves the shown frame as a new BMP named after the local time, trying numbered names until one
 * is free. The image is encoded once, and each try creates the file only if it is absent, so a
 * file already there is never replaced.
 */
#include "outputs/screenshotsaver.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "device/surface.h"
#include "options/datadirectory.h"
#include "platform/bmpwriter.h"
#include "platform/files.h"
#include "run/complain.h"

namespace kipkip {

std::string ScreenshotSaver::NameAt(std::time_t when, int count)
{
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string number = count > 1 ? "-" + std::to_string(count) : "";
    return "kipkip-" + std::string(stamp) + number + ".bmp";
}

std::optional<std::string> ScreenshotSaver::SaveAt(std::time_t when)
{
    const std::vector<std::uint8_t> bytes = EncodeBmp24(frame_().View());
    // Only a taken name moves on to the next number; any other failure ends the search at once, so
    // a read-only folder gives one complaint, not a thousand.
    for (int count = 1; count <= kMaxShotsASecond; ++count) {
        // A file made in the meantime by anyone is never replaced.
        std::string file = NameAt(when, count);
        bool taken = false;
        const std::optional<std::string> why = WriteNewFile(file, bytes, taken);
        if (!why) {
            return file;
        }
        if (!taken) {
            Complain("cannot write the screenshot " + AbsoluteFromHere(file) + ": " + *why);
            return std::nullopt;
        }
    }
    Complain("cannot write the screenshot: " + NameAt(when) + " and the " +
             std::to_string(kMaxShotsASecond - 1) + " names after it are taken");
    return std::nullopt;
}

void ScreenshotSaver::SaveScreenshot()
{
    // The second given by std::time names the file; the full path is printed only when the save
    // succeeds.
    if (std::optional<std::string> file = SaveAt(std::time(nullptr))) {
        std::printf("kipkip: saved %s\n", AbsoluteFromHere(*file).c_str());
        std::fflush(stdout);
    }
}

}  // namespace kipkip

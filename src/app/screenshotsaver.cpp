/*
 * Saves the current frame as a 24-bit BMP named after the local time, and never replaces an
 * existing file. SaveAt encodes the frame once, then tries that second's names in turn with an
 * exclusive create. A real write error ends the attempt at once. SaveScreenshot prints the saved
 * name.
 */
#include "app/screenshotsaver.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "app/complain.h"
#include "device/surface.h"
#include "platform/bmpwriter.h"

namespace kipkip {
namespace {

// kTaken lets the caller move on to the next name; kFailed stops it.
enum class NewFile : std::uint8_t { kWritten, kTaken, kFailed };

// Writes `bytes` to a file that must not exist yet. The file is created exclusively ("x"), so
// that a file made in the meantime by anyone is never replaced; a file half written is removed.
NewFile WriteNewFile(const std::string& name, std::span<const std::uint8_t> bytes)
{
    std::FILE* file = std::fopen(name.c_str(), "wbx");
    if (file == nullptr) {
        // Only an existing file counts as taken; any other open error is a failure.
        return errno == EEXIST ? NewFile::kTaken : NewFile::kFailed;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Flush and close still run after a short write, so the file is always closed. The write
    // succeeds only if all three steps succeed.
    written = (std::fflush(file) == 0) && written;
    written = (std::fclose(file) == 0) && written;
    if (!written) {
        std::remove(name.c_str());
        return NewFile::kFailed;
    }
    return NewFile::kWritten;
}

}  // namespace

std::string ScreenshotSaver::NameAt(std::time_t when, int count)
{
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Count 1 gives no suffix; count 3 gives "-3" just before ".bmp".
    const std::string number = count > 1 ? "-" + std::to_string(count) : "";
    return "kipkip-" + std::string(stamp) + number + ".bmp";
}

std::optional<std::string> ScreenshotSaver::SaveAt(std::time_t when)
{
    const std::vector<std::uint8_t> bytes = EncodeBmp24(frame_().View());
    // Names 1 to kMaxShotsASecond share one stamp. Only a taken name moves the loop on to the
    // next.
    for (int count = 1; count <= kMaxShotsASecond; ++count) {
        std::string file = NameAt(when, count);
        const NewFile written = WriteNewFile(file, bytes);
        if (written == NewFile::kWritten) {
            return file;
        }
        if (written == NewFile::kFailed) {
            Complain("cannot write the screenshot " + file);
            return std::nullopt;
        }
    }
    Complain("cannot write the screenshot: " + NameAt(when) + " and the " +
             std::to_string(kMaxShotsASecond - 1) + " names after it are taken");
    return std::nullopt;
}

void ScreenshotSaver::SaveScreenshot()
{
    // The time is read once, so every name tried carries the same second.
    if (std::optional<std::string> file = SaveAt(std::time(nullptr))) {
        std::printf("kipkip: saved %s\n", file->c_str());
        std::fflush(stdout);
    }
}

}  // namespace kipkip

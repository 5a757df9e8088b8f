/*
 * Makes every file name in the options absolute from the directory the program started in, then
 * makes the data directory the process's current directory. The order matters: a relative name
 * resolved after the change would point into the data directory instead.
 */
#include "options/datadirectory.h"

#include <filesystem>

namespace kipkip {
namespace {

void MakeAbsolute(std::string& path)
{
    // An empty name stays empty, so a later emptiness test still reads the option as not given.
    if (!path.empty()) {
        path = AbsoluteFromHere(path);
    }
}

}  // namespace

std::string AbsoluteFromHere(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // If the absolute path cannot be made, the path comes back as given, for example still
    // relative, never as an empty string.
    return error ? path.string() : absolute.string();
}

std::optional<std::string> EnterDataDirectory(Options& options)
{
    if (options.dataDir.empty()) {
        return std::nullopt;
    }
    // Every name is converted here, before current_path changes below, while relative names still
    // resolve from the starting directory.
    for (std::string* name :
         {&options.inputFile, &options.traceFile, &options.fontFile, &options.recordFile,
          &options.replayFile, &options.audioOutFile, &options.soundFontFile, &options.midiLogFile,
          &options.configFile, &options.controllerMappings, &options.framesDir}) {
        MakeAbsolute(*name);
    }
    for (Shot& shot : options.shots) {
        MakeAbsolute(shot.file);
    }
    std::error_code error;
    // is_directory returns false with `error` set when the path cannot be examined, so a missing
    // directory and an unreadable one get the same message.
    if (!std::filesystem::is_directory(options.dataDir, error)) {
        return "the data directory " + options.dataDir + " does not exist";
    }
    std::filesystem::current_path(options.dataDir, error);
    if (error) {
        return "cannot enter the data directory " + options.dataDir + ": " + error.message();
    }
    return std::nullopt;
}

}  // namespace kipkip

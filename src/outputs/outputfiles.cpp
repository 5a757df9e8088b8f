/*
 * Checks each output that the options name, before anything is written, and turns each one that
 * cannot be written into one message. UnwritableOutputs pairs a description with each file name
 * and skips the names left empty. It asks Fault about each remaining name: Fault resolves the name
 * the same way reads do, and for a file that does not exist yet it falls back to FolderFault. The
 * frames directory goes to FolderFault directly. Nothing is created or opened for writing.
 */
#include "outputs/outputfiles.h"

#include <unistd.h>

#include <filesystem>

#include "platform/files.h"

namespace kipkip {
namespace {

// Why no file can be made in the folder, or nothing.
std::optional<std::string> FolderFault(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return "the folder " + folder.string() + " does not exist";
    }
    // A new entry can only be made in a folder that grants both write and search permission.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return "the folder " + folder.string() + " is read-only";
    }
    return std::nullopt;
}

// Why the file cannot be written, or nothing.
std::optional<std::string> Fault(const std::string& name)
{
    const std::filesystem::path path = ResolvePath(name);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return "it is a folder";
    }
    if (std::filesystem::exists(path, error)) {
        // A file that already exists is judged by its own permission, not by its folder's.
        return access(path.c_str(), W_OK) == 0 ? std::nullopt
                                               : std::optional<std::string>("it is read-only");
    }
    const std::filesystem::path folder = path.parent_path();
    // A bare name such as "trace.json" has an empty parent path, which here means the current
    // directory.
    return FolderFault(folder.empty() ? "." : folder);
}

}  // namespace

std::vector<std::string> UnwritableOutputs(const Options& options)
{
    std::vector<std::pair<std::string_view, const std::string*>> outputs = {
        {"the trace", &options.traceFile},
        {"the recording", &options.recordFile},
        {"the sound", &options.audioOutFile},
        {"the MIDI log", &options.midiLogFile},
        {"the present log", &options.presentLogFile}};
    for (const Shot& shot : options.shots) {
        outputs.emplace_back("the shot", &shot.file);
    }
    std::vector<std::string> messages;
    for (const auto& [what, name] : outputs) {
        if (name->empty()) {
            continue;
        }
        if (std::optional<std::string> fault = Fault(*name)) {
            messages.push_back("cannot write " + std::string(what) + " " + *name + ": " + *fault);
        }
    }
    if (!options.framesDir.empty()) {
        if (std::optional<std::string> fault = FolderFault(ResolvePath(options.framesDir))) {
            messages.push_back("cannot write the frames " + options.framesDir + ": " + *fault);
        }
    }
    return messages;
}

}  // namespace kipkip

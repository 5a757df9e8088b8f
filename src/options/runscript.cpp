/*
 * Loads the recording and the input script named in the options, stopping at the first one that
 * fails.
 */
#include "options/runscript.h"

namespace kipkip {

bool RunScript::Load(const Options& options, std::string& error)
{
    // The recording is read first, so when both files are bad the error names the recording. An
    // option left empty leaves its member empty.
    if (!options.replayFile.empty()) {
        ReplayFileResult loaded = ReplayFile::Load(options.replayFile);
        if (!loaded.replay) {
            error = loaded.error;
            return false;
        }
        replay_ = std::move(loaded.replay);
    }
    if (!options.inputFile.empty()) {
        InputScriptResult parsed = InputScript::Load(options.inputFile);
        if (!parsed.script) {
            error = parsed.error;
            return false;
        }
        keys_ = std::move(parsed.script);
    }
    return true;
}

}  // namespace kipkip

// The program's entry: reads the command line and the settings file, then runs the data checker
// or the game.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <span>

#include "app/gamerunner.h"
#include "options/commandline.h"
#include "options/settingsfile.h"
#include "outputs/datachecker.h"
#include "outputs/recordslisting.h"
#include "run/exitstatus.h"

int main(int argc, char** argv)
{
    using namespace kipkip;
    // Taken before anything is parsed, so the time handed to GameRunner covers the whole start-up.
    const auto started = std::chrono::steady_clock::now();
    // The program name is skipped. The same span is parsed twice: once alone, then again over the
    // settings file's options.
    std::span<const char* const> arguments(argv + 1, argc - 1);
    // This first parse, made without any settings, decides help, version, check and which settings
    // file is in force.
    auto parsed = CommandLine::Parse(arguments);
    if (parsed.error) {
        std::fprintf(stderr, "kipkip: %s (see kipkip --help)\n", parsed.error->c_str());
        return exitstatus::kBadInput;
    }
    if (parsed.options.help) {
        std::cout << CommandLine::Help();
        return exitstatus::kDone;
    }
    if (parsed.options.version) {
        std::cout << "kipkip " KIPKIP_VERSION "\n";
        return exitstatus::kDone;
    }
    if (parsed.options.check) {
        return DataChecker(parsed.options.dump).CheckAll(parsed.options.files, std::cout)
                   ? exitstatus::kDone
                   : exitstatus::kFatal;
    }
    // The settings file gives the defaults, and the command line, read again over them, wins.
    const bool named = !parsed.options.configFile.empty();
    // Either getenv result may be null, and PathInForce takes both as they come.
    const std::string path = SettingsFile::PathInForce(
        parsed.options, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    // Loading starts from default Options, and named is true when the command line gave a settings
    // file.
    SettingsFile::Result settings = SettingsFile::Load(path, Options{}, named);
    // Settings errors are printed but do not end the run; they also go on to GameRunner.
    for (const std::string& error : settings.errors) {
        std::fprintf(stderr, "kipkip: %s\n", error.c_str());
    }
    // Only the options are taken here, because the same arguments already parsed without error
    // above.
    const Options options = CommandLine::Parse(arguments, settings.options).options;
    if (options.printConfig) {
        std::cout << SettingsFile::Format(options);
        return exitstatus::kDone;
    }
    if (options.records) {
        return RecordsListing::Print(options.dataDir, std::cout, std::cerr);
    }
    return GameRunner(options, started, nullptr, {path, settings.options, settings.errors}).Run();
}

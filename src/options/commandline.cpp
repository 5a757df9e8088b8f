/*
 * Turns the program's arguments into Options from one table of option specs, and the same table
 * yields the --help text. Parse walks the arguments in order: a word starting with "--" is looked
 * up by exact name, takes the next argument as its value when its spec names one, and is handed to
 * the spec's apply function, which writes straight into the options; any other word is kept as a
 * file. Because each apply overwrites its field, a later option beats an earlier one. Rules that
 * tie options together are checked only once the whole line has been read.
 */
#include "options/commandline.h"

#include <string_view>

#include "options/gamespeed.h"
#include "platform/wholenumber.h"

namespace kipkip {
namespace {

using Error = std::optional<std::string>;

// The member pointer lets one function serve every boolean option; `value` is false for the
// "--no-" flags, and the argument text is ignored.
template <bool Options::*field, bool value = true>
Error SetFlag(Options& options, std::string_view)
{
    options.*field = value;
    return std::nullopt;
}

template <std::string Options::*field>
Error SetText(Options& options, std::string_view value)
{
    options.*field = value;
    return std::nullopt;
}

Error AddShot(Options& options, std::string_view value)
{
    // The split is at the first colon, so the file part may hold further colons: "120:out.bmp"
    // gives tick 120 and file "out.bmp". A missing colon, an empty file or a tick outside
    // 1..UINT32_MAX all give this one message.
    std::size_t colon = value.find(':');
    Shot shot;
    if (colon == std::string_view::npos || colon + 1 == value.size() ||
        ParseWholeNumber<std::uint64_t>("--shot", value.substr(0, colon), 1, UINT32_MAX,
                                        shot.tick)) {
        return "--shot takes TICK:FILE.bmp with TICK from 1, not \"" + std::string(value) + "\"";
    }
    shot.file = value.substr(colon + 1);
    // Each --shot appends, so repeating the option adds shots rather than replacing them.
    options.shots.push_back(shot);
    return std::nullopt;
}

Error AskForScale(Options& options, std::string_view value)
{
    // Marked as asked before the number is read; a bad number still makes Parse return the error.
    options.scaleAsked = true;
    return ParseWholeNumber("--scale", value, 1, 8, options.scale);
}

Error AskForPaceMarker(Options& options, std::string_view)
{
    // Setting the asked flag is what sets this apart from the default, which already has the
    // marker on; --no-pace-marker clears the marker but leaves the asked flag as it was.
    options.paceMarker = true;
    options.paceMarkerAsked = true;
    return std::nullopt;
}

// A timedemo shares --replay's file field and forces headless, so a later --replay on the line
// replaces the timedemo's file.
Error SetTimedemo(Options& options, std::string_view value)
{
    options.replayFile = value;
    options.timedemo = true;
    options.headless = true;
    return std::nullopt;
}

struct OptionSpec {
    std::string_view name;
    std::string_view argument;  // empty for a flag
    std::string_view help;
    Error (*apply)(Options&, std::string_view value);
};

// The order here is the order --help lists the options in.
constexpr OptionSpec kOptions[] = {
    {"--scale", "N", "window scale 1..8 (default: the largest up to 4 that fits the desktop)",
     AskForScale},
    {"--fullscreen", "", "start full screen (F11 or Alt+Enter toggles)",
     SetFlag<&Options::fullScreen>},
    {"--no-autopause", "", "keep the game running when the window loses the focus (P pauses)",
     SetFlag<&Options::autopause, false>},
    {"--pace-marker", "",
     "while climbing, mark the height the best record had reached by then (also headless)",
     AskForPaceMarker},
    {"--no-pace-marker", "", "no mark of the best record's height while climbing",
     SetFlag<&Options::paceMarker, false>},
    {"--no-interpolate", "",
     "show each tick's frame as it is, not the motion between ticks at the display's rate",
     SetFlag<&Options::interpolate, false>},
    {"--display-hz", "N",
     "present N refreshes a second (default: the display's rate); headless: act as such a display",
     [](Options& o, std::string_view v) {
         return ParseWholeNumber("--display-hz", v, 1, 1000, o.displayHz);
     }},
    {"--speed", "N", "game speed in a window, 50 to 100 percent in steps of 10 (default 100)",
     [](Options& o, std::string_view v) { return ParseSpeed("--speed", v, o.speed); }},
    {"--headless", "", "no window and no audio device; ticks run as fast as the machine allows",
     SetFlag<&Options::headless>},
    {"--ticks", "N", "end the run after tick N (of the loop: see docs/formats.md)",
     [](Options& o, std::string_view v) {
         return ParseWholeNumber<std::uint64_t>("--ticks", v, 1, UINT32_MAX, o.ticks);
     }},
    {"--input", "FILE",
     "headless: the keys held from tick to tick; with --replay the player's, for the menu",
     SetText<&Options::inputFile>},
    {"--trace", "FILE", "write one JSON line of state after each tick",
     SetText<&Options::traceFile>},
    {"--trace-actors", "", "with --trace: also every actor's class, position and velocity",
     SetFlag<&Options::traceActors>},
    {"--dir", "DIR", "where files\\data.toy and kipkip.dat are looked for (default: here)",
     SetText<&Options::dataDir>},
    {"--shot", "TICK:FILE", "save the frame at the end of tick TICK as a BMP (repeatable)",
     AddShot},
    {"--frames", "DIR",
     "headless: save the frame at the end of every tick in DIR, as --shot would (with "
     "--display-hz: every refresh's)",
     SetText<&Options::framesDir>},
    {"--present-log", "FILE",
     "write one JSON line per refresh of the display: its time, the tick shown, how far blended",
     SetText<&Options::presentLogFile>},
    {"--font", "PATH", "the font for text in the game (default: IPA Gothic)",
     SetText<&Options::fontFile>},
    {"--soundfont", "PATH",
     "the SoundFont for the music (default: $KIPKIP_SOUNDFONT, else Debian's GM font)",
     SetText<&Options::soundFontFile>},
    {"--music-volume", "N", "the music's volume, 0 to 100 (default 100; M turns the music off)",
     [](Options& o, std::string_view v) {
         return ParseWholeNumber("--music-volume", v, 0, 100, o.musicVolume);
     }},
    {"--effects-volume", "N", "the sound effects' volume, 0 to 100 (default 100)",
     [](Options& o, std::string_view v) {
         return ParseWholeNumber("--effects-volume", v, 0, 100, o.effectsVolume);
     }},
    {"--mute", "", "no sound effects and no music (in a window no audio device is opened)",
     SetFlag<&Options::mute>},
    {"--audio-out", "FILE.wav", "headless: the run's mixed sound as a WAVE (see docs/formats.md)",
     SetText<&Options::audioOutFile>},
    {"--midi-log", "FILE", "write every MIDI message sent, with its time (see docs/formats.md)",
     SetText<&Options::midiLogFile>},
    {"--record", "FILE", "write a replay of the run: its keys, seeds and starting high score",
     SetText<&Options::recordFile>},
    {"--replay", "FILE", "play a recording back (as fast as possible with --headless)",
     SetText<&Options::replayFile>},
    {"--timedemo", "FILE", "replay headless, then print ticks per second and microseconds per tick",
     SetTimedemo},
    {"--stats", "", "print ticks, seconds, ticks per second and the longest gap at exit",
     SetFlag<&Options::stats>},
    {"--check", "", "load each FILE given with the game's own readers and report it as JSON",
     SetFlag<&Options::check>},
    {"--records", "",
     "print the records table of the data directory (see --dir), one line per record, and exit",
     SetFlag<&Options::records>},
    {"--with-records", "", "headless runs and replays: keep and show the records table",
     SetFlag<&Options::withRecords>},
    {"--dump", "", "with --check: also one JSON line per entry of a data text",
     SetFlag<&Options::dump>},
    {"--config", "FILE",
     "read the settings from FILE (default: $XDG_CONFIG_HOME/kipkip/kipkip.conf)",
     SetText<&Options::configFile>},
    {"--print-config", "", "print the settings in force, in the settings file's format, and exit",
     SetFlag<&Options::printConfig>},
    {"--help", "", "print this list and exit", SetFlag<&Options::help>},
    {"--version", "", "print the version and exit", SetFlag<&Options::version>},
};

// A linear search for an exact match: "--scale=2" is not found and becomes an unknown option.
const OptionSpec* FindOption(std::string_view name)
{
    for (const OptionSpec& option : kOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

CommandLine::Result CommandLine::Parse(std::span<const char* const> arguments, Options base)
{
    // Starting from `base` keeps every setting the command line does not name.
    Result result{std::move(base), std::nullopt};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        // Only a double dash marks an option; a word such as "-h" is kept as a file.
        if (!argument.starts_with("--")) {
            result.options.files.emplace_back(argument);
            continue;
        }
        const OptionSpec* option = FindOption(argument);
        if (option == nullptr) {
            result.error = "unknown option " + std::string(argument);
            return result;
        }
        std::string_view value;
        if (!option->argument.empty()) {
            // An option that needs a value fails when it is the last argument; otherwise the next
            // argument is taken as it is, even one starting with "--".
            if (i + 1 == arguments.size()) {
                result.error = std::string(argument) + " needs " + std::string(option->argument);
                return result;
            }
            value = arguments[++i];
        }
        // The first option that fails ends the parse; the options applied before it stay in the
        // result.
        if (Error error = option->apply(result.options, value)) {
            result.error = error;
            return result;
        }
    }
    // Only the first rule broken is reported. Because these run after the loop, "--input f
    // --headless" passes as well as the other order.
    if (!result.options.files.empty() && !result.options.check) {
        result.error = "unexpected argument " + result.options.files.front();
    } else if (!result.options.inputFile.empty() && !result.options.headless) {
        result.error = "--input needs --headless";
    } else if (!result.options.audioOutFile.empty() && !result.options.headless) {
        result.error = "--audio-out needs --headless";
    } else if (!result.options.framesDir.empty() && !result.options.headless) {
        result.error = "--frames needs --headless";
    } else if (!result.options.presentLogFile.empty() && result.options.headless &&
               result.options.displayHz == 0) {
        result.error = "--present-log needs --display-hz when headless";
    } else if (!result.options.replayFile.empty() && !result.options.recordFile.empty()) {
        result.error = "--replay and --record cannot be used together";
    }
    return result;
}

std::vector<CommandLine::OptionHelp> CommandLine::AllOptions()
{
    std::vector<OptionHelp> options;
    for (const OptionSpec& option : kOptions) {
        options.push_back({option.name, option.argument, option.help});
    }
    return options;
}

std::string CommandLine::Help()
{
    std::string text = "Usage: kipkip [OPTION]... [FILE]...\n\nOptions:\n";
    for (const OptionHelp& option : AllOptions()) {
        std::string left = "  ";
        left += option.name;
        if (!option.argument.empty()) {
            left += ' ';
            left += option.argument;
        }
        // Pads the name column to 22 characters, but always leaves at least two spaces: "  --scale
        // N" (11) becomes 22, "  --audio-out FILE.wav" (22) becomes 24.
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        text += left;
        text += option.help;
        text += '\n';
    }
    return text;
}

}  // namespace kipkip

/*
 * Reads and writes the player's settings file through one table, kSettings, in which each entry
 * pairs a key with an apply function and a show function. The apply function parses a value into
 * Options, and the show function turns that option back into text. Parse splits the text into
 * lines, drops comments and blanks, and splits each line at its first "=". It then finds the entry
 * by the lower-cased key and applies it, recording one message per failing line while the other
 * lines still take effect. Load reads the file and passes its folder to Parse for relative paths.
 * Keys, Values and Format walk the same table, so they all share its order.
 */
#include "options/settingsfile.h"

#include <array>
#include <utility>

#include "options/datadirectory.h"
#include "options/gamespeed.h"
#include "platform/asciicase.h"
#include "platform/files.h"
#include "platform/padnames.h"
#include "platform/sdl/scancodes.h"
#include "platform/textlines.h"
#include "platform/wholenumber.h"
#include "run/windowkeys.h"

namespace kipkip {
namespace {

using Error = std::optional<std::string>;

// How a setting reads its value into the options, and shows it again.
struct SettingSpec {
    // FindSetting compares this with the lower-cased key from the file, so it must be written in
    // lower case here or it can never be found.
    std::string_view key;
    // Returns nullopt when the value was taken; otherwise it returns the reason, which ApplyLine
    // prefixes with the key.
    Error (*apply)(Options&, std::string_view value, const std::filesystem::path& folder);
    // Gives the option's text as Values, Format and --print-config write it.
    std::string (*show)(const Options&);
    std::string_view help;  // what the value is, for the manual page
};

std::string Quoted(std::string_view text)
{
    // Nothing inside is escaped: the value z becomes "z" in the message.
    return "\"" + std::string(text) + "\"";
}

// `signal` indexes options.keyNames: the table uses 0 to 3 for up, down, left and right, and 4 to
// 6 for the three buttons.
template <std::size_t signal>
Error ApplyKey(Options& options, std::string_view value, const std::filesystem::path&)
{
    if (value.empty()) {
        return std::string("needs a key name");
    }
    // This test runs before the unknown-name test, so a name that maps to a window key gets the
    // window-key message.
    if (IsWindowKey(DikFromKeyName(value))) {
        return Quoted(value) + " is the window's own key (Escape menu, P pause, M music, F11, F12)";
    }
    // A key code of 0 from DikFromKeyName is taken here as no key of that name.
    if (DikFromKeyName(value) == 0) {
        return "no key is called " + Quoted(value);
    }
    // The name is kept as the player wrote it, not as a key code, and ShowKey gives it back
    // unchanged.
    options.keyNames[signal] = value;
    return std::nullopt;
}

template <std::size_t signal>
std::string ShowKey(const Options& options)
{
    return options.keyNames[signal];
}

// `button` indexes options.padButtons: 0 to 2 for pad1 to pad3.
template <std::size_t button>
Error ApplyPadButton(Options& options, std::string_view value, const std::filesystem::path&)
{
    std::optional<PadButton> pad = PadButtonFromName(value);
    if (!pad) {
        return "no controller button is called " + Quoted(value) +
               " (a, b, x, y, leftshoulder, rightshoulder)";
    }
    // A name that parses but is not a game button is refused, so no game button can share the
    // menu's button.
    if (!IsGameButton(*pad)) {
        return "start opens the menu; a button of the game cannot be on it";
    }
    options.padButtons[button] = *pad;
    return std::nullopt;
}

template <std::size_t button>
std::string ShowPadButton(const Options& options)
{
    return std::string(PadButtonName(options.padButtons[button]));
}

Error ApplyScale(Options& options, std::string_view value, const std::filesystem::path&)
{
    // "auto" in any letter case is stored as 0. Numbers must lie from 1 to 8, so a scale of 0 only
    // ever comes from "auto", and ShowScale writes it back as "auto".
    if (AsciiLower(value) == "auto") {
        options.scale = 0;
        return std::nullopt;
    }
    return ParseWholeNumber("scale", value, 1, 8, options.scale);
}

std::string ShowScale(const Options& options)
{
    return options.scale == 0 ? "auto" : std::to_string(options.scale);
}

Error ApplySpeed(Options& options, std::string_view value, const std::filesystem::path&)
{
    return ParseSpeed("speed", value, options.speed);
}

std::string ShowSpeed(const Options& options)
{
    return std::to_string(options.speed);
}

// One instance per bool member: the table passes a member pointer such as &Options::vsync, and
// options.*field reads or writes that member.
template <bool Options::*field>
Error ApplySwitch(Options& options, std::string_view value, const std::filesystem::path&)
{
    std::string lower = AsciiLower(value);
    // Because the text is lower-cased first, "Yes", "ON" and "True" count too; any other text, an
    // empty value included, is refused and the member is left untouched.
    if (lower == "yes" || lower == "on" || lower == "true" || lower == "1") {
        options.*field = true;
    } else if (lower == "no" || lower == "off" || lower == "false" || lower == "0") {
        options.*field = false;
    } else {
        return "takes yes or no, not " + Quoted(value);
    }
    return std::nullopt;
}

template <bool Options::*field>
std::string ShowSwitch(const Options& options)
{
    // Only ever writes yes or no, and ApplySwitch takes both back.
    return options.*field ? "yes" : "no";
}

// Same pattern as ApplySwitch, for an int member of Options.
template <int Options::*field>
Error ApplyVolume(Options& options, std::string_view value, const std::filesystem::path&)
{
    return ParseWholeNumber("the volume", value, 0, 100, options.*field);
}

template <int Options::*field>
std::string ShowVolume(const Options& options)
{
    return std::to_string(options.*field);
}

// An empty value keeps the default; a relative path is taken from the settings file's folder,
// and made absolute from where the program started (the file is read before --dir is entered),
// so that it still names the same file in the data directory.
template <std::string Options::*field>
Error ApplyPath(Options& options, std::string_view value, const std::filesystem::path& folder)
{
    // Example: with folder "/games/kip" and value "fonts/../a.sf2", the result is
    // "/games/kip/a.sf2", because lexically_normal removes the "..". A relative folder is first
    // made absolute by AbsoluteFromHere.
    std::filesystem::path path(value);
    if (value.empty() || path.is_absolute()) {
        options.*field = value;
        return std::nullopt;
    }
    options.*field =
        std::filesystem::path(AbsoluteFromHere(folder / path)).lexically_normal().string();
    return std::nullopt;
}

template <std::string Options::*field>
std::string ShowPath(const Options& options)
{
    return options.*field;
}

// This order is the order of Keys, Values, Format and --print-config. FindSetting returns the
// first match, so each key must appear only once.
constexpr SettingSpec kSettings[] = {
    {"up", ApplyKey<0>, ShowKey<0>,
     "the key of up, by what it types in the keyboard's layout (\"z\", \"space\", \"keypad 8\")"},
    {"down", ApplyKey<1>, ShowKey<1>, "the key of down"},
    {"left", ApplyKey<2>, ShowKey<2>, "the key of left"},
    {"right", ApplyKey<3>, ShowKey<3>, "the key of right"},
    {"button1", ApplyKey<4>, ShowKey<4>,
     "the key of the first button, the jump (space by default)"},
    {"button2", ApplyKey<5>, ShowKey<5>, "the key of the second button (b by default)"},
    {"button3", ApplyKey<6>, ShowKey<6>, "the key of the third button (return by default)"},
    {"pad1", ApplyPadButton<0>, ShowPadButton<0>,
     "the controller button of the first button, by SDL's name: a, b, x, y, leftshoulder, "
     "rightshoulder"},
    {"pad2", ApplyPadButton<1>, ShowPadButton<1>, "the controller button of the second button"},
    {"pad3", ApplyPadButton<2>, ShowPadButton<2>, "the controller button of the third button"},
    {"scale", ApplyScale, ShowScale, "the window scale: auto or 1 to 8"},
    {"fullscreen", ApplySwitch<&Options::fullScreen>, ShowSwitch<&Options::fullScreen>,
     "yes to start full screen"},
    {"vsync", ApplySwitch<&Options::vsync>, ShowSwitch<&Options::vsync>,
     "no to present without waiting for the display's refresh"},
    {"interpolate", ApplySwitch<&Options::interpolate>, ShowSwitch<&Options::interpolate>,
     "no to show each tick's frame as it is, not the motion between ticks at the display's rate"},
    {"autopause", ApplySwitch<&Options::autopause>, ShowSwitch<&Options::autopause>,
     "no to keep the game running when the window loses the focus"},
    {"speed", ApplySpeed, ShowSpeed,
     "the game speed in a window, 50 to 100 percent in steps of 10"},
    {"pace-marker", ApplySwitch<&Options::paceMarker>, ShowSwitch<&Options::paceMarker>,
     "no to hide the marker of the best record's pace while climbing"},
    {"music-volume", ApplyVolume<&Options::musicVolume>, ShowVolume<&Options::musicVolume>,
     "the music's volume, 0 to 100"},
    {"effects-volume", ApplyVolume<&Options::effectsVolume>, ShowVolume<&Options::effectsVolume>,
     "the sound effects' volume, 0 to 100"},
    {"soundfont", ApplyPath<&Options::soundFontFile>, ShowPath<&Options::soundFontFile>,
     "a SoundFont file for the music (empty: the usual search)"},
    {"controller-mappings", ApplyPath<&Options::controllerMappings>,
     ShowPath<&Options::controllerMappings>,
     "a file of SDL game-controller mappings for controllers SDL does not know"},
};

}  // namespace

// The views point at the string literals in kSettings, which live as long as the program.
std::vector<SettingsFile::KeyHelp> SettingsFile::Keys()
{
    std::vector<KeyHelp> keys;
    for (const SettingSpec& setting : kSettings) {
        keys.push_back({setting.key, setting.help});
    }
    return keys;
}

namespace {

// Only spaces and tabs count as blanks; a text made only of blanks gives an empty view with no
// data pointer.
std::string_view Trim(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(" \t");
    // Example: for "  up = z " the first non-blank is at 2 and the last at 7, so the result is "up
    // = z", 6 characters long.
    return text.substr(first, last - first + 1);
}

// A line without its comment: "#" at the start or after a blank, so that "a#b" stays a value.
std::string_view WithoutComment(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Example: "soundfont = a#b.sf2" keeps its value, while in "up = z # note" the "#" after a
        // blank starts a comment; Trim then removes the blank left behind.
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

const SettingSpec* FindSetting(std::string_view key)
{
    // Lower-casing lets "UP" and "Up" both find "up".
    const std::string lower = AsciiLower(key);
    for (const SettingSpec& setting : kSettings) {
        if (setting.key == lower) {
            return &setting;
        }
    }
    return nullptr;
}

Error ApplyLine(std::string_view line, Options& options, const std::filesystem::path& folder)
{
    // The limit applies to the raw line, before comments are removed, so a long comment line is an
    // error too.
    if (line.size() > SettingsFile::kMaxLineLength) {
        return "longer than " + std::to_string(SettingsFile::kMaxLineLength) + " characters";
    }
    // Blank lines and comment-only lines end here with no error; `content` is then used only for
    // the message, since SplitLine works from the raw line.
    const std::string_view content = Trim(WithoutComment(line));
    if (content.empty()) {
        return std::nullopt;
    }
    // SplitLine splits at the first "=", so "a = b = c" gives key "a" and value "b = c".
    const std::optional<SettingsFile::LineParts> parts = SettingsFile::SplitLine(line);
    if (!parts) {
        return "expected \"key = value\", not " + Quoted(content);
    }
    // An empty key, as in "= z", finds no entry and is reported as an unknown setting.
    const SettingSpec* setting = FindSetting(parts->key);
    if (setting == nullptr) {
        return "unknown setting " + Quoted(parts->key);
    }
    if (Error error = setting->apply(options, parts->value, folder)) {
        // Example: a bad scale is reported as "scale: " followed by the parser's reason.
        return std::string(setting->key) + ": " + *error;
    }
    return std::nullopt;
}

}  // namespace

// `base` is moved into the result and each line is applied over it in file order, so a later good
// line for a key overrides an earlier one.
SettingsFile::Result SettingsFile::Parse(std::string_view name, std::span<const std::uint8_t> text,
                                         Options base, const std::filesystem::path& folder)
{
    Result result{std::move(base), {}};
    // An oversized file is refused whole, with one message and `base` unchanged, and none of it is
    // applied.
    if (text.size() > kMaxSize) {
        result.errors.push_back(std::string(name) + ": larger than " + std::to_string(kMaxSize) +
                                " bytes; not read");
        return result;
    }
    // The bytes are viewed as characters with no encoding check and reach the apply functions as
    // they are.
    std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
    // The callback returns true for every line, errors included, and a failing line only adds its
    // message.
    ForEachLine(all, [&](std::size_t number, std::string_view line) {
        if (Error error = ApplyLine(line, result.options, folder)) {
            result.errors.push_back(std::string(name) + ": line " + std::to_string(number) + ": " +
                                    *error);
        }
        return true;
    });
    return result;
}

SettingsFile::Result SettingsFile::Load(const std::string& path, Options base, bool required)
{
    std::error_code error;
    // The error_code form of exists does not throw; if the check itself fails it returns false, so
    // a file that is not required is then treated as absent.
    if (!required && !std::filesystem::exists(path, error)) {
        return Result{std::move(base), {}};
    }
    std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
    if (!bytes) {
        // A required file that is missing also ends here, with this message.
        return Result{std::move(base), {path + ": cannot be read"}};
    }
    // For a bare name such as "kipkip.conf", parent_path is empty, so relative paths inside it are
    // resolved from where the program started.
    return Parse(path, *bytes, std::move(base), std::filesystem::path(path).parent_path());
}

std::optional<SettingsFile::LineParts> SettingsFile::SplitLine(std::string_view line)
{
    if (line.size() > kMaxLineLength) {
        return std::nullopt;
    }
    std::string_view content = Trim(WithoutComment(line));
    std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    // An empty value still has its place in the line: right after the "=".
    std::string_view afterEquals = content.substr(equals + 1);
    std::string_view value = Trim(afterEquals);
    // Trim returns a view with no data pointer when the value is empty, so its offset cannot be
    // taken; afterEquals is used instead. Example: for "up =", afterEquals begins at offset 4, so
    // the value is line.substr(4, 0).
    const std::size_t valueBegin =
        value.empty() ? std::size_t(afterEquals.data() - line.data()) : value.data() - line.data();
    // Both key and value are views into the caller's `line`, which must outlive the result.
    return LineParts{Trim(content.substr(0, equals)), line.substr(valueBegin, value.size())};
}

std::optional<std::string_view> SettingsFile::KnownKey(std::string_view key)
{
    const SettingSpec* setting = FindSetting(key);
    // Gives the table's spelling: "MUSIC-VOLUME" gives "music-volume".
    return setting == nullptr ? std::nullopt : std::optional(setting->key);
}

std::vector<SettingsFile::Value> SettingsFile::Values(const Options& options)
{
    std::vector<Value> values;
    for (const SettingSpec& setting : kSettings) {
        values.push_back({std::string(setting.key), setting.show(options)});
    }
    return values;
}

std::string SettingsFile::Line(std::string_view key, std::string_view value)
{
    // Example: ("up", "z") gives "up = z", and an empty value gives "soundfont =", which SplitLine
    // reads back as an empty value.
    return std::string(key) + " =" + (value.empty() ? "" : " " + std::string(value));
}

std::string SettingsFile::Format(const Options& options)
{
    // Each header line starts with "#", so Parse skips it when the output is read back in.
    std::string text =
        "# KipKip settings: \"key = value\" a line; \"#\" starts a comment.\n"
        "# Keys by what they type (\"z\", \"space\", \"left shift\"); an empty path is the "
        "default.\n"
        "# pad1 to pad3: the controller's buttons of the game's three (a, b, x, y, leftshoulder, "
        "rightshoulder).\n";
    for (const Value& setting : Values(options)) {
        text += Line(setting.key, setting.value) + "\n";
    }
    return text;
}

std::string SettingsFile::PathInForce(const Options& options, const char* configHome,
                                      const char* home)
{
    // An empty configFile means no file was named; DefaultPath may then be empty too.
    if (options.configFile.empty()) {
        return DefaultPath(configHome, home);
    }
    // Absolute from where the program started, so that the menu saves its changes to the file
    // that was read even after --dir has changed the current directory.
    return AbsoluteFromHere(options.configFile);
}

std::string SettingsFile::DefaultPath(const char* configHome, const char* home)
{
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
    if (configHome != nullptr && configHome[0] == '/') {
        return std::string(configHome) + "/kipkip/kipkip.conf";
    }
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.config/kipkip/kipkip.conf";
    }
    // Empty rather than a relative path when neither variable gives a place.
    return {};
}

}  // namespace kipkip

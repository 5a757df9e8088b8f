/*
 * Connects the menu's settings to the run's options and the settings file. ForEachShared pairs the
 * value settings of Options and MenuSettings: SettingsOf copies them into the menu's settings, and
 * Save copies them back. Keys and pad buttons go through Bindings instead. Save compares the
 * updated options with the last saved ones, writes only the difference, and only then adopts the
 * new options and bindings, so each later save is compared with what the file now holds.
 * FromCommandLine uses the same comparison, between the file's own options and those in force, to
 * find what the command line overrode.
 */
#include "options/menusettingsfile.h"

#include <array>
#include <utility>

#include "options/settingsedit.h"
#include "run/mainform.h"

namespace kipkip {
namespace {

// The settings file's key of each item the menu changes.
constexpr std::array<std::pair<std::string_view, MenuItem>, 19> kKeysOfItems = {{
    {"music-volume", MenuItem::MusicVolume},
    {"effects-volume", MenuItem::EffectsVolume},
    {"scale", MenuItem::Scale},
    {"fullscreen", MenuItem::FullScreen},
    {"vsync", MenuItem::Vsync},
    {"autopause", MenuItem::Autopause},
    {"speed", MenuItem::Speed},
    {"pace-marker", MenuItem::PaceMarker},
    {"interpolate", MenuItem::Interpolate},
    {"up", MenuItem::KeyUp},
    {"down", MenuItem::KeyDown},
    {"left", MenuItem::KeyLeft},
    {"right", MenuItem::KeyRight},
    {"button1", MenuItem::KeyButton1},
    {"button2", MenuItem::KeyButton2},
    {"button3", MenuItem::KeyButton3},
    {"pad1", MenuItem::PadButton1},
    {"pad2", MenuItem::PadButton2},
    {"pad3", MenuItem::PadButton3},
}};

// Calls `visit` with the options' and the menu's member of each setting they share by value.
template <typename Visit>
void ForEachShared(Visit visit)
{
    // A new setting shared by value needs a line here, so that both SettingsOf and Save carry it.
    visit(&Options::musicVolume, &MenuSettings::musicVolume);
    visit(&Options::effectsVolume, &MenuSettings::effectsVolume);
    visit(&Options::scale, &MenuSettings::scale);
    visit(&Options::fullScreen, &MenuSettings::fullScreen);
    visit(&Options::vsync, &MenuSettings::vsync);
    visit(&Options::autopause, &MenuSettings::autopause);
    visit(&Options::speed, &MenuSettings::speed);
    visit(&Options::paceMarker, &MenuSettings::paceMarker);
    visit(&Options::interpolate, &MenuSettings::interpolate);
}

// A warning without the settings file's path, which the menu has no room for: a line by its
// number, the file as "settings file". Other warnings stay as they are.
std::string WithoutPath(const std::string& warning, const std::string& path)
{
    const std::string prefix = path + ": ";
    // With an empty path the prefix would be just ": ", so the warning is kept whole.
    if (path.empty() || !warning.starts_with(prefix)) {
        return warning;
    }
    std::string rest = warning.substr(prefix.size());
    return rest.starts_with("line ") ? rest : "settings file: " + rest;
}

}  // namespace

MenuSettings MenuSettingsFile::SettingsOf(const Options& options, const Bindings& bindings)
{
    MenuSettings settings;
    ForEachShared([&](auto option, auto setting) { settings.*setting = options.*option; });
    settings.bindings = bindings;
    return settings;
}

MenuSettings MenuSettingsFile::Settings() const
{
    return SettingsOf(options_, bindings_);
}

MenuSettings MenuSettingsFile::Defaults()
{
    // The defaults are Options{} plus the main form's default keys and pad binding, so they do not
    // depend on the settings file or the command line.
    return SettingsOf(Options{}, Bindings{TMainForm::kDefaultKeys, kDefaultPadBinding});
}

std::set<MenuItem> MenuSettingsFile::FromCommandLine() const
{
    std::set<MenuItem> items;
    // The changes from the file's own options to those in force are the keys whose value the
    // command line replaced. A command-line value equal to the file's value is not reported.
    for (const SettingsEdit::Change& change : SettingsEdit::Changes(source_.fromFile, options_)) {
        // Only keys the menu shows map to items. Other changed keys, such as file names, match
        // nothing here.
        for (const auto& [key, item] : kKeysOfItems) {
            if (change.key == key) {
                items.insert(item);
            }
        }
    }
    return items;
}

std::vector<std::string> MenuSettingsFile::Notices() const
{
    const std::vector<std::string>& warnings = source_.warnings;
    std::vector<std::string> notices;
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        // With three warnings the second becomes "2/3 <warning>". A single warning gets no count.
        const std::string count = warnings.size() == 1 ? ""
                                                       : std::to_string(i + 1) + "/" +
                                                             std::to_string(warnings.size()) + " ";
        notices.push_back(count + WithoutPath(warnings[i], source_.path));
    }
    return notices;
}

std::optional<std::string> MenuSettingsFile::Save(const MenuSettings& settings)
{
    Options after = options_;
    ForEachShared([&](auto option, auto setting) { after.*option = settings.*setting; });
    after.padButtons = settings.bindings.padButtons;
    // A key keeps the name it was given until it is rebound.
    for (std::size_t i = 0; i < kInputSignals.size(); ++i) {
        // Only a signal whose code changed gets a new name from keyName_, so a name the player
        // wrote for an unchanged key is kept.
        const std::uint8_t code = settings.bindings.keys.*kInputSignals[i];
        if (code != bindings_.keys.*kInputSignals[i]) {
            after.keyNames[i] = keyName_(code);
        }
    }
    // The comparison is against options_, which starts as the options in force, so a command-line
    // value reaches the file only if the menu changes that setting.
    std::vector<SettingsEdit::Change> changes = SettingsEdit::Changes(options_, after);
    if (changes.empty()) {
        return std::nullopt;
    }
    // Returning here leaves options_ and bindings_ as they were, so the next Save still sees the
    // same changes.
    if (source_.path.empty()) {
        return "the settings cannot be saved: neither XDG_CONFIG_HOME nor HOME is set";
    }
    if (std::optional<std::string> error = SettingsEdit::Save(source_.path, changes)) {
        return error;
    }
    // The saved state moves only after a successful write. After a failed write, the next
    // comparison covers the same changes again.
    options_ = after;
    bindings_ = settings.bindings;
    return std::nullopt;
}

}  // namespace kipkip

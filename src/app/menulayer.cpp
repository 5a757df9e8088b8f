/*
 * Puts the menu on the screen as a layer. A tick that asks to open the menu opens it once a form
 * is watched, and each press either answers a control waiting for a key or pad button or acts as a
 * command. The menu is drawn only when a font was given. As the menu's host, the layer applies
 * each change at once to the audio path, the window, the game's bindings and the settings file.
 */
#include "app/menulayer.h"

#include "app/complain.h"
#include "app/gameinput.h"
#include "app/mainform.h"
#include "app/runstage.h"
#include "app/windowkeys.h"
#include "device/audiopath.h"
#include "platform/sdl/scancodes.h"

namespace kipkip {

// The initialisers of menu_ and fromCommandLine_ read parts_, so parts_ must stay declared before
// them.
MenuLayer::MenuLayer(Parts parts)
    : parts_(std::move(parts)),
      menu_(parts_.settings.Settings(), MenuSettingsFile::Defaults(), *this),
      fromCommandLine_(parts_.settings.FromCommandLine())
{
    // Without a font there is no view, and Draw returns false.
    if (parts_.font != nullptr) {
        view_.emplace(*parts_.font, KeyNameFromDik);
        view_->SetFromCommandLine(fromCommandLine_);
    }
}

void MenuLayer::Offer(const MenuControls::Tick& tick)
{
    // Offer does nothing until Watch has set form_.
    if (!tick.open || form_ == nullptr) {
        return;
    }
    MenuSettings settings = menu_.Settings();
    // The menu opens on a copy of its settings updated with the window as it stands now.
    parts_.stage.ReadWindow(settings);
    menu_.Open(form_->GameRunning(), settings);
    parts_.sounds.Play(MenuSound::Choose);
}

// A control that waits takes the next press and nothing else; otherwise the press is a command.
Layer::Held MenuLayer::Act(const MenuControls::Tick& tick)
{
    if (menu_.AwaitsKey() || menu_.AwaitsPadButton()) {
        for (std::uint8_t code : tick.keysPressed) {
            menu_.KeyPressed(code);
        }
        for (PadButton button : tick.padButtonsPressed) {
            menu_.PadButtonPressed(button);
        }
        // A press taken by a waiting control is reported as kIgnored, and commands as kHeeded.
        return Held::kIgnored;
    }
    for (MenuCommand command : tick.commands) {
        menu_.Handle(command);
    }
    return Held::kHeeded;
}

bool MenuLayer::Draw(Surface& frame) const
{
    if (!view_) {
        return false;
    }
    view_->Draw(frame, menu_);
    return true;
}

void MenuLayer::Apply(const MenuSettings& settings, MenuItem item)
{
    // The player's own choice from now on, no longer the command line's.
    if (fromCommandLine_.erase(item) > 0 && view_) {
        view_->SetFromCommandLine(fromCommandLine_);
    }
    parts_.path.SetMusicVolume(settings.musicVolume);
    parts_.path.SetEffectsVolume(settings.effectsVolume);
    parts_.stage.ApplyWindow(settings);
    if (parts_.game != nullptr) {
        parts_.game->Rebind(settings.bindings);
    }
    // A failed save undoes nothing: the settings stay applied for this run, and the menu shows a
    // notice.
    if (std::optional<std::string> error = parts_.settings.Save(settings)) {
        Complain(*error);
        menu_.SetNotice("SETTINGS NOT SAVED: THIS RUN ONLY");
    }
}

void MenuLayer::ShowRecords()
{
    // showRecords may be empty, and then choosing the records does nothing.
    if (parts_.showRecords) {
        parts_.showRecords();
    }
}

bool MenuLayer::IsWindowKey(std::uint8_t code) const
{
    return kipkip::IsWindowKey(code);
}

}  // namespace kipkip

/*
 * Runs the in-game menu as a tick listener. Each loop tick it reads the player's held keys once: a
 * closed menu may open, and an open one takes the tick. While the menu is open, the audio path
 * holds the game, screen_ shows the frame with the menu over it, and timer_ is gated on
 * menu_.IsOpen(). Watch must come before ShownFrame and before any opening, since both use form_.
 * The menu host's callbacks apply settings, and they set the quit and records flags that the owner
 * polls.
 */
#include "app/menuoverlay.h"

#include "app/complain.h"
#include "app/gameinput.h"
#include "app/mainform.h"
#include "app/runstage.h"
#include "app/windowkeys.h"
#include "device/audiopath.h"
#include "platform/sdl/scancodes.h"
#include "replay/tickinput.h"

namespace kipkip {

MenuOverlay::MenuOverlay(Parts parts)
    : parts_(parts),
      font_(MenuFont::BuiltIn()),
      sounds_(parts.sounds),
      menu_(parts.settings.Settings(), MenuSettingsFile::Defaults(), *this),
      screen_(parts.loop,
              [this](Surface& frame) {
                  if (view_) {
                      view_->Draw(frame, menu_);
                  }
              }),
      timer_(parts.loop, [this] { return menu_.IsOpen(); }),
      fromCommandLine_(parts.settings.FromCommandLine())
{
    if (font_) {
        view_.emplace(*font_, KeyNameFromDik);
        view_->SetFromCommandLine(fromCommandLine_);
    }
    menu_.TellOnOptions(parts.settings.Notices());
}

const Surface& MenuOverlay::ShownFrame() const
{
    // When the screen is closed, form_ is dereferenced, so Watch must have been called first.
    return screen_.IsOpen() ? screen_.Shown() : form_->Draw().WorkSurface();
}

void MenuOverlay::BeforeTick(std::uint64_t)
{
    const InputScript::Held held = parts_.input.Held();
    const MenuControls::Tick tick = controls_.Read(held.keys, held.pad, menu_.Settings().bindings);
    if (!menu_.IsOpen()) {
        // Opening needs all three: a tick asking for it, a watched form, and allowOpening_, which
        // is true by default.
        if (tick.open && form_ != nullptr && allowOpening_()) {
            Open();
        }
        // The tick that opens the menu is not also acted on inside it.
        return;
    }
    Act(tick);
    // The stage is told each tick whether a control is waiting for a key or pad button.
    parts_.stage.PassWindowKeys(menu_.AwaitsKey() || menu_.AwaitsPadButton());
    // Act may have closed the menu, for example through a close command, so it is checked again
    // before refreshing.
    if (menu_.IsOpen()) {
        screen_.Refresh();
    } else {
        Closed();
    }
}

// A control that waits takes the next press and nothing else; otherwise the press is a command.
void MenuOverlay::Act(const MenuControls::Tick& tick)
{
    if (menu_.AwaitsKey() || menu_.AwaitsPadButton()) {
        for (std::uint8_t code : tick.keysPressed) {
            menu_.KeyPressed(code);
        }
        for (PadButton button : tick.padButtonsPressed) {
            menu_.PadButtonPressed(button);
        }
        // The key just bound is still down: it must not act as its new signal too.
        controls_.IgnoreHeld();
        return;
    }
    for (MenuCommand command : tick.commands) {
        menu_.Handle(command);
    }
}

void MenuOverlay::Open()
{
    MenuSettings settings = menu_.Settings();
    parts_.stage.ReadWindow(settings);
    menu_.Open(GameRunning(), settings);
    // Keys already down, such as the one that opened the menu, are ignored until they are
    // released.
    controls_.IgnoreHeld();
    // The game's audio is held before the dimmed screen opens, and Closed undoes both in reverse
    // order.
    parts_.path.HoldGame(true);
    screen_.Open(form_->Draw().WorkSurface().View());
    sounds_.Play(MenuSound::Choose);
}

void MenuOverlay::Closed()
{
    screen_.Close();
    parts_.path.HoldGame(false);
    // game is null in a replay, where the game reads the recording rather than the player's keys.
    if (parts_.game != nullptr) {
        parts_.game->HideHeld();
    }
}

bool MenuOverlay::GameRunning() const
{
    const TGameMainMode* mode = form_->MainMode();
    // A form without a main mode counts as no game running.
    return mode != nullptr && mode->scene == TGameMainMode::kPlay;
}

void MenuOverlay::Apply(const MenuSettings& settings, MenuItem item)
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

bool MenuOverlay::IsWindowKey(std::uint8_t code) const
{
    return kipkip::IsWindowKey(code);
}

int MenuOverlay::LargestScale() const
{
    return parts_.stage.LargestScale();
}

}  // namespace kipkip

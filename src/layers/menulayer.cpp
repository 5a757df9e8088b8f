#include "layers/menulayer.h"

#include "device/audiopath.h"
#include "platform/sdl/scancodes.h"
#include "run/complain.h"
#include "run/gameinput.h"
#include "run/mainform.h"
#include "run/runstage.h"
#include "run/windowkeys.h"

namespace kipkip {

MenuLayer::MenuLayer(Parts parts)
    : parts_(std::move(parts)),
      menu_(parts_.settings.Settings(), MenuSettingsFile::Defaults(), *this),
      fromCommandLine_(parts_.settings.FromCommandLine())
{
    if (parts_.font != nullptr) {
        view_.emplace(*parts_.font, KeyNameFromDik);
        view_->SetFromCommandLine(fromCommandLine_);
    }
    menu_.TellOnOptions(parts_.settings.Notices());
}

void MenuLayer::Offer(const MenuControls::Tick& tick)
{
    if (!tick.open || form_ == nullptr) {
        return;
    }
    MenuSettings settings = menu_.Settings();
    parts_.stage.ReadWindow(settings);
    menu_.Open(form_->GameRunning(), settings);
    parts_.sounds.Play(MenuSound::Choose);
}

// While a control waits, the window's own keys come to the menu, which refuses them.
Layer::Held MenuLayer::Act(const MenuControls::Tick& tick)
{
    const Held held = Awaits() ? TakePress(tick) : Handle(tick);
    parts_.stage.PassWindowKeys(Awaits());
    return held;
}

bool MenuLayer::Awaits() const
{
    return menu_.AwaitsKey() || menu_.AwaitsPadButton();
}

// A control that waits takes the next press and nothing else. The key just bound is still down:
// it must not act as its new signal too.
Layer::Held MenuLayer::TakePress(const MenuControls::Tick& tick)
{
    for (std::uint8_t code : tick.keysPressed) {
        menu_.KeyPressed(code);
    }
    for (PadButton button : tick.padButtonsPressed) {
        menu_.PadButtonPressed(button);
    }
    return Held::kIgnored;
}

Layer::Held MenuLayer::Handle(const MenuControls::Tick& tick)
{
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
    if (std::optional<std::string> error = parts_.settings.Save(settings)) {
        Complain(*error);
        menu_.SetNotice("SETTINGS NOT SAVED: THIS RUN ONLY");
    }
}

void MenuLayer::ShowRecords()
{
    if (parts_.showRecords) {
        parts_.showRecords();
    }
}

bool MenuLayer::IsWindowKey(std::uint8_t code) const
{
    return kipkip::IsWindowKey(code);
}

int MenuLayer::LargestScale() const
{
    return parts_.stage.LargestScale();
}

}  // namespace kipkip

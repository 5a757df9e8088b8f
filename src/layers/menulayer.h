// layers/menulayer.h
// The in-game menu, a layer over the game. Escape or the controller's Start opens it over any
// screen that lets it; while it is open the game is held, and the frame is shown dimmed under
// it. Its changes apply at once and are written to the settings file. RECORDS asks for the
// records board, which opens over the menu and goes back to it when closed.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "layers/layer.h"
#include "menu/menu.h"
#include "menu/menufont.h"
#include "menu/menusounds.h"
#include "menu/menuview.h"
#include "options/menusettingsfile.h"

namespace kipkip {

class AudioPath;
class GameInput;
class RunStage;
class TMainForm;

class MenuLayer : public Layer, private MenuHost {
public:
    // All of it outlives the layer.
    struct Parts {
        GameInput* game;  // what the game reads, when it is the player's keys (not in a replay)
        AudioPath& path;
        RunStage& stage;
        MenuSettingsFile& settings;
        MenuSounds& sounds;
        const MenuFont* font;               // nullptr: the menu works unseen
        std::function<void()> showRecords;  // the player chose RECORDS
    };

    explicit MenuLayer(Parts parts);

    // The game the menu opens over; it outlives the layer's use.
    void Watch(const TMainForm& form) { form_ = &form; }
    // The player's settings as they stand now.
    const MenuSettings& Settings() const { return menu_.Settings(); }

    bool IsOpen() const override { return menu_.IsOpen(); }
    void Offer(const MenuControls::Tick& tick) override;
    Held Act(const MenuControls::Tick& tick) override;
    // False once the player has chosen to quit.
    bool Observe() override { return !quit_; }
    bool Draw(Surface& frame) const override;
    std::string Where() const override { return menu_.Where(); }

private:
    bool Awaits() const;
    Held TakePress(const MenuControls::Tick& tick);
    Held Handle(const MenuControls::Tick& tick);

    void Apply(const MenuSettings& settings, MenuItem item) override;
    void Play(MenuSound sound) override { parts_.sounds.Play(sound); }
    void Quit() override { quit_ = true; }
    void ShowRecords() override;
    bool IsWindowKey(std::uint8_t code) const override;
    int LargestScale() const override;

    Parts parts_;
    const TMainForm* form_ = nullptr;
    std::optional<MenuView> view_;
    Menu menu_;
    std::set<MenuItem> fromCommandLine_;  // until the player changes them
    bool quit_ = false;
};

}  // namespace kipkip

/*
 * Turns menu commands into changes of page, cursor and a private copy of the settings, and reports
 * each real change to the host through Apply and a sound. ItemsOf fixes each page's list, and the
 * cursor is always an index into that list; Enter resets the cursor, the wait and the notice
 * whenever the page changes. Choosing a control item sets awaiting_, which makes Handle drop every
 * command until KeyPressed or PadButtonPressed binds through Swap, or Cancel ends the wait.
 * Notices kept for the Options page are fed out one at a time by ClearNotice, first as the page
 * opens and then each time the cursor moves.
 */
#include "menu/menu.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>

#include "platform/keycodes.h"

namespace kipkip {
namespace {

// The records come after the items a game's menu has too, so each of those keeps its place.
const std::vector<MenuItem>& ItemsOf(MenuPage page, bool gameRunning)
{
    // With a game running the main page has no Records, so Quit sits at index 3 there rather than
    // 4; IndexOf looks items up in whichever list applies.
    static const std::vector<MenuItem> kMain = {MenuItem::Resume, MenuItem::Options,
                                                MenuItem::Controls, MenuItem::Quit};
    static const std::vector<MenuItem> kMainWithoutGame = {
        MenuItem::Resume, MenuItem::Options, MenuItem::Controls, MenuItem::Records, MenuItem::Quit};
    static const std::vector<MenuItem> kOptions = {
        MenuItem::MusicVolume, MenuItem::EffectsVolume,  MenuItem::Scale, MenuItem::FullScreen,
        MenuItem::Vsync,       MenuItem::Autopause,      MenuItem::Speed, MenuItem::PaceMarker,
        MenuItem::Interpolate, MenuItem::RestoreOptions, MenuItem::Back};
    static const std::vector<MenuItem> kControls = {
        MenuItem::KeyUp,      MenuItem::KeyDown,    MenuItem::KeyLeft,         MenuItem::KeyRight,
        MenuItem::KeyButton1, MenuItem::KeyButton2, MenuItem::KeyButton3,      MenuItem::PadButton1,
        MenuItem::PadButton2, MenuItem::PadButton3, MenuItem::RestoreControls, MenuItem::Back};
    static const std::vector<MenuItem> kConfirmQuit = {MenuItem::QuitNo, MenuItem::QuitYes};
    // Closed falls through to the main list, so Items() and Current() still index a real,
    // non-empty list while the menu is shut.
    switch (page) {
        case MenuPage::Options:
            return kOptions;
        case MenuPage::Controls:
            return kControls;
        case MenuPage::ConfirmQuit:
            return kConfirmQuit;
        case MenuPage::Closed:
        case MenuPage::Main:
            break;
    }
    return gameRunning ? kMain : kMainWithoutGame;
}

// The signal a key item binds, in InputState's order.
std::size_t SignalOf(MenuItem item)
{
    // KeyUp through KeyButton3 are consecutive enumerators, so KeyUp gives 0 and KeyButton3 gives
    // 6; the result means something only for key items.
    return static_cast<std::size_t>(item) - static_cast<std::size_t>(MenuItem::KeyUp);
}

std::size_t GameButtonOf(MenuItem item)
{
    // Likewise PadButton1 through PadButton3 give 0 to 2, an index into the pad binding.
    return static_cast<std::size_t>(item) - static_cast<std::size_t>(MenuItem::PadButton1);
}

int Stepped(int value, int step, int lowest, int highest)
{
    return std::clamp(value + step, lowest, highest);
}

// A scale larger than the largest on offer (given on the command line, or fitting the desktop
// the window was on before) steps down straight to the largest, and never further up.
int SteppedScale(int scale, int step, int largest)
{
    // With largest 4 and scale 6: step +1 clamps 7 to max(4, 6) = 6, so the scale stays; step -1
    // clamps 5 to 4. Scale 0 (fit the desktop) with step -1 clamps -1 back to 0, and with step +1
    // gives 1.
    return Stepped(scale, step, 0, step < 0 ? largest : std::max(largest, scale));
}

// Whichever other slot holds `value` takes the slot's old value, so nothing is left unbound.
template <typename Value, typename Slot>
void Swap(Value value, std::size_t slot, std::size_t count, Slot at)
{
    // With Up bound to W and Down to S, binding S to Up finds S in Down's slot and gives Down the
    // W that Up held; Up then takes S.
    for (std::size_t other = 0; other < count; ++other) {
        if (other != slot && at(other) == value) {
            at(other) = at(slot);
        }
    }
    // Written last, so the loop above hands the slot's old value to the other slot rather than the
    // new one.
    at(slot) = value;
}

}  // namespace

bool Menu::IsPadItem(MenuItem item)
{
    return item >= MenuItem::PadButton1 && item <= MenuItem::PadButton3;
}

bool Menu::IsKeyItem(MenuItem item)
{
    return item >= MenuItem::KeyUp && item <= MenuItem::KeyButton3;
}

void Menu::Open(bool gameRunning, const MenuSettings& settings)
{
    gameRunning_ = gameRunning;
    settings_ = settings;
    // Entering Main puts the cursor on the first item and clears any wait or notice left from the
    // menu's last opening.
    Enter(MenuPage::Main);
}

void Menu::Close()
{
    page_ = MenuPage::Closed;
    // Clearing the wait here means a control never goes on waiting while the menu is shut.
    awaiting_ = false;
    cursor_ = 0;
}

const std::vector<MenuItem>& Menu::Items() const
{
    return ItemsOf(page_, gameRunning_);
}

std::size_t Menu::IndexOf(MenuPage page, MenuItem item) const
{
    const std::vector<MenuItem>& items = ItemsOf(page, gameRunning_);
    // An item missing from the list gives items.size(); Back only asks for Options, Controls and
    // Quit, which both main lists hold.
    return static_cast<std::size_t>(std::find(items.begin(), items.end(), item) - items.begin());
}

void Menu::Enter(MenuPage page, std::size_t cursor)
{
    page_ = page;
    cursor_ = cursor;
    awaiting_ = false;
    // Called after page_ is set, so entering Options brings in the first kept notice.
    ClearNotice();
}

void Menu::TellOnOptions(std::vector<std::string> notices)
{
    // Appended after any notices not yet shown, so they come out in the order they were told.
    optionsNotices_.insert(optionsNotices_.end(), std::make_move_iterator(notices.begin()),
                           std::make_move_iterator(notices.end()));
}

void Menu::ClearNotice()
{
    notice_.clear();
    if (page_ == MenuPage::Options && !optionsNotices_.empty()) {
        notice_ = std::move(optionsNotices_.front());
        optionsNotices_.pop_front();
    }
}

void Menu::Handle(MenuCommand command)
{
    // While a control waits, every command is dropped, so arrows or buttons in the same tick
    // cannot move the cursor off the control being bound; only KeyPressed and PadButtonPressed end
    // the wait.
    if (!IsOpen() || awaiting_) {
        return;
    }
    switch (command) {
        case MenuCommand::Up:
            Move(-1);
            break;
        case MenuCommand::Down:
            Move(1);
            break;
        case MenuCommand::Left:
            Change(-1);
            break;
        case MenuCommand::Right:
            Change(1);
            break;
        case MenuCommand::Choose:
            Choose();
            break;
        case MenuCommand::Back:
            Back();
            break;
        case MenuCommand::Close:
            Close();
            host_.Play(MenuSound::Choose);
            break;
    }
}

void Menu::Move(int step)
{
    const auto count = static_cast<int>(Items().size());
    // Adding count before the modulo keeps the sum non-negative: with 4 items, cursor 0 and step
    // -1 give (0 - 1 + 4) % 4 = 3, the last item; step 1 from 3 gives 0.
    cursor_ = static_cast<std::size_t>((static_cast<int>(cursor_) + step + count) % count);
    // On Options this brings in the next kept notice, if any, in place of the current one.
    ClearNotice();
    host_.Play(MenuSound::Move);
}

void Menu::Choose()
{
    const MenuItem item = Current();
    // Cleared directly rather than through ClearNotice, so choosing on Options does not use up a
    // kept notice; a page change below goes through Enter instead.
    notice_.clear();
    host_.Play(MenuSound::Choose);
    switch (item) {
        case MenuItem::Resume:
            Close();
            return;
        case MenuItem::Options:
            Enter(MenuPage::Options);
            return;
        case MenuItem::Controls:
            Enter(MenuPage::Controls);
            return;
        case MenuItem::Records:
            host_.ShowRecords();
            return;
        case MenuItem::Quit:
            if (gameRunning_) {
                Enter(MenuPage::ConfirmQuit);
            } else {
                host_.Quit();
            }
            return;
        case MenuItem::QuitYes:
            host_.Quit();
            return;
        case MenuItem::QuitNo:
        case MenuItem::Back:
            Back();
            return;
        case MenuItem::FullScreen:
        case MenuItem::Vsync:
        case MenuItem::Autopause:
        case MenuItem::PaceMarker:
        case MenuItem::Interpolate:
            // Choosing an on/off item flips it, as Left or Right would.
            Change(1);
            return;
        case MenuItem::RestoreOptions: {
            // Restoring options keeps the current bindings, which only the controls page restores.
            // Changed runs even if nothing differed, so the host always receives the settings and
            // the move sound plays.
            const Bindings bindings = settings_.bindings;
            settings_ = defaults_;
            settings_.bindings = bindings;
            Changed(item);
            return;
        }
        case MenuItem::RestoreControls:
            settings_.bindings = defaults_.bindings;
            Changed(item);
            return;
        default:
            // A control item starts the wait for its key or button; choosing a volume, the scale
            // or the speed does nothing here.
            awaiting_ = IsKeyItem(item) || IsPadItem(item);
            return;
    }
}

void Menu::Back()
{
    host_.Play(MenuSound::Choose);
    switch (page_) {
        case MenuPage::Main:
        case MenuPage::Closed:
            Close();
            break;
        case MenuPage::Options:
            // Going back puts the cursor on the main item that led to this page, not on the first
            // item.
            Enter(MenuPage::Main, IndexOf(MenuPage::Main, MenuItem::Options));
            break;
        case MenuPage::Controls:
            Enter(MenuPage::Main, IndexOf(MenuPage::Main, MenuItem::Controls));
            break;
        case MenuPage::ConfirmQuit:
            Enter(MenuPage::Main, IndexOf(MenuPage::Main, MenuItem::Quit));
            break;
    }
}

void Menu::Change(int direction)
{
    const MenuItem item = Current();
    // Kept to tell whether the step moved anything: music at 100 with Right gives clamp(105, 0,
    // 100) = 100, equal to before, so there is no Apply and no sound.
    const MenuSettings before = settings_;
    switch (item) {
        case MenuItem::MusicVolume:
            settings_.musicVolume =
                Stepped(settings_.musicVolume, direction * MenuSettings::kVolumeStep, 0, 100);
            break;
        case MenuItem::EffectsVolume:
            settings_.effectsVolume =
                Stepped(settings_.effectsVolume, direction * MenuSettings::kVolumeStep, 0, 100);
            break;
        case MenuItem::Scale:
            settings_.scale = SteppedScale(settings_.scale, direction, host_.LargestScale());
            break;
        case MenuItem::FullScreen:
            settings_.fullScreen = !settings_.fullScreen;
            break;
        case MenuItem::Vsync:
            settings_.vsync = !settings_.vsync;
            break;
        case MenuItem::Autopause:
            settings_.autopause = !settings_.autopause;
            break;
        case MenuItem::PaceMarker:
            settings_.paceMarker = !settings_.paceMarker;
            break;
        case MenuItem::Interpolate:
            settings_.interpolate = !settings_.interpolate;
            break;
        case MenuItem::Speed:
            // Speed never goes below kSlowestSpeed: from 50, Left gives clamp(40, 50, 100) = 50.
            settings_.speed = Stepped(settings_.speed, direction * MenuSettings::kSpeedStep,
                                      MenuSettings::kSlowestSpeed, 100);
            break;
        // Items with no sideways value, such as Resume or a control, ignore Left and Right.
        default:
            return;
    }
    if (!(settings_ == before)) {
        notice_.clear();
        Changed(item);
    }
}

// The effects volume is heard at once: the menu's own sounds play at it.
void Menu::Changed(MenuItem item)
{
    host_.Apply(settings_, item);
    host_.Play(MenuSound::Move);
}

void Menu::KeyPressed(std::uint8_t code)
{
    if (!awaiting_) {
        return;
    }
    // Escape cancels either kind of wait, including a wait for a controller button.
    if (code == keycodes::kEscape) {
        Cancel();
        return;
    }
    // Any other key is ignored while a controller button is awaited.
    if (AwaitsPadButton()) {
        return;
    }
    if (host_.IsWindowKey(code)) {
        // The wait goes on, since awaiting_ stays set; HelpText shows this notice in place of the
        // wait's help.
        notice_ = "THAT KEY IS THE WINDOW'S OWN";
        return;
    }
    const MenuItem item = Current();
    // Each slot is reached through the member pointer kInputSignals holds for it, so Swap can read
    // and write every signal's key by index.
    Swap(code, SignalOf(item), kInputSignals.size(), [this](std::size_t i) -> std::uint8_t& {
        return settings_.bindings.keys.*kInputSignals[i];
    });
    // The wait ends only after a key is bound; Changed then hands the new bindings to the host.
    awaiting_ = false;
    Changed(item);
}

void Menu::PadButtonPressed(PadButton button)
{
    if (!awaiting_) {
        return;
    }
    // Start cancels either kind of wait, as Escape does in KeyPressed.
    if (button == PadButton::Start) {
        Cancel();
        return;
    }
    // Buttons are ignored while a key is awaited.
    if (AwaitsKey()) {
        return;
    }
    const MenuItem item = Current();
    // Swapped only among the game's buttons, so a button taken from another game button leaves
    // that button holding this one's old button.
    Swap(button, GameButtonOf(item), settings_.bindings.padButtons.size(),
         [this](std::size_t i) -> PadButton& { return settings_.bindings.padButtons[i]; });
    awaiting_ = false;
    Changed(item);
}

void Menu::Cancel()
{
    awaiting_ = false;
    notice_.clear();
    host_.Play(MenuSound::Choose);
}

std::string Menu::Where() const
{
    if (!IsOpen()) {
        return "closed";
    }
    std::string where =
        std::string(MenuPageName(page_)) + "/" + std::string(MenuItemName(Current()));
    // Each char is passed as unsigned char, as std::tolower requires for values outside the basic
    // range.
    std::transform(where.begin(), where.end(), where.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return awaiting_ ? where + "/waiting" : where;
}

std::string_view MenuPageName(MenuPage page)
{
    static constexpr std::array<std::string_view, 5> kNames = {"closed", "main", "options",
                                                               "controls", "quit"};
    // Indexed by the enum's value, so the names follow MenuPage's order: Closed, Main, Options,
    // Controls, ConfirmQuit.
    return kNames[static_cast<std::size_t>(page)];
}

std::string_view MenuItemName(MenuItem item)
{
    // One name per MenuItem in the enum's order, 29 in all; both restore items show the same
    // label.
    static constexpr std::array<std::string_view, 29> kNames = {"RESUME",
                                                                "OPTIONS",
                                                                "CONTROLS",
                                                                "RECORDS",
                                                                "QUIT GAME",
                                                                "MUSIC VOLUME",
                                                                "EFFECTS VOLUME",
                                                                "WINDOW SCALE",
                                                                "FULL SCREEN",
                                                                "VSYNC",
                                                                "AUTOPAUSE",
                                                                "GAME SPEED",
                                                                "PACE MARKER",
                                                                "SMOOTH MOTION",
                                                                "RESTORE DEFAULTS",
                                                                "UP",
                                                                "DOWN",
                                                                "LEFT",
                                                                "RIGHT",
                                                                "BUTTON 1",
                                                                "BUTTON 2",
                                                                "BUTTON 3",
                                                                "PAD BUTTON 1",
                                                                "PAD BUTTON 2",
                                                                "PAD BUTTON 3",
                                                                "RESTORE DEFAULTS",
                                                                "BACK",
                                                                "NO",
                                                                "YES"};
    return kNames[static_cast<std::size_t>(item)];
}

}  // namespace kipkip

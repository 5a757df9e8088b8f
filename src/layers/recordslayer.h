// layers/recordslayer.h
// The records in a run, a layer over the game: the initials entry when a game enters the table,
// the records board (the second button on the title, or the menu's RECORDS) and a record watched
// from it. While any of them is open the game is held. The entry opens once a game's game-over
// screen is up and the high score has been written, so the game over runs exactly as without
// it; the menu may open over the entry, never over the board or a watched record (Escape is
// theirs there). A watched record is a game of its own behind the held one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "device/frameblender.h"
#include "keeping/gamelog.h"
#include "keeping/recordskeeper.h"
#include "layers/layer.h"
#include "menu/initialsentry.h"
#include "menu/menufont.h"
#include "menu/menusettings.h"
#include "menu/menusounds.h"
#include "menu/recordsboard.h"

namespace kipkip {

class AudioPath;
class PaceLayer;
class RecordWatch;
class ReplayRecorder;
class RunStage;
class TMainForm;

class RecordsLayer : public Layer {
public:
    // All of it outlives the layer.
    struct Parts {
        RunStage& stage;  // tells the player what went wrong with the records
        RecordsKeeper& keeper;
        GameLog* log;                    // the played games, when they may enter the table
        const ReplayRecorder* recorder;  // the run's recording, when games may enter
        BitmapPort& bitmaps;             // for a watched record's game
        FontPort& fonts;
        AudioPath& path;  // where a watched record's game is heard in the held game's place
        MidiOut* music;   // the run's music output; none: watching is silent
        MenuSounds& sounds;
        const MenuFont* font;  // nullptr: the records work unseen
        // The player's settings as they stand now: the game speed and the pace marker's switch.
        std::function<const MenuSettings&()> settings;
    };

    explicit RecordsLayer(Parts parts);
    ~RecordsLayer() override;

    // The marker that follows the best record's pace while the setting says so.
    void ShowPaceOn(PaceLayer& pace) { pace_ = &pace; }
    void Watch(const TMainForm& form) { form_ = &form; }
    // The records board, asked for from the menu: it opens when no game runs.
    void OpenBoard();
    // The record being watched and its game tick, while one is.
    RecordWatch* Watched() { return watch_.get(); }

    // The end of the run: a game whose initials were being entered is kept, and what waits for
    // another copy of the game gets a last chance.
    void Finish();

    bool IsOpen() const override { return shown_ != Shown::kNothing; }
    // The menu may open over the entry.
    bool LetsOthersOpen() const override { return shown_ == Shown::kEntry; }
    // A game that enters the table asks for initials; the second button on the title shows the
    // board.
    void Offer(const MenuControls::Tick& tick) override;
    Held Act(const MenuControls::Tick& tick) override;
    // The game log notes each game tick's outcome; what waits for another copy tries again.
    bool Observe() override;
    bool Draw(Surface& frame) const override;
    // A watched game is drawn between its ticks as the game itself is.
    bool DrawBetween(Surface& frame, float between) const override;
    // "entry", "records", "watching", or empty.
    std::string Where() const override;

private:
    enum class Shown { kNothing, kEntry, kBoard, kWatch };

    void Entry(const MenuControls::Tick& tick);
    void KeepEntered();
    void Refresh();
    void ShowBoard();
    void Board(const MenuControls::Tick& tick);
    void Watching(const MenuControls::Tick& tick);
    void StartWatching(std::size_t index);
    void StopWatching();
    // The watched game is heard in the held game's place once its own game begins.
    void StandIn();
    void DrawWatch(Surface& frame, float between) const;
    void Tell(const std::string& message);
    void Play(std::optional<MenuSound> sound);
    // The pace marker follows the best record, or nothing when the setting is off.
    void FollowBest();

    Parts parts_;
    const TMainForm* form_ = nullptr;
    Shown shown_ = Shown::kNothing;
    std::optional<LoggedGame> ended_;  // the game whose initials are being entered
    std::string recording_;            // its recording
    std::optional<InitialsEntry> entry_;
    std::optional<RecordsBoard> board_;
    std::unique_ptr<RecordWatch> watch_;
    mutable FrameBlender watchBlender_;
    std::size_t watched_ = 0;  // the record being watched
    bool standingIn_ = false;  // whether the path plays the watched game
    PaceLayer* pace_ = nullptr;
    const Pace* followed_ = nullptr;  // what the marker follows
    std::uint64_t followedChange_ = 0;
    int lingering_ = 0;  // loop ticks the watched game's last frame has stayed
};

}  // namespace kipkip

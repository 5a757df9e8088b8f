/*
 * Runs the records overlay once per loop tick. BeforeTick reads the menu controls and hands the
 * tick to the handler of whichever screen shown_ names: none, the initials entry, the records
 * board or a watched record. Each handler may move shown_ on through Show and Close. Show opens
 * the MenuScreen only when coming from nothing, and Draw paints the current screen into it. The
 * timer gate asks HoldsGame, so no game tick passes while shown_ is not kNothing. Nothing opens
 * until Watch has given a form.
 */
#include "app/recordsoverlay.h"

#include <chrono>

#include "app/complain.h"
#include "app/gameinput.h"
#include "app/mainform.h"
#include "app/menuoverlay.h"
#include "app/pacescreen.h"
#include "app/recordwatch.h"
#include "app/runstage.h"
#include "replay/replayfile.h"
#include "replay/replayrecorder.h"
#include "replay/tickinput.h"

namespace kipkip {
namespace {

// How long a watched game's last frame stays before the records screen comes back.
constexpr int kLingerTicks = 100;
// How long the end of a run waits for another copy of the game to let it keep its records.
constexpr std::chrono::seconds kFinishPatience{5};

}  // namespace

// The draw callback and the timer gate both capture this. A message the keeper already holds is
// told to the player at once.
RecordsOverlay::RecordsOverlay(Parts parts)
    : parts_(parts),
      font_(MenuFont::BuiltIn()),
      sounds_(parts.sounds),
      screen_(parts.screen, [this](Surface& frame) { Draw(frame); }),
      timer_(parts.timer, [this] { return HoldsGame(); })
{
    if (!parts_.keeper.Message().empty()) {
        Tell(parts_.keeper.Message());
    }
}

RecordsOverlay::~RecordsOverlay() = default;

// kNothing falls out of the switch, so it gives the empty string.
std::string RecordsOverlay::Where() const
{
    switch (shown_) {
        case Shown::kEntry:
            return "entry";
        case Shown::kBoard:
            return "records";
        case Shown::kWatch:
            return "watching";
        case Shown::kNothing:
            break;
    }
    return {};
}

void RecordsOverlay::BeforeTick(std::uint64_t)
{
    // Keeper retries and the pace marker are handled on every tick, even while the menu holds the
    // game.
    if (std::optional<std::string> told = parts_.keeper.Retry()) {
        Tell(*told);
    }
    FollowBest();
    // The menu over the entry takes the keys; what is held when it closes stays unheeded here.
    if (parts_.menu.HoldsGame()) {
        menuWasOpen_ = true;
        return;
    }
    // The controls are still read on the first tick after the menu closes, so controls_ sees what
    // is held then. That tick's commands are dropped, and what is held is ignored.
    const InputScript::Held held = parts_.input.Held();
    const MenuControls::Tick tick =
        controls_.Read(held.keys, held.pad, parts_.menu.Settings().bindings);
    if (menuWasOpen_) {
        menuWasOpen_ = false;
        controls_.IgnoreHeld();
        return;
    }
    switch (shown_) {
        case Shown::kNothing:
            Closed(tick);
            break;
        case Shown::kEntry:
            Entry(tick);
            break;
        case Shown::kBoard:
            Board(tick);
            break;
        case Shown::kWatch:
            Watching(tick);
            break;
    }
    // Refresh only runs while a screen is shown, so a screen closed this tick is not redrawn.
    if (shown_ != Shown::kNothing) {
        screen_.Refresh();
    }
}

bool RecordsOverlay::AfterTick(std::uint64_t)
{
    // The game log records the main mode at the current speed setting, but only when a log and a
    // form are both attached. This method always returns true.
    if (parts_.log != nullptr && form_ != nullptr && form_->MainMode() != nullptr) {
        parts_.log->Observe(*form_->MainMode(), parts_.menu.Settings().speed);
    }
    return true;
}

// A game that enters the table asks for initials; on the title, the second button (or the
// menu's item) shows the table.
void RecordsOverlay::Closed(const MenuControls::Tick& tick)
{
    if (form_ == nullptr) {
        return;
    }
    if (parts_.recorder != nullptr) {
        // The log gives up each ended game only once. The table is re-read from disk before Place,
        // so a score kept meanwhile by another copy of the game counts. A score that does not
        // place is dropped, and this tick skips the board check.
        if (std::optional<LoggedGame> ended = parts_.log->TakeEnded()) {
            Refresh();
            if (parts_.keeper.Place(ended->score)) {
                // The entry starts from the table's last initials. The run's recording text is
                // taken now, as this game ends.
                entry_.emplace(parts_.keeper.Table().LastInitials(), ended->score);
                ended_ = std::move(ended);
                recording_ = parts_.recorder->Text();
                Show(Shown::kEntry);
            }
            return;
        }
    }
    // The menu's request is taken on every tick, even during play, where it is dropped rather than
    // kept for later.
    const bool asked = parts_.menu.TakeShowRecords();
    const bool back = std::find(tick.commands.begin(), tick.commands.end(), MenuCommand::Back) !=
                      tick.commands.end();
    // RECORDS from the menu works anywhere except during play. Back works only on the title while
    // it awaits a button, and only when tick.open is not set.
    if ((asked && !GameRunning()) || (back && !tick.open && TitleShown())) {
        Refresh();
        board_.emplace(parts_.keeper.Table());
        Show(Shown::kBoard);
    }
}

void RecordsOverlay::Entry(const MenuControls::Tick& tick)
{
    // Every command goes to the entry, along with its sound. Tick then advances the entry once per
    // loop tick, and a finished entry closes straight back to the game.
    for (MenuCommand command : tick.commands) {
        Play(entry_->Handle(command));
    }
    entry_->Tick();
    if (!entry_->Done()) {
        return;
    }
    KeepEntered();
    Close();
}

void RecordsOverlay::KeepEntered()
{
    // A failure to keep is told to the player. The pending game and its recording are cleared
    // either way, so the same game is never kept twice.
    if (std::optional<std::string> error =
            parts_.keeper.Keep(*ended_, entry_->Initials(), recording_)) {
        Tell(*error);
    }
    ended_.reset();
    recording_.clear();
}

// A game whose initials were being entered when the run ended keeps the initials offered then.
void RecordsOverlay::Finish()
{
    // An entry still open when the run ends is kept with the initials it shows, before the keeper
    // waits up to kFinishPatience.
    if (shown_ == Shown::kEntry && ended_) {
        KeepEntered();
    }
    if (std::optional<std::string> error = parts_.keeper.Finish(kFinishPatience)) {
        Tell(*error);
    }
}

// The table as it is on disk now, with what another copy of the game has kept meanwhile.
void RecordsOverlay::Refresh()
{
    if (std::optional<std::string> told = parts_.keeper.Refresh()) {
        Tell(*told);
    }
}

void RecordsOverlay::Board(const MenuControls::Tick& tick)
{
    for (MenuCommand command : tick.commands) {
        Play(board_->Handle(command));
    }
    // A chosen record comes before closing. A choice that cannot be watched leaves the board up
    // with a notice.
    if (std::optional<std::size_t> chosen = board_->TakeChosen()) {
        StartWatching(*chosen);
    } else if (board_->Closed()) {
        Close();
    }
}

void RecordsOverlay::StartWatching(std::size_t index)
{
    const Record& record = board_->Table().Records()[index];
    // A game kept without its recording (the disk was full) has nothing to show; it is no fault.
    if (!record.HasRecording()) {
        board_->SetNotice("NO RECORDING OF THIS GAME");
        return;
    }
    // A load error goes to Complain and shows on the board as a notice only; it is not told
    // through the stage.
    ReplayFileResult loaded = ReplayFile::Load(parts_.keeper.RecordingPath(record));
    if (!loaded.replay) {
        Complain(loaded.error);
        board_->SetNotice("RECORDING MISSING OR DAMAGED");
        return;
    }
    watch_ = std::make_unique<RecordWatch>(std::move(*loaded.replay),
                                           RecordWatch::Ports{parts_.bitmaps, parts_.fonts});
    // DrawWatch uses watched_ to put this record's mark on the frame. lingering_ starts again from
    // zero for each watch.
    watched_ = index;
    lingering_ = 0;
    Show(Shown::kWatch);
}

// Any key or button ends the watching; so does the end of the recording, a moment later.
void RecordsOverlay::Watching(const MenuControls::Tick& tick)
{
    // With no press, Step runs on every tick, lingering ticks included. After Step first returns
    // false, lingering_ counts 1, 2, … and the board comes back on the tick it reaches 100. Any
    // press ends the watch at once.
    const bool pressed = tick.open || !tick.keysPressed.empty() || !tick.padButtonsPressed.empty();
    if (!pressed && watch_->Step()) {
        return;
    }
    if (!pressed && ++lingering_ < kLingerTicks) {
        return;
    }
    watch_.reset();
    Show(Shown::kBoard);
}

void RecordsOverlay::Show(Shown shown)
{
    // Only the first screen opens the MenuScreen; moving between entry, board and watch keeps it
    // open. On every change, controls_ ignores whatever is held at that moment.
    if (shown_ == Shown::kNothing) {
        screen_.Open(form_->Draw().WorkSurface().View());
    }
    shown_ = shown;
    controls_.IgnoreHeld();
}

void RecordsOverlay::Close()
{
    shown_ = Shown::kNothing;
    screen_.Close();
    // parts_.game is null when the game does not read the player's keys, and then there is nothing
    // to hide.
    if (parts_.game != nullptr) {
        parts_.game->HideHeld();
    }
}

bool RecordsOverlay::TitleShown() const
{
    const TGameMainMode* mode = form_->MainMode();
    // True only on the title scene while it awaits a button.
    return mode != nullptr && mode->scene == TGameMainMode::kTitle &&
           mode->state == TGameMainMode::kAwaitButton;
}

bool RecordsOverlay::GameRunning() const
{
    const TGameMainMode* mode = form_->MainMode();
    return mode != nullptr && mode->scene == TGameMainMode::kPlay;
}

void RecordsOverlay::Draw(Surface& frame) const
{
    // Without the built-in font, every screen draws nothing.
    if (!font_) {
        return;
    }
    switch (shown_) {
        case Shown::kEntry:
            InitialsView(*font_).Draw(frame, *entry_);
            break;
        case Shown::kBoard:
            RecordsBoardView(*font_).Draw(frame, *board_);
            break;
        case Shown::kWatch:
            DrawWatch(frame);
            break;
        case Shown::kNothing:
            break;
    }
}

void RecordsOverlay::DrawWatch(Surface& frame) const
{
    const ReplayMarkView mark(*font_);
    // While the watched game catches up to its start tick, only the wait mark is drawn. After
    // that, the watch's frame replaces the overlay's once it has one, and the record's mark goes
    // on top.
    if (watch_->CatchingUp()) {
        mark.DrawWait(frame, watch_->GameTick(), watch_->StartTick());
        return;
    }
    if (!watch_->Frame().Empty()) {
        frame = watch_->Frame();
    }
    mark.DrawMark(frame, board_->Table().Records()[watched_]);
}

void RecordsOverlay::FollowBest()
{
    const Pace* best = parts_.menu.Settings().paceMarker ? parts_.keeper.BestPace() : nullptr;
    // The marker is re-pointed only when the best pace's pointer or the keeper's change count
    // differs from what it last followed, so a best replaced at the same address still updates.
    // With no PaceScreen, nothing is tracked.
    if (pace_ == nullptr || (best == followed_ && parts_.keeper.BestChanges() == followedChange_)) {
        return;
    }
    followed_ = best;
    followedChange_ = parts_.keeper.BestChanges();
    // The top record's initials name the pace; with no best, they are empty.
    pace_->Follow(best, best != nullptr ? parts_.keeper.Table().Records()[0].initials : "");
}

void RecordsOverlay::Play(std::optional<MenuSound> sound)
{
    if (sound) {
        sounds_.Play(*sound);
    }
}

void RecordsOverlay::Tell(const std::string& message)
{
    parts_.stage.Tell(message);
}

}  // namespace kipkip

#include "layers/recordslayer.h"

#include <algorithm>
#include <chrono>

#include "device/audiopath.h"
#include "keeping/recordwatch.h"
#include "layers/pacelayer.h"
#include "menu/initialsview.h"
#include "menu/recordsboardview.h"
#include "menu/replaymarkview.h"
#include "replay/replayfile.h"
#include "replay/replayrecorder.h"
#include "run/complain.h"
#include "run/mainform.h"
#include "run/runstage.h"

namespace kipkip {
namespace {

// How long a watched game's last frame stays before the records screen comes back.
constexpr int kLingerTicks = 100;
// How long the end of a run waits for another copy of the game to let it keep its records.
constexpr std::chrono::seconds kFinishPatience{5};

}  // namespace

RecordsLayer::RecordsLayer(Parts parts) : parts_(std::move(parts))
{
    if (!parts_.keeper.Message().empty()) {
        Tell(parts_.keeper.Message());
    }
}

RecordsLayer::~RecordsLayer()
{
    StopWatching();
}

std::string RecordsLayer::Where() const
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

bool RecordsLayer::Observe()
{
    if (std::optional<std::string> told = parts_.keeper.Retry()) {
        Tell(*told);
    }
    FollowBest();
    if (parts_.log != nullptr && form_ != nullptr && form_->MainMode() != nullptr) {
        parts_.log->Observe(*form_->MainMode(), parts_.settings().speed);
    }
    return true;
}

void RecordsLayer::Offer(const MenuControls::Tick& tick)
{
    if (form_ == nullptr) {
        return;
    }
    if (parts_.recorder != nullptr) {
        if (std::optional<LoggedGame> ended = parts_.log->TakeEnded()) {
            Refresh();
            if (parts_.keeper.Place(ended->score)) {
                entry_.emplace(parts_.keeper.Table().LastInitials(), ended->score);
                ended_ = std::move(ended);
                recording_ = parts_.recorder->Text();
                shown_ = Shown::kEntry;
            }
            return;
        }
    }
    const bool back = std::find(tick.commands.begin(), tick.commands.end(), MenuCommand::Back) !=
                      tick.commands.end();
    if (back && !tick.open && form_->TitleAwaitsButton()) {
        ShowBoard();
    }
}

void RecordsLayer::OpenBoard()
{
    if (form_ != nullptr && !form_->GameRunning()) {
        ShowBoard();
    }
}

void RecordsLayer::ShowBoard()
{
    Refresh();
    board_.emplace(parts_.keeper.Table());
    shown_ = Shown::kBoard;
}

// Whatever is held when the screen changes (the key that ended the watching) acts on the next
// one only once pressed again.
Layer::Held RecordsLayer::Act(const MenuControls::Tick& tick)
{
    const Shown before = shown_;
    switch (shown_) {
        case Shown::kEntry:
            Entry(tick);
            break;
        case Shown::kBoard:
            Board(tick);
            break;
        case Shown::kWatch:
            Watching(tick);
            break;
        case Shown::kNothing:
            break;
    }
    return shown_ == before ? Held::kHeeded : Held::kIgnored;
}

void RecordsLayer::Entry(const MenuControls::Tick& tick)
{
    for (MenuCommand command : tick.commands) {
        Play(entry_->Handle(command));
    }
    entry_->Tick();
    if (!entry_->Done()) {
        return;
    }
    KeepEntered();
    shown_ = Shown::kNothing;
}

void RecordsLayer::KeepEntered()
{
    if (std::optional<std::string> error =
            parts_.keeper.Keep(*ended_, entry_->Initials(), recording_)) {
        Tell(*error);
    }
    ended_.reset();
    recording_.clear();
}

// A game whose initials were being entered when the run ended keeps the initials offered then.
void RecordsLayer::Finish()
{
    if (shown_ == Shown::kEntry && ended_) {
        KeepEntered();
    }
    if (std::optional<std::string> error = parts_.keeper.Finish(kFinishPatience)) {
        Tell(*error);
    }
}

// The table as it is on disk now, with what another copy of the game has kept meanwhile.
void RecordsLayer::Refresh()
{
    if (std::optional<std::string> told = parts_.keeper.Refresh()) {
        Tell(*told);
    }
}

void RecordsLayer::Board(const MenuControls::Tick& tick)
{
    for (MenuCommand command : tick.commands) {
        Play(board_->Handle(command));
    }
    if (std::optional<std::size_t> chosen = board_->TakeChosen()) {
        StartWatching(*chosen);
    } else if (board_->Closed()) {
        shown_ = Shown::kNothing;
    }
}

void RecordsLayer::StartWatching(std::size_t index)
{
    const Record& record = board_->Table().Records()[index];
    // A game kept without its recording (the disk was full) has nothing to show; it is no fault.
    if (!record.HasRecording()) {
        board_->SetNotice("NO RECORDING OF THIS GAME");
        return;
    }
    ReplayFileResult loaded = ReplayFile::Load(parts_.keeper.RecordingPath(record));
    if (!loaded.replay) {
        Complain(loaded.error);
        board_->SetNotice("RECORDING MISSING OR DAMAGED");
        return;
    }
    watch_ = std::make_unique<RecordWatch>(
        std::move(*loaded.replay), RecordWatch::Ports{parts_.bitmaps, parts_.fonts, parts_.music});
    watched_ = index;
    lingering_ = 0;
    shown_ = Shown::kWatch;
}

// Any key or button ends the watching; so does the end of the recording, a moment later. The
// record's game is heard from its first tick, in place of the held live game.
void RecordsLayer::Watching(const MenuControls::Tick& tick)
{
    const bool pressed = tick.open || !tick.keysPressed.empty() || !tick.padButtonsPressed.empty();
    if (!pressed && watch_->Step()) {
        StandIn();
        return;
    }
    if (!pressed && ++lingering_ < kLingerTicks) {
        return;
    }
    StopWatching();
    shown_ = Shown::kBoard;
}

void RecordsLayer::StandIn()
{
    if (standingIn_ || !watch_->Heard()) {
        return;
    }
    RecordWatch* watch = watch_.get();
    parts_.path.StandIn(&watch->Effects(), [watch] { watch->MusicPass(); });
    standingIn_ = true;
}

// The path lets go of the watched game before it goes.
void RecordsLayer::StopWatching()
{
    if (standingIn_) {
        parts_.path.StandIn(nullptr, nullptr);
        standingIn_ = false;
    }
    watch_.reset();
}

bool RecordsLayer::Draw(Surface& frame) const
{
    return DrawBetween(frame, 1.0f);
}

bool RecordsLayer::DrawBetween(Surface& frame, float between) const
{
    if (parts_.font == nullptr) {
        return false;
    }
    switch (shown_) {
        case Shown::kEntry:
            InitialsView(*parts_.font).Draw(frame, *entry_);
            return true;
        case Shown::kBoard:
            RecordsBoardView(*parts_.font).Draw(frame, *board_);
            return true;
        case Shown::kWatch:
            DrawWatch(frame, between);
            return true;
        case Shown::kNothing:
            break;
    }
    return false;
}

void RecordsLayer::DrawWatch(Surface& frame, float between) const
{
    const ReplayMarkView mark(*parts_.font);
    if (watch_->CatchingUp()) {
        mark.DrawWait(frame, watch_->GameTick(), watch_->StartTick());
        return;
    }
    const bool blended =
        between < 1.0f && watchBlender_.Draw(watch_->Form().Draw(), between, frame);
    if (!blended && !watch_->Frame().Empty()) {
        frame = watch_->Frame();
    }
    mark.DrawMark(frame, board_->Table().Records()[watched_]);
}

void RecordsLayer::FollowBest()
{
    const Pace* best = parts_.settings().paceMarker ? parts_.keeper.BestPace() : nullptr;
    if (pace_ == nullptr || (best == followed_ && parts_.keeper.BestChanges() == followedChange_)) {
        return;
    }
    followed_ = best;
    followedChange_ = parts_.keeper.BestChanges();
    pace_->Follow(best, best != nullptr ? parts_.keeper.Table().Records()[0].initials : "");
}

void RecordsLayer::Play(std::optional<MenuSound> sound)
{
    if (sound) {
        parts_.sounds.Play(*sound);
    }
}

void RecordsLayer::Tell(const std::string& message)
{
    parts_.stage.Tell(message);
}

}  // namespace kipkip

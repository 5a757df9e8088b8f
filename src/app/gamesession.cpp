#include "app/gamesession.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

#include "game/filegamehost.h"
#include "game/gamemain.h"
#include "keeping/gamelog.h"
#include "keeping/highscoreretry.h"
#include "keeping/recordinghost.h"
#include "keeping/recordingwriter.h"
#include "keeping/recordskeeper.h"
#include "keeping/recordwatch.h"
#include "layers/layerstack.h"
#include "layers/menulayer.h"
#include "layers/pacelayer.h"
#include "layers/presenter.h"
#include "layers/recordslayer.h"
#include "options/keymap.h"
#include "options/runscript.h"
#include "outputs/framefile.h"
#include "outputs/presentlog.h"
#include "outputs/screenshotsaver.h"
#include "outputs/shottaker.h"
#include "outputs/timedemoreport.h"
#include "outputs/tracelistener.h"
#include "platform/fatalerror.h"
#include "platform/sdl/scancodes.h"
#include "platform/sjis.h"
#include "records/recordsdisk.h"
#include "replay/replayrecorder.h"
#include "replay/scriptedinput.h"
#include "replay/tickinput.h"
#include "run/complain.h"
#include "run/exitstatus.h"
#include "run/formpainter.h"
#include "run/gameinput.h"
#include "run/loopfanout.h"
#include "run/mainform.h"
#include "run/replayhost.h"
#include "run/runclock.h"
#include "run/runstage.h"
#include "run/scriptfeed.h"
#include "run/sequencerattachment.h"
#include "run/ticklimit.h"
#include "run/ticksampling.h"
#include "run/tickstopwatch.h"
#include "sound/musicoutput.h"
#include "sound/nomusicnotice.h"

namespace kipkip {
namespace {

// How long the end of a run waits for another copy of the game to let it write the high score.
constexpr std::chrono::seconds kFinishPatience{5};

// The player's keys: an input script's, fed by loop ticks, else the stage's own.
class PlayerKeys {
public:
    PlayerKeys(const std::optional<InputScript>& script, const RunClock& clock, InputPort& stage)
        : stage_(stage)
    {
        if (script) {
            script_.emplace(*script);
            feed_.emplace(*script_, clock, ScriptFeed::Count::LoopTicks);
        }
    }
    PlayerKeys(const PlayerKeys&) = delete;
    PlayerKeys& operator=(const PlayerKeys&) = delete;

    InputPort& Input() { return script_ ? static_cast<InputPort&>(*script_) : stage_; }
    // What sets the script's keys each tick, if there is a script.
    LoopListener* Feed() { return feed_ ? &*feed_ : nullptr; }

private:
    InputPort& stage_;
    std::optional<ScriptedInput> script_;
    std::optional<ScriptFeed> feed_;
};

}  // namespace

int GameSession::Run()
{
    RunClock clock;
    const auto& replay = parts_.script.Replay();
    return replay ? Replay(*replay, clock) : Play(clock);
}

Bindings GameSession::PlayerBindings()
{
    KeyMap keys = ResolveKeys(options_.keyNames, TMainForm::kDefaultKeys);
    for (const std::string& complaint : keys.complaints) {
        Complain(complaint);
    }
    return Bindings{keys.keys, options_.padButtons};
}

// A played run: the keys of the settings (or of an input script, by loop ticks), read once a
// tick, and the ordinary host, written down as a replay when --record asks for one. The game
// reads them through the menu's bindings and release; the recording holds what it read.
int GameSession::Play(RunClock& clock)
{
    PlayerKeys keys(parts_.script.Keys(), clock, parts_.stage.PlayerInput());
    TickInput player(keys.Input());
    const Bindings bindings = PlayerBindings();
    GameInput game(player, bindings);
    TickInput input(game);
    TickSampling sampling{&player, &input};
    FileGameHost files([this](std::string_view name, std::string_view reason) {
        parts_.stage.Tell("The high score cannot be saved in\n" +
                          std::filesystem::absolute(std::string(name)).string() + ":\n" +
                          std::string(reason) + ".\nThe game goes on and keeps it until it ends.");
    });
    HighScoreRetry highScore(files);
    LoopListener* scriptFeed = keys.Feed();
    const bool records = UsesRecords(false);
    if (options_.recordFile.empty() && !records) {
        const int status =
            RunForm({input, bindings.keys, bindings.padButtons, files, 0, player, &game}, bindings,
                    clock, {scriptFeed, &sampling, &highScore});
        highScore.Finish(kFinishPatience);
        return status;
    }
    // The records keep each game's recording, so a run that keeps them records itself.
    GameLog log(files, clock);
    ReplayRecorder recorder(options_.recordFile, bindings.keys, bindings.padButtons);
    RecordingWriter writer(recorder, input, clock);
    RecordingHost host(log, recorder, writer, clock);
    Feed feed{input, bindings.keys, bindings.padButtons, host, 0, player, &game};
    if (records) {
        feed.log = &log;
        feed.recorder = KeepsRecords() ? &recorder : nullptr;
    }
    int status = RunForm(feed, bindings, clock, {scriptFeed, &sampling, &writer, &highScore});
    highScore.Finish(kFinishPatience);
    writer.Finish();
    return writer.Failed() ? exitstatus::Worst(status, exitstatus::kUnwritableOutput) : status;
}

bool GameSession::UsesRecords(bool replay) const
{
    return options_.withRecords || options_.paceMarkerAsked || (!replay && !options_.headless);
}

// Only played games enter the table: in a window, or headless when asked with --with-records.
bool GameSession::KeepsRecords() const
{
    return options_.withRecords || !options_.headless;
}

bool GameSession::ShowsPace(const Feed& feed) const
{
    const bool playedInWindow = !options_.headless && feed.recorder != nullptr;
    return options_.paceMarkerAsked || playedInWindow;
}

// A replayed run: the recording's keys (by game ticks), seeds and high score, and the key map and
// pad binding it was made with, whatever the settings say now. It ends where the recording ended,
// unless --ticks says otherwise. The player's own keys (or an input script's, by loop ticks)
// only reach the menu.
int GameSession::Replay(const ReplayFile& replay, RunClock& clock)
{
    ScriptedInput script(replay.script);
    ScriptFeed feed(script, clock, ScriptFeed::Count::GameTicks);
    ReplayHost replayHost(replay, clock);
    GameLog log(replayHost, clock);
    const bool records = UsesRecords(true);
    GameHost& host = records ? static_cast<GameHost&>(log) : replayHost;
    PlayerKeys keys(parts_.script.Keys(), clock, parts_.stage.PlayerInput());
    TickInput player(keys.Input());
    TickSampling sampling{&player};
    Feed how{script,
             replay.keys.value_or(TMainForm::kDefaultKeys),
             replay.pad.value_or(kDefaultPadBinding),
             host,
             std::max<std::uint64_t>(replay.LastTick(), 1),
             player};
    if (records) {
        how.log = &log;
    }
    const Bindings bindings = PlayerBindings();
    LoopListener* playerKeys = keys.Feed();
    if (!options_.timedemo) {
        return RunForm(how, bindings, clock, {&feed, playerKeys, &sampling});
    }
    TickStopwatch stopwatch;
    int status = RunForm(how, bindings, clock, {&stopwatch, &feed, playerKeys, &sampling});
    std::fputs(TimedemoReport(stopwatch.Microseconds()).c_str(), stdout);
    return status;
}

// The sequencer's own failure text, once a run, with the reason and the remedy; the game goes on
// without music. Music turned down to nothing is not missed, so a window shows no box for it.
void GameSession::TellNoMusic()
{
    std::string reason = parts_.music.Failure();
    reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    // Short lines: a message box does not wrap them.
    const std::string message = SjisToUtf8(TKivMidi::InitFailureText()) + "\n" + reason +
                                ".\nThe game runs without music. To hear it, install the package\n"
                                "fluid-soundfont-gm, or name a SoundFont (.sf2) with --soundfont\n"
                                "or in the settings file's soundfont line.";
    if (options_.musicVolume == 0) {
        Complain(message);
    } else {
        parts_.stage.Tell(message);
    }
}

// An error that escapes the game is reported as a fatal error, and the run ends with status 1.
int GameSession::RunForm(const Feed& feed, const Bindings& bindings, RunClock& clock,
                         std::initializer_list<LoopListener*> pieces)
{
    FrameLoop& loop = parts_.stage.Loop();
    bool shotFailed = false;
    try {
        MenuSettingsFile settings(options_, bindings, parts_.settings, KeyNameFromDik);
        // A run whose sound must be the same every time waits for the synthesiser; a window
        // shows its first frame while the SoundFont loads.
        const bool waitForSynth = options_.headless || !options_.midiLogFile.empty();
        MidiOut& music = parts_.music.Output(waitForSynth);
        const std::optional<MenuFont> font = MenuFont::BuiltIn();
        const MenuFont* menuFont = font ? &*font : nullptr;
        MenuSounds sounds(parts_.menuMixer);
        // A run that shows the records without keeping them (a replay, or a headless run asked
        // only for the pace marker) changes nothing in the data directory.
        RecordsDisk disk({}, feed.recorder != nullptr ? RecordsFile::Access::kReadWrite
                                                      : RecordsFile::Access::kReadOnly);
        std::optional<RecordsKeeper> keeper;
        std::optional<RecordsLayer> records;
        std::optional<PaceLayer> pace;
        MenuLayer menu(
            {feed.game, parts_.path, parts_.stage, settings, sounds, menuFont, [&records] {
                 if (records) {
                     records->OpenBoard();
                 }
             }});
        Presenter presenter(loop);
        LayerStack layers({presenter, loop, feed.player, parts_.path, feed.game,
                           [&menu] { return menu.Settings().bindings; }});
        if (feed.log != nullptr) {
            keeper.emplace(disk);
            records.emplace(RecordsLayer::Parts{
                parts_.stage, *keeper, feed.log, feed.recorder, parts_.bitmaps, parts_.fonts,
                parts_.path, options_.mute ? nullptr : &music, sounds, menuFont,
                [&menu]() -> const MenuSettings& { return menu.Settings(); }});
            if (font && ShowsPace(feed)) {
                pace.emplace(*font, [&feed] { return feed.log->TickOfGame(); });
                records->ShowPaceOn(*pace);
                layers.Add(*pace);
            }
        }
        // The menu opens before the records when both could.
        layers.Add(menu);
        if (records) {
            layers.Add(*records);
        }
        TMainForm form({layers, parts_.bitmaps, parts_.fonts, feed.input, layers, parts_.mixer,
                        music, options_.mute, feed.keys, &clock, feed.padButtons},
                       TMainForm::MainModeWith(feed.host));
        layers.ShowGame([&form]() -> const Surface& { return form.Draw().WorkSurface(); });
        presenter.Show(form.Draw(), layers);
        menu.Watch(form);
        if (records) {
            records->Watch(form);
        }
        if (pace) {
            pace->Watch(form);
        }
        SequencerAttachment sequencer(parts_.path, form.Midi());
        NoMusicNotice noMusic(
            [this, &form] {
                return !options_.mute && (!form.Midi().IsOpen() || parts_.music.SynthFailed());
            },
            [this] { TellNoMusic(); });
        // --ticks counts loop ticks and wins over the end of a replay.
        TickLimit limit(options_.ticks, options_.ticks == 0 ? feed.lastGameTick : 0, clock);
        FormPainter painter(form);
        TraceListener trace(parts_.trace, clock, form, [&layers] { return layers.Where(); });
        if (records) {
            trace.Follow([&records] { return records->Watched(); });
        }
        const ShownFrame shown = [&layers]() -> const Surface& { return layers.Shown(); };
        ShotTaker shots(options_.shots, options_.framesDir, shown);
        if (loop.Refreshes()) {
            shots.FramesAtRefreshes([&presenter]() -> const Surface& { return presenter.Shown(); });
        }
        ScreenshotSaver screenshots(shown);
        LoopFanOut fanOut;
        fanOut.Add(clock);
        fanOut.Add(noMusic);
        for (LoopListener* piece : pieces) {
            if (piece != nullptr) {
                fanOut.Add(*piece);
            }
        }
        // After the keys are sampled and before the game steps.
        fanOut.Add(layers);
        fanOut.Add(painter);
        parts_.stage.AddListeners(fanOut);
        fanOut.Add(trace);
        // At each refresh, the picture is drawn first, then saved and logged.
        fanOut.Add(presenter);
        fanOut.Add(shots);
        fanOut.Add(parts_.presentLog);
        fanOut.Add(screenshots);
        fanOut.Add(limit);
        loop.Run(fanOut);
        if (records) {
            records->Finish();
        }
        shotFailed = shots.Failed() || parts_.presentLog.Failed();
    } catch (const std::exception& error) {
        FatalError(true, error.what());
    }
    if (ShutdownRequested()) {
        return exitstatus::kFatal;
    }
    return shotFailed ? exitstatus::kUnwritableOutput : exitstatus::kDone;
}

}  // namespace kipkip

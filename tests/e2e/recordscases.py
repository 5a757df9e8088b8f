#!/usr/bin/env python3
"""End-to-end cases of the records table in a run, each a subcommand (one CTest each):

    recordscases.py two_games KIPKIP WORK   two scripted games enter an empty table, one with
                                            initials chosen by the directions, one with those
                                            offered; kipkip.dat holds the better height; the
                                            records screen lists them; watching the first plays
                                            its game tick for tick, heard while it plays
    recordscases.py bad_files KIPKIP WORK   damaged, truncated, oversized and later-version
                                            records files, and tables in which two records name
                                            one file, are reported and kept, never lost
    recordscases.py no_recording KIPKIP WORK
                                            a table of version 2 whose games have no recording
                                            ("*") is read and kept; choosing one to watch says
                                            so, and nothing is reported as missing
    recordscases.py off KIPKIP WORK         without --with-records a headless run neither reads
                                            nor writes the records, and B on the title does
                                            nothing
    recordscases.py fifos KIPKIP WORK       a FIFO as the records file or a pace is refused at
                                            once by --records, --check and the game
    recordscases.py closed_in_entry KIPKIP WORK
                                            a run that ends during the initials entry keeps the
                                            record with the initials shown then
    recordscases.py no_height KIPKIP WORK   a game that ends at 0 m asks for no initials and
                                            enters nothing, beside a record of 0 m that an
                                            earlier version kept (still read and kept as it is)
    recordscases.py board_from_menu KIPKIP WORK
                                            the board chosen from the menu goes back to the
                                            menu on Escape, the game held all the while
    recordscases.py two_copies KIPKIP WORK  two copies of the game on one data directory, one
                                            holding the table it read across all of the other's
                                            games: the table keeps the best ten of both, each
                                            with its recording and pace, and kipkip.dat the best
                                            height

Games are played headless on a table of three-second levels with wide platforms, so a game is
short and climbs; the seed of a played game is the clock's, so the script leaves room for games
of any length up to a few coins.
"""

import array
import fcntl
import os
import signal
import stat
import subprocess
import sys
import time
import wave
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import replaycases  # noqa: E402
import tracecompare  # noqa: E402
from e2echeck import Failure, check, run_case  # noqa: E402

PLAY = 1
GAME_OVER = 2
TAKE = "\u53d6\u308b"  # the sound of a coin taken
# The trace's fields that are not the game's.
LOOP_FIELDS = ("tick", "gameTick", "menu")
# Loop ticks after a game's start by which its initials are entered: later than any game of
# three seconds and a few coins ends.
ENTRY_AFTER = 1500
HISCORE_FILE = "kipkip.dat"


class Script:
    """An input script of presses: each key held two ticks, then nothing."""

    def __init__(self):
        self.lines = ["1 none"]

    def press(self, tick, *keys):
        """`keys` pressed in turn from `tick`, four ticks apart; the tick after the last."""
        for key in keys:
            self.lines.append("%d %s" % (tick, key))
            self.lines.append("%d none" % (tick + 2))
            tick += 4
        return tick

    def climb(self, start, jumps=5):
        """A game started at `start` that jumps `jumps` times, 20 ticks apart from 25 ticks on."""
        self.press(start, "space")
        for jump in range(start + 25, start + 25 + 20 * jumps, 20):
            self.press(jump, "space")

    def write(self, path):
        path.write_text("\n".join(self.lines) + "\n")


def run(kipkip, *args, status=0):
    # A run that waits for ever (on a FIFO, say) fails here instead of hanging the tests.
    done = subprocess.run([str(kipkip), *map(str, args)], capture_output=True, text=True,
                          timeout=120)
    check(done.returncode == status, "kipkip %s ended with status %d:\n%s" % (
        " ".join(map(str, args)), done.returncode, done.stderr))
    return done


def short_levels(folder):
    return replaycases.make_data_dir(
        folder, replaycases.level_table(lambda level: (4, 4, 5, 6, 10, 90, 3)))


def read_records(data):
    lines = (data / "kipkip-records.txt").read_text().splitlines()
    check(lines[0] == "kipkip-records 1", "the records file begins %r" % lines[0])
    records = [line.split()[1:] for line in lines if line.startswith("record ")]
    initials = [line.split()[1] for line in lines if line.startswith("initials ")]
    return records, initials


def games_of(trace):
    """Each game of a trace: its lines from its first tick in play to its game-over tick."""
    games, current = [], None
    for line in trace:
        if line["scene"] == PLAY and current is None:
            current = []
        if current is not None and line["gameTick"] != (current[-1]["gameTick"]
                                                         if current else None):
            current.append(line)
        if current is not None and line["scene"] == GAME_OVER:
            games.append(current)
            current = None
    return games


def summary(game):
    """What the records file should say of a game: score, best, level, coins."""
    heights = [line["height"] for line in game]
    coins = sum(line["sounds"].count(TAKE) for line in game)
    return [game[-1]["height"], max(heights), game[-1]["level"], coins]


def game_fields(line):
    return {key: value for key, value in line.items() if key not in LOOP_FIELDS}


# --- two_games ----------------------------------------------------------------------------


def play_two_games(kipkip, data, work):
    script = Script()
    starts = [5, 5 + ENTRY_AFTER + 120]
    for start, initials in zip(starts, (("right", "up", "up", "right", "down", "space"),
                                        ("space",))):
        script.climb(start)
        after = script.press(start + ENTRY_AFTER, *initials)
        script.press(after + 40, "space")  # the game-over screen: back to the title
    script.write(work / "games.txt")
    end = starts[1] + ENTRY_AFTER + 100
    run(kipkip, "--headless", "--with-records", "--dir", data, "--input", work / "games.txt",
        "--ticks", end, "--trace", work / "games.jsonl")
    return tracecompare.read_lines(str(work / "games.jsonl"))


def case_two_games(kipkip, work):
    data = short_levels(work / "data")
    trace = play_two_games(kipkip, data, work)
    games = games_of(trace)
    check(len(games) == 2, "the script played %d games, not 2" % len(games))
    entries = [line["tick"] for line in trace if line["menu"] == "entry"]
    check(entries, "no initials were asked for")
    for game in games:
        over = game[-1]["tick"]
        check(over + 2 in entries and over + 1 not in entries,
              "the entry did not open once the game over at tick %d was up" % over)
        check(over < game[0]["tick"] + ENTRY_AFTER - 10, "a game ran past the entry's presses")
    held = [line for line in trace if line["menu"] == "entry"]
    check(len({line["gameTick"] for line in held}) == 2,
          "game ticks passed while the initials were entered")

    records, initials = read_records(data)
    check(len(records) == 2, "the table holds %d records" % len(records))
    expected = sorted(([("ACZ", *summary(games[0])), "0001.rec"],
                       [("ACZ", *summary(games[1])), "0002.rec"]),
                      key=lambda entry: -entry[0][1])
    for record, (fields, recording) in zip(records, expected):
        check(record[0] == fields[0] and list(map(int, record[1:5])) == list(fields[1:5]),
              "the record %s is not the game's %s" % (record, fields))
        check(record[7] == recording, "the record %s names its recording wrongly" % record)
        check((data / "records" / recording).exists(), "%s was not kept" % recording)
    check(initials == ["ACZ"], "the last initials are %s" % initials)
    best = max(summary(game)[0] for game in games)
    check(trace[-1]["hiScore"] == best, "the game kept a high score of %d"
          % trace[-1]["hiScore"])
    listed = run(kipkip, "--records", "--dir", data).stdout.splitlines()
    check(len(listed) == 2 and "ACZ" in listed[0], "--records lists %s" % listed)

    watch_first(kipkip, data, work, records, games[0], best)


def watch_first(kipkip, data, work, records, game, best):
    """The records screen from the title's second button, the first game's record chosen and
    watched: the trace follows the watched game, which must be the game as it was played."""
    row = [record[7] for record in records].index("0001.rec")
    script = Script()
    script.press(5, "b")
    after = script.press(15, *(["down"] * row), "space")
    script.write(work / "watch.txt")
    watch_ticks = after + 3 * len(game) + 400
    run(kipkip, "--headless", "--with-records", "--dir", data, "--input", work / "watch.txt",
        "--ticks", watch_ticks, "--trace", work / "watch.jsonl", "--shot", "%d:%s" % (12, work / "board.bmp"),
        "--shot", "%d:%s" % (after + 200, work / "watching.bmp"), "--audio-out", work / "watch.wav")
    trace = tracecompare.read_lines(str(work / "watch.jsonl"))
    by_tick = {line["tick"]: line for line in trace}
    check(by_tick[2]["hiScore"] == best, "a new run reads a high score of %d from kipkip.dat, not "
          "%d" % (by_tick[2]["hiScore"], best))
    check(by_tick[12]["menu"] == "records", "the records screen is not open: %s"
          % by_tick[12]["menu"])
    watched = [line for line in trace if line["menu"] == "watching"]
    check(watched, "the record was not watched")
    replayed = tracecompare.read_lines(str(replay(kipkip, data, work)))
    wanted = {line["gameTick"]: line for line in replayed}
    start = game[0]["gameTick"]
    shown = [line for line in watched if line["gameTick"] >= start]
    check(len(shown) >= len(game) - 1, "watching showed %d ticks of a game of %d"
          % (len(shown), len(game)))
    for line in shown:
        want = wanted.get(line["gameTick"])
        check(want is not None and tracecompare.same(game_fields(want), game_fields(line)),
              "watching differs from the recording's replay at game tick %d" % line["gameTick"])
    heard_while_watching(work / "watch.wav", trace, shown)


def heard_while_watching(wav, trace, shown):
    """The watched game is heard while it plays, and falls silent when it is done with: the live
    game under the board is held on the title, where nothing sounds."""
    loudness = loop_tick_loudness(wav)
    heard = [loudness[line["tick"]] for line in shown if line["tick"] in loudness]
    check(max(heard, default=0) > 0, "the watched game was silent")
    board = [line["tick"] for line in trace if line["menu"] == "records"]
    after = [tick for tick in board if tick > shown[-1]["tick"] + 200]
    check(after and all(loudness.get(tick, 0) == 0 for tick in after),
          "the watched game went on sounding after it ended")


def loop_tick_loudness(path):
    """The largest sample of each loop tick's 20 ms of a headless run's sound, by loop tick."""
    with wave.open(str(path)) as sound:
        frames_per_tick = sound.getframerate() // 50
        samples = array.array("h", sound.readframes(sound.getnframes()))
    step = frames_per_tick * 2
    return {index // step + 1: max(abs(value) for value in samples[index:index + step])
            for index in range(0, len(samples) - step + 1, step)}




def replay(kipkip, data, work):
    trace = work / "replayed.jsonl"
    run(kipkip, "--headless", "--replay", data / "records" / "0001.rec", "--dir", data,
        "--trace", trace)
    return trace


# --- bad_files ----------------------------------------------------------------------------


def bad_files():
    """(name, bytes, set aside, message)."""
    good = b"kipkip-records 1\ninitials ABC\nrecord ABC 12 14 0 1 2026-12-11 100 0001.rec\n"
    return [
        ("damaged", b"kipkip-records 1\nrecord ABC twelve\n", True, "line 2"),
        ("truncated", good[:-20], True, "line 3"),
        ("oversized", good + b"# " + b"x" * 200 + b"\n" * 70000, True, "too long"),
        ("later", b"kipkip-records 3\nwhatever comes\n", False, "later version"),
        # Removing either record would remove the other's pace (0001.pace).
        ("shared_pace", good + b"record KIP 10 10 0 1 2026-12-10 100 0001.pace\n", True,
         "line 4: the recording 0001.pace is named by another record"),
    ]


def case_bad_files(kipkip, work):
    for name, content, aside, message in bad_files():
        data = short_levels(work / name)
        (data / "kipkip-records.txt").write_bytes(content)
        script = Script()
        script.climb(5)
        script.press(5 + ENTRY_AFTER, "space")  # the initials offered are taken
        script.write(work / "start.txt")
        done = run(kipkip, "--headless", "--with-records", "--dir", data, "--input",
                   work / "start.txt", "--ticks", ENTRY_AFTER + 100)
        check(message in done.stderr, "%s: the player was told %r" % (name, done.stderr))
        kept = data / ("kipkip-records.txt.damaged-1" if aside else "kipkip-records.txt")
        check(kept.exists() and kept.read_bytes() == content,
              "%s: the file's bytes were not kept in %s" % (name, kept.name))
        if aside:
            records, _ = read_records(data)
            check(len(records) == 1, "%s: the game did not enter the new table" % name)
        else:
            check(not (data / "records").exists(), "%s: a game entered a table that cannot "
                  "be written" % name)


# --- no_recording -------------------------------------------------------------------------

NO_RECORDING_TABLE = (b"kipkip-records 2\n"
                      b"record ABC 50 50 1 0 2026-12-11 100 *\n"
                      b"record KIP 40 40 1 0 2026-12-10 100 *\n")


def case_no_recording(kipkip, work):
    data = short_levels(work / "data")
    (data / "kipkip-records.txt").write_bytes(NO_RECORDING_TABLE)
    script = Script()
    script.press(5, "b")
    script.press(15, "space")  # the first record chosen: it has nothing to watch
    script.write(work / "watch.txt")
    done = run(kipkip, "--headless", "--with-records", "--dir", data, "--input",
               work / "watch.txt", "--ticks", 60, "--trace", work / "watch.jsonl")
    trace = tracecompare.read_lines(str(work / "watch.jsonl"))
    check(trace[11]["menu"] == "records", "the records screen is not open: %s"
          % trace[11]["menu"])
    check(all(line["menu"] != "watching" for line in trace), "a game without recording played")
    check(trace[-1]["menu"] == "records", "the records screen closed: %s" % trace[-1]["menu"])
    check(done.stderr == "", "the run said %r" % done.stderr)
    check(sorted(path.name for path in data.iterdir() if "records" in path.name) ==
          ["kipkip-records.txt"] and
          (data / "kipkip-records.txt").read_bytes() == NO_RECORDING_TABLE,
          "the table was not kept as it was: %s" % sorted(p.name for p in data.iterdir()))
    listed = run(kipkip, "--records", "--dir", data).stdout.splitlines()
    check(len(listed) == 2, "--records lists %s" % listed)


# --- off ----------------------------------------------------------------------------------


def case_off(kipkip, work):
    data = short_levels(work / "data")
    (data / "kipkip-records.txt").write_bytes(b"damaged\n")
    script = Script()
    script.press(5, "b")
    script.press(20, "space")
    script.write(work / "b.txt")
    done = run(kipkip, "--headless", "--dir", data, "--input", work / "b.txt", "--ticks", 400,
               "--trace", work / "off.jsonl")
    trace = tracecompare.read_lines(str(work / "off.jsonl"))
    check(all(line["menu"] == "closed" for line in trace), "an overlay opened")
    check(trace[-1]["gameTick"] == 400, "game ticks were held")
    check(done.stderr == "", "the run said %r" % done.stderr)
    check(trace[-1]["scene"] == GAME_OVER, "the game did not end")
    check(not (data / "records").exists() and
          (data / "kipkip-records.txt").read_bytes() == b"damaged\n",
          "the run touched the records: %s" % sorted(p.name for p in data.iterdir()))
    # The pace marker alone shows the table and writes nothing, a game played to its end or not.
    ticks = many_games(work, "game.txt", 1, 5)
    run(kipkip, "--headless", "--pace-marker", "--dir", data, "--input", work / "game.txt",
        "--ticks", ticks)
    check(sorted(p.name for p in data.iterdir()) == ["files", "kipkip-records.txt", "kipkip.dat"]
          and (data / "kipkip-records.txt").read_bytes() == b"damaged\n",
          "the pace marker's run touched the records: %s"
          % sorted(p.name for p in data.iterdir()))


def case_fifos(kipkip, work):
    """A FIFO where the records file or the best record's pace should be is refused at once."""
    data = short_levels(work / "data")
    os.mkfifo(data / "kipkip-records.txt")
    done = run(kipkip, "--records", "--dir", data, status=1)
    check("not a regular file" in done.stderr, "--records said %r" % done.stderr)
    done = run(kipkip, "--check", data / "kipkip-records.txt", status=1)
    check("not a regular file" in done.stdout, "--check said %r" % done.stdout)
    done = run(kipkip, "--headless", "--with-records", "--dir", data, "--ticks", 10)
    check("not a regular file" in done.stderr, "the game said %r" % done.stderr)
    (data / "kipkip-records.txt").unlink()
    (data / "kipkip-records.txt").write_text(
        "kipkip-records 1\nrecord ABC 5 5 0 0 2026-12-11 100 0001.rec\n")
    (data / "records").mkdir()
    os.mkfifo(data / "records" / "0001.pace")
    run(kipkip, "--headless", "--with-records", "--pace-marker", "--dir", data, "--ticks", 10)
    check(stat.S_ISFIFO((data / "records" / "0001.pace").stat().st_mode), "the FIFO went")


def case_closed_in_entry(kipkip, work):
    """A run that ends while the initials are entered keeps the record with those offered."""
    data = short_levels(work / "data")
    script = Script()
    script.climb(5)
    script.press(ENTRY_AFTER - 100, "right", "up")  # "AAA" becomes "ABA", not yet confirmed
    script.write(work / "closed.txt")
    run(kipkip, "--headless", "--with-records", "--dir", data, "--input", work / "closed.txt",
        "--ticks", ENTRY_AFTER, "--trace", work / "closed.jsonl")
    trace = tracecompare.read_lines(str(work / "closed.jsonl"))
    check(trace[-1]["menu"] == "entry", "the run did not end in the entry")
    records, initials = read_records(data)
    check(len(records) == 1 and records[0][0] == "ABA",
          "the table holds %s, not the game with the initials shown" % records)
    check((data / "records" / records[0][7]).exists(), "the game's recording was not kept")
    check(initials == ["ABA"], "the last initials are %s" % initials)


# --- board_from_menu ----------------------------------------------------------------------


def case_board_from_menu(kipkip, work):
    """The board chosen from the menu over the title goes back to the menu on Escape, and the
    game is held all the while."""
    data = short_levels(work / "data")
    (data / "kipkip-records.txt").write_bytes(NO_RECORDING_TABLE)
    script = Script()
    script.press(5, "escape")
    chosen = script.press(9, "up", "up", "return") - 4  # RECORDS, two up from RESUME
    back = script.press(chosen + 10, "escape") - 4
    closed = script.press(back + 6, "escape") - 4
    script.write(work / "menu.txt")
    run(kipkip, "--headless", "--with-records", "--dir", data, "--input", work / "menu.txt",
        "--ticks", closed + 10, "--trace", work / "menu.jsonl")
    by_tick = {line["tick"]: line for line in tracecompare.read_lines(str(work / "menu.jsonl"))}
    expected = [(chosen - 1, "main/records"), (chosen, "records"), (back - 1, "records"),
                (back, "main/records"), (closed - 5, "main/records"), (closed, "closed")]
    for tick, where in expected:
        check(by_tick[tick]["menu"] == where, "at tick %d the trace says %r, not %r"
              % (tick, by_tick[tick]["menu"], where))
    held = {by_tick[tick]["gameTick"] for tick in range(5, closed)}
    check(len(held) == 1, "the game ticked under the menu and the board: %s" % sorted(held))


# --- no_height ----------------------------------------------------------------------------

EARLIER_TABLE = b"kipkip-records 1\nrecord OLD 0 2 0 0 2026-12-10 100 0001.rec\n"


def case_no_height(kipkip, work):
    data = short_levels(work / "data")
    (data / "kipkip-records.txt").write_bytes(EARLIER_TABLE)
    (data / "records").mkdir()
    (data / "records" / "0001.rec").write_text("an earlier version's recording\n")
    script = Script()
    script.press(5, "space")  # a game of three seconds standing still on the ground
    script.press(300, "space")  # the game-over screen: back to the title
    script.write(work / "still.txt")
    done = run(kipkip, "--headless", "--with-records", "--dir", data, "--input",
               work / "still.txt", "--ticks", 400, "--trace", work / "still.jsonl")
    trace = tracecompare.read_lines(str(work / "still.jsonl"))
    games = games_of(trace)
    check(len(games) == 1 and summary(games[0])[0] == 0,
          "the script did not play one game of 0 m: %s" % [summary(game) for game in games])
    check(all(line["menu"] == "closed" for line in trace), "the game of 0 m asked for initials")
    check(trace[-1]["scene"] != GAME_OVER, "the game-over screen was not left")
    check(done.stderr == "", "the run said %r" % done.stderr)
    check((data / "kipkip-records.txt").read_bytes() == EARLIER_TABLE and
          sorted(p.name for p in (data / "records").iterdir()) == ["0001.rec"],
          "the game of 0 m changed the records: %s" % sorted(p.name for p in data.iterdir()))
    listed = run(kipkip, "--records", "--dir", data).stdout.splitlines()
    check(len(listed) == 1 and "OLD" in listed[0], "--records lists %s" % listed)


# --- two_copies ---------------------------------------------------------------------------


def many_games(work, name, count, jumps):
    """A script of `count` games, each confirming the initials offered; its length in ticks."""
    script = Script()
    start = 5
    for _ in range(count):
        script.climb(start, jumps)
        after = script.press(start + ENTRY_AFTER, "space")
        start = script.press(after + 40, "space") + 60
    script.write(work / name)
    return start + 100


class DataLock:
    """The data directory's lock, as a copy of the game takes it."""

    def __init__(self, data):
        self.fd = os.open(data, os.O_RDONLY)
        fcntl.flock(self.fd, fcntl.LOCK_EX)

    def release(self):
        os.close(self.fd)


def wait_for_trace(path, process):
    """Until the run has written its first traced ticks: it has read the records by then."""
    for _ in range(3000):
        if path.exists() and path.stat().st_size > 0:
            return
        check(process.poll() is None, "the first copy ended before it was held")
        time.sleep(0.01)
    raise Failure("the first copy wrote no trace")


def case_two_copies(kipkip, work):
    data = short_levels(work / "data")
    common = ["--headless", "--with-records", "--dir", data]
    ticks_a = many_games(work, "a.txt", 6, 5)
    ticks_b = many_games(work, "b.txt", 6, 3)
    # The first copy reads the table, then is held before it keeps any game...
    lock = DataLock(data)
    first = subprocess.Popen([str(kipkip), *map(str, common), "--input", work / "a.txt",
                              "--ticks", str(ticks_a), "--trace", work / "a.jsonl"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    wait_for_trace(work / "a.jsonl", first)
    first.send_signal(signal.SIGSTOP)
    lock.release()
    # ...while the second plays and keeps all of its games; then the first goes on.
    run(kipkip, *common, "--input", work / "b.txt", "--ticks", ticks_b,
        "--trace", work / "b.jsonl")
    first.send_signal(signal.SIGCONT)
    _, errors = first.communicate(timeout=240)
    check(first.returncode == 0, "the first copy ended with status %d:\n%s"
          % (first.returncode, errors))

    games = [summary(game) for name in ("a.jsonl", "b.jsonl")
             for game in games_of(tracecompare.read_lines(str(work / name)))]
    # A game's seed is the clock's: one that climbs less than every record asks for no initials,
    # and the script's next presses then start a game of their own. Any game played counts.
    check(len(games) > 10, "the copies played %d games, too few to push one out of the table"
          % len(games))
    records, _ = read_records(data)
    # A game that ends at 0 m enters no table.
    best_ten = sorted((game[0] for game in games if game[0] > 0), reverse=True)[:10]
    check([int(record[1]) for record in records] == best_ten,
          "the table holds %s, not the best ten of %s"
          % ([record[1] for record in records], sorted(game[0] for game in games)))
    for record in records:
        check(list(map(int, record[1:5])) in games, "the record %s is no game's" % record)
        for name in (record[7], record[7].replace(".rec", ".pace")):
            check((data / "records" / name).exists(), "%s of %s is missing" % (name, record))
    kept = sorted(p.name for p in (data / "records").iterdir())
    check(len(kept) == 2 * len(best_ten), "the records folder holds %s" % kept)
    run(kipkip, "--headless", "--dir", data, "--ticks", 2, "--trace", work / "next.jsonl")
    high = tracecompare.read_lines(str(work / "next.jsonl"))[1]["hiScore"]  # read in tick 2
    check(high == best_ten[0], "kipkip.dat holds %d, not the best height %d"
          % (high, best_ten[0]))


def main(argv):
    cases = {"two_games": case_two_games, "bad_files": case_bad_files,
             "no_recording": case_no_recording, "off": case_off,
             "closed_in_entry": case_closed_in_entry, "no_height": case_no_height,
             "two_copies": case_two_copies, "fifos": case_fifos,
             "board_from_menu": case_board_from_menu}
    return run_case(argv, {name: (case, 1) for name, case in cases.items()}, __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""The performance report: every measured figure of docs/performance.md, in one run.

    python3 bench/report.py [--quick] [--before PROGRAM [--before-note TEXT]]

Installs what the benchmarks need (scripts/deps --bench: the FluidR3 SoundFont besides
TimGM6mb), builds the game and the benchmarks for Release (build/bench), then measures, one
after the other: the benchmarks of bench/, a --timedemo of a generated 16,000-tick recording,
and the game in a window replaying that recording, with each SoundFont and muted: the first
frame shown (median of 10 start-ups), the peak resident memory over 30 s of play, and the CPU
time and tick rate over 60 s. Windows open at --scale 3 on a virtual X server (Xvfb), so with
SDL's software renderer, and SDL's dummy audio device, so the music is rendered as in play.

Writes the date, the machine and the commit measured, and two Markdown tables (the
benchmarks, each beside its peer, and the window's figures beside their targets), into
docs/performance.md between the lines REPORT_BEGIN and REPORT_END, and prints them. --before
measures another build of the game (an older one) in the same run, in a column of its own;
--before-note says what that build is (its commit, what it lacks). --quick shortens the window
runs, for trying the script out: its figures are not the report's, so they are only printed.
"""
import argparse
import json
import os
import platform
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DOC = os.path.join(ROOT, "docs", "performance.md")
REPORT_BEGIN = ("<!-- bench/report.py writes the figures below: run it again rather than edit "
                "them. -->")
REPORT_END = "<!-- End of the figures bench/report.py writes. -->"
BUILD = os.path.join(ROOT, "build", "bench")
GAME = os.path.join(BUILD, "kipkip")
FONTS = {"FluidR3_GM": "/usr/share/sounds/sf2/FluidR3_GM.sf2",
         "TimGM6mb": "/usr/share/sounds/sf2/TimGM6mb.sf2"}
TICK_US = 20_000.0  # one tick of game time
PASS_US = 10_000.0  # one pass of the music sequencer

sys.path.insert(0, HERE)
from soak import write_script  # noqa: E402  (the soak run's plausible random play)


def build() -> None:
    subprocess.run([os.path.join(ROOT, "scripts", "deps"), "--bench"], check=True)
    subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release",
                    "-DKIPKIP_TESTS=OFF", "-DKIPKIP_BENCH=ON", "-DKIPKIP_WERROR=ON"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, f"-j{os.cpu_count()}"], check=True,
                   stdout=subprocess.DEVNULL)


def benchmarks(name: str) -> dict:
    """Real time in microseconds (the median where a benchmark repeats), and the counters."""
    out = subprocess.run([os.path.join(BUILD, "bench", name), "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    results = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("run_type") == "iteration" and b.get("repetitions", 1) > 1:
            continue
        key = b["run_name"].replace("/repeats:9", "")
        results[key] = dict(b, us=b["real_time"] * scale[b["time_unit"]])
    return results


def ns(us: float) -> str:
    if us < 1:
        return f"{us * 1000:.0f} ns"
    return f"{us:.2f} µs" if us < 1000 else f"{us / 1000:.2f} ms"


def ratio(a: float, b: float) -> str:
    return f"{a / b:.2f}×"


class Xvfb:
    def __enter__(self):
        self.display = ":93"
        self.process = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1920x1080x24"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        return self

    def env(self) -> dict:
        return dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy",
                    SDL_RENDER_DRIVER="software",
                    XDG_CONFIG_HOME=os.path.join(BUILD, "no-settings"))

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait()


def stats_line(text: str) -> dict:
    found = re.search(r"ticks (\d+), seconds ([\d.]+), ticks per second ([\d.]+), longest gap "
                      r"([\d.]+) ms, skipped (\d+), first frame ([\d.]+) ms", text)
    if not found:
        raise SystemExit(f"report: no --stats line in: {text}")
    keys = ["ticks", "seconds", "rate", "gap", "skipped", "first"]
    return dict(zip(keys, map(float, found.groups())), **refresh_figures(text, required=False))


def refresh_figures(text: str, required: bool = True) -> dict:
    """The refreshes of a --stats line (a window's, or a headless run's with --display-hz)."""
    found = re.search(r"refreshes (\d+), repeated (\d+), longest refresh gap ([\d.]+) ms", text)
    if not found:
        if required:
            raise SystemExit(f"report: no refreshes in: {text}")
        return {}
    return dict(zip(["refreshes", "repeated", "refresh_gap"], map(float, found.groups())))


def window_run(xvfb: Xvfb, game: str, options: list, cwd: str, scale: int = 3) -> dict:
    """One run in a window: its --stats figures, the CPU seconds it used (user and
    system) and its peak resident memory in MiB."""
    process = subprocess.Popen([game, "--stats", "--scale", str(scale), *options], env=xvfb.env(),
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               cwd=cwd)
    out = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise SystemExit(f"report: {game} {' '.join(options)} ended with {process.returncode}")
    return dict(stats_line(out), cpu=usage.ru_utime + usage.ru_stime, rss=usage.ru_maxrss / 1024)


def sound(font: str) -> list:
    return ["--mute"] if font == "muted" else ["--soundfont", FONTS[font]]


def measure_window(xvfb: Xvfb, game: str, recording: str, quick: bool, cwd: str,
                   smooth: bool = True) -> dict:
    """The window's figures of one build of the game, by name; `smooth`: the build draws the
    motion between ticks at the display's rate (the --before build may not)."""
    starts = 3 if quick else 10
    memory_ticks = 250 if quick else 1500
    cpu_ticks = 500 if quick else 3000
    figures = {}
    for font in ("FluidR3_GM", "TimGM6mb", "muted"):
        firsts = [window_run(xvfb, game, ["--ticks", "2", *sound(font)], cwd)["first"]
                  for _ in range(starts)]
        figures[f"first/{font}"] = statistics.median(firsts)
    for font in ("FluidR3_GM", "TimGM6mb"):
        run = window_run(xvfb, game, ["--replay", recording, "--ticks", str(memory_ticks),
                                      *sound(font)], cwd)
        figures[f"rss/{font}"] = run["rss"]
    # Each tick's frame as it is drawn, as every build before smooth motion showed it.
    each_tick = ["--no-interpolate"] if smooth else []
    for scale, font in ((3, "TimGM6mb"), (1, "muted")):
        run = window_run(xvfb, game, ["--replay", recording, "--ticks", str(cpu_ticks),
                                      *each_tick, *sound(font)], cwd, scale)
        figures[f"cpu/{scale}"] = run["cpu"] / run["seconds"]
        figures[f"rate/{scale}"] = run
    if smooth:
        for hz in (60, 144):
            run = window_run(xvfb, game, ["--replay", recording, "--ticks", str(cpu_ticks),
                                          "--display-hz", str(hz), *sound("TimGM6mb")], cwd)
            figures[f"cpu/smooth{hz}"] = run["cpu"] / run["seconds"]
            figures[f"refreshes/smooth{hz}"] = run
    return figures


def target_rows(ours: dict, before: dict | None, quick: bool) -> list:
    """(figure, target, ours, before, met) for each target of the window."""
    seconds = (5, 10) if quick else (30, 60)
    rows = []

    def row(what, target, show, key, met):
        rows.append((what, target, show(ours[key]), show(before[key]) if before else "",
                     "yes" if met(ours[key]) else "**no**"))

    muted_first = ours["first/muted"]
    for font in ("FluidR3_GM", "TimGM6mb", "muted"):
        row(f"first frame shown, {font}, median (`--stats`)",
            "≤ 1.3 × muted" if font == "FluidR3_GM" else "",
            lambda v: f"{v:.0f} ms", f"first/{font}",
            lambda v: v <= 1.3 * muted_first or font != "FluidR3_GM")
    for font, limit in (("FluidR3_GM", 76), ("TimGM6mb", 36)):
        row(f"peak resident memory, {seconds[0]} s of play with music, scale 3, {font}",
            f"≤ {limit} MiB", lambda v: f"{v:.1f} MiB", f"rss/{font}",
            lambda v, limit=limit: v <= limit)
    row(f"CPU for {seconds[1]} s of play, scale 3, software renderer, music (TimGM6mb)",
        "≤ 6 % of a core", lambda v: f"{v:.1%}", "cpu/3", lambda v: v <= 0.06)
    row(f"CPU for {seconds[1]} s of play, scale 1, muted", "≤ 1.5 % of a core",
        lambda v: f"{v:.1%}", "cpu/1", lambda v: v <= 0.015)
    for scale in (3, 1):
        row(f"ticks per second, longest gap, skipped ticks over {seconds[1]} s, scale {scale}",
            "50.0 ± 0.25, none skipped",
            lambda r: f"{r['rate']:.3f}, {r['gap']:.1f} ms, {r['skipped']:.0f}",
            f"rate/{scale}", lambda r: abs(r["rate"] - 50) <= 0.25 and r["skipped"] == 0)
    for hz in (60, 144):
        smooth_row(rows, ours, before,
                   f"CPU for {seconds[1]} s of play drawn between ticks at {hz} Hz, scale 3, "
                   "software renderer, music (TimGM6mb)", "≤ 10 % of a core",
                   lambda v: f"{v:.1%}", f"cpu/smooth{hz}", lambda v: v <= 0.10)
        smooth_row(rows, ours, before,
                   f"refreshes, repeated, longest refresh gap over {seconds[1]} s at {hz} Hz "
                   "(`--stats`)", "none repeated",
                   lambda r: f"{r['refreshes']:.0f}, {r['repeated']:.0f}, "
                             f"{r['refresh_gap']:.1f} ms",
                   f"refreshes/smooth{hz}", lambda r: r["repeated"] == 0)
    return rows


def smooth_row(rows, ours, before, what, target, show, key, met):
    """A row of a figure only a build with smooth motion has."""
    old = show(before[key]) if before and key in before else ""
    rows.append((what, target, show(ours[key]), old, "yes" if met(ours[key]) else "**no**"))


SMOOTHCHECK = os.path.join(ROOT, "tests", "e2e", "smoothcheck.py")
CLIMB = os.path.join(ROOT, "tests", "e2e", "games", "builtin_table", "game.rec")


def smoothcheck(*arguments) -> str:
    """tests/e2e/smoothcheck.py's line of figures."""
    run = subprocess.run([sys.executable, SMOOTHCHECK, *map(str, arguments)], capture_output=True,
                         text=True)
    if run.returncode != 0:
        raise SystemExit(f"report: smoothcheck {' '.join(map(str, arguments))}: "
                         f"{run.stdout}{run.stderr}")
    return run.stdout


def smooth_rows(recording: str, work: str, quick: bool) -> list:
    """(figure, target, ours, before, met) of the motion between ticks, measured headless as
    a display of each rate would show it: computed in the run, not from saved pictures."""
    seconds = 10 if quick else 60
    rows = []
    for hz in (60, 75, 120, 144):
        figures = {}
        for name, extra in (("on", []), ("off", ["--no-interpolate"])):
            out = subprocess.run([GAME, "--headless", "--mute", "--replay", recording, "--ticks",
                                  str(50 * seconds), "--display-hz", str(hz), "--stats", *extra],
                                 check=True, capture_output=True, text=True, cwd=work).stdout
            figures[name] = refresh_figures(out)
        rows.append((f"refreshes showing the same moment as the one before, {hz} Hz, {seconds} s "
                     "of a recorded climb (headless `--display-hz`)", "0",
                     f"{figures['on']['repeated']:.0f} of {figures['on']['refreshes']:.0f} "
                     f"(each tick's frame: {figures['off']['repeated']:.0f})", "",
                     "yes" if figures["on"]["repeated"] == 0 else "**no**"))
    for hz, ticks in ((60, 150), (144, 75)):
        line = smoothcheck("motion", GAME, CLIMB, os.path.join(ROOT, "assets", "bitmap",
                                                                "block.bmp"),
                           os.path.join(work, f"motion{hz}"), hz, ticks)
        found = re.search(r"farthest from the motion ([\d.]+) pixels across, ([\d.]+) down "
                          r"\(each tick's frame as it is: ([\d.]+) across, ([\d.]+) down\)", line)
        across, down, old_across, old_down = map(float, found.groups())
        rows.append((f"floors' distance from the game's motion at every refresh, {hz} Hz, from "
                     f"the pictures of {ticks} ticks of a climb: the camera (down) / a sliding "
                     "floor (across)", "≤ 1 work pixel",
                     f"{down:.1f} / {across:.1f} (each tick's frame: {old_down:.1f} / "
                     f"{old_across:.1f})", "",
                     "yes" if max(across, down) <= 1 else "**no**"))
    for hz in (60, 144):
        line = smoothcheck("latency", GAME, os.path.join(work, f"latency{hz}"), hz)
        found = re.search(r"shows ([\d.]+) ms after the tick that reads it, drawn between ticks; "
                          r"([\d.]+) ms", line)
        on, off = map(float, found.groups())
        rows.append((f"a jump pressed, from the tick that reads it to the first refresh showing "
                     f"it, {hz} Hz", "≤ 20 ms more than each tick's frame" if hz == 60 else "",
                     f"{on:.1f} ms (each tick's frame: {off:.1f} ms)", "",
                     "yes" if on <= off + 20 else "**no**"))
    return rows


def machine() -> str:
    model = "unknown CPU"
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    compiler = subprocess.run(["c++", "--version"], capture_output=True,
                              text=True).stdout.splitlines()[0]
    return (f"{model}, {os.cpu_count()} cores, "
            f"{platform.freedesktop_os_release().get('PRETTY_NAME', 'Linux')}, {compiler}, "
            f"Release build")


def commit() -> str:
    """The commit measured, and whether the tree measured differs from it."""
    def git(*arguments):
        return subprocess.run(["git", "-C", ROOT, *arguments], capture_output=True,
                              text=True).stdout.strip()
    head = git("rev-parse", "--short", "HEAD")
    if not head:
        return "no known commit"
    changed = git("status", "--porcelain", "--untracked-files=no")
    return f"commit {head}" + (" with changes not committed" if changed else "")


def report(rows: list, targets: list, args) -> str:
    """The figures as docs/performance.md holds them."""
    command = "python3 bench/report.py" + (" --before …" if args.before else "")
    lines = [f"Measured on {time.strftime('%Y-%m-%d')} by `{command}`: {machine()}, {commit()}."]
    if args.before:
        lines.append(f"Before: {args.before_note or args.before}, measured in the same run.")
    lines += ["", "| what | figure | beside |", "|---|---|---|"]
    lines += [f"| {what} | {figure} | {beside} |" for what, figure, beside in rows]
    lines += ["", "| figure | target | this build |" + (" before |" if args.before else "") +
              " met |", "|---|---|---|" + ("---|" if args.before else "") + "---|"]
    for what, target, figure, old, met in targets:
        lines.append(f"| {what} | {target} | {figure} |" + (f" {old} |" if args.before else "") +
                     f" {met} |")
    return "\n".join(lines) + "\n"


def write_report(text: str) -> bool:
    """Puts the figures between the document's markers; False when it has none."""
    with open(DOC, encoding="utf-8") as doc:
        old = doc.read()
    begin = old.find(REPORT_BEGIN + "\n")
    end = old.find(REPORT_END, begin + 1)
    if begin < 0 or end < 0:
        return False
    start = begin + len(REPORT_BEGIN) + 1
    with open(DOC, "w", encoding="utf-8") as doc:
        doc.write(old[:start] + "\n" + text + "\n" + old[end:])
    return True


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--before", help="another build of the game, measured beside")
    parser.add_argument("--before-note", help="what the --before build is, for the report")
    args = parser.parse_args()
    build()
    rows = []

    draw = benchmarks("kivdraw_bench")
    for bits, label in ((16, "5-6-5"), (32, "32-bit")):
        sizes = ["16/16", "32/32", "32/48", "320/240"]
        ours = [draw[f"BM_OurKeyedBlit/{s}/{bits}"]["us"] for s in sizes]
        sdl = [draw[f"BM_SdlKeyedBlit/{s}/{bits}"]["us"] for s in sizes]
        rows.append((f"keyed cell blits, {label}, 16×16 / 32×32 / 32×48 / 320×240",
                     " / ".join(map(ns, ours)),
                     "SDL_BlitSurface " + " / ".join(map(ns, sdl)) + ": " +
                     " / ".join(ratio(o, s) for o, s in zip(ours, sdl))))
    frame_copy = draw["BM_MemcpyFrame"]["us"]
    for name in ("Fade", "WhiteFade"):
        us = draw[f"BM_{name}"]["us"]
        rows.append((f"{name} of the 320×240 frame", ns(us),
                     f"memcpy of the frame {ns(frame_copy)}: {ratio(us, frame_copy)}"))
    typical = draw["BM_TypicalFrame"]["us"]
    rows.append(("a typical frame (background, 9 pictures, 150 cells, 3 numbers), shown, median",
                 ns(typical), f"a 20 ms tick: {typical / TICK_US:.2%}"))
    blended = draw["BM_BlendedFrame"]["us"]
    rows.append(("the typical frame drawn again between two ticks, median", ns(blended),
                 f"a refresh at 144 Hz: {blended / (1e6 / 144):.2%}"))

    scaler = benchmarks("framescaler_bench")
    for case, what, sdl, sdl_name in (
            ("BM_FrameScaler/", "", "BM_SdlBlitScaled", "SDL_BlitScaled"),
            ("BM_FrameScalerTo32/", " into 32 bits", "BM_SdlBlit16To32",
             "SDL's 16-to-32 blit of 960×720")):
        builds = {b["label"]: b["us"] for name, b in scaler.items() if name.startswith(case)}
        blit = scaler[sdl]["us"]
        rows.append((f"scaling the 320×240 frame to 960×720{what}, AVX2 / baseline",
                     f"{ns(builds.get('avx2', float('nan')))} / {ns(builds['baseline'])}",
                     f"{sdl_name} {ns(blit)}: {ratio(builds.get('avx2', float('nan')), blit)} / "
                     f"{ratio(builds['baseline'], blit)}"))

    toy = benchmarks("toybox_bench")
    rows.append(("loading the built-in scene", ns(toy["BM_LoadBuiltInScene"]["us"]),
                 f"a 20 ms tick: {toy['BM_LoadBuiltInScene']['us'] / TICK_US:.0%}"))
    update = toy["BM_UpdateAndDrawFullScene"]["us"]
    rows.append(("one update, draw and show, scene + 150 platforms, 15 coins, 5 enemies, median",
                 ns(update), f"a 20 ms tick: {update / TICK_US:.2%}"))

    texts = benchmarks("texdb_bench")
    rows.append(("data-text parsing, difficulty table / 1 MiB scene",
                 f"{texts['BM_DifficultyTable']['bytes_per_second'] / 1e6:.0f} MB/s / "
                 f"{texts['BM_SceneText1MiB']['bytes_per_second'] / 1e6:.0f} MB/s", ""))

    sound = benchmarks("sound_bench")
    mix = sound["BM_MixOneTick/64"]["us"]
    rows.append(("mixing 20 ms of 64 effect copies", ns(mix),
                 f"20 ms of sound: {mix / TICK_US:.2%}"))
    music = benchmarks("music_bench")
    rendered = music["BM_PassAndRender10ms"]["us"]
    chosen = "FluidR3" if os.path.exists("/usr/share/sounds/sf2/FluidR3_GM.sf2") else "TimGM6mb"
    rows.append((f"music: one sequencer pass + 10 ms of synthesis ({chosen}, the game's choice)",
                 ns(rendered), f"10 ms of sound: {rendered / PASS_US:.2%} of a core"))

    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "play.txt")
        recording = os.path.join(work, "play.rec")
        write_script(script, 16000, seed=7)
        subprocess.run([GAME, "--headless", "--ticks", "16000", "--input", script, "--record",
                        recording, "--mute"], check=True, cwd=work)
        demo = subprocess.run([GAME, "--timedemo", recording], check=True, capture_output=True,
                              text=True, cwd=work).stdout
        found = re.search(r"ticks per second (\d+), median ([\d.]+) us, 99th percentile ([\d.]+)",
                          demo)
        rate = float(found.group(1))
        rows.append(("`--timedemo` of a 16,000-tick recording (5 min 20 s of play)",
                     f"{rate:,.0f} ticks per second; median {found.group(2)} µs, 99th "
                     f"percentile {found.group(3)} µs a tick", f"real time: {rate / 50:,.0f}×"))

        with Xvfb() as xvfb:
            ours = measure_window(xvfb, GAME, recording, args.quick, work)
            before = (measure_window(xvfb, os.path.abspath(args.before), recording, args.quick,
                                     work, smooth=False) if args.before else None)
        targets = target_rows(ours, before, args.quick) + smooth_rows(recording, work,
                                                                      args.quick)

    text = report(rows, targets, args)
    print(text)
    if not args.quick and not write_report(text):
        print(f"report: {DOC} lacks the lines that hold the figures:\n{REPORT_BEGIN}\n"
              f"{REPORT_END}", file=sys.stderr)
        return 1
    return 0 if all(met == "yes" for *_, met in targets) else 1


if __name__ == "__main__":
    sys.exit(main())

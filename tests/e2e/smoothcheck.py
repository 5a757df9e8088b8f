#!/usr/bin/env python3
"""Smooth motion at a display's rate, measured from the pictures the game saves.

A recorded climb is replayed twice: once saving every tick's frame (--frames), once as a display
of HZ refreshes a second would show it (--display-hz HZ --frames). In every picture the floors
are found by their left end, one cell of the floor bitmap matched pixel for pixel, so each
visible floor gives its place on the screen: its row follows the camera, its column the floor's
slide. Refresh k comes k/HZ seconds after the first tick; the game's own motion at that moment,
a tick behind (the newest tick blended from the one before it), is the floor's place in the two
tick pictures around it, interpolated. Every floor in every refresh must be within one pixel of
that place on each axis. A floor that jumped (it wrapped round the edge, came into view) or that
the picture's edge cuts in either tick is not measured. Without interpolation the same measure
must find the stutter, so the check is known to be able to fail. The two replays' traces and
--shot pictures must be the same byte for byte.

The latency of a key press at a display's rate: two runs from an input script, the second with
a jump pressed, both shown at HZ; the first refresh whose picture differs is the first that shows
the press, timed from the start of the tick that reads it. Drawing between ticks shows the game a
tick late, but may delay the press by no more than that tick.

usage: smoothcheck.py motion KIPKIP RECORDING BLOCK_BMP WORK HZ TICKS
       smoothcheck.py latency KIPKIP WORK HZ
"""
import os
import shutil
import struct
import subprocess
import sys
from pathlib import Path

from e2echeck import Failure, check

FARTHEST_BETWEEN = 32  # work pixels a thing may move in a tick and still be blended


def palette_bitmap(path: Path):
    """An 8-bit BMP's pixels as (r, g, b), rows top first."""
    data = path.read_bytes()
    offset = struct.unpack_from("<I", data, 10)[0]
    header = struct.unpack_from("<I", data, 14)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    colours = struct.unpack_from("<I", data, 46)[0] or 256
    palette = [tuple(data[14 + header + 4 * i:14 + header + 4 * i + 3][::-1])
               for i in range(colours)]
    stride = (width + 3) & ~3
    rows = []
    for y in range(abs(height)):
        source = abs(height) - 1 - y if height > 0 else y
        rows.append([palette[data[offset + source * stride + x]] for x in range(width)])
    return rows


def as_shown(colour):
    """A colour as a 5-6-5 work surface keeps it and a saved frame widens it again."""
    r, g, b = colour
    r5, g6, b5 = r >> 3, g >> 2, b >> 3
    return ((r5 << 3) | (r5 >> 2), (g6 << 2) | (g6 >> 4), (b5 << 3) | (b5 >> 2))


def frame_rows(path: Path):
    """A saved 24-bit frame's rows, top first, as bytes of B, G, R."""
    data = path.read_bytes()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) & ~3
    return [data[offset + (height - 1 - y) * stride:offset + (height - 1 - y) * stride + width * 3]
            for y in range(height)]


class FloorFinder:
    """Finds the left ends of the floors: the first 16x16 cell of the floor bitmap."""

    def __init__(self, bitmap: Path):
        cell = [row[:16] for row in palette_bitmap(bitmap)[:16]]
        black = (0, 0, 0)  # transparent
        self.rows = []
        for y, row in enumerate(cell):
            opaque = [x for x, c in enumerate(row) if c != black]
            if opaque and opaque == list(range(opaque[0], opaque[-1] + 1)):
                pattern = b"".join(bytes(as_shown(c)[::-1]) for c in row[opaque[0]:opaque[-1] + 1])
                self.rows.append((y, opaque[0], pattern))
        check(len(self.rows) >= 8, "the floor bitmap has too few solid rows to be found by")
        self.anchor = max(self.rows, key=lambda r: len(set(r[2])))

    def find(self, rows):
        places = []
        ay, ax, pattern = self.anchor
        for y in range(len(rows) - 15):
            line = rows[y + ay]
            start = line.find(pattern)
            while start != -1:
                if start % 3 == 0:
                    x = start // 3 - ax
                    if all(rows[y + ry][(x + rx) * 3:(x + rx) * 3 + len(p)] == p
                           for ry, rx, p in self.rows):
                        places.append((x, y))
                start = line.find(pattern, start + 1)
        return places


PRESSED_AT = 40  # the tick that reads the jump


def frames_of(kipkip, work: Path, ticks, extra):
    """Runs the game headless for `ticks`, saving its frames in work/frames; their paths."""
    frames = work / "frames"
    shutil.rmtree(work, ignore_errors=True)
    frames.mkdir(parents=True)
    run = subprocess.run([kipkip, "--headless", "--mute", "--ticks", str(ticks), "--frames",
                          str(frames), "--trace", str(work / "trace"),
                          "--shot", f"{ticks // 2}:{work / 'shot.bmp'}", *extra],
                         capture_output=True, text=True)
    check(run.returncode == 0, f"the run {' '.join(extra)} ended with {run.returncode}: "
          f"{run.stderr}")
    return sorted(frames.iterdir())


def replay(kipkip, recording, work: Path, ticks, extra):
    return frames_of(kipkip, work, ticks, ["--replay", recording, *extra])


def nearest(places, place):
    best = min(places, key=lambda p: abs(p[0] - place[0]) + abs(p[1] - place[1]), default=None)
    if best is None or max(abs(best[0] - place[0]), abs(best[1] - place[1])) > FARTHEST_BETWEEN:
        return None
    return best


def worst_error(finder, ticks, refreshes, hz):
    """The largest distance of a floor in a refresh from its place in the game's own motion,
    across (the slide) and down (the camera), and how many floors were measured."""
    tick_places = [finder.find(frame_rows(path)) for path in ticks]
    worst, measured = [0.0, 0.0], 0
    for k, path in enumerate(refreshes):
        # Tick n (from 1) is due (n - 1)/50 s after the first; the refresh shows the newest
        # tick blended from the one before by the part of a tick that has passed.
        passed = k * 50 / hz
        newest = int(passed) + 1
        between = passed - int(passed)
        if newest < 2 or newest > len(ticks):
            continue
        for place in finder.find(frame_rows(path)):
            # A floor partly out of the picture in either tick cannot be measured there.
            now = nearest(tick_places[newest - 1], place)
            before = nearest(tick_places[newest - 2], now) if now is not None else None
            if before is None:
                continue
            expected = tuple(b + (n - b) * between for b, n in zip(before, now))
            for axis in (0, 1):
                worst[axis] = max(worst[axis], abs(place[axis] - expected[axis]))
            measured += 1
    return worst, measured


def latency_ms(kipkip, work: Path, hz, interpolate):
    """From the start of the tick that reads a jump to the first refresh that shows it."""
    ticks = PRESSED_AT + 10
    work.mkdir(parents=True, exist_ok=True)
    # Space on the title starts a game; the hero stands on the first floor when he jumps. The
    # game is recorded, so that both runs have its seeds, and the jump written into a copy.
    script = work / "start.txt"
    script.write_text("3 space\n4 none\n")
    still = work / "still.rec"
    frames_of(kipkip, work / "record", ticks, ["--input", str(script), "--record", str(still)])
    lines = still.read_text().splitlines(keepends=True)
    check(lines[-1] == f"{ticks} none\n", f"the recording ends with {lines[-1]!r}")
    jump = work / "jump.rec"
    jump.write_text("".join(lines[:-1]) + f"{PRESSED_AT} space\n{PRESSED_AT + 1} none\n" +
                    lines[-1])
    extra = ["--display-hz", str(hz)] + ([] if interpolate else ["--no-interpolate"])
    unpressed = replay(kipkip, str(still), work / "still", ticks, extra)
    pressed = replay(kipkip, str(jump), work / "jumped", ticks, extra)
    for k, (a, b) in enumerate(zip(unpressed, pressed)):
        if a.read_bytes() != b.read_bytes():
            return (k / hz - (PRESSED_AT - 1) / 50) * 1000
    raise Failure(f"no refresh at {hz} Hz shows the jump")


def latency(kipkip, work, hz):
    hz, work = int(hz), Path(work)
    on = latency_ms(kipkip, work, hz, True)
    off = latency_ms(kipkip, work, hz, False)
    check(off >= 0 and on >= 0, "a refresh shows the jump before the tick that reads it")
    check(on <= off + 20, f"at {hz} Hz the jump shows {on:.1f} ms after its tick drawn between "
          f"ticks, {off:.1f} ms as each tick is: more than a tick later")
    print(f"{hz} Hz: the jump shows {on:.1f} ms after the tick that reads it, drawn between "
          f"ticks; {off:.1f} ms with each tick's frame as it is")
    shutil.rmtree(work)


def motion(kipkip, recording, block, work, hz, ticks):
    hz, ticks, work = int(hz), int(ticks), Path(work)
    finder = FloorFinder(Path(block))
    per_tick = replay(kipkip, recording, work / "ticks", ticks, [])
    check(len(per_tick) == ticks, f"{len(per_tick)} tick frames, not {ticks}")
    smooth = replay(kipkip, recording, work / "smooth", ticks, ["--display-hz", str(hz)])
    check(len(smooth) == (ticks - 1) * hz // 50 + 1 or len(smooth) == ticks * hz // 50,
          f"{len(smooth)} refresh frames for {ticks} ticks at {hz} Hz")
    check(smooth[0].name == "0000000000.bmp", "the refreshes are numbered from 0")
    for name in ("trace", "shot.bmp"):
        check((work / "ticks" / name).read_bytes() == (work / "smooth" / name).read_bytes(),
              f"the {name} differs when the frames are shown at {hz} Hz")
    worst, measured = worst_error(finder, per_tick, smooth, hz)
    check(measured >= len(smooth), f"only {measured} floors found in {len(smooth)} refreshes")
    check(max(worst) <= 1.0, f"a floor at {hz} Hz is {max(worst):.2f} pixels from the game's "
          "motion")
    stutter = replay(kipkip, recording, work / "stutter", ticks,
                     ["--display-hz", str(hz), "--no-interpolate"])
    stuttered, _ = worst_error(finder, per_tick, stutter, hz)
    check(max(stuttered) > 1.0, f"without interpolation the floors are still within a pixel "
          f"({max(stuttered):.2f}): the measure cannot tell")
    print(f"{hz} Hz: {measured} floors in {len(smooth)} refreshes, farthest from the motion "
          f"{worst[0]:.2f} pixels across, {worst[1]:.2f} down (each tick's frame as it is: "
          f"{stuttered[0]:.2f} across, {stuttered[1]:.2f} down)")
    shutil.rmtree(work)


def main():
    modes = {"motion": (motion, 6), "latency": (latency, 3)}
    if len(sys.argv) < 2 or sys.argv[1] not in modes or len(sys.argv) != modes[sys.argv[1]][1] + 2:
        sys.exit(__doc__)
    modes[sys.argv[1]][0](*sys.argv[2:])


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        sys.exit(f"FAIL: {failure}")

#!/usr/bin/env python3
"""Puts what the browser tests need beside the page, and what the desktop build makes of it in a
folder of its own (scripts/webtest runs it before the tests):

    stage.py KIPKIP SITE DESKTOP_OUT GAME_DIR...

For each stored game (tests/e2e/games/NAME/) SITE/games/NAME/ gets game.rec and, when the game
was played on a difficulty table of its own, data/ (the built-in scene and art as files with that
table, as the desktop's end-to-end cases build it) with data/index.txt naming its files, as the
page's &data= wants them; DESKTOP_OUT/NAME.jsonl is the trace of the desktop build's replay of
it on the same data. DESKTOP_OUT/title.bmp is the desktop's frame of the title screen, DESKTOP_OUT/menu.bmp the same
screen with the menu opened over it by Escape.
"""

import os
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "e2e"))
from replaycases import make_data_dir  # noqa: E402

# A tick well into the title screen (its fade-in done), for the frame the page's is held to.
TITLE_TICK = 100
# Escape pressed on the title, and a tick when the menu it opens has long been drawn.
MENU_SCRIPT = "%d escape\n%d none\n" % (TITLE_TICK, TITLE_TICK + 2)
MENU_TICK = TITLE_TICK + 50


def desktop(kipkip, *args, settings):
    # No settings file of whoever runs the tests: the page has none either.
    env = dict(os.environ, XDG_CONFIG_HOME=str(settings))
    done = subprocess.run([str(kipkip), *map(str, args)], capture_output=True, text=True, env=env)
    if done.returncode != 0:
        sys.exit("stage.py: kipkip %s ended with status %d:\n%s" %
                 (" ".join(map(str, args)), done.returncode, done.stderr))


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__.strip().splitlines()[3].strip())
    kipkip, site, out = Path(sys.argv[1]).resolve(), Path(sys.argv[2]), Path(sys.argv[3])
    out.mkdir(parents=True, exist_ok=True)
    settings = out / "no-settings"
    settings.mkdir(exist_ok=True)
    for game in map(Path, sys.argv[4:]):
        name = game.name
        served = site / "games" / name
        served.mkdir(parents=True, exist_ok=True)
        (served / "game.rec").write_bytes((game / "game.rec").read_bytes())
        table = game / "files" / "dificulty.dat"
        if table.exists():
            data = make_data_dir(served / "data", table.read_bytes())
            names = sorted(str(p.relative_to(data)) for p in data.rglob("*") if p.is_file())
            (data / "index.txt").write_text("".join(n + "\n" for n in names))
        else:
            data = make_data_dir(out / "empty-data" / name, None)
        desktop(kipkip, "--headless", "--replay", served / "game.rec", "--trace",
                out / (name + ".jsonl"), "--dir", data, settings=settings)
    title_data = make_data_dir(out / "title", None)
    desktop(kipkip, "--headless", "--ticks", TITLE_TICK, "--shot",
            "%d:%s" % (TITLE_TICK, out / "title.bmp"), "--dir", title_data, settings=settings)
    menu_script = out / "menu.txt"
    menu_script.write_text(MENU_SCRIPT)
    desktop(kipkip, "--headless", "--input", menu_script, "--ticks", MENU_TICK, "--shot",
            "%d:%s" % (MENU_TICK, out / "menu.bmp"), "--dir", title_data, settings=settings)
    return 0


if __name__ == "__main__":
    sys.exit(main())

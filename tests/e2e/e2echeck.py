"""What every end-to-end case script reports a failed check with, and how it runs the case its
command line names."""

import sys
from pathlib import Path


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run_case(argv, cases, usage):
    """Runs the case that argv[1] names: `cases` maps each name to its function and how many
    paths it takes; argv holds those paths, then the case's own work folder, made if missing.
    Prints "ok" or "FAIL: ..." and gives the exit status: 0, 1, or 2 for a wrong command line."""
    if len(argv) < 3 or argv[1] not in cases or len(argv) != cases[argv[1]][1] + 3:
        print(usage.strip(), file=sys.stderr)
        return 2
    function = cases[argv[1]][0]
    work = Path(argv[-1]).resolve()
    work.mkdir(parents=True, exist_ok=True)
    try:
        function(*[Path(a).resolve() for a in argv[2:-1]], work)
    except Failure as failure:
        print("FAIL: %s" % failure)
        return 1
    print("ok")
    return 0

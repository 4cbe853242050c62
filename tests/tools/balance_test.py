#!/usr/bin/python3
"""The balance report on a real local Dask cluster of two workers: levels 1 and 2 played once
per skill and save, the page with its maps; and games that fail, or whose worker is killed
under them, tried once more and then reported, never dropped.

    /usr/bin/python3 tests/tools/balance_test.py build/app/chamber-run
"""

import json
import os
import stat
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
BALANCE = SOURCE / "app" / "tools" / "balance.py"
# CTest's code for a test that cannot run here (checked before any test starts).
SKIPPED = 77


def report(game, out, *extra):
    return subprocess.run(
        [sys.executable, str(BALANCE), "--game", str(game), "--assets", str(SOURCE / "assets"),
         "--runs", "1", "--jobs", "2", "--levels", "1-2", "--out", str(out), *extra],
        capture_output=True, text=True, timeout=120)


def lines(path):
    return [json.loads(line) for line in Path(path).read_text().splitlines() if line.strip()]


class BalanceOnClusterTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="balance-test-")
        self.out = Path(self.folder.name, "report")

    def tearDown(self):
        self.folder.cleanup()

    def test_plays_every_game_and_shows_each_map_beside_its_win_rate(self):
        result = report(GAME, self.out)
        self.assertEqual(result.returncode, 0, result.stderr[-3000:])
        runs = lines(self.out / "runs.jsonl")
        # 2 levels x 3 skills x 2 saves, each game once.
        self.assertEqual(sorted((r["save"], r["level"], r["skill"]) for r in runs),
                         sorted((save, level, skill) for save in ("fresh", "progress")
                                for level in (1, 2) for skill in ("none", "best", "noisy")))
        self.assertTrue(all(r["outcome"] in ("won", "lost", "unfinished") for r in runs))
        self.assertIn("14 of 14 games, 0 failed", result.stderr)
        page = (self.out / "index.html").read_text()
        self.assertIn("Every game finished.", page)
        for level in (1, 2):
            picture = self.out / "maps" / f"level{level:02d}.png"
            self.assertGreater(picture.stat().st_size, 10_000)
            self.assertIn(f'<img src="maps/level{level:02d}.png"', page)
        # The level-2 progress save is the one the campaign left after level 1: money earned.
        save = json.loads((self.out / "saves" / "level02.json").read_text())
        self.assertEqual(save["ints"]["Level"], 2)
        self.assertGreater(save["floats"].get("Money", 0), 0)

    def test_a_game_that_fails_twice_is_reported_and_a_killed_worker_costs_one_retry(self):
        marker = Path(self.folder.name, "worker-killed")
        # The first noisy game kills the worker playing it; every game of the skill that never
        # steers fails, also when tried again.
        wrapper = Path(self.folder.name, "flaky-game")
        wrapper.write_text(f"""#!/bin/sh
case "$*" in
  *"--bot-skill none"*) echo "flaky: refusing to play" >&2; exit 3 ;;
  *"--bot-skill noisy"*) if mkdir "{marker}" 2>/dev/null; then kill -9 $PPID; sleep 5; fi ;;
esac
exec "{GAME}" "$@"
""")
        wrapper.chmod(wrapper.stat().st_mode | stat.S_IXUSR)
        result = report(wrapper, self.out)
        self.assertEqual(result.returncode, 1, result.stderr[-3000:])
        self.assertTrue(marker.exists())
        runs = lines(self.out / "runs.jsonl")
        self.assertEqual(sorted((r["save"], r["level"], r["skill"]) for r in runs),
                         sorted((save, level, skill) for save in ("fresh", "progress")
                                for level in (1, 2) for skill in ("best", "noisy")))
        failures = json.loads((self.out / "failures.json").read_text())
        self.assertEqual(sorted((f["save"], f["level"], f["skill"]) for f in failures),
                         sorted((save, level, "none") for save in ("fresh", "progress")
                                for level in (1, 2)))
        # A game sharing the killed worker may have its second try ended by that death.
        self.assertTrue(all("exit 3" in f["error"] or "KilledWorker" in f["error"]
                            for f in failures), failures)
        page = (self.out / "index.html").read_text()
        self.assertIn("4 game(s) failed twice", page)
        self.assertIn("flaky: refusing to play", page)


if __name__ == "__main__":
    GAME = Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else None
    if not GAME or not os.access(GAME, os.X_OK):
        sys.exit("usage: balance_test.py PATH-TO-chamber-run")
    try:
        __import__("distributed")
        __import__("matplotlib")
    except ImportError as missing:
        print(f"skipped: {missing} (make deps installs python3-distributed and "
              "python3-matplotlib)")
        sys.exit(SKIPPED)
    unittest.main()

#!/usr/bin/python3
"""The balance report: every level played many times by each bot skill, headless, from a fresh
save and from the save a player would have on reaching it; every game is a task on a Dask
cluster, and the level log lines the games write are added up into an HTML page with charts
and a map of each level.

    /usr/bin/python3 app/tools/balance.py --game build/app/chamber-run --runs 24 --out balance
    /usr/bin/python3 app/tools/balance.py --scheduler tcp://10.0.0.5:8786 --levels 1-2

Without --scheduler a cluster of --jobs workers is started on this machine for the run.
Debian's matplotlib and distributed are for Debian's Python, so this runs under /usr/bin/python3
(`make balance`).
"""

import argparse
import hashlib
import html
import json
import logging
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from collections import Counter, defaultdict
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import level_maps  # noqa: E402  (beside this file)

SKILLS = ["none", "best", "noisy"]
SAVES = ["fresh", "progress"]
SAVE_TITLES = {"fresh": "fresh save", "progress": "save of a player reaching the level"}
SKILL_COLOURS = {"none": "#8d99ae", "best": "#2a9d8f", "noisy": "#e76f51"}
# The stored key of the level to play next, as the save file names it.
LEVEL_KEY = "Level"
# A game that fails, or whose worker dies under it, is played once more before it is reported.
ATTEMPTS = 2


def level_names(assets):
    names = {}
    for number, path in enumerate(sorted(Path(assets, "levels").glob("*.json")), start=1):
        try:
            names[number] = json.loads(path.read_text()).get("name", path.stem)
        except (OSError, ValueError):
            names[number] = path.stem
    return names


def parse_levels(text, count):
    """"1-4", "2,5,7-9" or "" (every level) -> level numbers; ValueError names a bad part."""
    if not text:
        return list(range(1, count + 1))
    levels = set()
    for part in text.split(","):
        first, dash, last = part.strip().partition("-")
        if not first.isdigit() or (dash and not last.isdigit()):
            raise ValueError(f"'{part}' is not a level or a range like 1-4")
        low, high = int(first), int(last) if dash else int(first)
        if not 1 <= low <= high <= count:
            raise ValueError(f"'{part}': the levels are 1 to {count}")
        levels.update(range(low, high + 1))
    return sorted(levels)


def save_with_level(source, level):
    """The text of a copy of the save `source` (text, or None for an empty one) that plays
    `level` next."""
    data = json.loads(source) if source else {"version": 1, "ints": {}, "floats": {}}
    data.setdefault("ints", {})[LEVEL_KEY] = level
    return json.dumps(data)


def assets_bundle(folder):
    """Every file of the assets folder, so that tasks carry the levels being tuned to workers
    on other machines; and a digest naming that version."""
    files = {str(path.relative_to(folder)): path.read_bytes()
             for path in sorted(Path(folder).rglob("*")) if path.is_file()}
    digest = hashlib.sha256()
    for name, data in files.items():
        digest.update(name.encode() + b"\0" + hashlib.sha256(data).digest())
    return files, digest.hexdigest()[:16]


# --- What runs on a worker. These functions travel to the workers with the tasks (Dask
# pickles a script's own functions by value), so a worker needs no copy of this script.

def worker_folder():
    """The worker's own scratch folder (removed with the worker), or the system's."""
    try:
        from distributed import get_worker
        return Path(get_worker().local_directory)
    except (ImportError, ValueError):
        return Path(tempfile.gettempdir())


def unpacked_assets(bundle, digest):
    """The bundle as a folder on this worker, unpacked once per version. Threads of one worker
    may race for it: each unpacks into a folder of its own and the first rename wins."""
    target = worker_folder() / f"assets-{digest}"
    if target.is_dir():
        return target
    staging = Path(tempfile.mkdtemp(dir=worker_folder(), prefix="assets-"))
    for name, data in bundle.items():
        path = staging / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    try:
        staging.rename(target)
    except OSError:
        shutil.rmtree(staging, ignore_errors=True)
    return target


def game_digest(game):
    """What a worker finds at the game's path: a digest of the program, or why there is none."""
    try:
        if not os.access(game, os.X_OK):
            return "missing: no program at " + game
        return hashlib.sha256(Path(game).read_bytes()).hexdigest()[:16]
    except OSError as error:
        return f"missing: {error}"


class GameFailed(Exception):
    pass


def play(game, bundle, digest, save, level, skill, seed, fixed_dt):
    """One level from a copy of the save text `save` (None: a fresh one). Returns the level
    log's line and the save the game left; raises GameFailed when the game did not finish."""
    assets = unpacked_assets(bundle, digest)
    run = Path(tempfile.mkdtemp(dir=worker_folder(), prefix="run-"))
    try:
        prefs = run / "prefs.json"
        prefs.write_text(save_with_level(save, level))
        log = run / "level.jsonl"
        command = [game, "--headless", "--assets", str(assets), "--autoplay", "--levels", "1",
                   "--bot-skill", skill, "--seed", str(seed), "--fixed-dt", str(fixed_dt),
                   "--prefs", str(prefs), "--level-log", str(log)]
        result = subprocess.run(command, capture_output=True, text=True,
                                env=dict(os.environ, ALSOFT_DRIVERS="null"))
        try:
            lines = [json.loads(line) for line in log.read_text().splitlines() if line.strip()]
        except (OSError, ValueError):
            lines = []
        if result.returncode != 0 or not lines:
            tail = result.stderr.strip().splitlines()[-3:]
            raise GameFailed(f"exit {result.returncode}, {len(lines)} level line(s)"
                             + (": " + " | ".join(tail) if tail else ""))
        return {"line": lines[0], "after": prefs.read_text()}
    finally:
        shutil.rmtree(run, ignore_errors=True)


# --- The client's side: submitting, retrying, and following the games as they finish.

class Progress:
    """One line on the console: a bar, done of total, failures, and the time left at the pace
    so far. On a terminal it is redrawn in place; in a log, a line every tenth."""

    def __init__(self, total, stream=sys.stderr, width=30):
        self.total, self.stream, self.width = total, stream, width
        self.started = time.monotonic()
        self.tty = stream.isatty()
        self.shown_tenth = -1

    def show(self, done, failed, retried):
        self.total = max(self.total, done)
        elapsed = time.monotonic() - self.started
        filled = self.width * done // self.total if self.total else self.width
        left = "--:--"
        if done:
            seconds = int(elapsed / done * (self.total - done))
            left = f"{seconds // 60}:{seconds % 60:02d}"
        line = (f"balance: [{'#' * filled}{'.' * (self.width - filled)}] {done} of {self.total}"
                f" games, {failed} failed, {retried} retried, {left} left")
        if self.tty:
            self.stream.write("\r" + line + ("\n" if done == self.total else ""))
        elif done == self.total or 10 * done // max(self.total, 1) > self.shown_tenth:
            self.shown_tenth = 10 * done // max(self.total, 1)
            self.stream.write(line + "\n")
        self.stream.flush()


class Games:
    """The games of one report on a Dask client: each submitted as a task, tried again once
    when it fails or its worker dies, and handed on as it finishes."""

    def __init__(self, client, game, bundle, digest, fixed_dt):
        from distributed import as_completed
        self.client, self.game, self.digest, self.fixed_dt = client, game, digest, fixed_dt
        # Sent to every worker once, not with every task.
        self.bundle = client.scatter(bundle, broadcast=True, hash=False)
        self.running = as_completed()
        self.tasks = {}
        self.retried = 0

    def submit(self, what, save, level, skill, seed, attempt=1):
        key = (f"{what['kind']}-L{level}-{skill}-s{seed}-{what.get('save', '')}-try{attempt}"
               f"-{self.digest}")
        future = self.client.submit(play, self.game, self.bundle, self.digest, save, level, skill,
                                    seed, self.fixed_dt, key=key, pure=False)
        self.tasks[future.key] = (what, save, level, skill, seed, attempt)
        self.running.add(future)

    def finished(self):
        """Yields (what, level, skill, seed, result or None, error text or None) as games end;
        a failed first attempt is submitted again and not yielded."""
        for future in self.running:
            what, save, level, skill, seed, attempt = self.tasks.pop(future.key)
            if future.status == "finished":
                yield what, level, skill, seed, future.result(), None
                continue
            try:
                error = future.exception()
                text = f"{type(error).__name__}: {error}"
            except Exception as unknown:  # a cancelled or lost future has no exception to give
                text = f"{future.status}: {unknown}"
            future.release()
            if attempt < ATTEMPTS:
                self.retried += 1
                self.submit(what, save, level, skill, seed, attempt + 1)
            else:
                yield what, level, skill, seed, None, text


def check_workers(client, game):
    """Every worker must find the same game at the same path; returns the workers' count."""
    local = game_digest(game)
    found = client.run(game_digest, game)
    if not found:
        sys.exit("balance: the scheduler has no worker; start some with dask-worker (README)")
    missing = {worker: text for worker, text in found.items() if text.startswith("missing")}
    if missing:
        lines = "\n".join(f"  {worker}: {text}" for worker, text in sorted(missing.items()))
        sys.exit(f"balance: {len(missing)} worker(s) cannot run the game at '{game}' (every worker "
                 f"needs the same build at the same path; see the README):\n{lines}")
    other = sorted(worker for worker, text in found.items() if text != local)
    if other:
        print(f"balance: warning: {len(other)} worker(s) have another build at '{game}': "
              f"{', '.join(other)}", file=sys.stderr)
    return len(found)


def local_cluster(jobs, workdir):
    """A cluster of `jobs` single-threaded worker processes on this machine, for this run only:
    loopback, ports chosen by the system, no dashboard, so runs side by side never clash."""
    import dask
    from distributed import LocalCluster
    # A worker holds only the game it plays, and a worker's death fails its game at once: the
    # report, not the scheduler, decides on the one retry.
    dask.config.set({"distributed.scheduler.allowed-failures": 0,
                     "distributed.scheduler.worker-saturation": 1.0})
    return LocalCluster(n_workers=jobs, threads_per_worker=1, processes=True, host="127.0.0.1",
                        scheduler_port=0, dashboard_address=None, silence_logs=logging.CRITICAL,
                        local_directory=workdir)


def connect(args, workdir):
    try:
        from distributed import Client
    except ImportError:
        sys.exit("balance: Dask's distributed is missing; `make balance-deps` installs "
                 "python3-distributed")
    if args.scheduler:
        try:
            return Client(args.scheduler, timeout=args.connect_timeout), None
        except (OSError, TimeoutError) as error:
            sys.exit(f"balance: no scheduler at {args.scheduler}: {error}")
    cluster = local_cluster(args.jobs, workdir)
    return Client(cluster), cluster


def measure(args, levels, workdir):
    """Plays every game of the report; returns the level lines and the games that failed twice.

    The progress saves come from one noisy player (the campaign) playing levels 1 to the last
    asked for in order; the game moves on after a lost level too, so each level is played
    once. The runs from the save of level L go out as soon as the campaign reaches L."""
    saves = Path(args.out, "saves")
    saves.mkdir(parents=True, exist_ok=True)
    bundle, digest = assets_bundle(args.assets)
    client, cluster = connect(args, workdir)
    try:
        workers = check_workers(client, os.path.abspath(args.game))
        where = args.scheduler or "a local cluster"
        print(f"balance: {workers} worker(s) on {where}", flush=True)
        games = Games(client, os.path.abspath(args.game), bundle, digest, args.fixed_dt)
        started = time.monotonic()
        wanted = set(levels)
        per_save = len(levels) * len(args.skills) * args.runs
        total = per_save * len(SAVES) + max(levels)

        def campaign(level, save):
            Path(saves, f"level{level:02d}.json").write_text(save_with_level(save, level))
            games.submit({"kind": "campaign", "before": save}, save, level, args.campaign_skill,
                         level)
            if level in wanted:
                for skill in args.skills:
                    for seed in range(1, args.runs + 1):
                        games.submit({"kind": "run", "save": "progress"}, save, level, skill, seed)

        for level in levels:
            for skill in args.skills:
                for seed in range(1, args.runs + 1):
                    games.submit({"kind": "run", "save": "fresh"}, None, level, skill, seed)
        campaign(1, None)
        records, failures, done = [], [], 0
        progress = Progress(total)
        for what, level, skill, seed, result, error in games.finished():
            done += 1
            if what["kind"] == "campaign":
                # A campaign game that failed twice leaves the save as it was: the next level
                # is reached without what this one would have paid.
                after = result["after"] if result else what["before"]
                if level < max(levels):
                    campaign(level + 1, after)
            elif result:
                records.append(dict(result["line"], save=what["save"], level=level))
            if error:
                failures.append({"kind": what["kind"], "save": what.get("save", "progress"),
                                 "level": level, "skill": skill, "seed": seed, "error": error})
            progress.show(done, len(failures), games.retried)
        seconds = time.monotonic() - started
        print(f"balance: {done} games in {seconds:.1f} s on {workers} worker(s), "
              f"{60 * done / seconds:.0f} a minute", flush=True)
    finally:
        client.close()
        if cluster:
            cluster.close()
    records.sort(key=lambda r: (r["save"], r["level"], r["skill"], r["seed"]))
    return records, failures


def group(records):
    groups = defaultdict(list)
    for record in records:
        groups[(record["save"], record["skill"], record["level"])].append(record)
    return groups


def win_rate(runs):
    return sum(r["outcome"] == "won" for r in runs) / len(runs) if runs else float("nan")


def loss_cause(record):
    """What ended a lost run, in words a designer reads: the pedestal's row and lane, and a
    saw when one touched the runner in the last seconds before it."""
    if record["outcome"] == "unfinished":
        return "did not finish"
    blocker = record.get("blocker")
    if not blocker:
        return "pedestal (not found)"
    lane = {-1: "left", 0: "middle", 1: "right"}.get(round(blocker["x"]), f"x {blocker['x']:.1f}")
    row = f"row {blocker['row']} of {blocker['rows']}" if blocker["rows"] > 1 else "the row"
    return f"pedestal {lane}, {row}"


def saw_before_loss(record, window=8.0):
    return any(t["type"] == "Saw" and record["seconds"] - t["seconds"] <= window
               for t in record.get("touches", []))


def skill_legend(figure, skills, patches):
    """One legend for the whole figure, above the axes, so it covers no data; boxes for the
    skills, as they are drawn."""
    handles = [patches.Patch(facecolor=SKILL_COLOURS[s], edgecolor="black", label=s)
               for s in skills]
    figure.legend(handles=handles, title="bot skill", loc="upper right", ncol=len(skills),
                  fontsize=9, title_fontsize=9, frameon=False)


def charts(records, levels, skills, out, plt):
    import numpy
    from matplotlib import patches
    groups = group(records)
    drawn = []

    def per_level(save, skill, value):
        return [value(groups.get((save, skill, level), [])) for level in levels]

    # Win rate: the main chart.
    figure, axes = plt.subplots(1, 2, figsize=(12, 4.6), sharey=True)
    for axis, save in zip(axes, SAVES):
        for skill in skills:
            axis.plot(levels, [100 * v for v in per_level(save, skill, win_rate)], marker="o",
                      color=SKILL_COLOURS[skill], label=skill)
        axis.set_title(f"Win rate, {SAVE_TITLES[save]}")
        axis.set_xlabel("level")
        axis.set_xticks(levels)
        axis.set_ylim(-3, 103)
        axis.grid(alpha=0.3)
    axes[0].set_ylabel("won runs (%)")
    axes[0].legend(title="bot skill")
    figure.tight_layout()
    figure.savefig(Path(out, "win-rate.png"), dpi=100)
    plt.close(figure)
    drawn.append(("win-rate.png", "Win rate per level and bot skill"))

    def spread_chart(name, title, unit, value):
        figure, axes = plt.subplots(1, 2, figsize=(12, 4.8), sharey=True)
        width = 0.8 / len(skills)
        values = [value(r) for r in records] or [0]
        # A box thinner than this would read as a line.
        thin = 0.015 * (max(values) - min(values))
        for axis, save in zip(axes, SAVES):
            for index, skill in enumerate(skills):
                colour = SKILL_COLOURS[skill]
                data = [[value(r) for r in groups.get((save, skill, level), [])]
                        for level in levels]
                positions = [level + (index - (len(skills) - 1) / 2) * width for level in levels]
                shown = [(p, d) for p, d in zip(positions, data) if d]
                if not shown:
                    continue
                axis.boxplot([d for _, d in shown], positions=[p for p, _ in shown],
                             widths=width * 0.9, patch_artist=True, showfliers=False,
                             manage_ticks=False,
                             boxprops={"facecolor": colour, "edgecolor": "black"},
                             medianprops={"color": "black"})
                # Runs that mostly came out the same, as a bot that never steers does, make a
                # box of no height: a diamond of the skill's colour marks where they are.
                flat = [(p, statistics.median(d)) for p, d in shown
                        if numpy.subtract(*numpy.percentile(d, [75, 25])) <= thin]
                if flat:
                    axis.scatter([p for p, _ in flat], [v for _, v in flat], marker="D", s=36,
                                 color=colour, edgecolors="black", linewidths=0.8, zorder=3)
            axis.set_title(f"{title}, {SAVE_TITLES[save]}")
            axis.set_xlabel("level")
            axis.set_xticks(levels)
            axis.grid(alpha=0.3)
        axes[0].set_ylabel(unit)
        skill_legend(figure, skills, patches)
        figure.tight_layout(rect=(0, 0, 1, 0.92))
        figure.savefig(Path(out, name), dpi=100)
        plt.close(figure)
        drawn.append((name, title))

    spread_chart("level-time.png", "Level time", "game seconds from the start tap",
                 lambda r: r["seconds"])
    spread_chart("money.png", "Money earned", "money after the claim minus money at the start",
                 lambda r: r["moneyEnd"] - r["moneyStart"])
    drawn.append(losses_chart(records, levels, out, plt))
    return drawn


def losses_chart(records, levels, out, plt):
    """What ended the lost runs, over every skill and save: stacked bars by cause, and the
    count of them a saw touched shortly before, where there are any."""
    lost = [r for r in records if r["outcome"] != "won"]
    causes = sorted(Counter(loss_cause(r) for r in lost))
    figure, axis = plt.subplots(figsize=(12, 4.8))
    bottom = [0] * len(levels)
    palette = plt.get_cmap("tab20")
    for index, cause in enumerate(causes):
        counts = [sum(1 for r in lost if r["level"] == level and loss_cause(r) == cause)
                  for level in levels]
        axis.bar(levels, counts, bottom=bottom, color=palette(index % 20), label=cause)
        bottom = [b + c for b, c in zip(bottom, counts)]
    sawed = [sum(1 for r in lost if r["level"] == level and saw_before_loss(r)) for level in levels]
    if any(sawed):
        # Only where it happened: a marker on an empty level would read as a count.
        axis.plot(levels, [n if n else float("nan") for n in sawed], "k^",
                  label="of them: a saw hit in the 8 s before")
    # The tallest stack sets the top, with room above it: the bars never reach past the axes.
    axis.set_ylim(0, max(bottom + [1]) * 1.08)
    axis.set_title("What ended the lost runs (every skill and save)")
    axis.set_xlabel("level")
    axis.set_ylabel("lost runs")
    axis.set_xticks(levels)
    if causes:
        # Beside the axes, so it hides no bar.
        axis.legend(fontsize=8, loc="upper left", bbox_to_anchor=(1.01, 1), frameon=False)
    else:
        axis.text(0.5, 0.5, "no run was lost", transform=axis.transAxes, ha="center")
    axis.grid(alpha=0.3, axis="y")
    figure.tight_layout()
    figure.savefig(Path(out, "losses.png"), dpi=100)
    plt.close(figure)
    return "losses.png", "What ended the lost runs"


def win_table(records, levels, skills):
    """Win rate per level, a column per save and skill, as Markdown."""
    groups = group(records)
    columns = [(save, skill) for save in SAVES for skill in skills]
    lines = ["| level | " + " | ".join(f"{skill} ({save})" for save, skill in columns) + " |",
             "|---|" + "---|" * len(columns)]
    for level in levels:
        cells = []
        for key in columns:
            runs = groups.get((*key, level), [])
            cells.append(f"{100 * win_rate(runs):.0f} %" if runs else "-")
        lines.append(f"| {level} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def level_rows(records, levels, skills, names, maps):
    """Each level's map beside its win rate per skill and save."""
    groups = group(records)
    rows = []
    for level in levels:
        rates = []
        for save in SAVES:
            cells = []
            for skill in skills:
                runs = groups.get((save, skill, level), [])
                rate = f"{100 * win_rate(runs):.0f} %" if runs else "-"
                cells.append(f'<span style="color:{SKILL_COLOURS[skill]}">{skill}</span> {rate}')
            rates.append(f"<b>{SAVE_TITLES[save]}</b><br>" + "<br>".join(cells))
        picture = (f'<img src="{html.escape(maps[level])}" alt="map of level {level}">'
                   if level in maps else "(no map)")
        rows.append(f"<tr><td>{level} {html.escape(names.get(level, ''))}</td><td>{picture}</td>"
                    f"<td class=rate>{'<br><br>'.join(rates)}</td></tr>")
    return "".join(rows)


def failure_rows(failures):
    if not failures:
        return "<p>Every game finished.</p>"
    rows = "".join(
        f"<tr><td>{html.escape(f['kind'])}</td><td>{html.escape(f['save'])}</td>"
        f"<td>{f['level']}</td><td>{f['skill']}</td><td>{f['seed']}</td>"
        f"<td>{html.escape(f['error'])}</td></tr>" for f in failures)
    return (f"<p><b>{len(failures)} game(s) failed twice</b> (once, and again when tried once "
            "more) and are not counted in the figures above:</p><table><tr><th>game</th>"
            "<th>save</th><th>level</th><th>skill</th><th>seed</th><th>what went wrong</th></tr>"
            f"{rows}</table>")


def page(records, failures, levels, skills, names, drawn, maps, args, out):
    groups = group(records)
    rows = []
    for save in SAVES:
        for level in levels:
            for skill in skills:
                runs = groups.get((save, skill, level), [])
                if not runs:
                    continue
                times = [r["seconds"] for r in runs]
                money = [r["moneyEnd"] - r["moneyStart"] for r in runs]
                causes = Counter(loss_cause(r) for r in runs if r["outcome"] != "won")
                cause = ", ".join(f"{c} x{n}" for c, n in causes.most_common(2)) or "-"
                rows.append(
                    f"<tr><td>{SAVE_TITLES[save]}</td><td>{level} {html.escape(names.get(level, ''))}"
                    f"</td><td>{skill}</td><td>{len(runs)}</td><td>{100 * win_rate(runs):.0f} %</td>"
                    f"<td>{statistics.median(times):.1f}</td><td>{statistics.median(money):.0f}</td>"
                    f"<td>{html.escape(cause)}</td></tr>")
    images = "\n".join(f'<h2>{html.escape(title)}</h2><img src="{name}" alt="{html.escape(title)}">'
                       for name, title in drawn)
    where = html.escape(args.scheduler or f"a local Dask cluster of {args.jobs} workers")
    Path(out, "index.html").write_text(f"""<!doctype html>
<html><head><meta charset="utf-8"><title>Chamber Run balance</title>
<style>body{{font-family:sans-serif;margin:2em;max-width:1500px}}td,th{{padding:2px 8px}}
tr:nth-child(even){{background:#f3f3f3}}img{{max-width:100%}}td.rate{{white-space:nowrap}}
</style></head><body>
<h1>Chamber Run balance</h1>
<p>{args.runs} runs per level, bot skill and save (seeds 1 to {args.runs}), each a headless
game played as a task on {where}, frames of {args.fixed_dt} s. <b>none</b> never steers,
<b>best</b> steers at once and exactly,
<b>noisy</b> reacts a quarter to half a second late, aims a drifting bit off and drags with a gain
off by about a quarter. The progress saves are those of a {args.campaign_skill} player playing the
levels in order (the game moves on after a lost level too). The raw lines are in <a href="runs.jsonl">runs.jsonl</a>.</p>
<h2>Games that did not finish</h2>
{failure_rows(failures)}
{images}
<h2>The levels and their win rates</h2>
<table><tr><th>level</th><th>map (the run goes right; values as the file sets them)</th>
<th>won</th></tr>
{level_rows(records, levels, skills, names, maps)}</table>
<h2>Every level, skill and save</h2>
<table><tr><th>save</th><th>level</th><th>skill</th><th>runs</th><th>won</th>
<th>median time (s)</th><th>median money</th><th>what ended most lost runs</th></tr>
{''.join(rows)}</table></body></html>
""")


def draw_maps(levels, assets, out, plt):
    """The maps of the levels in the report, by level number, as paths from the page."""
    files = sorted(Path(assets, "levels").glob("*.json"))
    chosen = [files[level - 1] for level in levels if level <= len(files)]
    written = level_maps.draw_all(chosen, Path(out, "maps"), plt)
    return {level: f"maps/{path.name}" for level, path in zip(levels, written)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default="build/app/chamber-run")
    parser.add_argument("--assets", default="assets")
    parser.add_argument("--runs", type=int, default=24, help="runs per level, skill and save")
    parser.add_argument("--jobs", type=int, default=4,
                        help="workers of the local cluster (without --scheduler)")
    parser.add_argument("--scheduler", default="",
                        help="a running Dask scheduler, tcp://HOST:PORT (default: a local cluster)")
    parser.add_argument("--connect-timeout", type=float, default=10,
                        help="seconds to wait for the scheduler")
    parser.add_argument("--out", default="balance", help="folder for the page and charts")
    parser.add_argument("--levels", default="", help="e.g. 1-4 or 1,3,7-9 (default: every level)")
    parser.add_argument("--skills", default=",".join(SKILLS))
    parser.add_argument("--campaign-skill", default="noisy", choices=SKILLS)
    parser.add_argument("--fixed-dt", type=float, default=1 / 60)
    parser.add_argument("--from-runs", help="draw the report from this runs.jsonl, play nothing")
    args = parser.parse_args()
    args.skills = [s for s in args.skills.split(",") if s]
    if any(s not in SKILLS for s in args.skills) or args.runs < 1 or args.jobs < 1:
        parser.error(f"skills are {', '.join(SKILLS)}; runs and jobs at least 1")
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        sys.exit("balance: matplotlib is missing; `make balance-deps` installs python3-matplotlib")
    names = level_names(args.assets)
    try:
        levels = parse_levels(args.levels, len(names))
    except ValueError as error:
        parser.error(f"--levels: {error}")
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    failures = []
    if args.from_runs:
        records = [json.loads(line) for line in Path(args.from_runs).read_text().splitlines()
                   if line.strip()]
        levels = sorted({r["level"] for r in records})
    else:
        if not os.access(args.game, os.X_OK):
            sys.exit(f"balance: no game at '{args.game}' (build it first: make build)")
        with tempfile.TemporaryDirectory(prefix="balance-") as workdir:
            records, failures = measure(args, levels, workdir)
        Path(out, "runs.jsonl").write_text("".join(json.dumps(r) + "\n" for r in records))
        Path(out, "failures.json").write_text(json.dumps(failures, indent=1))
    drawn = charts(records, levels, args.skills, out, plt)
    maps = draw_maps(levels, args.assets, out, plt)
    page(records, failures, levels, args.skills, names, drawn, maps, args, out)
    print(win_table(records, levels, args.skills))
    print(f"balance: {len(records)} runs; report in {out / 'index.html'}")
    if failures:
        print(f"balance: {len(failures)} game(s) failed twice; listed on the page",
              file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()

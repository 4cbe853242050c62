#!/usr/bin/python3
"""The balance report: every level played many times by each bot skill, headless and in
parallel, from a fresh save and from the save a player would have on reaching it; the level log
lines the game writes are added up into an HTML page with charts.

    /usr/bin/python3 app/tools/balance.py --game build/app/chamber-run --runs 24 --out balance

Debian's matplotlib draws the charts, so this runs under /usr/bin/python3 (`make balance`).
"""

import argparse
import concurrent.futures
import html
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from collections import Counter, defaultdict
from pathlib import Path

SKILLS = ["none", "best", "noisy"]
SAVES = ["fresh", "progress"]
SAVE_TITLES = {"fresh": "fresh save", "progress": "save of a player reaching the level"}
SKILL_COLOURS = {"none": "#8d99ae", "best": "#2a9d8f", "noisy": "#e76f51"}
# The stored key of the level to play next, as the save file names it.
LEVEL_KEY = "Level"


def level_names(assets):
    names = {}
    for number, path in enumerate(sorted(Path(assets, "levels").glob("*.json")), start=1):
        try:
            names[number] = json.loads(path.read_text()).get("name", path.stem)
        except (OSError, ValueError):
            names[number] = path.stem
    return names


def save_with_level(source, level, target):
    """A copy of the save `source` (or an empty one) that plays `level` next."""
    data = {"version": 1, "ints": {}, "floats": {}}
    if source and Path(source).exists():
        data = json.loads(Path(source).read_text())
    data.setdefault("ints", {})[LEVEL_KEY] = level
    Path(target).write_text(json.dumps(data))


def play(game, save, level, skill, seed, fixed_dt, workdir, assets="assets"):
    """One level from a copy of `save`: the level log's line, or None when the game failed."""
    run = Path(tempfile.mkdtemp(dir=workdir))
    prefs = run / "prefs.json"
    save_with_level(save, level, prefs)
    log = run / "level.jsonl"
    command = [game, "--headless", "--assets", assets, "--autoplay", "--levels", "1",
               "--bot-skill", skill,
               "--seed", str(seed), "--fixed-dt", str(fixed_dt), "--prefs", str(prefs),
               "--level-log", str(log)]
    result = subprocess.run(command, capture_output=True, text=True,
                            env=dict(os.environ, ALSOFT_DRIVERS="null"))
    try:
        lines = [json.loads(line) for line in log.read_text().splitlines() if line.strip()]
    except (OSError, ValueError):
        lines = []
    keep = prefs.read_text() if prefs.exists() else None
    shutil.rmtree(run, ignore_errors=True)
    if result.returncode != 0 or not lines:
        sys.stderr.write(f"balance: level {level} {skill} seed {seed}: exit {result.returncode}\n"
                         f"{result.stderr[-2000:]}\n")
        return None, keep
    return lines[0], keep


def campaign(game, levels, skill, fixed_dt, workdir, saves, assets):
    """Plays the levels in order as one player and keeps the save it has on reaching each.
    The game moves on after a lost level too, so each level is played once."""
    current = Path(workdir, "campaign.json")
    save_with_level(None, levels[0], current)
    for level in levels:
        shutil.copy(current, Path(saves, f"level{level:02d}.json"))
        money = json.loads(current.read_text()).get("floats", {}).get("Money", 0)
        line, after = play(game, current, level, skill, level, fixed_dt, workdir, assets)
        if after:
            current.write_text(after)
        outcome = line["outcome"] if line else "failed"
        print(f"campaign: level {level} reached with {money:.0f} money, {outcome}", flush=True)


def measure(args, levels, workdir):
    saves = Path(args.out, "saves")
    saves.mkdir(parents=True, exist_ok=True)
    campaign(args.game, levels, args.campaign_skill, args.fixed_dt, workdir, saves, args.assets)
    jobs = []
    for save in SAVES:
        for level in levels:
            source = None if save == "fresh" else saves / f"level{level:02d}.json"
            for skill in args.skills:
                for seed in range(1, args.runs + 1):
                    jobs.append((save, source, level, skill, seed))
    records = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = {pool.submit(play, args.game, source, level, skill, seed, args.fixed_dt,
                               workdir, args.assets): (save, level, skill, seed)
                   for save, source, level, skill, seed in jobs}
        for done, future in enumerate(concurrent.futures.as_completed(futures), start=1):
            save, level, skill, seed = futures[future]
            line, _ = future.result()
            if line:
                line["save"] = save
                line["level"] = level
                records.append(line)
            if done % 50 == 0 or done == len(jobs):
                print(f"balance: {done} of {len(jobs)} runs", flush=True)
    records.sort(key=lambda r: (r["save"], r["level"], r["skill"], r["seed"]))
    return records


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


def charts(records, levels, skills, out, plt):
    groups = group(records)
    drawn = []

    def per_level(save, skill, value):
        return [value(groups.get((save, skill, level), [])) for level in levels]

    # Win rate: the main chart.
    figure, axes = plt.subplots(1, 2, figsize=(12, 4.4), sharey=True)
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
        figure, axes = plt.subplots(1, 2, figsize=(12, 4.4), sharey=True)
        width = 0.8 / len(skills)
        for axis, save in zip(axes, SAVES):
            for index, skill in enumerate(skills):
                data = [[value(r) for r in groups.get((save, skill, level), [])] or [0]
                        for level in levels]
                positions = [level + (index - (len(skills) - 1) / 2) * width for level in levels]
                parts = axis.boxplot(data, positions=positions, widths=width * 0.9,
                                     patch_artist=True, showfliers=False, manage_ticks=False)
                for box in parts["boxes"]:
                    box.set_facecolor(SKILL_COLOURS[skill])
                axis.plot([], [], color=SKILL_COLOURS[skill], linewidth=8, label=skill)
            axis.set_title(f"{title}, {SAVE_TITLES[save]}")
            axis.set_xlabel("level")
            axis.set_xticks(levels)
            axis.grid(alpha=0.3)
        axes[0].set_ylabel(unit)
        axes[0].legend(title="bot skill")
        figure.tight_layout()
        figure.savefig(Path(out, name), dpi=100)
        plt.close(figure)
        drawn.append((name, title))

    spread_chart("level-time.png", "Level time", "game seconds from the start tap",
                 lambda r: r["seconds"])
    spread_chart("money.png", "Money earned", "money after the claim minus money at the start",
                 lambda r: r["moneyEnd"] - r["moneyStart"])

    # What ended the lost runs, over every skill and save.
    lost = [r for r in records if r["outcome"] != "won"]
    causes = sorted(Counter(loss_cause(r) for r in lost))
    figure, axis = plt.subplots(figsize=(12, 4.6))
    bottom = [0] * len(levels)
    palette = plt.get_cmap("tab20")
    for index, cause in enumerate(causes):
        counts = [sum(1 for r in lost if r["level"] == level and loss_cause(r) == cause)
                  for level in levels]
        axis.bar(levels, counts, bottom=bottom, color=palette(index % 20), label=cause)
        bottom = [b + c for b, c in zip(bottom, counts)]
    sawed = [sum(1 for r in lost if r["level"] == level and saw_before_loss(r)) for level in levels]
    # Only where it happened: a marker on an empty level would read as a count.
    axis.plot(levels, [n if n else float("nan") for n in sawed], "k^",
              label="of them: a saw hit in the 8 s before")
    axis.set_title("What ended the lost runs (every skill and save)")
    axis.set_xlabel("level")
    axis.set_ylabel("lost runs")
    axis.set_xticks(levels)
    axis.legend(fontsize=8, ncol=2)
    axis.grid(alpha=0.3, axis="y")
    figure.tight_layout()
    figure.savefig(Path(out, "losses.png"), dpi=100)
    plt.close(figure)
    drawn.append(("losses.png", "What ended the lost runs"))
    return drawn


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


def page(records, levels, skills, names, drawn, args, out):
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
    Path(out, "index.html").write_text(f"""<!doctype html>
<html><head><meta charset="utf-8"><title>Chamber Run balance</title>
<style>body{{font-family:sans-serif;margin:2em;max-width:1250px}}td,th{{padding:2px 8px}}
tr:nth-child(even){{background:#f3f3f3}}img{{max-width:100%}}</style></head><body>
<h1>Chamber Run balance</h1>
<p>{args.runs} runs per level, bot skill and save (seeds 1 to {args.runs}), one headless process
each, frames of {args.fixed_dt} s. <b>none</b> never steers, <b>best</b> steers at once and exactly,
<b>noisy</b> reacts a quarter to half a second late, aims a drifting bit off and drags with a gain
off by about a quarter. The progress saves are those of a {args.campaign_skill} player playing the
levels in order (the game moves on after a lost level too). The raw lines are in <a href="runs.jsonl">runs.jsonl</a>.</p>
{images}
<h2>Every level, skill and save</h2>
<table><tr><th>save</th><th>level</th><th>skill</th><th>runs</th><th>won</th>
<th>median time (s)</th><th>median money</th><th>what ended most lost runs</th></tr>
{''.join(rows)}</table></body></html>
""")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", default="build/app/chamber-run")
    parser.add_argument("--assets", default="assets")
    parser.add_argument("--runs", type=int, default=24, help="runs per level, skill and save")
    parser.add_argument("--jobs", type=int, default=4, help="games played at once")
    parser.add_argument("--out", default="balance", help="folder for the page and charts")
    parser.add_argument("--levels", default="", help="e.g. 1-4 (default: every level)")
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
    levels = list(range(1, len(names) + 1))
    if args.levels:
        first, _, last = args.levels.partition("-")
        levels = list(range(int(first), int(last or first) + 1))
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    if args.from_runs:
        records = [json.loads(line) for line in Path(args.from_runs).read_text().splitlines()
                   if line.strip()]
        levels = sorted({r["level"] for r in records})
    else:
        if not os.access(args.game, os.X_OK):
            sys.exit(f"balance: no game at '{args.game}' (build it first: make build)")
        with tempfile.TemporaryDirectory(prefix="balance-") as workdir:
            records = measure(args, levels, workdir)
        Path(out, "runs.jsonl").write_text("".join(json.dumps(r) + "\n" for r in records))
    drawn = charts(records, levels, args.skills, out, plt)
    page(records, levels, args.skills, names, drawn, args, out)
    print(win_table(records, levels, args.skills))
    print(f"balance: {len(records)} runs; report in {out / 'index.html'}")


if __name__ == "__main__":
    main()

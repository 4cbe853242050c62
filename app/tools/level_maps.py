#!/usr/bin/python3
"""Level maps: a top-down picture of each level file, the run going left to right, with every
track object in the game's own colours and the values a designer tunes written on it.

    /usr/bin/python3 app/tools/level_maps.py --out level-maps          # every shipped level
    /usr/bin/python3 app/tools/level_maps.py --out /tmp/m assets/levels/level05.json

Debian's matplotlib draws them, so this runs under /usr/bin/python3 (`make level-maps`).
"""

import argparse
import json
import re
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
# The game's flat colours live in two places: each track object's own in its registry row, the
# rest in the palette. The maps read them from there so that a colour changed in the game
# changes on the maps too.
PALETTE_SOURCE = SOURCE / "content" / "templates" / "TrackPalette.cpp"
REGISTRY_SOURCE = SOURCE / "content" / "data" / "TrackObjectTypes.h"
COLOUR = re.compile(r'\b(?:Flat|Glow)(?:Colour)?\("(\w+)",\s*([\d.]+)f,\s*([\d.]+)f,\s*([\d.]+)f'
                    r'(?:,\s*([\d.]+)f)?')
# A registry row: {"Type", ReadType, ..., FlatColour("Paint", ...)}.
TYPE_ROW = re.compile(r'\{"(\w+)",\s*Read\w+,.*?\b(?:Flat|Glow)Colour\("(\w+)"', re.DOTALL)

TRACK_HALF_WIDTH = 1.5
SWING = (-1.0, 1.0)
SIDE_LANE = (1.7, 2.5)
RED_SPEED, GREEN_SPEED = 0.5, 2.0
PROP_NAMES = {"FIRERATE": "rate", "RANGE": "range", "BULLETSPEED": "speed"}


def read_palette(paths=(PALETTE_SOURCE, REGISTRY_SOURCE)):
    """Material name -> (r, g, b, a), as the game makes them."""
    colours = {}
    for path in paths:
        found = {name: (float(r), float(g), float(b), float(a or 1))
                 for name, r, g, b, a in COLOUR.findall(Path(path).read_text())}
        if not found:
            raise ValueError(f"no colours found in {path}")
        colours.update(found)
    return colours


def read_type_paints(path=REGISTRY_SOURCE):
    """Level-file type -> the name of its colour, from the game's registry of track objects."""
    paints = dict(TYPE_ROW.findall(Path(path).read_text()))
    if not paints:
        raise ValueError(f"no track object types found in {path}")
    return paints


def run_seconds(level):
    """Seconds from the start to the gun reward at the runner's pace, as the game counts them:
    a red strip takes twice its length, a green one half of it."""
    objects = level["objects"]
    finish = next((o["position"][2] for o in objects if o["type"] == "GunReward"),
                  level["length"])
    seconds = finish
    for o in objects:
        length = o.get("length", 6)
        if o["type"] == "ConveyorRed":
            seconds += length * (1 / RED_SPEED - 1)
        elif o["type"] == "ConveyorGreen":
            seconds -= length * (1 - 1 / GREEN_SPEED)
    return seconds


def signed(value):
    return f"{value:+g}"


class MapPainter:
    """Draws one level on a matplotlib axis: z (along the run) across, x (across the track)
    up and down with the runner's left on top, as seen from above."""

    def __init__(self, axis, palette, patches, type_paints=None):
        self.axis = axis
        self.type_paints = type_paints or {}
        self.colour = palette
        self.patches = patches
        self.used = {}

    def box(self, z, x, depth, width, paint, kind, alpha=None, edge="#222222", **extra):
        colour = self.colour[paint]
        face = (*colour[:3], colour[3] if alpha is None else alpha)
        self.axis.add_patch(self.patches.Rectangle((z - depth / 2, x - width / 2), depth, width,
                                                   facecolor=face, edgecolor=edge, linewidth=0.6,
                                                   **extra))
        self.used.setdefault(kind, face)

    def disc(self, z, x, points, colour, kind, edge="#222222"):
        """A round marker, round whatever the axis' proportions (the track is drawn stretched
        across)."""
        self.axis.scatter([z], [x], s=points ** 2, color=[colour], edgecolors=[edge],
                          linewidths=0.8, zorder=4)
        self.used.setdefault(kind, colour)

    def label(self, z, x, text, size=6.5, colour="#111111", weight="normal", rotation=0):
        self.axis.text(z, x, text, ha="center", va="center", fontsize=size, color=colour,
                       weight=weight, rotation=rotation, zorder=5)

    def swing(self, z):
        """A moving object's path across the track."""
        self.axis.plot([z, z], SWING, color="#333333", linestyle=(0, (2, 2)), linewidth=0.8,
                       zorder=4)
        self.axis.plot([z, z], SWING, linestyle="none", marker="d", markersize=3,
                       color="#333333", zorder=4)

    def block(self, z, x, entry):
        """The block in front of a gate that must be shot away first, with its hits."""
        count = entry.get("blockCount", 0)
        if count <= 0:
            return
        chain = entry.get("blockType", "WOOD") == "CHAIN"
        self.box(z - 0.9, x, 0.7, 0.9, "Chain" if chain else "Wood",
                 "chain lock" if chain else "wooden block")
        self.label(z - 0.9, x, f"{count:g}", size=6, weight="bold")

    def gate(self, entry, paint, kind, text):
        z, x = entry["position"][2], entry["position"][0]
        self.box(z, x, 1.0, 1.0, paint, kind)
        self.label(z, x, text, size=6, weight="bold", colour="white", rotation=90)
        self.block(z, x, entry)
        if entry.get("IsMoving"):
            self.swing(z)

    def draw(self, entry):
        kind = entry["type"]
        x, _, z = entry["position"]
        if kind == "PropGate":
            value = entry.get("propValue", 1)
            self.gate(entry, "TambienXanh" if value >= 0 else "TambienDo",
                      "gate, plus" if value >= 0 else "gate, minus",
                      f"{PROP_NAMES[entry['propType']]} {signed(value)}")
        elif kind == "MoneyGate":
            value = entry.get("moneyCount", 0)
            self.gate(entry, "MoneyPanelPositive" if value >= 0 else "MoneyPanelNegative",
                      "money gate", f"$ {signed(value)}")
        elif kind == "DamageGate":
            self.gate(entry, "DamageSign", "damage gate",
                      f"dmg {entry.get('dameAdd', 2):g} x{entry.get('numberBulletAdd', 2)}")
        elif kind == "MoneyPack":
            self.box(z, x, 0.5, 0.5, "Cash", "money pack")
            self.label(z, x, "$", size=6, colour="white", weight="bold")
            if entry.get("IsMoving"):
                self.swing(z)
        elif kind == "CheckPoint":
            self.box(z, 0, 0.35, 2 * TRACK_HALF_WIDTH, "CheckpointArch", "checkpoint")
            self.label(z + 0.9, -1.25, "CP", size=6, weight="bold")
        elif kind == "CircleTarget":
            classes = entry.get("classCount", 3)
            colour = self.colour[f"CircleClass{classes - 1}"]
            self.disc(z, x, 15, colour, "circle target")
            self.label(z, x, f"{entry.get('currentPropCount', 120):g}", size=6, weight="bold")
            if entry.get("IsMoving"):
                self.swing(z)
        elif kind == "Pedestal":
            self.box(z, x, 0.8, 0.95, "PedestalStone", "pedestal", zorder=3)
            self.label(z, x, f"{entry.get('count', 5):g}", size=7, weight="bold")
            if entry.get("IsMoving"):
                self.swing(z)
        elif kind == "Saw":
            left, right = entry.get("left", -1.2), entry.get("right", 1.2)
            self.axis.plot([z, z], [left, right], color=self.colour["SawRail"][:3], linewidth=2.2,
                           zorder=3, solid_capstyle="butt")
            self.disc(z, x, 11, self.colour["SawHub"], "saw and its path",
                      edge=self.colour["SawSteel"][:3])
        elif kind in ("ConveyorRed", "ConveyorGreen"):
            red = kind == "ConveyorRed"
            length = entry.get("length", 6)
            self.box(z, 0, length, 2 * TRACK_HALF_WIDTH, "ConveyorRed" if red else "ConveyorGreen",
                     "red strip (x0.5)" if red else "green strip (x2)", alpha=0.45, edge="none",
                     zorder=1)
            self.label(z, 1.25, f"{'x0.5' if red else 'x2'}  {length:g} long", size=6,
                       colour="#222222")
        elif kind == "Crusher":
            self.box(z, sum(SIDE_LANE) / 2, 1.0, SIDE_LANE[1] - SIDE_LANE[0], "CrusherFrame",
                     "crusher", zorder=3)
        elif kind == "GunReward":
            self.box(z, 0, 1.0, 2 * TRACK_HALF_WIDTH, "Podium", "gun reward", zorder=3)
            self.label(z, 0, "WIN", size=7, weight="bold", rotation=90)
        elif kind == "DoubleGun":
            self.disc(z, x, 12, self.colour["PickupGlow"], "double gun")
            self.label(z, x, "2", size=6, weight="bold")
            if entry.get("IsMoving"):
                self.swing(z)
        elif kind == "Wall":
            width, _, depth = entry.get("size", [0.2, 0.6, 4])
            self.box(z, x, depth, width, "Wall", "wall", zorder=2)
        else:
            # A type newer than this picture: shown by name in its own colour rather than left out.
            self.box(z, x, 0.8, 0.8, self.type_paints.get(kind, "Frame"), kind, zorder=3)
            self.label(z, x, kind, size=5, rotation=90)


def draw_map(level, out, plt, palette, title=None, type_paints=None):
    """Writes the picture of one level (its parsed JSON) to `out`."""
    from matplotlib import patches
    length = level["length"]
    figure, axis = plt.subplots(figsize=(max(8.0, 2.0 + length * 0.16), 3.6))
    painter = MapPainter(axis, palette, patches, type_paints)
    axis.add_patch(patches.Rectangle((0, -TRACK_HALF_WIDTH), length, 2 * TRACK_HALF_WIDTH,
                                     facecolor=palette["GroundLight"], edgecolor="#555555",
                                     linewidth=0.8, zorder=0))
    axis.add_patch(patches.Rectangle((0, SIDE_LANE[0]), length, SIDE_LANE[1] - SIDE_LANE[0],
                                     facecolor=palette["Belt"], alpha=0.35, edgecolor="none",
                                     zorder=0))
    axis.text(0.4, sum(SIDE_LANE) / 2, "slide ray", fontsize=6, va="center", color="#333333")
    for entry in level["objects"]:
        painter.draw(entry)
    axis.set_xlim(-1, length + 1)
    # The runner's left on top, as a designer looking down on the run going right sees it.
    axis.set_ylim(SIDE_LANE[1] + 0.2, -TRACK_HALF_WIDTH - 0.2)
    axis.set_yticks([-1, 0, 1])
    axis.set_yticklabels(["left", "middle", "right"], fontsize=7)
    axis.set_xticks(range(0, int(length) + 1, 5))
    axis.tick_params(axis="x", labelsize=7)
    axis.set_xlabel(f"z along the track (0 to {length:g}); the run goes right", fontsize=7)
    heading = title or level.get("name", "")
    axis.set_title(f"{heading}: track {length:g} long, about {run_seconds(level):.0f} s to run",
                   fontsize=9, loc="left")
    handles = [patches.Patch(facecolor=colour, edgecolor="#222222", label=kind)
               for kind, colour in painter.used.items()]
    axis.legend(handles=handles, fontsize=6, ncol=min(len(handles), 6), loc="upper center",
                bbox_to_anchor=(0.5, -0.2), frameon=False)
    figure.tight_layout()
    figure.savefig(out, dpi=100)
    plt.close(figure)


def level_files(paths):
    files = []
    for path in paths:
        path = Path(path)
        files.extend(sorted(path.glob("*.json")) if path.is_dir() else [path])
    return files


def draw_all(files, out, plt, palette=None):
    """One PNG per level file in `out`, named after the file; the names written."""
    palette = palette or read_palette()
    type_paints = read_type_paints()
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    written = []
    for path in files:
        level = json.loads(Path(path).read_text())
        target = out / f"{Path(path).stem}.png"
        draw_map(level, target, plt, palette, f"{Path(path).stem} {level.get('name', '')}",
                 type_paints)
        written.append(target)
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("levels", nargs="*", default=[str(SOURCE / "assets" / "levels")],
                        help="level files or folders of them (default: the shipped levels)")
    parser.add_argument("--out", default="level-maps", help="folder for the pictures")
    args = parser.parse_args()
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        sys.exit("level-maps: matplotlib is missing; `make balance-deps` installs it")
    files = level_files(args.levels)
    if not files:
        sys.exit(f"level-maps: no level files in {' '.join(args.levels)}")
    try:
        written = draw_all(files, args.out, plt)
    except (OSError, ValueError, KeyError) as error:
        sys.exit(f"level-maps: {error}")
    print(f"level-maps: {len(written)} maps in {args.out}")


if __name__ == "__main__":
    main()

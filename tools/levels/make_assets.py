#!/usr/bin/env python3
"""Writes the generated prefabs under assets/prefabs: the player's rig, the game controls, the player's small
prefabs, the house and the village. Each level is laid out in code (house.py, village.py: rooms, walls with
door gaps, stairs, furniture); the places of gameplay things (doors, locks, markers, spawn places, items)
are data in house_places.json and village_places.json. Run it again after a change to any of them:

    python3 tools/levels/make_assets.py            # rewrite assets/prefabs
    python3 tools/levels/make_assets.py --out DIR  # write into DIR instead
    python3 tools/levels/make_assets.py --check    # exit 1 when a checked-in file differs from its source

A broken places file, or a place that leaves an item hanging or inside furniture, exits 2 naming it.
"""
import argparse
import difflib
import json
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import house  # noqa: E402
import player_assets  # noqa: E402
import village  # noqa: E402

PREFABS = os.path.abspath(os.path.join(HERE, "..", "..", "assets", "prefabs"))


def render(root):
    text = json.dumps(root, ensure_ascii=False, indent=1)
    # Vectors and colours on one line each.
    text = re.sub(r"\[\s*(-?[\d.e+-]+(?:,\s*-?[\d.e+-]+)*)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    return '{"objects": [\n' + text + "\n]}\n"


def generate(places=house.PLACES_FILE, village_places=village.PLACES_FILE):
    """Every generated prefab: resource path -> file text."""
    roots = {"Player/FPSController": player_assets.rig(), "UI/GameControls": player_assets.controls()}
    roots.update(player_assets.small_prefabs())
    roots["Level/House"] = house.build(places)
    roots["Level/Village"] = village.build(village_places)
    return {path: render(root) for path, root in roots.items()}


def write_all(files, out_dir):
    for path, text in files.items():
        out = os.path.join(out_dir, path + ".json")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8") as f:
            f.write(text)


def check(files, checked_in):
    """Regenerates into a temporary folder and compares with the checked-in files; prints each difference."""
    stale = 0
    with tempfile.TemporaryDirectory() as tmp:
        write_all(files, tmp)
        for path in sorted(files):
            fresh_path = os.path.join(tmp, path + ".json")
            old_path = os.path.join(checked_in, path + ".json")
            with open(fresh_path, encoding="utf-8") as f:
                fresh = f.read()
            if not os.path.exists(old_path):
                print(f"{old_path}: missing; run tools/levels/make_assets.py")
                stale += 1
                continue
            with open(old_path, encoding="utf-8") as f:
                old = f.read()
            if old != fresh:
                stale += 1
                print(f"{old_path}: differs from what tools/levels generates (hand edit or stale file):")
                diff = difflib.unified_diff(old.splitlines(), fresh.splitlines(), "checked in", "generated",
                                            lineterm="", n=1)
                for i, line in enumerate(diff):
                    if i >= 20:
                        print("  ...")
                        break
                    print("  " + line)
    if stale:
        print(f"{stale} generated file(s) out of date")
        return 1
    print(f"all {len(files)} generated files up to date")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="folder to write the prefabs into (default: assets/prefabs)")
    parser.add_argument("--check", action="store_true", help="compare with the checked-in prefabs instead")
    parser.add_argument("--against", default=PREFABS, help="the checked-in prefabs folder that --check reads")
    parser.add_argument("--places", default=house.PLACES_FILE, help="the house's places file (default: house_places.json)")
    parser.add_argument("--village-places", default=village.PLACES_FILE,
                        help="the village's places file (default: village_places.json)")
    args = parser.parse_args()
    try:
        files = generate(args.places, args.village_places)
    except (ValueError, KeyError, OSError) as e:
        print(f"make_assets: {e}", file=sys.stderr)
        return 2
    if args.check:
        return check(files, args.against)
    write_all(files, args.out or PREFABS)
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""The village of the scene "game2": a night village on the south bank of a river that runs east-west.

Ground at y = 0 over x -38..38, z -26..20; the river (z 20..30) has a bed at y = -1.2 that a player who
falls in wades along to the stone steps by the landing stage (west), and a cliff for a far bank, but at
the east end, where the bridge (deck at y = 1.2) crosses to the road out. The bridge's approach lies
behind the electrified fence; the lookout stands by it. The places of gameplay things (doors, spots,
markers, items) are data in village_places.json; geometry is laid out here.
"""
from prefab import obj, mesh, part, r, wall_pieces
from player_assets import model
import json
import math
import os

PLACES_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "village_places.json")
PLACES = {}
TABLES = ("markers", "spots", "items", "props", "spawns")


def load_places(path=PLACES_FILE):
    """Reads the places file into PLACES; a broken file is a ValueError that names the file and the place."""
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except OSError as e:
        raise ValueError(f"{path}: cannot read it: {e.strerror}")
    except json.JSONDecodeError as e:
        raise ValueError(f"{path}:{e.lineno}:{e.colno}: {e.msg}")

    def position(table, name, value):
        if not (isinstance(value, list) and len(value) == 3 and
                all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value)):
            raise ValueError(f'{path}: "{table}" / "{name}": a position is three numbers, not {json.dumps(value)}')

    for table in TABLES:
        if not isinstance(data.get(table), dict):
            raise ValueError(f'{path}: no table "{table}"')
    for table in ("markers", "spots", "items", "props"):
        for name, value in data[table].items():
            position(table, name, value)
    if not isinstance(data.get("exact", []), list) or any(n not in data["items"] for n in data.get("exact", [])):
        raise ValueError(f'{path}: "exact" lists names of "items"')
    data.setdefault("exact", [])
    for tag, places in data["spawns"].items():
        if not isinstance(places, list) or not places:
            raise ValueError(f'{path}: "spawns" / "{tag}": a list of positions')
        for i, value in enumerate(places):
            position("spawns", f"{tag}[{i}]", value)
    PLACES.clear()
    PLACES.update(data)


def place_of(table, name):
    if name not in PLACES[table]:
        raise ValueError(f'village_places.json: "{table}" has no place for "{name}"')
    return PLACES[table][name]


WALL_T = 0.25
WALL_H = 3.0
DOOR_W, DOOR_H = 1.2, 2.2
BED = -1.2            # the river bed
WATER = -0.85         # the water's surface (no collider)
DECK = 1.2            # the bridge's deck
LOW_DECK = 1.6        # the lookout's platform, up the wooden stair
TOP_DECK = 4.2        # the lookout's top, up the ladder

objects = []


def add(o):
    objects.append(o)
    return o


def solid(name, center, size, color, texture=None, tiling=None, nav="walkable", rot=None, visible=True):
    o = obj(name, center, rot, size, collider={}, navSurface={"area": nav})
    if visible:
        o["mesh"] = mesh("box", color, texture, tiling or (1, 1), per_metre=bool(tiling))
    return add(o)


def wall(name, a, b, y0, y1, gaps=(), color=(0.4, 0.3, 0.2), texture="wood", tiling=(0.6, 0.6)):
    """A wall from a to b (x, z), axis-aligned, with door gaps (centre along the wall, width, height)."""
    for i, box in enumerate(wall_pieces(a, b, y0, y1, gaps, WALL_T)):
        if box:
            solid(f"{name}_{i}", box[0], box[1], color, texture, tiling, nav="obstacle")


def light(name, pos, color=(1.0, 0.75, 0.45), intensity=1.0, rng=9.0, bulb=True):
    children = []
    if bulb:
        children = [part("Bulb", "sphere", (0, 0, 0), (0.16, 0.16, 0.16), (1, 0.9, 0.7), emission=(1.0, 0.8, 0.5))]
    add(obj(name, pos, light={"type": "point", "color": r(list(color) + [1]), "intensity": intensity, "range": rng},
            children=children))


def furniture(name, pos, parts, rot=None, collider_size=None, collider_center=(0, 0, 0)):
    o = obj(name, pos, rot, children=parts, navSurface={"area": "obstacle"})
    if collider_size:
        o["collider"] = {"size": r(collider_size), "center": r(collider_center)}
    return add(o)


def marker(name, pos, tag=None):
    o = obj(name, pos)
    if tag:
        o["tag"] = tag
    return add(o)


def item(name, component, kind, rot=None, size=(0.3, 0.1, 0.3), center=(0, 0, 0)):
    """A world item: its pickup, a small solid collider on a light body (dropped items fall), its model."""
    return add(obj(name, place_of("items", name), rot, children=model(kind),
                   collider={"size": r(size), "center": r(center)},
                   rigidbody={"mass": 0.6, "drag": 0.5, "angularDrag": 0.8}, components=[{"type": component}]))


# Palette
TIMBER = (0.36, 0.25, 0.15)
DARK_TIMBER = (0.22, 0.15, 0.09)
PLANK = (0.45, 0.33, 0.2)
STONE = (0.42, 0.42, 0.4)
ROOF = (0.22, 0.12, 0.1)
HEDGE = (0.05, 0.11, 0.05)
METAL = (0.5, 0.5, 0.52)


def house(name, x0, x1, z0, z1, door, color=TIMBER, roof=ROOF, window=None):
    """Four log walls with a doorway (side "N"/"S"/"E"/"W", centre along it), a plank floor, a pitched roof."""
    side, at = door
    gaps = {s: [] for s in "NSEW"}
    gaps[side].append((at, DOOR_W, DOOR_H))
    wall(f"{name}WallN", (x0, z1), (x1, z1), 0, WALL_H, gaps["N"], color)
    wall(f"{name}WallS", (x0, z0), (x1, z0), 0, WALL_H, gaps["S"], color)
    wall(f"{name}WallW", (x0, z0), (x0, z1), 0, WALL_H, gaps["W"], color)
    wall(f"{name}WallE", (x1, z0), (x1, z1), 0, WALL_H, gaps["E"], color)
    add(obj(f"{name}Floor", ((x0 + x1) / 2, 0.01, (z0 + z1) / 2), None, (x1 - x0 - 0.3, 0.02, z1 - z0 - 0.3),
            mesh=mesh("box", PLANK, "wood", (0.7, 0.7), per_metre=True)))
    # The ceiling closes the room; the roof's two slopes lean on it (mirrored about the ridge).
    solid(f"{name}Ceiling", ((x0 + x1) / 2, WALL_H + 0.05, (z0 + z1) / 2), (x1 - x0 + 0.4, 0.1, z1 - z0 + 0.4),
          DARK_TIMBER, "wood", nav="obstacle")
    span = z1 - z0 + 0.8
    for i, sign in enumerate((1, -1)):
        add(obj(f"{name}Roof_{i}", ((x0 + x1) / 2, WALL_H + 0.75, (z0 + z1) / 2 + sign * span / 4), (sign * 28, 0, 0),
                (x1 - x0 + 0.8, 0.12, span / 2 / 0.88), mesh=mesh("box", roof, "roof", (0.8, 0.8), per_metre=True)))
    if window:
        wx, wy, wz, wide_x = window
        add(obj(f"{name}Window", (wx, wy, wz), None, (0.9, 0.7, 0.06) if wide_x else (0.06, 0.7, 0.9),
                mesh=mesh("box", (0.9, 0.7, 0.35), emission=(0.55, 0.35, 0.12))))


def stair(name, x0, x1, z_start, y_from, rise, tread, steps, along=1, color=PLANK, texture="wood"):
    """Steps going along +z (along = 1) or -z from z_start, each `rise` higher; solid down to y_from."""
    for i in range(steps):
        top = y_from + rise * (i + 1)
        z = z_start + along * tread * (i + 0.5)
        lo = y_from if rise > 0 else BED
        if top - lo < 0.01:
            continue
        solid(f"{name}_{i}", ((x0 + x1) / 2, (top + lo) / 2, z), (x1 - x0, top - lo, tread), color, texture)


def railing(name, a, b, y, gap=None):
    """A waist-high wooden rail from a to b (x, z) at floor height y, optionally open over (centre, width)."""
    (x0, z0), (x1, z1) = a, b
    wall(name, a, b, y, y + 1.0, [(gap[0], gap[1], 1.0)] if gap else [], DARK_TIMBER)


def terrain():
    # The village's ground, the river bed below the bank, the far bank beyond the bridge.
    # Banks and ground reach down to the river bed's foot, so the bank is a face the water stands against.
    solid("VillageGround", (0, -0.8, -3), (76, 1.6, 46), (0.2, 0.26, 0.15), "grass", (0.25, 0.25))
    solid("RiverBed", (0, BED - 0.2, 25), (76, 0.4, 10), (0.22, 0.2, 0.16), "dirt", (0.3, 0.3))
    solid("FarBank", (28, -0.8, 36), (20, 1.6, 12), (0.2, 0.26, 0.15), "grass", (0.25, 0.25))
    # The river's far side west of the bridge: a rock face and the dark forest above it.
    solid("FarCliff", (-9, 1.0, 32), (58, 4.4, 4), (0.2, 0.2, 0.19), "stone", (0.3, 0.3), nav="obstacle")
    add(obj("RiverWater", (0, WATER, 25), None, (76, 0.02, 10),
            mesh=mesh("box", (0.12, 0.2, 0.3, 0.75), "water", (0.2, 0.2), per_metre=True)))
    # The edge of the world: a wall of dark fir wood round the village and the far bank.
    for name, c, s in [("ForestW", (-38.6, 1.2, 7), (1, 5.6, 72)), ("ForestE", (38.6, 1.2, 7), (1, 5.6, 72)),
                       ("ForestS", (0, 1.2, -26.6), (78, 5.6, 1)), ("ForestFarW", (17.8, 1.2, 37), (1, 5.6, 10)),
                       ("ForestN", (28, 1.2, 42.4), (22, 5.6, 1))]:
        solid(name, c, s, HEDGE, "grass", (0.4, 0.4), nav="obstacle")
    # Fir trees in front of the forest walls, so that the edge reads as a wood rather than a wall.
    trees = [(-36, -24), (-30, -25), (-20, -24.5), (-8, -25), (6, -24.5), (18, -25), (30, -24), (36, -20),
             (36.5, -8), (37, 4), (-36.5, -12), (-37, 0), (-36.5, 16), (-20, 33), (-4, 33.5), (10, 33), (34, 40),
             (22, 40.5), (19, 34)]
    for i, (x, z) in enumerate(trees):
        add(obj(f"Fir_{i}", (x, 0, z), None, None, children=[
            part("Trunk", "cylinder", (0, 1.0, 0), (0.35, 1.0, 0.35), (0.16, 0.1, 0.06), texture="wood"),
            part("Crown", "cylinder", (0, 3.8, 0), (2.6, 2.2, 2.6), (0.04, 0.12, 0.06), texture="grass"),
            part("Top", "cylinder", (0, 6.4, 0), (1.4, 1.2, 1.4), (0.05, 0.14, 0.07), texture="grass")]))

    # Stone steps out of the river by the landing stage, the only way out of the water.
    stair("RiverSteps", -36.6, -33.4, 20, 0.0, -0.2, 0.5, 5, color=STONE, texture="stone")


def bridge():
    # The bridge: stairs up from the fenced approach, the deck over the river, stairs down to the far bank.
    x0, x1 = 26.0, 29.0
    stair("BridgeStairS", x0, x1, 16.4, 0.0, 0.2, 0.45, 6)
    solid("BridgeDeck", ((x0 + x1) / 2, DECK - 0.15, 25), (x1 - x0, 0.3, 12.0), PLANK, "wood", (0.5, 0.5))
    for i in range(6):  # down to the far bank, going north
        top = DECK - 0.2 * (i + 1)
        z = 31.0 + 0.45 * (i + 0.5)
        if top <= 0.001:
            break
        solid(f"BridgeStairN_{i}", ((x0 + x1) / 2, top / 2, z), (x1 - x0, top, 0.45), PLANK, "wood")
    # Rails on both sides; the east rail is broken mid-span, where a careless step falls into the river.
    railing("BridgeRailW", (x0 - 0.12, 19.0), (x0 - 0.12, 31.0), DECK)
    railing("BridgeRailE", (x1 + 0.12, 19.0), (x1 + 0.12, 31.0), DECK, gap=(25.0, 1.6))
    for i, z in enumerate((20.0, 25.0, 30.0)):
        for j, x in enumerate((x0 + 0.3, x1 - 0.3)):
            add(obj(f"BridgePier_{i}_{j}", (x, (BED + DECK - 0.3) / 2, z), None, (0.35, (DECK - 0.3 - BED) / 2, 0.35),
                    mesh=mesh("cylinder", DARK_TIMBER, "wood")))
    # The road out on the far bank, into the dark.
    add(obj("RoadOut", (27.5, 0.01, 38), None, (3.2, 0.02, 8), mesh=mesh("box", (0.3, 0.26, 0.2), "dirt", (0.4, 0.4), per_metre=True)))
    light("LampBridgeFar", (27.5, 3.2, 33.5), color=(1.0, 0.85, 0.6), intensity=1.1, rng=10)
    add(obj("LampBridgeFarPost", (29.4, 1.6, 33.5), None, (0.12, 1.6, 0.12), mesh=mesh("cylinder", DARK_TIMBER, "wood")))
    add(obj("SignBridge", (25.7, 1.5, 16.2), None, None,
            textMesh={"text": "BRIDGE", "color": [0.85, 0.8, 0.6, 1], "characterSize": 0.16}))


def fence():
    # The electrified fence round the bridge's approach: the gate (DoorGame2) is the only way through.
    gate_z = PLACES["markers"]["place_DoorGame2"][2]
    wall("FenceW", (22, 12), (22, 20), 0, 2.4, [(gate_z, DOOR_W, 2.4)], METAL, "metal", (0.5, 0.5))
    wall("FenceS", (22, 12), (38.2, 12), 0, 2.4, [], METAL, "metal", (0.5, 0.5))
    for i, (x, z) in enumerate([(22, 12), (22, 20), (30, 12), (38, 12), (22, gate_z - 0.7), (22, gate_z + 0.7)]):
        add(obj(f"FencePost_{i}", (x, 1.35, z), None, (0.2, 1.35, 0.2), mesh=mesh("cylinder", (0.25, 0.25, 0.27), "metal")))
    # Insulators and warning plates, lit a little so the danger reads in the dark.
    for i, z in enumerate((14.0, 17.5)):
        add(obj(f"FenceWarning_{i}", (21.85, 1.5, z), None, (0.02, 0.35, 0.35),
                mesh=mesh("box", (0.95, 0.8, 0.05), emission=(0.35, 0.28, 0.0))))
    add(obj("SignDanger", (21.85, 2.0, gate_z - 2.4), (0, 90, 0), None,
            textMesh={"text": "DANGER\nHIGH VOLTAGE", "color": [0.95, 0.8, 0.1, 1], "characterSize": 0.09,
                      "anchor": "MiddleCenter", "alignment": "Center"}))
    light("LampGate", (21.2, 2.9, gate_z + 1.3), color=(1.0, 0.55, 0.3), intensity=0.9, rng=8)


def lookout():
    # The lookout by the fence: a wooden stair to its platform, the broken ladder up to its top, where the
    # live cable leaves its box for the fence.
    px0, px1, pz0, pz1 = 10.0, 18.0, 4.0, 18.0
    solid("LookoutPlatform", ((px0 + px1) / 2, LOW_DECK - 0.1, (pz0 + pz1) / 2), (px1 - px0, 0.2, pz1 - pz0), PLANK, "wood", (0.5, 0.5))
    for i, (x, z) in enumerate([(px0 + 0.2, pz0 + 0.2), (px1 - 0.2, pz0 + 0.2), (px0 + 0.2, pz1 - 0.2), (px1 - 0.2, pz1 - 0.2)]):
        solid(f"LookoutLeg_{i}", (x, (LOW_DECK - 0.2) / 2, z), (0.3, LOW_DECK - 0.2, 0.3), DARK_TIMBER, "wood", nav="obstacle")
    # The wooden stair up from the south (its foot is the grandmother's spot "Stairs758").
    stair("LookoutStair", 13.0, 15.0, pz0 - 0.4 * 8, 0.0, 0.2, 0.4, 8)
    railing("LookoutRailS", (px0, pz0), (px1, pz0), LOW_DECK, gap=(14.0, 2.0))
    railing("LookoutRailW", (px0, pz0), (px0, pz1), LOW_DECK)
    railing("LookoutRailE", (px1, pz0), (px1, pz1), LOW_DECK)
    railing("LookoutRailN", (px0, pz1), (px1, pz1), LOW_DECK)
    # The top: a deck on four posts standing on the platform, with a roof.
    tx0, tx1, tz0, tz1 = 12.0, 16.0, 8.0, 12.0
    solid("LookoutTop", ((tx0 + tx1) / 2, TOP_DECK - 0.1, (tz0 + tz1) / 2), (tx1 - tx0, 0.2, tz1 - tz0), PLANK, "wood", (0.5, 0.5))
    for i, (x, z) in enumerate([(tx0 + 0.15, tz0 + 0.15), (tx1 - 0.15, tz0 + 0.15), (tx0 + 0.15, tz1 - 0.15), (tx1 - 0.15, tz1 - 0.15)]):
        solid(f"LookoutPost_{i}", (x, (LOW_DECK + TOP_DECK + 2.2) / 2, z), (0.25, TOP_DECK + 2.2 - LOW_DECK, 0.25),
              DARK_TIMBER, "wood", nav="obstacle")
    solid("LookoutRoof", ((tx0 + tx1) / 2, TOP_DECK + 2.3, (tz0 + tz1) / 2), (tx1 - tx0 + 0.6, 0.15, tz1 - tz0 + 0.6), ROOF, "roof", nav="obstacle")
    railing("LookoutTopRailS", (tx0, tz0), (tx1, tz0), TOP_DECK)
    railing("LookoutTopRailW", (tx0, tz0), (tx0, tz1), TOP_DECK)
    railing("LookoutTopRailE", (tx1, tz0), (tx1, tz1), TOP_DECK)
    railing("LookoutTopRailN", (tx0, tz1), (tx1, tz1), TOP_DECK, gap=(14.0, 1.3))
    # The mended ladder (hidden until hammer and nails fix the broken one): broad rungs a foot can stand
    # on, from the platform up to the gap in the top's north rail, at a slope a body can climb.
    rungs, tread = 10, 0.4
    rise = (TOP_DECK - LOW_DECK) / rungs
    steps = []
    for i in range(rungs):
        top = rise * (i + 1)
        z = tread * (rungs - i - 0.5)
        steps.append(obj(f"Rung_{i}", (0, top - 0.04, z), None, (1.1, 0.08, tread), collider={},
                         navSurface={"area": "obstacle"}, mesh=mesh("box", PLANK, "wood")))
    for side, x in (("L", -0.6), ("R", 0.6)):
        run, climb = tread * rungs, TOP_DECK - LOW_DECK
        steps.append(part(f"Rail{side}", "box", (x, climb / 2, run / 2), (0.08, 0.08, math.hypot(run, climb)),
                          DARK_TIMBER, rot=(math.degrees(math.atan2(climb, run)), 0, 0), texture="wood"))
    # An obstacle on the navmesh, never a way: the mesh is built before the ladder is hidden, and the hunters
    # must not walk up a ladder that is not there yet (the top stays a place they do not climb to).
    add(obj("ladderLong811u82", (14.0, LOW_DECK, tz1), None, None, children=steps))
    light("LampLookout", (14.0, TOP_DECK + 1.9, 10.0), color=(1.0, 0.7, 0.4), intensity=0.9, rng=9)
    # The cable: from its box on the top deck along poles to the fence, and down the gate post.
    cable = (0.7, 0.04, 0.03)
    y = TOP_DECK + 0.9
    add(obj("CableToFence", ((tx1 + 22) / 2, y, 10.0), (0, 0, 90), (0.05, (22 - tx1) / 2, 0.05),
            mesh=mesh("cylinder", cable, emission=(0.25, 0.0, 0.0))))
    add(obj("CableAlongFence", (22, y, (10.0 + 14.0) / 2), (90, 0, 0), (0.05, 2.0, 0.05),
            mesh=mesh("cylinder", cable, emission=(0.25, 0.0, 0.0))))
    add(obj("CableDownGate", (22, (y + 2.4) / 2, 14.0), None, (0.05, (y - 2.4) / 2, 0.05),
            mesh=mesh("cylinder", cable, emission=(0.25, 0.0, 0.0))))
    solid("CablePole", (22, y / 2, 10.0), (0.2, y, 0.2), DARK_TIMBER, "wood", nav="obstacle")


def landing_stage():
    # The jetty on posts over the river, the canoe moored beside it.
    x0, x1 = -31.0, -28.6
    solid("Jetty", ((x0 + x1) / 2, -0.1, 22.5), (x1 - x0, 0.2, 5.0), PLANK, "wood", (0.5, 0.5))
    for i, z in enumerate((21.0, 23.0, 24.8)):
        for j, x in enumerate((x0 + 0.15, x1 - 0.15)):
            solid(f"JettyPost_{i}_{j}", (x, (BED - 0.2) / 2, z), (0.2, -0.2 - BED, 0.2), DARK_TIMBER, "wood", nav="obstacle")
    railing("JettyRailW", (x0, 20.2), (x0, 25.0), 0.0)
    railing("JettyRailN", (x0, 25.0), (x1, 25.0), 0.0)
    light("LampJetty", (-29.8, 2.6, 24.6), color=(1.0, 0.8, 0.5), intensity=1.6, rng=12)
    add(obj("LampJettyPost", (-30.8, 1.3, 24.7), None, (0.1, 1.3, 0.1), mesh=mesh("cylinder", DARK_TIMBER, "wood")))
    add(obj("SignJetty", (-29.8, 1.6, 19.6), None, None,
            textMesh={"text": "BOATS", "color": [0.85, 0.8, 0.6, 1], "characterSize": 0.14}))
    # The note left on the jetty post; its caption follows the language.
    add(obj("SignFishing", (-29.8, 1.15, 19.6), None, None,
            textMesh={"text": "Went\n fishing", "color": [0.8, 0.75, 0.6, 1], "characterSize": 0.08},
            components=[{"type": "Pictures", "Number": 4}]))


def buildings():
    # The house with the green door (the hammer inside).
    house("HouseGreen", -26.0, -18.0, -18.0, -11.0, ("N", -22.0), window=(-18.0 - 0.14, 1.6, -14.5, False))
    furniture("GreenTable", (-24.5, 0, -15.5), [
        part("Top", "box", (0, 0.78, 0), (1.4, 0.06, 0.8), DARK_TIMBER, texture="wood"),
        part("Legs", "box", (0, 0.38, 0), (1.3, 0.76, 0.7), (0.18, 0.12, 0.07))],
        collider_size=(1.4, 0.81, 0.8), collider_center=(0, 0.405, 0))
    furniture("GreenBed", (-20.0, 0, -16.6), [
        part("Frame", "box", (0, 0.25, 0), (2.0, 0.5, 1.4), DARK_TIMBER, texture="wood"),
        part("Blanket", "box", (0, 0.55, 0), (1.9, 0.15, 1.3), (0.35, 0.12, 0.1), texture="fabric")],
        collider_size=(2.0, 0.65, 1.4), collider_center=(0, 0.325, 0))
    light("LampHouseGreen", (-22.0, 2.6, -14.5), intensity=0.7)

    # The barn with the red door: the nails, the knife, the big meat on its hook.
    house("Barn", -26.0, -16.0, -4.0, 5.0, ("E", 0.5), color=(0.4, 0.16, 0.1))
    furniture("BarnBench", (-24.8, 0, -2.5), [
        part("Top", "box", (0, 0.85, 0), (1.0, 0.08, 2.0), (0.4, 0.3, 0.18), texture="wood"),
        part("Legs", "box", (0, 0.42, 0), (0.9, 0.84, 1.9), (0.2, 0.14, 0.08))],
        collider_size=(1.0, 0.89, 2.0), collider_center=(0, 0.445, 0))
    furniture("ButcherTable", (-21.0, 0, 3.6), [
        part("Top", "box", (0, 0.8, 0), (1.6, 0.1, 0.9), (0.45, 0.35, 0.25), texture="wood"),
        part("Legs", "box", (0, 0.38, 0), (1.5, 0.76, 0.8), (0.2, 0.14, 0.08)),
        part("Stain", "box", (0.2, 0.851, 0.1), (0.5, 0.005, 0.4), (0.3, 0.02, 0.02))],
        collider_size=(1.6, 0.85, 0.9), collider_center=(0, 0.425, 0))
    for i, (x, z) in enumerate([(-24.5, 2.5), (-23.2, 3.8)]):
        furniture(f"HayBale_{i}", (x, 0, z), [part("Hay", "box", (0, 0.45, 0), (1.2, 0.9, 0.8), (0.55, 0.45, 0.2), texture="fabric")],
                  collider_size=(1.2, 0.9, 0.8), collider_center=(0, 0.45, 0))
    light("LampBarn", (-21.0, 2.6, 0.5), color=(1.0, 0.6, 0.35), intensity=0.8)
    # The meat store: the meat item rests here, out of the world, until the knife cuts a piece.
    solid("MeatStore", (-21.0, -6.0, 0.0), (1.0, 0.2, 1.0), (0, 0, 0), nav="ignore", visible=False)

    # The shed with the dark key's door: the paddle inside.
    house("ShedDark", -36.0, -31.0, 8.0, 13.0, ("E", 10.5), color=(0.2, 0.17, 0.15))
    furniture("PaddleRack", (-35.4, 0, 10.5), [
        part("Frame", "box", (0, 0.6, 0), (0.5, 1.2, 2.0), DARK_TIMBER, texture="wood")],
        collider_size=(0.5, 1.2, 2.0), collider_center=(0, 0.6, 0))
    light("LampShedDark", (-33.5, 2.5, 10.5), color=(0.8, 0.85, 1.0), intensity=0.5, rng=6)

    # The grandparents' house: the safe with the dark key, a wardrobe to hide in.
    # Its door opens on the lane behind the houses, out of the dog's sight on its rounds of the yard.
    house("HouseSafe", 4.0, 12.0, -18.0, -11.0, ("S", 8.0), color=(0.33, 0.24, 0.15),
          window=(4.0 - 0.14, 1.6, -14.5, False))
    furniture("SafeHouseBed", (10.6, 0, -16.4), [
        part("Frame", "box", (0, 0.3, 0), (2.0, 0.6, 1.6), DARK_TIMBER, texture="wood"),
        part("Blanket", "box", (0, 0.65, 0), (1.9, 0.15, 1.5), (0.4, 0.15, 0.2), texture="fabric")],
        collider_size=(2.0, 0.8, 1.6), collider_center=(0, 0.4, 0))
    light("LampHouseSafe", (8.0, 2.6, -14.5), intensity=0.6, color=(1.0, 0.65, 0.4))
    # Painted beside the grandparents' door, for whoever reaches it.
    add(obj("SignHouseSafe", (10.0, 1.9, -18.0 - WALL_T / 2 - 0.02), None, None,
            textMesh={"text": "We are not waiting for you!", "color": [0.6, 0.08, 0.05, 1], "characterSize": 0.09,
                      "anchor": "MiddleCenter", "alignment": "Center"},
            components=[{"type": "Pictures", "Number": 6}]))

    # A woodshed, open, with a wardrobe someone left there.
    house("Woodshed", 26.0, 32.0, -18.0, -13.0, ("N", 28.0), color=(0.3, 0.22, 0.14))
    for i in range(4):
        furniture(f"Logs_{i}", (31.2, 0, -17.2 + 1.0 * i), [
            part("Pile", "cylinder", (0, 0.35, 0), (0.9, 0.35, 0.9), (0.3, 0.2, 0.12), texture="wood")],
            collider_size=(0.9, 0.7, 0.9), collider_center=(0, 0.35, 0))
    light("LampWoodshed", (28.0, 2.6, -15.5), intensity=0.5)



def yard():
    # The campfire in the middle of the village, ringed by stones (the grandmother's spot "campfireStones").
    cx, cy, cz = PLACES["spots"]["campfireStones"]
    stones = []
    for i in range(10):
        a = i * math.tau / 10
        stones.append(part(f"Stone_{i}", "sphere", (math.cos(a) * 0.7, 0.1, math.sin(a) * 0.7), (0.32, 0.22, 0.28), STONE, texture="stone"))
    stones += [part("Log_0", "box", (0, 0.12, 0), (0.9, 0.12, 0.14), (0.2, 0.12, 0.06), rot=(0, 30, 0), texture="wood"),
               part("Log_1", "box", (0, 0.12, 0), (0.9, 0.12, 0.14), (0.2, 0.12, 0.06), rot=(0, -40, 0), texture="wood"),
               part("Embers", "sphere", (0, 0.12, 0), (0.7, 0.15, 0.7), (1.0, 0.35, 0.05), emission=(1.0, 0.3, 0.02)),
               part("Flame", "sphere", (0, 0.32, 0), (0.45, 0.4, 0.45), (1.0, 0.45, 0.05, 0.85), emission=(1.0, 0.45, 0.05)),
               part("FlameMid", "sphere", (0.03, 0.55, 0), (0.28, 0.36, 0.28), (1.0, 0.65, 0.15, 0.8), emission=(1.0, 0.6, 0.12)),
               part("FlameTip", "sphere", (-0.02, 0.75, 0.02), (0.12, 0.22, 0.12), (1.0, 0.85, 0.4, 0.7), emission=(1.0, 0.8, 0.3))]
    add(obj("campfireStones", (cx, cy, cz), None, None, children=stones,
            audio={"clip": "campfire", "loop": True, "spatialBlend": 1, "minDistance": 1.5, "maxDistance": 16}))
    light("CampfireLight", (cx, cy + 1.0, cz), color=(1.0, 0.5, 0.15), intensity=1.6, rng=12, bulb=False)
    for i, (dx, dz, ry) in enumerate([(2.2, 0, 90), (-2.2, 0.3, 90), (0, 2.2, 0)]):
        furniture(f"CampfireLog_{i}", (cx + dx, 0, cz + dz), [
            part("Log", "cylinder", (0, 0.22, 0), (0.4, 0.9, 0.4), (0.25, 0.16, 0.09), rot=(90, 0, 0), texture="wood")],
            rot=(0, ry, 0), collider_size=(0.4, 0.44, 1.8), collider_center=(0, 0.22, 0))
    # A hedge screens the path the player arrives by, and the lane behind the houses to the west, from the
    # village: without it the grandmother sees the newcomer from the campfire before the first step, and
    # the dog, which sees all round, overlooks every way along the lane to the shed and the landing stage.
    solid("HedgeSpawn", (-13.0, 1.1, -18.6), (34.0, 2.2, 1.4), HEDGE, "grass", (0.4, 0.4), nav="obstacle")
    # Its west end turns north behind the green house and the barn, down to the river by the landing stage.
    solid("HedgeWestLane_0", (-27.2, 1.1, -7.5), (0.8, 2.2, 10.0), HEDGE, "grass", (0.4, 0.4), nav="obstacle")
    solid("HedgeWestLane_1", (-27.2, 1.1, 12.0), (0.8, 2.2, 16.0), HEDGE, "grass", (0.4, 0.4), nav="obstacle")
    # Two dim lanterns show the lane's two ends in the dark: the grandparents' door, and the turn north.
    light("LampLaneEast", (6.0, 2.3, -19.6), color=(1.0, 0.7, 0.4), intensity=0.7, rng=7)
    light("LampLaneWest", (-25.8, 2.3, -21.5), color=(1.0, 0.7, 0.4), intensity=0.6, rng=7)
    # The tree stumps (the grandmother's spots "treeStump1", "treeStump2").
    for name in ("treeStump1", "treeStump2"):
        furniture(name, place_of("spots", name), [
            part("Stump", "cylinder", (0, 0.3, 0), (0.8, 0.3, 0.8), (0.28, 0.19, 0.1), texture="wood"),
            part("Rings", "cylinder", (0, 0.605, 0), (0.7, 0.005, 0.7), (0.5, 0.4, 0.25))],
            collider_size=(0.8, 0.6, 0.8), collider_center=(0, 0.3, 0))
    # The grandfather's bench by the road to the bridge, where he sits and watches it.
    furniture("PosGrandPA", place_of("spots", "PosGrandPA"), [
        part("Seat", "box", (0, 0.45, 0), (1.6, 0.08, 0.5), (0.3, 0.2, 0.12), texture="wood"),
        part("Back", "box", (0, 0.85, -0.22), (1.6, 0.6, 0.06), (0.3, 0.2, 0.12), texture="wood"),
        part("Legs", "box", (0, 0.22, 0), (1.5, 0.44, 0.4), (0.16, 0.1, 0.06))],
        rot=(0, 90, 0), collider_size=(1.6, 1.1, 0.5), collider_center=(0, 0.55, 0))
    # The road: a trodden path from the south of the village to the gate.
    for i, (c, s) in enumerate([((0, 0.005, -14), (3, 0.01, 20)), ((10, 0.005, -4), (22, 0.01, 3)),
                                ((20, 0.005, 6), (3, 0.01, 20)), ((-12, 0.005, -4), (22, 0.01, 3))]):
        add(obj(f"Path_{i}", c, None, s, mesh=mesh("box", (0.42, 0.36, 0.26), "dirt", (0.4, 0.4), per_metre=True)))
    # Lamp posts along the way: the spawn's corner, the crossing, the gate road.
    for i, (x, z) in enumerate([(1.8, -21.0), (-1.8, -6.0), (18.2, 0.0), (-14.0, -6.0), (-30.0, 4.0), (14.0, -8.0)]):
        add(obj(f"LampPost_{i}", (x, 1.5, z), None, (0.12, 1.5, 0.12), mesh=mesh("cylinder", DARK_TIMBER, "wood")))
        light(f"LampPostLight_{i}", (x, 3.1, z), color=(1.0, 0.78, 0.5), intensity=1.2, rng=13)
    # A well and a cart by the crossing, landmarks in the dark.
    furniture("Well", (-4.0, 0, -10.0), [
        part("Ring", "cylinder", (0, 0.45, 0), (1.4, 0.45, 1.4), STONE, texture="stone"),
        part("Water", "cylinder", (0, 0.86, 0), (1.1, 0.02, 1.1), (0.05, 0.08, 0.12)),
        part("PostL", "box", (-0.6, 1.4, 0), (0.1, 1.2, 0.1), DARK_TIMBER, texture="wood"),
        part("PostR", "box", (0.6, 1.4, 0), (0.1, 1.2, 0.1), DARK_TIMBER, texture="wood"),
        part("Roof", "box", (0, 2.05, 0), (1.6, 0.1, 1.0), ROOF, texture="roof")],
        collider_size=(1.4, 0.9, 1.4), collider_center=(0, 0.45, 0))
    furniture("Cart", (6.0, 0, -6.0), [
        part("Bed", "box", (0, 0.75, 0), (1.4, 0.12, 2.4), (0.35, 0.24, 0.14), texture="wood"),
        part("SideL", "box", (-0.66, 0.98, 0), (0.08, 0.35, 2.4), (0.3, 0.2, 0.12), texture="wood"),
        part("SideR", "box", (0.66, 0.98, 0), (0.08, 0.35, 2.4), (0.3, 0.2, 0.12), texture="wood"),
        part("Wheel", "cylinder", (-0.8, 0.4, 0.5), (0.8, 0.04, 0.8), DARK_TIMBER, rot=(0, 0, 90), texture="wood"),
        part("Axle", "box", (0, 0.4, 0.5), (1.5, 0.08, 0.08), DARK_TIMBER)],
        collider_size=(1.5, 1.15, 2.4), collider_center=(0, 0.575, 0))
    # Crates for things to lie on.
    for name, pos in PLACES["props"].items():
        if name.startswith("Crate"):
            furniture(name, pos, [part("Box", "box", (0, 0.35, 0), (0.7, 0.7, 0.7), (0.4, 0.3, 0.18), texture="wood")],
                      collider_size=(0.7, 0.7, 0.7), collider_center=(0, 0.35, 0))
    # The night: the moon over the river, the wind and the water heard all over.
    add(obj("Moon", (0, 60, 80), (30, 200, 0), None, light={"type": "directional", "color": [0.5, 0.6, 0.85, 1], "intensity": 0.5}))
    add(obj("VillageNight", renderSettings={"ambientColor": [0.1, 0.105, 0.14, 1], "fog": "linear",
                                            "fogColor": [0.03, 0.035, 0.06, 1], "fogStart": 10, "fogEnd": 60}))
    add(obj("RiverSound", (0, 0, 22), audio={"clip": "river", "loop": True, "spatialBlend": 1, "minDistance": 4,
                                             "maxDistance": 30, "volume": 0.7}))
    add(obj("RiverSoundEast", (28, 0, 22), audio={"clip": "river", "loop": True, "spatialBlend": 1, "minDistance": 4,
                                                  "maxDistance": 30, "volume": 0.7}))
    add(obj("WindSound", (0, 3, -5), audio={"clip": "wind", "loop": True, "volume": 0.25}))
    add(obj("NightSound", (0, 1, -10), audio={"clip": "nightAmbience", "loop": True, "volume": 0.3}))
    # The village's name board by the spawn, the first thing the player reads after the fly-in.
    add(obj("SignVillagePost", (2.6, 0.9, -15.4), None, (0.12, 0.9, 0.12), mesh=mesh("cylinder", DARK_TIMBER, "wood")))
    add(obj("SignVillageBoard", (2.6, 1.8, -15.45), None, (1.5, 0.6, 0.05), mesh=mesh("box", DARK_TIMBER, "wood")))
    add(obj("SignVillage", (2.6, 1.8, -15.5), None, None,
            textMesh={"text": "Village\n PANSELHILL", "color": [0.85, 0.8, 0.6, 1], "characterSize": 0.15,
                      "anchor": "MiddleCenter", "alignment": "Center"},
            components=[{"type": "Pictures", "Number": 5}]))


def items():
    item("gm_molotok", "Molotok", "molotok", size=(0.1, 0.05, 0.3), center=(0, 0, 0.1))
    item("gm_knife", "Knife", "knife", size=(0.04, 0.04, 0.26))
    item("gm_KeyDark", "KeyDark", "keyDark", size=(0.08, 0.03, 0.14))
    item("gm_KeyGreen", "KeyGreen", "keyGreen", size=(0.08, 0.03, 0.14))
    item("gm_KeyRed", "KeyRed", "keyRed", size=(0.08, 0.03, 0.14))
    item("gm_screwdriver", "Screwdriver", "screwdriver", size=(0.05, 0.05, 0.2))
    item("gm_kusachki", "Kusachki", "kusachki", size=(0.06, 0.04, 0.22))
    item("gm_wheel1", "wheel1", "wheel", size=(0.22, 0.62, 0.62))
    item("gm_canoe_paddle", "canoePaddle", "canoe_paddle", size=(0.18, 0.05, 1.4), center=(0, 0, 0.33))
    item("gm_meat", "meat", "meat", size=(0.2, 0.12, 0.34), center=(0, 0, 0.03))
    # The nails: a box of them on the barn's bench, taken for good with a tap.
    add(obj("Gvozdi", place_of("items", "Gvozdi"), None, None, collider={"size": [0.25, 0.12, 0.16], "center": [0, 0.06, 0]},
            components=[{"type": "Gvozi"}],
            children=[part("Box", "box", (0, 0.05, 0), (0.24, 0.1, 0.15), (0.5, 0.35, 0.2), texture="wood"),
                      part("Nails", "box", (0, 0.105, 0), (0.2, 0.01, 0.12), METAL, texture="metal")]))
    # The big meat on its hook over the butcher's table.
    add(obj("meatbig", place_of("items", "meatbig"), None, None, collider={"size": [0.6, 0.8, 0.4]},
            components=[{"type": "meatbig"}],
            children=[part("Carcass", "capsule", (0, 0, 0), (0.55, 0.4, 0.35), (0.55, 0.12, 0.1), texture="fabric"),
                      part("Fat", "capsule", (0.1, 0.1, 0.12), (0.3, 0.25, 0.15), (0.85, 0.75, 0.65)),
                      part("Hook", "cylinder", (0, 0.55, 0), (0.03, 0.2, 0.03), METAL)]))
    # The house number on the barn, repainted with the game's code each time.
    add(obj("textcode", place_of("markers", "textcode"), (0, -90, 0), None,
            textMesh={"text": "0000", "color": [0.9, 0.85, 0.7, 1], "characterSize": 0.1}))
    # Spawn markers: several places per tag, spread over the village, each reachable before its lock.
    for tag, places in PLACES["spawns"].items():
        for i, p in enumerate(places):
            marker(f"spawn{tag}{i + 1}", p, tag)
    for name, pos in PLACES["markers"].items():
        if name != "textcode":
            marker(name, pos)
    for name in ("Stairs758", "DogPos0", "DogPos1", "DogPos2", "DogPos3"):
        marker(name, place_of("spots", name))


SPAWNED_ITEM = {"GreenKey": "gm_KeyGreen", "RedKey": "gm_KeyRed", "SpawnScrewdriver": "gm_screwdriver",
                "Kusachki": "gm_kusachki", "SpawnWheel": "gm_wheel1"}


def solid_boxes():
    """World boxes (min, max) of every fixed solid collider turned by 90° steps or not at all."""
    boxes = []

    def visit(o, origin):
        p = [origin[i] + o.get("position", [0, 0, 0])[i] for i in range(3)]
        c = o.get("collider")
        if c is not None and not c.get("trigger") and "rigidbody" not in o and c.get("shape", "box") == "box":
            scale = o.get("scale", [1, 1, 1])
            size = [a * b for a, b in zip(c.get("size", [1, 1, 1]), scale)]
            centre = [a * b for a, b in zip(c.get("center", [0, 0, 0]), scale)]
            turn = round(o.get("rotation", [0, 0, 0])[1]) % 360
            if turn in (90, 270):
                size = [size[2], size[1], size[0]]
                centre = [centre[2] if turn == 90 else -centre[2], centre[1], -centre[0] if turn == 90 else centre[0]]
            elif turn == 180:
                centre = [-centre[0], centre[1], -centre[2]]
            mid = [p[i] + centre[i] for i in range(3)]
            boxes.append((o["name"], [mid[i] - size[i] / 2 for i in range(3)], [mid[i] + size[i] / 2 for i in range(3)]))
        if "rotation" not in o and "scale" not in o:
            for child in o.get("children", []):
                visit(child, p)

    for o in objects:
        visit(o, (0, 0, 0))
    return boxes


def settle(boxes, name, pos, collider, turn=0):
    """The height at which a body with `collider` rests at (x, z) on the highest surface under its centre
    that lies no higher than 20 cm over the given height; it must lie whole on it and inside nothing."""
    boxes = [b for b in boxes if b[0] != name]
    x, y, z = pos
    size, centre = collider.get("size", [1, 1, 1]), collider.get("center", [0, 0, 0])
    if round(turn) % 180 == 90:
        size, centre = [size[2], size[1], size[0]], [centre[2], centre[1], -centre[0]]
    tops = [(hi[1], n) for n, lo, hi in boxes if lo[0] <= x <= hi[0] and lo[2] <= z <= hi[2] and hi[1] <= y + 0.2]
    if not tops:
        raise ValueError(f"village_places.json: '{name}' at {pos} has nothing under it")
    top, _ = max(tops)
    rest = top + size[1] / 2 - centre[1] + 0.002
    fx0, fx1 = x + centre[0] - size[0] / 2, x + centre[0] + size[0] / 2
    fz0, fz1 = z + centre[2] - size[2] / 2, z + centre[2] + size[2] / 2
    for cx, cz in ((fx0, fz0), (fx0, fz1), (fx1, fz0), (fx1, fz1)):
        if not any(lo[0] <= cx <= hi[0] and lo[2] <= cz <= hi[2] and abs(hi[1] - top) < 0.002 for _, lo, hi in boxes):
            raise ValueError(f"village_places.json: '{name}' at {pos} hangs over the edge of what it lies on")
    fy0, fy1 = rest + centre[1] - size[1] / 2, rest + centre[1] + size[1] / 2
    for n, lo, hi in boxes:
        if lo[0] < fx1 and hi[0] > fx0 and lo[2] < fz1 and hi[2] > fz0 and lo[1] < fy1 - 0.001 and hi[1] > fy0 + 0.001:
            raise ValueError(f"village_places.json: '{name}' at {pos} overlaps '{n}' where it rests")
    return [round(x, 4), round(rest, 4), round(z, 4)]


def rest_items_and_markers():
    boxes = solid_boxes()
    by_name = {o["name"]: o for o in objects}
    for o in objects:
        if o["name"] in PLACES["items"] and "rigidbody" in o and o["name"] not in PLACES["exact"]:
            o["position"] = settle(boxes, o["name"], o["position"], o["collider"], o.get("rotation", [0, 0, 0])[1])
        elif o.get("tag") in SPAWNED_ITEM:
            o["position"] = settle(boxes, o["name"], o["position"], by_name[SPAWNED_ITEM[o["tag"]]]["collider"])


def build(places=PLACES_FILE):
    load_places(places)
    objects.clear()
    terrain()
    bridge()
    fence()
    lookout()
    landing_stage()
    buildings()
    yard()
    items()
    rest_items_and_markers()
    seen = set()
    for o in objects:
        if o["name"] in seen:
            raise ValueError(f'village: two objects are named "{o["name"]}"')
        seen.add(o["name"])
    return obj("Village", navSurface={"area": "walkable"}, children=objects)

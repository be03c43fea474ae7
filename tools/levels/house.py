"""The house of the scene "game": two floors and a basement around the ladder's fixed foot (-89.54, -90.31).

Ground floor at y = 0, upper floor at y = 3.5, basement at y = -3. The footprint runs x -100..-78 and
z -102..-80 (north, the front, is +z); the garage is an annex to the east (x -78..-70).
"""
from prefab import obj, mesh, part, r, wall_pieces
from player_assets import model
import json
import os

PLACES_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "house_places.json")
PLACES = {}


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

    for table in ("doorLeaves", "markers", "items", "props", "spawns"):
        if not isinstance(data.get(table), dict):
            raise ValueError(f'{path}: no table "{table}"')
    for name, leaf in data["doorLeaves"].items():
        if not isinstance(leaf, dict):
            raise ValueError(f'{path}: "doorLeaves" / "{name}": a leaf is {{"position", "size"}}')
        position("doorLeaves", name, leaf.get("position"))
        if not leaf.get("open"):
            position("doorLeaves", name, leaf.get("size"))
    for table in ("markers", "items", "props"):
        for name, value in data[table].items():
            position(table, name, value)
    for tag, places in data["spawns"].items():
        if not isinstance(places, list) or not places:
            raise ValueError(f'{path}: "spawns" / "{tag}": a list of positions')
        for i, value in enumerate(places):
            position("spawns", f"{tag}[{i}]", value)
    PLACES.clear()
    PLACES.update(data)


def place_of(table, name):
    if name not in PLACES[table]:
        raise ValueError(f'house_places.json: "{table}" has no place for "{name}"')
    return PLACES[table][name]

WALL_T = 0.25
G0, G1 = 0.0, 3.2      # ground floor: floor top, ceiling
U0, U1 = 3.5, 6.4      # upper floor
B0 = -3.0              # basement floor top
DOOR_W, DOOR_H = 1.2, 2.2
DUCT_H = 1.0           # the duct's clear height
HOLE_ATTIC = (-89.2, -86.8, -96.0, -94.6)  # the hole in the upper floor before the attic (x0, x1, z0, z1)

objects = []


def add(o):
    objects.append(o)
    return o


def solid(name, center, size, color, texture=None, tiling=None, nav="walkable", rot=None, visible=True):
    o = obj(name, center, rot, size, collider={}, navSurface={"area": nav})
    if visible:
        o["mesh"] = mesh("box", color, texture, tiling or (1, 1), per_metre=bool(tiling))
    return add(o)


def wall(name, a, b, y0, y1, gaps=(), color=(0.55, 0.5, 0.42), texture="wallpaper", tiling=(0.5, 0.5)):
    """A wall from a to b (x, z), axis-aligned, with door gaps (centre along the wall, width, height)."""
    for i, box in enumerate(wall_pieces(a, b, y0, y1, gaps, WALL_T)):
        if box:
            solid(f"{name}_{i}", box[0], box[1], color, texture, tiling)


def slab(name, x0, x1, z0, z1, y_top, thick=0.3, holes=(), color=(0.42, 0.3, 0.2), texture="wood",
         tiling=(0.6, 0.6), ceiling_color=(0.6, 0.58, 0.52), nav="walkable"):
    """A floor slab with rectangular holes (x0, x1, z0, z1): split into strips around them."""
    rects = [(x0, x1, z0, z1)]
    for hx0, hx1, hz0, hz1 in holes:
        out = []
        for a0, a1, b0, b1 in rects:
            if hx1 <= a0 or hx0 >= a1 or hz1 <= b0 or hz0 >= b1:
                out.append((a0, a1, b0, b1))
                continue
            if hx0 > a0:
                out.append((a0, hx0, b0, b1))
            if hx1 < a1:
                out.append((hx1, a1, b0, b1))
            cx0, cx1 = max(a0, hx0), min(a1, hx1)
            if hz0 > b0:
                out.append((cx0, cx1, b0, hz0))
            if hz1 < b1:
                out.append((cx0, cx1, hz1, b1))
        rects = out
    for i, (a0, a1, b0, b1) in enumerate(rects):
        solid(f"{name}_{i}", ((a0 + a1) / 2, y_top - thick / 2, (b0 + b1) / 2), (a1 - a0, thick, b1 - b0),
              color, texture, tiling, nav=nav)


def light(name, pos, color=(1.0, 0.78, 0.5), intensity=1.2, rng=9.0, bulb=True):
    children = []
    if bulb:
        children = [part("Bulb", "sphere", (0, 0, 0), (0.14, 0.14, 0.14), (1, 0.9, 0.7), emission=(1.0, 0.8, 0.5)),
                    part("Cord", "cylinder", (0, 0.35, 0), (0.015, 0.3, 0.015), (0.1, 0.1, 0.1))]
    add(obj(name, pos, light={"type": "point", "color": r(list(color) + [1]), "intensity": intensity, "range": rng},
            children=children))


def furniture(name, pos, parts, rot=None, collider_size=None, collider_center=(0, 0, 0)):
    """A piece of furniture: visual parts, one solid box collider (an obstacle for the hunters' navmesh)."""
    o = obj(name, pos, rot, children=parts, navSurface={"area": "obstacle"})
    if collider_size:
        o["collider"] = {"size": r(collider_size), "center": r(collider_center)}
    return add(o)


def marker(name, pos, tag=None):
    o = obj(name, pos)
    if tag:
        o["tag"] = tag
    return add(o)


def item(name, component, kind, rot=None, size=(0.3, 0.1, 0.3), center=(0, 0, 0), extra=None, active=True):
    """A world item: its pickup, a small solid collider on a light body (dropped items fall), its model."""
    o = obj(name, place_of("items", name), rot, children=model(kind), collider={"size": r(size), "center": r(center)},
            rigidbody={"mass": 0.6, "drag": 0.5, "angularDrag": 0.8},
            components=[dict({"type": component}, **(extra or {}))])
    if not active:
        o["active"] = False
    return add(o)


# Palette
PLASTER = (0.62, 0.6, 0.55)
PAPER = (0.5, 0.44, 0.36)
DIRTY = (0.38, 0.36, 0.33)
FLOOR_WOOD = (0.36, 0.25, 0.16)
TILE = (0.55, 0.57, 0.55)
CONCRETE = (0.4, 0.4, 0.4)
FABRIC = (0.35, 0.12, 0.1)
DARK_WOOD = (0.25, 0.16, 0.1)


def shell():
    # Ground outside the house, and a fence of woods and a hedge so the yard ends.
    # The yard around the house (the house's own floor and the basement's stairwell are left open).
    for i, (x0, x1, z0, z1) in enumerate([(-130, -40, -80, -46), (-130, -40, -136, -102), (-130, -100, -102, -80),
                                          (-70, -40, -102, -80), (-78, -70, -86, -80), (-78, -70, -102, -100)]):
        add(obj(f"Ground_{i}", ((x0 + x1) / 2, -0.15, (z0 + z1) / 2), None, (x1 - x0, 0.3, z1 - z0), collider={},
                navSurface={"area": "walkable"}, mesh=mesh("box", (0.35, 0.4, 0.3), "grass", (0.25, 0.25), per_metre=True)))
    for i, (c, s) in enumerate([((-85, 1.5, -60), (60, 3, 1)), ((-85, 1.5, -122), (60, 3, 1)),
                                ((-115, 1.5, -91), (1, 3, 62)), ((-55, 1.5, -91), (1, 3, 62))]):
        solid(f"Hedge_{i}", c, s, (0.08, 0.16, 0.08), "grass", (0.5, 0.5), nav="obstacle")

    # Basement: floor, walls (concrete), its ceiling is the ground floor's slab.
    slab("BasementFloor", -100, -85, -102, -88, B0, color=CONCRETE, texture="concrete")
    for name, a, b in [("BasementWallS", (-100, -102), (-85, -102)), ("BasementWallN", (-100, -88), (-85, -88)),
                       ("BasementWallW", (-100, -102), (-100, -88))]:
        wall(name, a, b, B0, -0.3, color=DIRTY, texture="concrete")
    # A concrete cupboard against the boiler room's west wall with a niche at knee height where the crowbar
    # lies; the cover "Krishka" (place_Krishka), held by four screws, closes its mouth.
    niche_z, niche_w, sill, niche_h = -97.0, 1.2, 0.5, 1.0
    inner, mouth = -99.875, -99.2
    depth, mid = mouth - inner, (mouth + inner) / 2
    for name, c, size in [("Floor", (mid, B0 + sill / 2, niche_z), (depth, sill, niche_w + 0.2)),
                          ("Top", (mid, B0 + sill + niche_h + 0.05, niche_z), (depth, 0.1, niche_w + 0.2)),
                          ("N", (mid, B0 + (sill + niche_h) / 2, niche_z + niche_w / 2 + 0.05), (depth, sill + niche_h, 0.1)),
                          ("S", (mid, B0 + (sill + niche_h) / 2, niche_z - niche_w / 2 - 0.05), (depth, sill + niche_h, 0.1))]:
        solid(f"CrowbarNiche{name}", c, size, DIRTY, "concrete", nav="obstacle")
    # The east wall is whole but for the duct's mouth into the safe corner behind it.
    wall("BasementWallE", (-85, -102), (-85, -88), B0, -0.3, gaps=[(-89.0, 1.7, DUCT_H)], color=DIRTY,
         texture="concrete")
    # Inner walls: the boiler room (south-west), the storage room behind the grate (north-west) and the
    # east section (x -91..-85) with the duct.
    wall("BasementWallMid", (-100, -95), (-91, -95), B0, -0.3, color=DIRTY, texture="concrete")
    # Gaps: the stairs' foot into the boiler room, a doorway from the boiler room to the east section, the grate.
    wall("BasementWallX", (-91, -102), (-91, -88), B0, -0.3,
         gaps=[(-100.6, 1.7, 3.0), (-97.3, DOOR_W, DOOR_H), (-91.5, DOOR_W, DOOR_H)],
         color=DIRTY, texture="concrete")
    # The ventilation duct: a low crawlway along the north wall from the east section, through the east wall,
    # into the safe corner (only a crouching player fits: DUCT_H high).
    duct_x0, duct_x1 = -89.5, -84.0
    duct_c, duct_len = (duct_x0 + duct_x1) / 2, duct_x1 - duct_x0
    solid("VentDuctTop", (duct_c, B0 + DUCT_H + 0.05, -89.0), (duct_len, 0.1, 1.8), (0.5, 0.5, 0.52), "metal")
    solid("VentDuctSide", (duct_c, B0 + DUCT_H / 2, -89.85), (duct_len, DUCT_H, 0.1), (0.5, 0.5, 0.52), "metal")
    # Above the duct the space is filled up to the ceiling.
    solid("VentDuctHanger", (duct_c, (B0 + DUCT_H + 0.1 - 0.3) / 2, -89.0), (duct_len, -0.3 - (B0 + DUCT_H + 0.1), 1.8),
          (0.2, 0.2, 0.2), "concrete")
    # A pale frame round each mouth, so the openings read in the dark; the safe corner's light shows through.
    for end, x in (("W", duct_x0), ("E", duct_x1)):
        for piece, c, size in (("Top", (x, B0 + DUCT_H - 0.03, -89.0), (0.05, 0.06, 1.6)),
                               ("N", (x, B0 + DUCT_H / 2, -88.2), (0.05, DUCT_H, 0.06)),
                               ("S", (x, B0 + DUCT_H / 2, -89.77), (0.05, DUCT_H, 0.06))):
            add(obj(f"VentDuctMouth{end}{piece}", c, None, size,
                    mesh=mesh("box", (0.75, 0.75, 0.78), "metal", emission=(0.12, 0.12, 0.13))))
    light("LightBasementEast", (-88.0, -0.8, -95.0), intensity=0.4, color=(1.0, 0.55, 0.3), rng=7)

    # The safe corner behind the duct, under the kitchen: the hunters' navmesh never reaches it.
    slab("BasementSafeFloor", -85, -80, -92, -88, B0, color=CONCRETE, texture="concrete", nav="ignore")
    for name, a, b in [("BasementSafeN", (-85, -88), (-80, -88)), ("BasementSafeS", (-85, -92), (-80, -92)),
                       ("BasementSafeE", (-80, -92), (-80, -88))]:
        wall(name, a, b, B0, -0.3, color=DIRTY, texture="concrete")

    light("LightSafeCorner", (-82.5, -1.0, -90.0), intensity=0.8, color=(0.7, 0.85, 1.0), rng=7)
    # Somebody hid here before: an old mattress and a crate with a candle.
    furniture("SafeCornerMattress", (-80.8, B0, -90.2), [
        part("Mattress", "box", (0, 0.08, 0), (0.9, 0.16, 1.9), (0.45, 0.42, 0.35), texture="fabric"),
        part("Blanket", "box", (0, 0.17, -0.3), (0.85, 0.03, 1.0), (0.25, 0.3, 0.45), texture="fabric")],
        collider_size=(0.9, 0.18, 1.9), collider_center=(0, 0.09, 0))
    furniture("SafeCornerCrate", (-84.4, B0, -91.5), [
        part("Crate", "box", (0, 0.25, 0), (0.5, 0.5, 0.5), (0.4, 0.3, 0.18), texture="wood"),
        part("Candle", "cylinder", (0, 0.56, 0), (0.05, 0.06, 0.05), (0.9, 0.88, 0.8), emission=(0.6, 0.45, 0.2))],
        collider_size=(0.5, 0.5, 0.5), collider_center=(0, 0.25, 0))

    # The stairwell is walled on its north side, so nobody steps off the open side of the stairs.
    wall("BasementStairWall", (-91, -99.6), (-85, -99.6), B0, -0.3, color=DIRTY, texture="concrete")

    # Stairs down to the basement (from the back room of the ground floor, x -91..-85, z -102..-96).
    for i in range(12):
        x = -86.2 - 0.45 * i
        y = -0.25 * (i + 1)
        solid(f"BasementStair_{i}", (x, (y + B0) / 2, -100.6), (0.45, y - B0, 1.6), (0.3, 0.28, 0.26), "concrete")

    # Ground floor slab with holes: the basement stairs.
    slab("GroundFloor", -100, -78, -102, -80, G0, holes=[(-91.6, -85.9, -101.5, -99.7)], color=FLOOR_WOOD)
    # Upper floor slab: holes for the main stairs, the ladder's hatch and the hole before the attic.
    slab("UpperFloor", -100, -78, -102, -80, U0, holes=[(-87.0, -85.0, -87.8, -82.0), (-89.9, -88.2, -91.1, -89.5),
                                                        HOLE_ATTIC], color=FLOOR_WOOD)
    slab("Roof", -100.4, -77.6, -102.4, -79.6, U1 + 0.3, color=(0.25, 0.15, 0.12), texture="roof")

    # Outer walls, both floors (brick outside reads the same from inside with wallpaper on the inner walls).
    for floor, y0, y1 in [("G", G0, G1 + 0.3), ("U", U0, U1)]:
        front_gaps = [(-88.0, 1.4, 2.4)] if floor == "G" else [(-96, 1.2, 1.0)]
        wall(f"OuterN{floor}", (-100, -80), (-78, -80), y0, y1, gaps=front_gaps, color=(0.45, 0.28, 0.22), texture="brick")
        wall(f"OuterS{floor}", (-100, -102), (-78, -102), y0, y1, color=(0.45, 0.28, 0.22), texture="brick")
        wall(f"OuterW{floor}", (-100, -102), (-100, -80), y0, y1, color=(0.45, 0.28, 0.22), texture="brick")
        east_gaps = [(-89.0, DOOR_W, DOOR_H), (-93.0, DOOR_W, DOOR_H), (-98.0, DOOR_W, DOOR_H)] if floor == "G" else []
        wall(f"OuterE{floor}", (-78, -102), (-78, -80), y0, y1, gaps=east_gaps, color=(0.45, 0.28, 0.22), texture="brick")
    # A window pane on the upper front (glass: blocks, lets the moon in).
    solid("WindowGlass", (-96, 4.5, -80), (1.2, 1.0, 0.05), (0.5, 0.6, 0.7, 0.3), nav="ignore")

    # Ground floor inner walls.
    wall("WallLivingE", (-91, -92), (-91, -80), G0, G1, gaps=[(-84.5, DOOR_W, DOOR_H)], color=PAPER)
    # The workshop is entered only through the code door in the back corridor.
    wall("WallLivingS", (-100, -92), (-91, -92), G0, G1, color=PAPER)
    # The kitchen doorway opens by the foot of the main stairs, clear of their solid side.
    wall("WallKitchenW", (-85, -90), (-85, -80), G0, G1, gaps=[(-81.1, DOOR_W, DOOR_H)], color=PLASTER, texture="plaster")
    wall("WallKitchenS", (-85, -90), (-78, -90), G0, G1, color=PLASTER, texture="plaster")
    wall("WallHallS", (-91, -88), (-85.0, -88), G0, G1, gaps=[(-89.5, 1.6, DOOR_H)], color=PAPER)
    wall("WallBackE", (-85, -102), (-85, -90), G0, G1, gaps=[(-93.0, DOOR_W, DOOR_H), (-99.0, DOOR_W, DOOR_H)], color=PAPER)
    wall("WallBackW", (-91, -102), (-91, -92), G0, G1, gaps=[(-94.0, DOOR_W, DOOR_H)], color=PAPER)
    wall("WallBackMid", (-91, -96), (-85, -96), G0, G1, gaps=[(-88.0, DOOR_W, DOOR_H)], color=PAPER)
    wall("WallSafeS", (-85, -96), (-78, -96), G0, G1, gaps=[(-81.5, DOOR_W, DOOR_H)], color=PLASTER, texture="plaster")

    # Upper floor inner walls.
    wall("WallBedroomE", (-92, -88), (-92, -80), U0, U1, gaps=[(-86.0, DOOR_W, DOOR_H)], color=PAPER)
    wall("WallBedroomS", (-100, -88), (-92, -88), U0, U1, color=PAPER)
    wall("WallStudyE", (-92, -102), (-92, -88), U0, U1, gaps=[(-92.0, DOOR_W, DOOR_H)], color=PAPER)
    wall("WallAtticN", (-92, -96), (-84, -96), U0, U1, gaps=[(-88.0, DOOR_W, DOOR_H)], color=DIRTY, texture="wood")
    wall("WallAtticE", (-84, -102), (-84, -96), U0, U1, color=DIRTY, texture="wood")
    # The bathroom door opens north of the stairwell, where the landing is wide enough to walk to it.
    wall("WallBathW", (-84, -86), (-84, -80), U0, U1, gaps=[(-81.0, DOOR_W, DOOR_H)], color=TILE, texture="tiles")
    wall("WallBathS", (-84, -86), (-78, -86), U0, U1, color=TILE, texture="tiles")
    wall("WallGrandE", (-84, -96), (-84, -86), U0, U1, gaps=[(-91.0, DOOR_W, DOOR_H)], color=PAPER)
    # A recess in the study's west wall where the second stun-gun part hides; the breakable wall
    # (place_WallBreak) closes its mouth, and its cheeks keep anyone from reaching round it.
    for i, z in enumerate((-98.85, -97.15)):
        solid(f"StudyRecessCheek_{i}", (-99.46, (U0 + U1) / 2, z), (0.83, U1 - U0, 0.2), PAPER, "wallpaper", (0.5, 0.5))

    # Main stairs in the hall: up to the north end of the upper corridor, filling the floor's hole to its
    # edge. Low risers: two of them (a tread seen by the hunters' navmesh as one cell) stay within the step
    # height they climb, or the walk up breaks at that tread.
    rise, tread = U0 / 20, 5.8 / 20
    for i in range(20):
        z = -82.0 - tread * (i + 0.5)
        top = rise * (i + 1)
        solid(f"Stair_{i}", (-85.975, top / 2, z), (1.7, top, tread), DARK_WOOD, "wood", (0.6, 0.6))
    # The stairs' open west side is closed by a panel from the hall floor to a rail's height over the landing:
    # a rail at one height would meet the upper treads flush and let a walker step out onto it.
    solid("StairRail", (-86.9, (U0 + 0.9) / 2, -84.9), (0.06, U0 + 0.9, 5.8), DARK_WOOD, "wood", nav="obstacle")
    # Banisters round the rest of the stairwell upstairs: the stairs are entered only at their top, so nobody
    # on the landing drops onto them from the side.
    for name, c, size in (("N", (-86.0, U0 + 0.5, -81.95), (2.2, 1.0, 0.1)), ("E", (-84.95, U0 + 0.5, -84.9), (0.1, 1.0, 5.8))):
        solid(f"StairBanister{name}", c, size, DARK_WOOD, "wood", nav="obstacle")

    # Garage annex (east): floor, walls, a roll door to the outside (closed).
    slab("GarageFloor", -78, -70, -100, -86, G0, color=CONCRETE, texture="concrete")
    slab("GarageRoof", -78, -69.8, -100.2, -85.8, 3.6, color=(0.3, 0.3, 0.32), texture="metal")
    wall("GarageN", (-78, -86), (-70, -86), G0, 3.3, color=CONCRETE, texture="concrete")
    wall("GarageS", (-78, -100), (-70, -100), G0, 3.3, color=CONCRETE, texture="concrete")
    wall("GarageE", (-70, -100), (-70, -86), G0, 3.3, gaps=[(-93, 3.2, 2.6)], color=CONCRETE, texture="concrete")


def doors():
    # Places of the doors and locks of later work. The outer doors are closed leaves (the house must hold
    # the player); inner doorways stay open for the doors that go there, so every room can be walked.
    for name, leaf in PLACES["doorLeaves"].items():
        if leaf.get("open"):
            marker(name, leaf["position"])
            continue
        add(obj(name, leaf["position"], None, leaf["size"], collider={}, navSurface={"area": "ignore"},
                mesh=mesh("box", (0.3, 0.2, 0.12), "wood")))
    for name, pos in PLACES["markers"].items():
        marker(name, pos)
    # The workbench sign of the workshop behind the code door ("Workbench" itself is the workbench).
    add(obj("WorkbenchSign", (-98.5, 2.2, -101.8), None, None,
            textMesh={"text": "WORKBENCH", "color": [0.8, 0.75, 0.6, 1], "characterSize": 0.18}, rotation=[0, 180, 0],
            components=[{"type": "Pictures", "Number": 3}]))
    # A framed picture over the living room's south wall; its caption follows the language.
    add(obj("PictureParents", (-95.5, 1.75, -91.86), None, (1.3, 0.8, 0.04),
            mesh=mesh("box", DARK_WOOD, "wood"),
            children=[part("PictureParentsPhoto", "box", (0, 0, 0.6), (0.88, 0.84, 0.5), (0.62, 0.58, 0.5))]))
    add(obj("PictureParentsCaption", (-95.5, 1.75, -91.82), None, None,
            textMesh={"text": "MY MOM\n AND DAD", "color": [0.18, 0.12, 0.08, 1], "characterSize": 0.09},
            rotation=[0, 180, 0], components=[{"type": "Pictures", "Number": 7}]))


def rooms():
    # Living room: sofa, the table with chairs, side table, the grandmother's start.
    furniture("Sofa", (-98.5, 0, -86), [
        part("Seat", "box", (0, 0.25, 0), (1.0, 0.5, 2.4), FABRIC, texture="fabric"),
        part("Back", "box", (-0.4, 0.7, 0), (0.25, 0.9, 2.4), FABRIC, texture="fabric"),
        part("ArmN", "box", (0, 0.45, 1.15), (1.0, 0.5, 0.2), FABRIC, texture="fabric"),
        part("ArmS", "box", (0, 0.45, -1.15), (1.0, 0.5, 0.2), FABRIC, texture="fabric")],
        collider_size=(1.0, 1.0, 2.4), collider_center=(0, 0.5, 0))
    furniture("table45", (-95.5, 0, -86.5), [
        part("Top", "box", (0, 0.76, 0), (1.6, 0.06, 1.0), DARK_WOOD, texture="wood"),
        part("LegA", "box", (0.7, 0.38, 0.4), (0.07, 0.76, 0.07), DARK_WOOD),
        part("LegB", "box", (-0.7, 0.38, 0.4), (0.07, 0.76, 0.07), DARK_WOOD),
        part("LegC", "box", (0.7, 0.38, -0.4), (0.07, 0.76, 0.07), DARK_WOOD),
        part("LegD", "box", (-0.7, 0.38, -0.4), (0.07, 0.76, 0.07), DARK_WOOD),
        part("Cloth", "box", (0, 0.795, 0), (1.2, 0.01, 1.05), (0.55, 0.5, 0.42), texture="fabric")],
        collider_size=(1.6, 0.8, 1.0), collider_center=(0, 0.4, 0))
    for i, (x, z, ry) in enumerate([(-95.5, -85.4, 180), (-95.5, -87.6, 0)]):
        name = "ChairMainRoom" if i == 0 else f"Chair_{i}"
        furniture(name, (x, 0, z), [
            part("Seat", "box", (0, 0.45, 0), (0.45, 0.05, 0.45), DARK_WOOD, texture="wood"),
            part("Back", "box", (0, 0.8, -0.2), (0.45, 0.7, 0.05), DARK_WOOD, texture="wood"),
            part("Legs", "box", (0, 0.22, 0), (0.4, 0.45, 0.4), (0.2, 0.13, 0.08))],
            rot=(0, ry, 0), collider_size=(0.45, 0.9, 0.45), collider_center=(0, 0.45, 0))
    furniture("sideTable_4", (-99.3, 0, -81.0), [
        part("Top", "box", (0, 0.6, 0), (0.6, 0.05, 0.6), DARK_WOOD, texture="wood"),
        part("Body", "box", (0, 0.3, 0), (0.5, 0.55, 0.5), (0.3, 0.2, 0.12), texture="wood")],
        collider_size=(0.6, 0.65, 0.6), collider_center=(0, 0.32, 0))
    furniture("Cabinet_Living", (-99.4, 0, -90.5), [
        part("Body", "box", (0, 1.0, 0), (0.6, 2.0, 1.6), (0.28, 0.18, 0.1), texture="wood"),
        part("Crack", "box", (0.31, 1.0, 0), (0.01, 1.8, 0.02), (0.05, 0.04, 0.03))],
        collider_size=(0.6, 2.0, 1.6), collider_center=(0, 1.0, 0))
    add(obj("Rug", (-96, 0.01, -86.5), None, (4, 0.01, 3), mesh=mesh("box", (0.35, 0.1, 0.08), "fabric")))
    light("LightLiving", (-95.5, 2.6, -86.5), intensity=0.9)

    # Hall: a coat rack by the front door.
    furniture("CoatRack", (-90.6, 0, -80.6), [
        part("Pole", "cylinder", (0, 0.9, 0), (0.06, 0.9, 0.06), DARK_WOOD),
        part("Coat", "capsule", (0.1, 1.2, 0), (0.35, 0.45, 0.25), (0.15, 0.15, 0.18), texture="fabric")],
        collider_size=(0.4, 1.8, 0.4), collider_center=(0, 0.9, 0))
    light("LightHall", (-88.0, 2.7, -84.0), intensity=0.7, color=(1.0, 0.7, 0.45))

    # Kitchen: fridge, worktop with the pumpkin, stove, table.
    furniture("kitchenFridge", (-78.6, 0, -81.0), [
        part("Body", "box", (0, 0.95, 0), (0.7, 1.9, 0.7), (0.82, 0.82, 0.78), texture="metal"),
        part("Handle", "box", (-0.36, 1.2, 0.25), (0.03, 0.5, 0.03), METALC),
        part("Seam", "box", (-0.355, 1.3, 0), (0.01, 0.01, 0.68), (0.3, 0.3, 0.3))],
        collider_size=(0.7, 1.9, 0.7), collider_center=(0, 0.95, 0))
    furniture("Worktop", (-78.6, 0, -84.5), [
        part("Body", "box", (0, 0.45, 0), (0.7, 0.9, 4.0), (0.35, 0.25, 0.18), texture="wood"),
        part("Top", "box", (0, 0.92, 0), (0.72, 0.05, 4.0), (0.6, 0.6, 0.58), texture="stone"),
        part("Stove", "box", (0, 0.955, -1.2), (0.55, 0.02, 0.55), (0.1, 0.1, 0.1))],
        collider_size=(0.7, 0.95, 4.0), collider_center=(0, 0.47, 0))
    add(obj("pumpkin371", (-78.6, 1.1, -85.5), None, None, children=[
        part("Body", "sphere", (0, 0, 0), (0.32, 0.26, 0.32), (0.85, 0.42, 0.05)),
        part("Stalk", "cylinder", (0, 0.15, 0), (0.03, 0.04, 0.03), (0.2, 0.3, 0.1))], collider={"shape": "sphere", "radius": 0.16}))
    furniture("KitchenTable", (-82, 0, -84), [
        part("Top", "box", (0, 0.76, 0), (1.2, 0.05, 0.8), (0.4, 0.3, 0.2), texture="wood"),
        part("Legs", "box", (0, 0.37, 0), (1.1, 0.74, 0.7), (0.2, 0.15, 0.1))],
        collider_size=(1.2, 0.8, 0.8), collider_center=(0, 0.4, 0))
    add(obj("KitchenTiles", (-81.5, 0.005, -85), None, (7, 0.01, 10), mesh=mesh("box", TILE, "tiles", (1.0, 1.0), per_metre=True)))
    light("LightKitchen", (-81.5, 2.6, -85.0), intensity=0.8, color=(0.85, 0.9, 1.0))

    # Back corridor with the ladder, the back room with the basement stairs and the pantry barrels.
    add(obj("ladder", (-88.95, 1.75, -90.31), None, None, collider={"size": [0.12, 3.5, 0.6]},
            navSurface={"area": "obstacle"}, components=[{"type": "ladder"}],
            children=[part("RailL", "box", (0, 0, -0.26), (0.06, 3.5, 0.06), WOODC, texture="wood"),
                      part("RailR", "box", (0, 0, 0.26), (0.06, 3.5, 0.06), WOODC, texture="wood")] +
                     [part(f"Rung_{i}", "cylinder", (0, -1.5 + 0.35 * i, 0), (0.04, 0.26, 0.04), WOODC, rot=(90, 0, 0))
                      for i in range(9)]))
    light("LightBack", (-88.0, 2.7, -92.5), intensity=0.5, color=(1.0, 0.6, 0.35))
    for i, (x, z) in enumerate([(-87.3, -98.2), (-87.9, -98.4), (-86.6, -97.6)]):
        furniture(f"Barrel_{i}", (x, 0, z), [part("Staves", "cylinder", (0, 0.5, 0), (0.55, 0.5, 0.55), (0.3, 0.2, 0.1), texture="wood"),
                                             part("Hoop", "cylinder", (0, 0.75, 0), (0.57, 0.03, 0.57), DARK_METALC)],
                  collider_size=(0.55, 1.0, 0.55), collider_center=(0, 0.5, 0))
    light("LightStairsDown", (-88.0, 2.6, -100.0), intensity=0.4, color=(1.0, 0.5, 0.3))

    # Workshop (behind the code door): workbench, shelves.
    furniture("WorkbenchTable", (-98.5, 0, -101.0), [
        part("Top", "box", (0, 0.9, 0), (2.2, 0.08, 0.9), (0.45, 0.33, 0.2), texture="wood"),
        part("Legs", "box", (0, 0.43, 0), (2.1, 0.86, 0.8), (0.2, 0.15, 0.1)),
        part("Vice", "box", (0.9, 1.0, 0.2), (0.2, 0.14, 0.2), (0.2, 0.3, 0.5), texture="metal")],
        collider_size=(2.2, 0.95, 0.9), collider_center=(0, 0.47, 0))
    furniture("Shelves_Workshop", (-99.6, 0, -94.0), [
        part("Frame", "box", (0, 1.0, 0), (0.5, 2.0, 1.8), (0.3, 0.22, 0.14), texture="wood")] +
        [part(f"Jar_{i}", "cylinder", (0.0, 0.5 + 0.5 * i, -0.5 + 0.4 * i), (0.12, 0.1, 0.12), (0.4, 0.5, 0.3, 0.7))
         for i in range(3)], collider_size=(0.5, 2.0, 1.8), collider_center=(0, 1.0, 0))
    light("LightWorkshop", (-96.0, 2.7, -98.0), intensity=0.7, color=(0.9, 0.95, 1.0))

    # Safe room: the safe, an old armchair.
    # The safe: a steel box open at its front (-x), where the safe's door goes; the car key lies inside.
    sx, sz, steel = -80.0, -91.0, (0.2, 0.22, 0.2)
    for name, c, size in [("SafeBoxBack", (0.375, 0.5, 0), (0.05, 1.0, 0.7)), ("SafeBoxTop", (0, 0.975, 0), (0.8, 0.05, 0.7)),
                          ("SafeBoxBottom", (0, 0.05, 0), (0.8, 0.1, 0.7)), ("SafeBoxN", (0, 0.5, 0.325), (0.8, 1.0, 0.05)),
                          ("SafeBoxS", (0, 0.5, -0.325), (0.8, 1.0, 0.05))]:
        solid(name, (sx + c[0], c[1], sz + c[2]), size, steel, "metal", nav="obstacle")
    light("LightSafe", (-81.5, 2.6, -93.0), intensity=0.5)

    # Garage: the broken car's place, oil stains, a shelf.
    add(obj("OilStain", (-74, 0.006, -93), None, (2, 0.01, 3), mesh=mesh("box", (0.05, 0.05, 0.05))))
    light("LightGarage", (-74, 3.2, -93), intensity=0.8, color=(0.85, 0.9, 1.0), rng=10)

    # Basement: boiler, pipes, storage shelves, a bulb.
    furniture("Boiler", (-98.8, B0, -100.8), [
        part("Tank", "cylinder", (0, 1.0, 0), (1.0, 1.0, 1.0), (0.35, 0.3, 0.26), texture="metal"),
        part("Pipe", "cylinder", (0.2, 2.3, 0), (0.12, 0.4, 0.12), (0.4, 0.3, 0.2))],
        collider_size=(1.0, 2.6, 1.0), collider_center=(0, 1.3, 0))
    furniture("StorageShelf", (-99.6, B0, -90.5), [
        part("Frame", "box", (0, 1.0, 0), (0.5, 2.0, 2.5), (0.3, 0.3, 0.32), texture="metal"),
        part("Box", "box", (0, 1.3, 0.5), (0.4, 0.4, 0.5), (0.5, 0.4, 0.25), texture="wood")],
        collider_size=(0.5, 2.0, 2.5), collider_center=(0, 1.0, 0))
    light("LightBasement", (-95.5, -0.7, -98.5), intensity=0.5, color=(1.0, 0.55, 0.3), rng=8)
    light("LightStorage", (-95.5, -0.7, -91.0), intensity=0.35, color=(0.8, 0.9, 1.0), rng=7)

    # Upper floor: bedroom (the player wakes here), corridor with a wardrobe, bathroom, study, attic.
    furniture("Bed", (-98.5, U0, -83.5), [
        part("Frame", "box", (0, 0.25, 0), (1.6, 0.5, 2.1), (0.3, 0.2, 0.12), texture="wood"),
        part("Mattress", "box", (0, 0.55, 0), (1.5, 0.2, 2.0), (0.7, 0.68, 0.62), texture="fabric"),
        part("Pillow", "box", (0, 0.7, -0.8), (1.0, 0.15, 0.35), (0.8, 0.8, 0.75), texture="fabric"),
        part("Headboard", "box", (0, 0.7, -1.05), (1.6, 1.0, 0.08), (0.25, 0.16, 0.1), texture="wood")],
        rot=(0, 180, 0), collider_size=(1.6, 0.7, 2.1), collider_center=(0, 0.35, 0))
    furniture("Nightstand", (-99.4, U0, -81.5), [part("Body", "box", (0, 0.3, 0), (0.5, 0.6, 0.5), DARK_WOOD, texture="wood")],
              collider_size=(0.5, 0.6, 0.5), collider_center=(0, 0.3, 0))
    light("LightBedroom", (-96, U1 - 0.5, -84), intensity=0.6)
    # The corridor's wardrobe is the hiding cabinet that stands at place_CameraHide1.
    light("LightCorridor", (-88.0, U1 - 0.4, -86.0), intensity=0.5, color=(1.0, 0.65, 0.4))
    light("LightCorridorS", (-88.0, U1 - 0.4, -93.0), intensity=0.35, color=(1.0, 0.55, 0.35))
    furniture("Bathtub", (-79.2, U0, -83.0), [
        part("Tub", "box", (0, 0.3, 0), (0.8, 0.6, 1.8), (0.85, 0.85, 0.82)),
        part("Water", "box", (0, 0.55, 0), (0.7, 0.02, 1.7), (0.2, 0.25, 0.15, 0.8))],
        collider_size=(0.8, 0.6, 1.8), collider_center=(0, 0.3, 0))
    add(obj("BathTiles", (-81, U0 + 0.005, -83), None, (6, 0.01, 6), mesh=mesh("box", TILE, "tiles", (1.0, 1.0), per_metre=True)))
    light("LightBath", (-81, U1 - 0.4, -83), intensity=0.5, color=(0.8, 1.0, 0.85))
    furniture("Desk", (-99.3, U0, -92.0), [part("Top", "box", (0, 0.75, 0), (0.8, 0.05, 1.6), DARK_WOOD, texture="wood"),
                                           part("Body", "box", (0, 0.37, 0.5), (0.7, 0.74, 0.5), DARK_WOOD)],
              collider_size=(0.8, 0.8, 1.6), collider_center=(0, 0.4, 0))
    light("LightStudy", (-96, U1 - 0.5, -95), intensity=0.4, color=(1.0, 0.7, 0.5))
    # The grandparents' bedroom: the bed by its north end; the grandfather's armchair in the far south-west
    # corner, where he stands facing the corner with his back to the doorway. The doorway is ten metres
    # from him and the attic wall hides the corridor, so a quiet player passes; one who walks in is seen.
    furniture("GrandBed", (-80.0, U0, -88.6), [
        part("Frame", "box", (0, 0.3, 0), (1.9, 0.6, 2.1), (0.25, 0.15, 0.1), texture="wood"),
        part("Blanket", "box", (0, 0.65, 0.1), (1.8, 0.15, 1.8), (0.4, 0.15, 0.2), texture="fabric")],
        collider_size=(1.9, 0.8, 2.1), collider_center=(0, 0.4, 0))
    light("LightGrand", (-81, U1 - 0.5, -90), intensity=0.4, color=(1.0, 0.6, 0.45))
    # "PosGrandPA" stands where he waits, the chair a step behind him (his home is the walkable point nearest it).
    furniture("PosGrandPA", (-82.9, U0, -100.9), [
        part("Seat", "box", (0, 0.45, -1.2), (0.8, 0.45, 0.8), (0.2, 0.12, 0.08), texture="fabric"),
        part("Back", "box", (0, 1.0, -1.55), (0.8, 0.9, 0.15), (0.2, 0.12, 0.08), texture="fabric")],
        rot=(0, 180, 0), collider_size=(0.8, 1.3, 0.8), collider_center=(0, 0.65, -1.2))
    # A dim lamp over his corner, so the player who looks in sees him before he is near.
    light("LightGrandPA", (-82.2, U1 - 0.6, -100.2), intensity=0.8, color=(1.0, 0.55, 0.4), rng=7)
    # The attic behind the hole: junk, a dusty chest; the fixed board on its doorway wall.
    furniture("AtticChest", (-86.0, U0, -101.2), [part("Chest", "box", (0, 0.35, 0), (1.2, 0.7, 0.7), (0.3, 0.2, 0.1), texture="wood")],
              collider_size=(1.2, 0.7, 0.7), collider_center=(0, 0.35, 0))
    light("LightAttic", (-88, U1 - 0.3, -99), intensity=0.35, color=(1.0, 0.5, 0.3), rng=7)
    # The laid boards over the hole (the hole's ActionWood hides them at the start and shows them when a
    # board is laid); flush with the floor, walkable.
    hx0, hx1, hz0, hz1 = HOLE_ATTIC
    add(obj("set_wood", ((hx0 + hx1) / 2, U0 - 0.05, (hz0 + hz1) / 2), None, (hx1 - hx0, 0.1, hz1 - hz0), collider={},
            navSurface={"area": "walkable"}, mesh=mesh("box", (0.5, 0.36, 0.2), "wood", (0.6, 0.6), per_metre=True)))
    add(obj("Wood", (-89.9, U0 + 1.3, -95.85), None, None, collider={"size": [1.4, 0.22, 0.06]},
            components=[{"type": "Wood"}], children=[part("Board", "box", (0, 0, 0), (1.4, 0.2, 0.04), (0.5, 0.36, 0.2), texture="wood"),
                                                     part("NailL", "cylinder", (-0.6, 0, -0.03), (0.02, 0.02, 0.02), METALC, rot=(90, 0, 0)),
                                                     part("NailR", "cylinder", (0.6, 0, -0.03), (0.02, 0.02, 0.02), METALC, rot=(90, 0, 0))]))

    # Moonlight and the mood of the house.
    add(obj("Moon", (-85, 30, -70), (35, 200, 0), None, light={"type": "directional", "color": [0.45, 0.55, 0.8, 1], "intensity": 0.18}))
    add(obj("HouseMood", renderSettings={"ambientColor": [0.045, 0.045, 0.06, 1], "fog": "linear",
                                         "fogColor": [0.01, 0.012, 0.02, 1], "fogStart": 6, "fogEnd": 32}))


METALC = (0.55, 0.56, 0.58)
DARK_METALC = (0.25, 0.25, 0.27)
WOODC = (0.42, 0.3, 0.17)


def items():
    # Items lying free (the saw, the wrench, the axe, the knife, the code note), the spawned ones at their
    # first marker (the level start moves them), and the ones behind the later obstacles.
    item("gm_Saw", "Saw", "saw", size=(0.05, 0.12, 0.6), center=(0, 0, 0.1))
    item("gm_wrench01", "wrench01", "wrench01", size=(0.06, 0.06, 0.4))
    # Across the back corridor, so that whoever walks down it sees its whole length.
    item("gm_axe", "Axe", "axe", rot=(0, 90, 0), size=(0.1, 0.2, 0.7), center=(0, 0, 0.15))
    item("gm_knife", "Knife", "knife", size=(0.04, 0.04, 0.26))
    code = item("gm_tabcode", "tabcode", "tabcode", size=(0.16, 0.02, 0.2))
    code["children"].append(obj("textcode", (0, 0.003, 0), (90, 0, 0),
                                textMesh={"text": "0000", "color": [0.1, 0.1, 0.15, 1], "characterSize": 0.04}))
    item("gm_KeyGreen", "KeyGreen", "keyGreen", size=(0.08, 0.03, 0.14))
    item("gm_KeyRed", "KeyRed", "keyRed", size=(0.08, 0.03, 0.14))
    item("gm_screwdriver", "Screwdriver", "screwdriver", size=(0.05, 0.05, 0.2))
    item("gm_kusachki", "Kusachki", "kusachki", size=(0.06, 0.04, 0.22))
    item("gm_wheel1", "wheel1", "wheel", size=(0.22, 0.62, 0.62))
    item("gm_wheel2", "wheel2", "wheel", size=(0.22, 0.62, 0.62))
    item("gm_crowbar", "Crowbar", "crowbar", size=(0.05, 0.08, 0.65), center=(0, 0, 0.15))
    item("gm_molotok", "Molotok", "molotok", size=(0.1, 0.05, 0.3), center=(0, 0, 0.1))
    item("gm_jerrycan", "jerrycan", "jerrycan", size=(0.16, 0.42, 0.27), center=(0, 0.03, 0))
    item("gm_keycar", "keycar", "keycar", size=(0.06, 0.03, 0.12))
    # The loose board: shown when the fixed one is sawn off, by the corridor side of the hole.
    item("gm_wood", "WoodGM", "wood", size=(0.22, 0.05, 1.1))

    # A faint glint over the thin tools lying on the floor, so that a torch-less player still spots them.
    for name, item_name in (("GlintAxe", "gm_axe"), ("GlintCrowbar", "gm_crowbar")):
        x, y, z = place_of("items", item_name)
        light(name, (x, y + 0.6, z), color=(0.9, 0.85, 0.7), intensity=0.35, rng=2.2, bulb=False)

    # Energy drinks and the radio.
    for name, pos in PLACES["props"].items():
        if not name.startswith("BankaEnergy_"):
            continue
        add(obj(name, pos, None, None, collider={"size": [0.09, 0.17, 0.09], "center": [0, 0.08, 0]},
                components=[{"type": "BankaEnergy"}],
                children=[part("Can", "cylinder", (0, 0.08, 0), (0.07, 0.08, 0.07), (0.1, 0.7, 0.2), texture="metal"),
                          part("Label", "cylinder", (0, 0.09, 0), (0.072, 0.03, 0.072), (0.9, 0.9, 0.1), emission=(0.15, 0.15, 0.0))]))
    # The radio sits on the side table, beside the green key's first place.
    add(obj("Radio", place_of("props", "Radio"), None, None, collider={"size": [0.4, 0.25, 0.18], "center": [0, 0.12, 0]},
            audio={"clip": "radioTune", "loop": True, "spatialBlend": 1, "minDistance": 1.5, "maxDistance": 14},
            components=[{"type": "RadioAchiv"}],
            children=[part("Box", "box", (0, 0.12, 0), (0.4, 0.24, 0.16), (0.35, 0.22, 0.12), texture="wood"),
                      part("Speaker", "cylinder", (-0.08, 0.12, 0.081), (0.14, 0.005, 0.14), (0.1, 0.1, 0.1), rot=(90, 0, 0)),
                      part("Dial", "box", (0.1, 0.14, 0.081), (0.12, 0.05, 0.005), (0.9, 0.7, 0.3), emission=(0.3, 0.2, 0.05)),
                      part("Antenna", "cylinder", (0.15, 0.4, 0), (0.01, 0.18, 0.01), METALC, rot=(0, 0, 15))]))

    # Spawn markers: several places per tag over all floors, each reachable before its item is needed.
    for tag, places in PLACES["spawns"].items():
        for i, p in enumerate(places):
            marker(f"spawn{tag}{i + 1}", p, tag)


# The item that the level start moves onto each spawn marker tag (the game's own table, GameLoad).
SPAWNED_ITEM = {"GreenKey": "gm_KeyGreen", "RedKey": "gm_KeyRed", "SpawnScrewdriver": "gm_screwdriver",
                "Kusachki": "gm_kusachki", "SpawnWheel": "gm_wheel1"}


def solid_boxes():
    """World boxes (min, max) of every fixed solid collider: walls, floors, furniture (turned by 90° steps)."""
    boxes = []
    for o in objects:
        c = o.get("collider")
        if c is None or c.get("trigger") or "rigidbody" in o or c.get("shape", "box") != "box":
            continue
        scale = o.get("scale", [1, 1, 1])
        size = [a * b for a, b in zip(c.get("size", [1, 1, 1]), scale)]
        centre = [a * b for a, b in zip(c.get("center", [0, 0, 0]), scale)]
        turn = round(o.get("rotation", [0, 0, 0])[1]) % 360
        if turn in (90, 270):
            size = [size[2], size[1], size[0]]
            centre = [centre[2] if turn == 90 else -centre[2], centre[1], -centre[0] if turn == 90 else centre[0]]
        elif turn == 180:
            centre = [-centre[0], centre[1], -centre[2]]
        p = o.get("position", [0, 0, 0])
        mid = [p[i] + centre[i] for i in range(3)]
        boxes.append((o["name"], [mid[i] - size[i] / 2 for i in range(3)], [mid[i] + size[i] / 2 for i in range(3)]))
    return boxes


def settle(boxes, name, pos, collider, turn=0):
    boxes = [b for b in boxes if b[0] != name]  # a prop's own collider is among the solids
    """The height at which a body with `collider` rests at (x, z) on the highest surface under its centre
    that lies no higher than 20 cm over the given height: items and markers are placed roughly, and rest."""
    x, y, z = pos
    size, centre = collider.get("size", [1, 1, 1]), collider.get("center", [0, 0, 0])
    if round(turn) % 180 == 90:  # lying across: turned a quarter about the vertical
        size, centre = [size[2], size[1], size[0]], [centre[2], centre[1], -centre[0]]
    tops = [(hi[1], n) for n, lo, hi in boxes if lo[0] <= x <= hi[0] and lo[2] <= z <= hi[2] and hi[1] <= y + 0.2]
    if not tops:
        raise ValueError(f"house_places.json: '{name}' at {pos} has nothing under it")
    top, _ = max(tops)
    rest = top + size[1] / 2 - centre[1] + 0.002
    fx0, fx1 = x + centre[0] - size[0] / 2, x + centre[0] + size[0] / 2
    fz0, fz1 = z + centre[2] - size[2] / 2, z + centre[2] + size[2] / 2
    # The whole footprint lies on that surface (an item over an edge tips off it) ...
    for cx, cz in ((fx0, fz0), (fx0, fz1), (fx1, fz0), (fx1, fz1)):
        if not any(lo[0] <= cx <= hi[0] and lo[2] <= cz <= hi[2] and abs(hi[1] - top) < 0.002 for _, lo, hi in boxes):
            raise ValueError(f"house_places.json: '{name}' at {pos} hangs over the edge of what it lies on")
    # ... and nothing solid stands in it above the surface (it would pop out on the first frame).
    fy0, fy1 = rest + centre[1] - size[1] / 2, rest + centre[1] + size[1] / 2
    for n, lo, hi in boxes:
        if lo[0] < fx1 and hi[0] > fx0 and lo[2] < fz1 and hi[2] > fz0 and lo[1] < fy1 - 0.001 and hi[1] > fy0 + 0.001:
            raise ValueError(f"house_places.json: '{name}' at {pos} overlaps '{n}' where it rests")
    return [round(x, 4), round(rest, 4), round(z, 4)]


def rest_items_and_markers():
    # Props first: items and markers may lie beside them.
    for o in objects:
        if o["name"] in PLACES["props"]:
            o["position"] = settle(solid_boxes(), o["name"], o["position"], o["collider"])
    boxes = solid_boxes()
    by_name = {o["name"]: o for o in objects}
    for o in objects:
        if o["name"] in PLACES["items"]:
            o["position"] = settle(boxes, o["name"], o["position"], o["collider"], o.get("rotation", [0, 0, 0])[1])
        elif o.get("tag") in SPAWNED_ITEM:
            o["position"] = settle(boxes, o["name"], o["position"], by_name[SPAWNED_ITEM[o["tag"]]]["collider"])


def build(places=PLACES_FILE):
    load_places(places)
    objects.clear()
    shell()
    doors()
    rooms()
    items()
    rest_items_and_markers()
    # Behaviours find things by name: every name in the house is used once.
    seen = set()
    for o in objects:
        if o["name"] in seen:
            raise ValueError(f'house: two objects are named "{o["name"]}"')
        seen.add(o["name"])
    return obj("House", navSurface={"area": "walkable"}, children=objects)

"""Helpers that build the objects of a prefab file: objects, meshes, visual parts."""


def r(v):
    return [round(float(x), 4) for x in v]


def obj(name, pos=(0, 0, 0), rot=None, scale=None, children=None, **sections):
    o = {"name": name}
    if pos != (0, 0, 0):
        o["position"] = r(pos)
    if rot:
        o["rotation"] = r(rot)
    if scale:
        o["scale"] = r(scale)
    for k, v in sections.items():
        o[k] = v
    if children:
        o["children"] = children
    return o


def mesh(primitive="box", color=(1, 1, 1), texture=None, tiling=None, per_metre=False, emission=None):
    m = {"primitive": primitive, "color": r(color if len(color) == 4 else list(color) + [1])}
    if texture:
        m["texture"] = texture
    if tiling:
        m["tiling"] = r(tiling)
    if per_metre:
        m["tilePerMetre"] = True
    if emission:
        m["emission"] = r(list(emission) + [1])
    return m


def part(name, primitive, pos, size, color, rot=None, texture=None, emission=None):
    """A visual piece without a collider."""
    return obj(name, pos, rot, size, mesh=mesh(primitive, color, texture, emission=emission))


def wall_pieces(a, b, y0, y1, gaps, thickness):
    """The boxes (centre, size) of an axis-aligned wall from a to b (x, z) with door gaps (centre along the
    wall, width, height): the runs between the gaps and a lintel over each gap lower than the wall."""
    (x0, z0), (x1, z1) = a, b
    along_x = abs(x1 - x0) > abs(z1 - z0)
    lo, hi = (min(x0, x1), max(x0, x1)) if along_x else (min(z0, z1), max(z0, z1))
    fixed = z0 if along_x else x0
    pieces = []
    cur = lo
    for s, e, h in sorted((c - w / 2, c + w / 2, h) for c, w, h in gaps):
        if s > cur:
            pieces.append((cur, s, y0, y1))
        if y0 + h < y1:
            pieces.append((s, e, y0 + h, y1))  # lintel over the doorway
        cur = e
    if cur < hi:
        pieces.append((cur, hi, y0, y1))
    boxes = []
    for s, e, ya, yb in pieces:
        mid, length = (s + e) / 2, e - s
        if length < 0.01:
            boxes.append(None)  # keeps the numbering of the pieces that follow
            continue
        center = (mid, (ya + yb) / 2, fixed) if along_x else (fixed, (ya + yb) / 2, mid)
        size = (length, yb - ya, thickness) if along_x else (thickness, yb - ya, length)
        boxes.append((center, size))
    return boxes

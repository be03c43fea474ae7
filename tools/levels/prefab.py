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

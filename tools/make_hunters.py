#!/usr/bin/env python3
"""Writes the hunters' prefabs: the two figures on the "human" rig, the dog's figure on the "dog" rig, and
the hunters built on them (navigation agent, stun trigger, solid body, footsteps, catch camera). Run from
the repository root."""
import json

def mesh(prim, color, texture="none", emission=None):
    m = {"primitive": prim, "color": color + [1.0], "texture": texture}
    if emission:
        m["emission"] = emission + [1.0]
    return m

def part(name, pos, scale, prim, color, texture="none", rot=None, emission=None, children=None):
    o = {"name": name, "position": pos, "scale": scale, "mesh": mesh(prim, color, texture, emission)}
    if rot:
        o["rotation"] = rot
    if children:
        o["children"] = children
    return o

def pivot(name, pos, children, rot=None):
    o = {"name": name, "position": pos, "children": children}
    if rot:
        o["rotation"] = rot
    return o

SKIN_MA = [0.78, 0.62, 0.54]
SKIN_PA = [0.72, 0.55, 0.45]
EYE = [0.9, 0.75, 0.35]      # a faint glint: eyes are what a player sees first in the dark
EYE_GLOW = [0.55, 0.38, 0.12]

def eyes(y, z, dx):
    return [part(f"Eye{s}", [sx * dx, y, z], [0.045, 0.035, 0.03], "sphere", EYE, emission=EYE_GLOW)
            for s, sx in (("L", -1), ("R", 1))]

def grandma_figure():
    dress = [0.26, 0.16, 0.28]
    shawl = [0.42, 0.44, 0.36]
    grey = [0.72, 0.72, 0.74]
    leg = lambda side, sx: pivot(f"Leg{side}", [sx * 0.1, -0.02, 0], [
        part("Stocking", [0, -0.38, 0], [0.1, 0.76, 0.11], "box", [0.55, 0.5, 0.45]),
        part("Shoe", [0, -0.8, 0.05], [0.12, 0.07, 0.24], "box", [0.08, 0.06, 0.05])])
    arm = lambda side, sx, extra: pivot(f"Arm{side}", [sx * 0.24, 0.5, 0.02], [
        part("Sleeve", [0, -0.26, 0], [0.12, 0.27, 0.12], "cylinder", dress, "fabric"),
        part("Hand", [0, -0.56, 0], [0.1, 0.12, 0.1], "sphere", SKIN_MA)] + extra, rot=[0, 0, sx * 6])
    rolling_pin = [part("RollingPin", [0, -0.6, 0.18], [0.07, 0.26, 0.07], "cylinder", [0.55, 0.4, 0.25], "wood",
                        rot=[90, 0, 0])]
    head = pivot("Head", [0, 0.62, 0.03], [
        part("Face", [0, 0.13, 0], [0.23, 0.26, 0.23], "sphere", SKIN_MA),
        part("Hair", [0, 0.2, -0.05], [0.24, 0.18, 0.22], "sphere", grey),
        part("Bun", [0, 0.24, -0.12], [0.15, 0.14, 0.15], "sphere", grey),
        part("Nose", [0, 0.1, 0.12], [0.045, 0.07, 0.06], "sphere", [0.72, 0.52, 0.45]),
        part("Mouth", [0, 0.04, 0.105], [0.07, 0.015, 0.02], "box", [0.25, 0.08, 0.08])] + eyes(0.15, 0.105, 0.05))
    spine = pivot("Spine", [0, 0.04, 0], [
        part("Torso", [0, 0.26, 0], [0.4, 0.28, 0.3], "cylinder", dress, "fabric"),
        part("Shawl", [0, 0.5, -0.01], [0.5, 0.16, 0.36], "box", shawl, "fabric"),
        part("ShawlTail", [0, 0.36, -0.17], [0.34, 0.22, 0.04], "box", shawl, "fabric", rot=[-8, 0, 0]),
        head, arm("L", -1, []), arm("R", 1, rolling_pin)], rot=[24, 0, 0])   # stooped
    hips = pivot("Hips", [0, 0.86, 0], [
        part("Skirt", [0, -0.4, 0], [0.5, 0.42, 0.44], "cylinder", dress, "fabric"),
        part("Apron", [0, -0.35, 0.2], [0.32, 0.6, 0.04], "box", [0.5, 0.47, 0.4], "fabric"),
        leg("L", -1), leg("R", 1), spine])
    return {"name": "GrandMAFigure", "children": [hips]}

def grandpa_figure():
    shirt = [0.3, 0.26, 0.2]
    trousers = [0.18, 0.19, 0.22]
    beard = [0.78, 0.77, 0.74]
    leg = lambda side, sx: pivot(f"Leg{side}", [sx * 0.15, -0.02, 0], [
        part("Trouser", [0, -0.42, 0], [0.19, 0.84, 0.2], "box", trousers, "fabric"),
        part("Boot", [0, -0.88, 0.05], [0.17, 0.1, 0.3], "box", [0.1, 0.07, 0.05])])
    arm = lambda side, sx, extra: pivot(f"Arm{side}", [sx * 0.36, 0.58, 0], [
        part("Sleeve", [0, -0.3, 0], [0.17, 0.31, 0.17], "cylinder", shirt, "fabric"),
        part("Hand", [0, -0.64, 0], [0.14, 0.15, 0.14], "sphere", SKIN_PA)] + extra, rot=[0, 0, sx * 8])
    club = [part("Club", [0, -0.7, 0.26], [0.09, 0.34, 0.09], "cylinder", [0.35, 0.24, 0.14], "wood", rot=[90, 0, 0])]
    head = pivot("Head", [0, 0.72, 0.02], [
        part("Face", [0, 0.14, 0], [0.27, 0.29, 0.27], "sphere", SKIN_PA),
        part("Beard", [0, 0.04, 0.08], [0.25, 0.24, 0.16], "sphere", beard),
        part("Cap", [0, 0.26, 0], [0.3, 0.08, 0.3], "cylinder", [0.2, 0.22, 0.2], "fabric"),
        part("Peak", [0, 0.24, 0.17], [0.24, 0.03, 0.14], "box", [0.2, 0.22, 0.2]),
        part("Nose", [0, 0.14, 0.14], [0.06, 0.07, 0.06], "sphere", [0.75, 0.5, 0.42])] + eyes(0.17, 0.12, 0.06))
    spine = pivot("Spine", [0, 0.04, 0], [
        part("Belly", [0, 0.26, 0.03], [0.62, 0.34, 0.5], "cylinder", shirt, "fabric"),
        part("Chest", [0, 0.52, 0], [0.66, 0.16, 0.42], "box", shirt, "fabric"),
        part("Braces", [0, 0.36, 0.25], [0.4, 0.5, 0.02], "box", [0.35, 0.12, 0.1]),
        head, arm("L", -1, []), arm("R", 1, club)], rot=[8, 0, 0])
    hips = pivot("Hips", [0, 0.94, 0], [
        part("Seat", [0, -0.04, 0], [0.56, 0.2, 0.4], "box", trousers, "fabric"),
        leg("L", -1), leg("R", 1), spine])
    return {"name": "GrandPAFigure", "children": [hips]}

def dog_figure():
    # A big dark yard dog: every part hangs from "Body", so the stunned pose lays the whole dog on its side.
    # Pivots sit where the "dog" rig's poses turn them: the neck, the tail root and the four hips.
    fur = [0.2, 0.15, 0.11]
    belly = [0.36, 0.28, 0.2]
    paw = [0.1, 0.08, 0.06]
    def leg(side, sx, z, front):
        # The hip sits inside the body, 0.5 above the ground, so the thigh grows out of the flank.
        thigh = [0.12, 0.15, 0.15] if front else [0.15, 0.19, 0.2]
        return pivot(f"Leg{side}", [sx * 0.12, -0.02, z], [
            part("Thigh", [0, -0.08, 0 if front else -0.02], thigh, "capsule", fur, "fabric"),
            part("Shin", [0, -0.3, 0.01], [0.07, 0.14, 0.07], "cylinder", fur, "fabric"),
            part("Paw", [0, -0.47, 0.04], [0.1, 0.06, 0.14], "sphere", paw)])
    head = pivot("Head", [0, 0.22, 0.46], [
        part("Skull", [0, 0.02, 0], [0.27, 0.24, 0.28], "sphere", fur, "fabric"),
        part("Muzzle", [0, -0.04, 0.17], [0.12, 0.1, 0.2], "box", belly, "fabric"),
        part("Nose", [0, -0.005, 0.275], [0.07, 0.05, 0.04], "sphere", [0.03, 0.02, 0.02]),
        part("Jaw", [0, -0.1, 0.15], [0.1, 0.04, 0.16], "box", [0.28, 0.2, 0.15]),
        part("Tongue", [0, -0.085, 0.2], [0.05, 0.012, 0.08], "box", [0.6, 0.2, 0.22]),
        part("FangL", [-0.035, -0.075, 0.25], [0.015, 0.035, 0.015], "box", [0.92, 0.9, 0.82]),
        part("FangR", [0.035, -0.075, 0.25], [0.015, 0.035, 0.015], "box", [0.92, 0.9, 0.82]),
        part("EarL", [-0.08, 0.15, -0.04], [0.07, 0.14, 0.04], "box", fur, "fabric", rot=[-10, 0, 18]),
        part("EarR", [0.08, 0.15, -0.04], [0.07, 0.14, 0.04], "box", fur, "fabric", rot=[-10, 0, -18])]
        + eyes(0.06, 0.11, 0.065))
    tail = pivot("Tail", [0, 0.1, -0.44], [
        part("TailBone", [0, 0.07, -0.15], [0.055, 0.16, 0.055], "capsule", fur, "fabric", rot=[-65, 0, 0])])
    body = pivot("Body", [0, 0.52, 0], [
        part("Torso", [0, 0, -0.02], [0.34, 0.32, 0.82], "sphere", fur, "fabric"),
        part("Chest", [0, 0.0, 0.26], [0.34, 0.38, 0.36], "sphere", fur, "fabric"),
        part("Belly", [0, -0.1, 0.02], [0.24, 0.14, 0.5], "sphere", belly, "fabric"),
        part("Haunch", [0, 0.02, -0.28], [0.32, 0.3, 0.34], "sphere", fur, "fabric"),
        part("Neck", [0, 0.13, 0.38], [0.2, 0.28, 0.22], "sphere", fur, "fabric", rot=[30, 0, 0]),
        part("Collar", [0, 0.12, 0.4], [0.22, 0.03, 0.22], "cylinder", [0.45, 0.08, 0.06], rot=[30, 0, 0]),
        head, tail,
        leg("FL", -1, 0.3, True), leg("FR", 1, 0.3, True),
        leg("BL", -1, -0.3, False), leg("BR", 1, -0.3, False)])
    return {"name": "DogGrandPaFigure", "children": [body]}

def dog_hunter():
    # As the old people's, on the dog's scale: a low stun trigger, a solid body the length of the dog, paws
    # for footsteps, and the catch camera in front of its face, looking down at it.
    return {"objects": [{
        "name": "DogGrandPa", "tag": "Bot",
        "rigidbody": {"mass": 35, "isKinematic": True, "useGravity": False},
        "animator": {"rig": "dog", "blendTime": 0.15},
        "collider": {"shape": "capsule", "radius": 0.55, "height": 1.2, "center": [0, 0.6, 0], "trigger": True},
        "navAgent": {"speed": 3.6, "acceleration": 20, "angularSpeed": 400, "radius": 0.3, "height": 0.9},
        "audio": {"clip": "stepsDog", "loop": True, "playOnAwake": True, "volume": 0, "spatialBlend": 1,
                  "minDistance": 1.5, "maxDistance": 25},
        "components": [{"type": "DogGrandpa"}],
        "children": [
            {"name": "DogSolid", "tag": "Bot", "collider": {"size": [0.4, 0.75, 1.1], "center": [0, 0.42, 0]}},
            {"name": "Figure", "prefab": "Hunters/DogGrandPaFigure"},
            {"name": "CameraDogPA", "position": [0, 0.88, 1.1], "rotation": [6, 180, 0],
             "camera": {"depth": 5, "fieldOfView": 70, "nearClip": 0.05},
             "collider": {"shape": "sphere", "radius": 0.15},
             "rigidbody": {"mass": 4, "isKinematic": True, "drag": 0.5, "angularDrag": 0.5}},
        ]}]}

def hunter(name, figure, camera, speed, camera_pos):
    # The object itself is the stun trigger (a bullet must reach it before the solid body), a child
    # capsule stops the player, the figure hangs below, and the catch camera looks the caught player
    # in the face until the blow knocks it over.
    return {"objects": [{
        "name": name, "tag": "Bot",
        "rigidbody": {"mass": 60, "isKinematic": True, "useGravity": False},
        "animator": {"rig": "human", "blendTime": 0.25},
        "collider": {"shape": "capsule", "radius": 0.6, "height": 1.9, "center": [0, 0.95, 0], "trigger": True},
        "navAgent": {"speed": speed, "acceleration": 8, "angularSpeed": 240, "radius": 0.22, "height": 1.8},
        "audio": {"clip": "stepsHuman", "loop": True, "playOnAwake": True, "volume": 0, "spatialBlend": 1,
                  "minDistance": 1.5, "maxDistance": 30},
        "children": [
            {"name": "Body", "tag": "Bot", "collider": {"shape": "capsule", "radius": 0.33, "height": 1.8, "center": [0, 0.9, 0]}},
            {"name": "Figure", "prefab": figure},
            {"name": camera, "position": camera_pos, "rotation": [-14, 180, 0],
             "camera": {"depth": 5, "fieldOfView": 70, "nearClip": 0.05},
             "collider": {"shape": "sphere", "radius": 0.15},
             "rigidbody": {"mass": 4, "isKinematic": True, "drag": 0.5, "angularDrag": 0.5}},
        ]}]}

def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")

# The figures carry no animator of their own: the hunter's animator finds their parts by name, and a
# scene that shows a figure alone (the gallery) gives its entry an animator.
write("assets/prefabs/Hunters/GrandMAFigure.json", {"objects": [grandma_figure()]})
write("assets/prefabs/Hunters/GrandPAFigure.json", {"objects": [grandpa_figure()]})
write("assets/prefabs/Hunters/GrandMA.json", hunter("GrandMA", "Hunters/GrandMAFigure", "CameraGrandMA", 2.2, [0, 1.2, 1.1]))
write("assets/prefabs/Hunters/GrandPA.json", hunter("GrandPA", "Hunters/GrandPAFigure", "CameraGrandPA", 2.0, [0, 1.35, 1.15]))
write("assets/prefabs/Hunters/DogGrandPaFigure.json", {"objects": [dog_figure()]})
write("assets/prefabs/Hunters/DogGrandPa.json", dog_hunter())

# ---- the panels that end a catch, the hiding button, the safe zone's prompt ----

# Layouts below are written with y up (anchors (0, 0) at the bottom left); the canvas counts y down from the
# top, so rect() turns them over.
def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot_=None):
    flip = lambda a: [a[0], 1 - a[1]]
    lo, hi = flip(anchor_min), flip(anchor_max)
    r = {"anchorMin": [lo[0], min(lo[1], hi[1])], "anchorMax": [hi[0], max(lo[1], hi[1])],
         "anchoredPosition": [pos[0], -pos[1]], "sizeDelta": list(size)}
    if pivot_:
        r["pivot"] = flip(pivot_)
    return r

def centred(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)

def image(name, r, color, sprite="", raycast=False, children=None):
    o = {"name": name, "rect": r, "image": {"sprite": sprite, "color": color, "raycastTarget": raycast}}
    if children:
        o["children"] = children
    return o

def button(name, r, color, sprite, on_click, children):
    return {"name": name, "rect": r, "image": {"sprite": sprite, "color": color}, "button": {"onClick": on_click},
            "children": children}

def text(name, r, value, size, color=(0.95, 0.92, 0.85, 1), align="MiddleCenter"):
    return {"name": name, "rect": r, "text": {"text": value, "fontSize": size, "color": list(color), "alignment": align,
                                              "wrap": True, "raycastTarget": False}}

def skull(pos, size):
    s = size
    return image("Skull", centred(pos, (s, s)), [0.85, 0.82, 0.75, 1], "circle", children=[
        image("EyeL", centred((-s * 0.2, s * 0.05), (s * 0.22, s * 0.26)), [0.05, 0.03, 0.03, 1], "circle"),
        image("EyeR", centred((s * 0.2, s * 0.05), (s * 0.22, s * 0.26)), [0.05, 0.03, 0.03, 1], "circle"),
        image("Teeth", centred((0, -s * 0.3), (s * 0.4, s * 0.1)), [0.05, 0.03, 0.03, 1])])

def restart_glyph():
    return [image("Ring", centred((0, 0), (90, 90)), [0.95, 0.95, 0.9, 1], "ring"),
            image("Arrow", centred((38, 20), (36, 36)), [0.95, 0.95, 0.9, 1], "arrowDown")]

def home_glyph():
    return [image("Roof", centred((0, 26), (110, 56)), [0.95, 0.95, 0.9, 1], "arrow"),
            image("Walls", centred((0, -22), (72, 52)), [0.95, 0.95, 0.9, 1]),
            image("DoorHole", centred((0, -30), (22, 36)), [0.12, 0.1, 0.1, 1])]

def overlay(name, components, box_children, active=False):
    return {"objects": [{
        "name": name, "active": active, "rect": rect((0, 0), (1, 1)),
        "image": {"color": [0.02, 0.0, 0.0, 0.82], "raycastTarget": True},
        **({"components": components} if components else {}),
        "children": [image("Box", centred((0, 0), (960, 620)), [0.1, 0.07, 0.07, 0.96], "rounded", raycast=True,
                           children=box_children)]}]}

# The revive offer: watch a video (play sign, "+1") or decline (the cross) and see the failure panel.
# GameOver goes on each panel in the scene entry, which can name the scene's failure panel.
revive = overlay("RevivePanel", [], [
    skull((0, 170), 180),
    button("ButtonRevive", centred((0, -110), (420, 200)), [0.12, 0.5, 0.2, 1], "rounded",
           ["GrandMA/HumanMa/Revive"], [
               image("Play", centred((-80, 0), (90, 100)), [0.95, 0.95, 0.9, 1], "arrowRight"),
               text("PlusOne", centred((70, 0), (170, 120)), "+1", 84)]),
    button("ButtonNo", rect((1, 1), (1, 1), (-60, -60), (90, 90)), [0.45, 0.1, 0.1, 1], "circle",
           ["RevivePanel/GameOver/No"], [image("Cross", centred((0, 0), (50, 50)), [0.95, 0.9, 0.85, 1], "cross")])])

# The failure panel: play the level again, or go back to the main menu.
fail = overlay("FailPanel", [], [
    skull((0, 150), 200),
    button("ButtonRestart", centred((-170, -140), (240, 200)), [0.5, 0.12, 0.1, 1], "rounded",
           ["FailPanel/GameOver/Restart"], restart_glyph()),
    button("ButtonHome", centred((170, -140), (240, 200)), [0.2, 0.2, 0.24, 1], "rounded",
           ["FailPanel/GameOver/Home"], home_glyph())])

# The death panel of the bad endings; its main-menu button appears after five seconds. The bad endings make
# it under the name "mPanelDead", which its button names.
death = {"objects": [{
    "name": "mPanelDead", "rect": rect((0, 0), (1, 1)),
    "image": {"color": [0.0, 0.0, 0.0, 0.7], "raycastTarget": True},
    "components": [{"type": "PanelDeath"}],
    "children": [
        skull((0, 160), 240),
        button("MainMenu", centred((0, -200), (520, 140)), [0.45, 0.08, 0.08, 1], "rounded",
               ["mPanelDead/PanelDeath/MainMenu"], [text("TextMainMenu", rect((0, 0), (1, 1)), "MAIN MENU", 56)])]}]}

# The button that leaves a hiding place: an open eye at the bottom of the screen.
show_me = {"objects": [{
    "name": "icoShowMe", "rect": rect((0.5, 0), (0.5, 0), (0, 150), (210, 210)),
    "image": {"sprite": "circle", "color": [0.1, 0.1, 0.12, 0.7]},
    "button": {"onClick": ["icoShowMe/ShowMe/ShowMePls"]},
    "components": [{"type": "ShowMe"}],
    "children": [
        image("EyeWhite", centred((0, 0), (150, 80)), [0.92, 0.9, 0.85, 1], "circle"),
        image("Iris", centred((0, 0), (64, 64)), [0.25, 0.45, 0.6, 1], "circle"),
        image("Pupil", centred((0, 0), (28, 28)), [0.02, 0.02, 0.02, 1], "circle")]}]}

# The rating prompt of the safe zone.
safe = {"objects": [{
    "name": "PanelSafeZone", "rect": centred((0, 0), (1000, 560)),
    "image": {"sprite": "rounded", "color": [0.08, 0.1, 0.12, 0.94], "raycastTarget": True},
    "components": [{"type": "PanelSafeZone"}],
    "children": [
        text("TextRateZone68", rect((0, 0.45), (1, 1), (0, 0), (-80, -40)), "", 46),
        button("ButtonRateSafe", centred((-250, -150), (420, 120)), [0.15, 0.45, 0.2, 1], "rounded",
               ["PanelSafeZone/PanelSafeZone/RateIt"], [text("TextRateSafe", rect((0, 0), (1, 1)), "", 40)]),
        button("ButtonRateSafe2", centred((250, -150), (420, 120)), [0.3, 0.3, 0.32, 1], "rounded",
               ["PanelSafeZone/PanelSafeZone/CloseRate"], [text("TextRateSafe2", rect((0, 0), (1, 1)), "", 40)]),
        button("ButtonCloseRate", rect((1, 1), (1, 1), (-50, -50), (180, 70)), [0.45, 0.1, 0.1, 1], "rounded",
               ["PanelSafeZone/PanelSafeZone/CloseRate"], [text("TextCloseBtn", rect((0, 0), (1, 1)), "", 32)])]}]}

write("assets/prefabs/UI/RevivePanel.json", revive)
write("assets/prefabs/UI/FailPanel.json", fail)
write("assets/prefabs/UI/PanelDeath.json", death)
write("assets/prefabs/UI/icoShowMe.json", show_me)
write("assets/prefabs/UI/PanelSafeZone.json", safe)

# ---- hiding places and volumes ----

WOOD = [0.3, 0.19, 0.11]

def box(name, pos, size, color=WOOD, texture="wood"):
    return part(name, pos, size, "box", color, texture)

# A cabinet to hide in. Its root is the eye point inside, behind the slit between the door leaves, looking
# out along +Z; the cabinet stands 1.5 below it. Place it 1.5 above the floor, the doors facing the room.
cabinet = {"objects": [{
    "name": "Cabinet",
    "collider": {"size": [1.5, 2.2, 0.95], "center": [0, -0.4, -0.15]},
    "navSurface": {"area": "obstacle"},
    "camera": {"depth": 6, "fieldOfView": 60, "nearClip": 0.03},
    "components": [{"type": "CameraHide"}],
    "children": [
        box("Back", [0, -0.4, -0.6], [1.5, 2.2, 0.05]),
        box("SideL", [-0.73, -0.4, -0.15], [0.05, 2.2, 0.95]),
        box("SideR", [0.73, -0.4, -0.15], [0.05, 2.2, 0.95]),
        box("Top", [0, 0.72, -0.15], [1.56, 0.06, 1.0]),
        box("Plinth", [0, -1.45, -0.15], [1.5, 0.1, 0.95], [0.2, 0.12, 0.07]),
        box("DoorL", [-0.38, -0.4, 0.31], [0.7, 2.1, 0.04]),
        box("DoorR", [0.38, -0.4, 0.31], [0.7, 2.1, 0.04]),
        part("KnobL", [-0.09, -0.4, 0.35], [0.05, 0.05, 0.05], "sphere", [0.7, 0.6, 0.3]),
        part("KnobR", [0.09, -0.4, 0.35], [0.05, 0.05, 0.05], "sphere", [0.7, 0.6, 0.3]),
        box("Shelf", [0, 0.35, -0.3], [1.4, 0.03, 0.5]),
        part("Coat", [0.3, -0.2, -0.35], [0.4, 0.9, 0.12], "box", [0.2, 0.22, 0.25], "fabric"),
    ]}]}
write("assets/prefabs/Level/Cabinet.json", cabinet)

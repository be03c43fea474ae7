"""The player's rig, the game controls and the player's small prefabs; the item models shared with the levels."""
import os
import re

from prefab import obj, mesh, part, r

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


# ---------------------------------------------------------------- item models
METAL = (0.55, 0.56, 0.58)
DARK_METAL = (0.25, 0.25, 0.27)
WOOD = (0.45, 0.3, 0.16)
RED = (0.6, 0.08, 0.06)


def model(kind, s=1.0):
    """Recognisable primitive models of the items; `s` scales the whole model (hand models are smaller)."""
    def p(n, prim, pos, size, color, rot=None, texture=None, emission=None):
        return part(n, prim, [c * s for c in pos], [c * s for c in size], color, rot, texture, emission)

    if kind.startswith("key"):
        color = {"keyDark": (0.15, 0.15, 0.17), "keyGreen": (0.1, 0.55, 0.15), "keyRed": (0.75, 0.1, 0.08),
                 "keycar": (0.08, 0.08, 0.08)}[kind]
        parts = [p("Bow", "cylinder", (0, 0, -0.04), (0.05, 0.006, 0.05), color, rot=(90, 0, 0)),
                 p("Blade", "box", (0, 0, 0.03), (0.012, 0.006, 0.08), METAL),
                 p("Bit", "box", (0.008, 0, 0.06), (0.012, 0.006, 0.015), METAL)]
        if kind == "keycar":
            parts[0] = p("Head", "box", (0, 0, -0.04), (0.035, 0.014, 0.05), color)
        return parts
    if kind == "saw":
        return [p("Blade", "box", (0, 0, 0.15), (0.005, 0.1, 0.42), METAL, texture="metal"),
                p("Teeth", "box", (0, -0.055, 0.15), (0.004, 0.012, 0.42), DARK_METAL),
                p("Handle", "box", (0, 0.01, -0.1), (0.03, 0.11, 0.1), (0.55, 0.12, 0.08))]
    if kind == "pistol":
        return [p("Body", "box", (0, 0, 0.06), (0.05, 0.06, 0.2), (0.85, 0.72, 0.08)),
                p("Grip", "box", (0, -0.07, -0.02), (0.04, 0.1, 0.05), (0.1, 0.1, 0.1), rot=(-15, 0, 0)),
                p("Prongs", "box", (0, 0.005, 0.17), (0.04, 0.02, 0.03), METAL),
                p("Glow", "box", (0, 0.032, 0.06), (0.02, 0.006, 0.06), (0.3, 0.7, 1.0), emission=(0.2, 0.5, 1.0))]
    if kind == "crowbar":
        # Thin: bright paint with a faint glow so it reads in the dark.
        return [p("Bar", "cylinder", (0, 0, 0.15), (0.035, 0.3, 0.035), RED, rot=(90, 0, 0), emission=(0.18, 0.03, 0.02)),
                p("Claw", "box", (0, 0.03, 0.45), (0.03, 0.08, 0.03), RED, rot=(-30, 0, 0), emission=(0.18, 0.03, 0.02)),
                p("Tip", "box", (0, -0.01, -0.15), (0.02, 0.015, 0.05), DARK_METAL)]
    if kind == "axe":
        # A stout haft and a broad head with a bright edge: lying on a dark floor it still reads as an axe.
        return [p("Haft", "cylinder", (0, 0, 0.1), (0.045, 0.25, 0.045), (0.55, 0.38, 0.2), rot=(90, 0, 0), texture="wood"),
                p("Head", "box", (0, 0.04, 0.33), (0.03, 0.14, 0.08), METAL, texture="metal", emission=(0.06, 0.06, 0.065)),
                p("Edge", "box", (0, 0.11, 0.33), (0.032, 0.03, 0.1), (0.85, 0.85, 0.88), emission=(0.25, 0.25, 0.27))]
    if kind == "screwdriver":
        return [p("Handle", "cylinder", (0, 0, -0.02), (0.035, 0.05, 0.035), (0.9, 0.7, 0.05), rot=(90, 0, 0)),
                p("Shaft", "cylinder", (0, 0, 0.1), (0.008, 0.08, 0.008), METAL, rot=(90, 0, 0))]
    if kind == "knife":
        return [p("Handle", "box", (0, 0, -0.04), (0.02, 0.025, 0.1), (0.12, 0.08, 0.06)),
                p("Blade", "box", (0, 0.004, 0.08), (0.004, 0.03, 0.15), (0.82, 0.82, 0.85))]
    if kind == "wrench01":
        return [p("Shaft", "box", (0, 0, 0.05), (0.012, 0.03, 0.22), METAL, texture="metal"),
                p("Jaw", "box", (0, 0, 0.18), (0.014, 0.07, 0.04), METAL),
                p("Ring", "cylinder", (0, 0, -0.08), (0.05, 0.007, 0.05), METAL, rot=(0, 0, 90))]
    if kind == "kusachki":
        return [p("HandleL", "box", (-0.015, 0, -0.03), (0.015, 0.02, 0.14), (0.8, 0.1, 0.08), rot=(0, -6, 0)),
                p("HandleR", "box", (0.015, 0, -0.03), (0.015, 0.02, 0.14), (0.8, 0.1, 0.08), rot=(0, 6, 0)),
                p("Jaws", "box", (0, 0, 0.07), (0.03, 0.018, 0.05), DARK_METAL)]
    if kind == "wood":
        return [p("Board", "box", (0, 0, 0), (0.2, 0.025, 1.1), (0.55, 0.4, 0.24), texture="wood")]
    if kind == "tabcode":
        return [p("Paper", "box", (0, 0, 0), (0.12, 0.002, 0.16), (0.92, 0.9, 0.8))]
    if kind == "molotok":
        return [p("Haft", "cylinder", (0, 0, 0.05), (0.025, 0.14, 0.025), WOOD, rot=(90, 0, 0), texture="wood"),
                p("Head", "box", (0, 0.0, 0.2), (0.1, 0.035, 0.035), DARK_METAL, texture="metal")]
    if kind == "wheel":
        return [p("Tyre", "cylinder", (0, 0, 0), (0.6, 0.1, 0.6), (0.06, 0.06, 0.06), rot=(0, 0, 90)),
                p("Rim", "cylinder", (0, 0, 0), (0.36, 0.11, 0.36), METAL, rot=(0, 0, 90), texture="metal")]
    if kind == "jerrycan":
        return [p("Can", "box", (0, 0, 0), (0.14, 0.34, 0.25), (0.7, 0.08, 0.05)),
                p("Handle", "box", (0, 0.2, -0.04), (0.04, 0.04, 0.12), (0.5, 0.05, 0.03)),
                p("Spout", "cylinder", (0, 0.2, 0.08), (0.035, 0.03, 0.035), (0.2, 0.2, 0.2))]
    if kind == "canoe_paddle":
        return [p("Shaft", "cylinder", (0, 0, 0.2), (0.03, 0.55, 0.03), WOOD, rot=(90, 0, 0), texture="wood"),
                p("Blade", "box", (0, 0, 0.85), (0.16, 0.015, 0.35), (0.5, 0.36, 0.2), texture="wood")]
    if kind == "map":
        return [p("Sheet", "box", (0, 0, 0), (0.3, 0.002, 0.22), (0.8, 0.74, 0.55)),
                p("Route", "box", (0.02, 0.002, 0.01), (0.18, 0.001, 0.01), (0.6, 0.1, 0.05))]
    if kind == "meat":
        return [p("Flesh", "sphere", (0, 0, 0), (0.2, 0.12, 0.28), (0.6, 0.12, 0.1)),
                p("Bone", "cylinder", (0, 0, 0.16), (0.03, 0.05, 0.03), (0.9, 0.88, 0.8), rot=(90, 0, 0))]
    raise KeyError(kind)


def held_item_hands():
    """The hand model names of src/player/HeldItems.h, each once, in the table's order."""
    header = open(os.path.join(ROOT, "src", "player", "HeldItems.h")).read()
    rows = re.findall(r'\{"[^"]*", "(FPS_[^"]+)", "[^"]*", "[^"]*",', header)
    if not rows:
        raise SystemExit("HeldItems.h: no item rows found")
    return list(dict.fromkeys(rows))


# Hand model name and model kind (the name without "FPS_").
HANDS = [(name, name[len("FPS_"):]) for name in held_item_hands()]
HAND_SCALE = {"wood": 0.55, "wheel": 0.55, "canoe_paddle": 0.6, "jerrycan": 0.7, "map": 0.8}
HAND_POSE = {  # where each model sits in the palm
    "saw": ((0.02, 0.03, 0.06), (0, 55, -20)), "crowbar": ((0, 0, 0.02), (0, 0, 0)), "axe": ((0, 0, 0), (0, 0, 0)),
    "wood": ((0, 0.05, 0.2), (0, 10, 0)), "wheel": ((0, 0.1, 0.15), (0, 0, 0)),
    "jerrycan": ((0, -0.05, 0.12), (0, 0, 0)), "map": ((0, 0.05, 0.1), (-60, 0, 0)),
    "tabcode": ((0, 0.05, 0.08), (-60, 0, 0)), "meat": ((0, 0.03, 0.08), (0, 0, 0)),
}


def hand_model(name, kind):
    s = HAND_SCALE.get(kind, 1.0)
    pos, rot = HAND_POSE.get(kind, ((0, 0.01, 0.05), (0, 0, 0)))
    children = model(kind, s)
    if kind == "tabcode":
        children.append(obj("FPS_textcode", (0, 0.004, 0), (90, 0, 0),
                            textMesh={"text": "", "color": [0.1, 0.1, 0.12, 1], "characterSize": 0.035}))
    return obj(name, pos, rot, children=children)


# ---------------------------------------------------------------- the rig
def rig():
    palm_children = [part("PalmSkin", "box", (0, 0, 0), (0.09, 0.035, 0.1), (0.85, 0.66, 0.55))]
    palm_children += [hand_model(n, k) for n, k in HANDS]
    hand = obj("FPSHand2", (0.26, -0.28, 0.42), animator={"rig": "hand"}, children=[
        obj("Palm", children=palm_children),
        obj("Fingers", (0, 0, 0.07), children=[part("FingersSkin", "box", (0, 0, 0.03), (0.085, 0.03, 0.07), (0.83, 0.64, 0.53))]),
        obj("Thumb", (-0.05, 0.01, 0.02), children=[part("ThumbSkin", "box", (0, 0, 0.02), (0.025, 0.025, 0.06), (0.83, 0.64, 0.53))]),
        obj("Sleeve", (0, -0.01, -0.14), scale=(0.1, 0.08, 0.2), mesh=mesh("box", (0.16, 0.18, 0.22), "fabric")),
    ])
    camera = obj("FirstPersonCharacter", (0, 0.75, 0), tag="MainCamera",
                 camera={"fieldOfView": 65, "nearClip": 0.03, "farClip": 150, "clearFlags": "color",
                         "clearColor": [0.01, 0.01, 0.015, 1]},
                 components=[{"type": "AudioListener"}],
                 children=[obj("BulletPos", (0.15, -0.12, 0.7)), hand,
                           obj("Torch", (0.2, -0.2, 0.2), light={"type": "spot", "color": [1.0, 0.92, 0.78, 1],
                               "intensity": 1.3, "range": 11, "spotAngle": 55})])
    return obj("FPSController", tag="Player", layer="Player",
               character={"center": [0, 0, 0], "height": 1.8, "radius": 0.33, "stepOffset": 0.32},
               audio={"playOnAwake": False, "volume": 0.6},
               components=[{"type": "MeHuman"}, {"type": "FirstPersonController", "m_WalkSpeed": 2.0,
                            "m_RunstepLenghten": 0.7, "m_StickToGroundForce": 10, "m_GravityMultiplier": 2,
                            "m_StepInterval": 4.5, "m_UseHeadBob": True}, {"type": "MoveScript"}],
               children=[obj("PlayerHead", (0, 0.8, 0), tag="PlayerHead", layer="PlayerHead",
                             collider={"shape": "sphere", "radius": 0.25, "trigger": True}),
                         camera,
                         obj("FPSimpulse", (0, 0.1, 0.85))])


# ---------------------------------------------------------------- the game controls
def rect(anchor, pos, size, pivot=None):
    d = {"anchorMin": r(anchor), "anchorMax": r(anchor), "anchoredPosition": r(pos), "sizeDelta": r(size)}
    if pivot:
        d["pivot"] = r(pivot)
    return d


def stretch():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def controls():
    white = [1, 1, 1, 0.85]
    tr = (1, 0)   # top-right anchor
    br = (1, 1)   # bottom-right anchor
    children = [
        obj("TouchField", rect={"anchorMin": [0.3, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            image={"color": [1, 1, 1, 0]}, dragField={}, components=[{"type": "FixedTouchField"}]),
        obj("Fixed Joystick", rect=rect((0, 1), (270, -270), (330, 330)),
            image={"sprite": "circle", "color": [1, 1, 1, 0.16]}, joystick={"handle": "Handle", "handleRange": 0.8},
            children=[obj("Handle", rect=rect((0.5, 0.5), (0, 0), (140, 140)),
                          image={"sprite": "circle", "color": [1, 1, 1, 0.45], "raycastTarget": False})]),
        obj("JoyButton", rect=rect((0, 1), (4, -4), (8, 8)), image={"color": [1, 1, 1, 0], "raycastTarget": False},
            components=[{"type": "FixedButton"}]),
        obj("CanvasBlood", rect=stretch(), image={"sprite": "vignette", "color": [0.55, 0, 0, 0.9], "raycastTarget": False}),
        obj("IcoShoot", rect=rect(br, (-230, -330), (210, 210)), image={"sprite": "circle", "color": [0.75, 0.1, 0.08, 0.7]},
            button={"onClick": ["IcoShoot/IcoShoot/Shoot"]}, components=[{"type": "IcoShoot"}],
            children=[obj("IcoShootGlyph", rect=rect((0.5, 0.5), (0, 0), (90, 90)),
                                     image={"sprite": "circle", "color": [1, 0.85, 0.2, 0.9], "raycastTarget": False})]),
        obj("IcoBullet", rect=rect(br, (-430, -560), (170, 72)), image={"sprite": "rounded", "color": [0, 0, 0, 0.55]},
            children=[obj("IcoBulletText", rect=stretch(),
                          text={"text": "0", "fontSize": 48, "alignment": "MiddleCenter", "color": [1, 0.85, 0.2, 1]})]),
        obj("icoDownUp", rect=rect(br, (-230, -580), (160, 160)), children=[
            obj("IcoDown", rect=stretch(), image={"sprite": "circle", "color": [1, 1, 1, 0.3]},
                button={"onClick": ["icoDownUp/IcoDown/HumanDown"]},
                children=[obj("IcoDownGlyph", rect=rect((0.5, 0.5), (0, 0), (80, 80)),
                              image={"sprite": "arrowDown", "color": white, "raycastTarget": False})]),
            obj("IcoUp", rect=stretch(), image={"sprite": "circle", "color": [1, 1, 1, 0.3]},
                button={"onClick": ["icoDownUp/IcoDown/HumanUp"]},
                children=[obj("IcoUpGlyph", rect=rect((0.5, 0.5), (0, 0), (80, 80)),
                              image={"sprite": "arrow", "color": white, "raycastTarget": False})]),
        ], components=[{"type": "IcoDown"}]),
        obj("IcoDropDown", rect=rect(br, (-440, -230), (150, 150)), image={"sprite": "rounded", "color": [0.1, 0.1, 0.1, 0.55]},
            button={"onClick": ["IcoDropDown/IcoDropDown/ClickIco"]}, components=[{"type": "IcoDropDown"}],
            children=[obj("IcoDropDownGlyph", rect=rect((0.5, 0.5), (0, 6), (90, 90)),
                          image={"sprite": "arrowDown", "color": [1, 0.75, 0.3, 0.95], "raycastTarget": False})]),
        obj("IcoSkull", rect=rect((0, 0), (80, 70), (64, 64)), image={"sprite": "circle", "color": [0.85, 0.82, 0.75, 0.8], "raycastTarget": False},
            children=[obj("IcoSkullEyes", rect=rect((0.5, 0.5), (0, -6), (40, 14)),
                          image={"color": [0.05, 0.05, 0.05, 1], "raycastTarget": False})]),
        obj("IcoSkullText", rect=rect((0, 0), (170, 70), (120, 64)),
            text={"text": "0", "fontSize": 48, "alignment": "MiddleLeft", "color": [0.9, 0.88, 0.8, 1], "raycastTarget": False}),
        obj("IcoSetup", rect=rect(tr, (-90, 90), (110, 110)), image={"sprite": "circle", "color": [0.1, 0.1, 0.1, 0.55]},
            button={"onClick": ["IcoSetup/IcoSetup/ShowSetup", "PanelSetup/PanelSetup/OpenSetup"]}, components=[{"type": "IcoSetup"}],
            children=[obj("IcoSetupGlyph", rect=rect((0.5, 0.5), (0, 0), (56, 56)),
                          image={"sprite": "ring", "color": white, "raycastTarget": False})]),
        obj("IcoSpeedReward", rect=rect(tr, (-230, 90), (110, 110)), image={"sprite": "circle", "color": [0.1, 0.35, 0.1, 0.6]},
            button={"onClick": ["FPSController/FirstPersonController/OnLiftingSpeedReward"]},
            children=[obj("IcoSpeedRewardGlyph", rect=rect((0.5, 0.5), (0, 0), (60, 60)),
                          image={"sprite": "arrowRight", "color": white, "raycastTarget": False})]),
        # The props counter of the publisher's screens: shown while an item is in hand; its tip panel is
        # opened by the publisher's component on this object.
        obj("PropsTips", active=False, rect=stretch(), components=[
            {"type": "PropsTips", "PropsTipPanel": "PropsTipPanel", "PropsNum": "PropsNum"}], children=[
            obj("PropsTipPanel", active=False, rect=rect((0.5, 0.5), (0, 0), (760, 300)),
                image={"sprite": "rounded", "color": [0, 0, 0, 0.8]},
                children=[obj("PropsNum", rect=stretch(), text={"text": "", "fontSize": 48, "alignment": "MiddleCenter",
                                                                 "raycastTarget": False}),
                          # The tip pauses the game until this is pressed.
                          obj("PropsTipClose", rect=rect((1, 0), (-20, 20), (96, 96), pivot=(0.5, 0.5)),
                              image={"sprite": "circle", "color": [0.25, 0.25, 0.28, 0.95]},
                              button={"onClick": ["PropsTips/PropsTips/CloseTipPanel"]},
                              children=[obj("PropsTipCloseGlyph", rect=rect((0.5, 0.5), (0, 0), (44, 44)),
                                            image={"sprite": "cross", "color": [1, 1, 1, 0.9], "raycastTarget": False})])])]),
        # The pause menu for a touch player (keys and pads have Escape and Start).
        obj("IcoPause", rect=rect(tr, (-370, 90), (110, 110)), image={"sprite": "circle", "color": [0.1, 0.1, 0.1, 0.55]},
            button={"onClick": ["Canvas/PauseMenu/Open"]},
            children=[obj("IcoPauseBar%d" % i, rect=rect((0.5, 0.5), (-12 + 24 * i, 0), (14, 50)),
                          image={"color": white, "raycastTarget": False}) for i in range(2)]),
        # Mouse and pad play: the mark at the centre with its prompt, and the captions above the bottom edge.
        obj("Reticle", rect=rect((0.5, 0.5), (0, 0), (14, 14)),
            image={"sprite": "circle", "color": [1, 1, 1, 0.55], "raycastTarget": False},
            components=[{"type": "Reticle"}]),
        obj("ReticlePrompt", rect=rect((0.5, 0.5), (0, 70), (700, 60)),
            text={"text": "", "fontSize": 38, "alignment": "MiddleCenter", "color": [1, 0.92, 0.75, 0.95],
                  "raycastTarget": False}),
        obj("Captions", rect=rect((0.5, 1), (0, -150), (820, 200)), components=[{"type": "CaptionBoard"}],
            children=[obj("CaptionLine%d" % i, active=False, rect=rect((0.5, 0.5), (0, -64 + 64 * i), (820, 60)),
                          image={"sprite": "rounded", "color": [0, 0, 0, 0.6], "raycastTarget": False},
                          text={"text": "", "fontSize": 40, "alignment": "MiddleCenter",
                                "color": [1, 1, 1, 1], "raycastTarget": False})
                      for i in range(3)]),
    ]
    return obj("Canvas", canvas={"sortOrder": 0}, children=children,
               components=[{"type": "ControlKeys"}, {"type": "TouchFade"}, {"type": "PauseMenu"}])


def small_prefabs():
    out = {}
    out["UI/IcoBankaEnergy"] = (obj("IcoBankaEnergy", rect=rect((1, 1), (-440, -420), (130, 130)),
                                   image={"sprite": "rounded", "color": [0.05, 0.35, 0.12, 0.75]},
                                   button={"onClick": ["IcoBankaEnergy/IcoBankaEnergy/StartEnergy"]},
                                   components=[{"type": "IcoBankaEnergy"}],
                                   children=[obj("IcoBankaEnergyCan", rect=rect((0.5, 0.5), (-18, 0), (44, 80)),
                                                 image={"sprite": "rounded", "color": [0.3, 0.95, 0.3, 1], "raycastTarget": False}),
                                             obj("TextBankaEnergy", rect=rect((0.5, 0.5), (30, 30), (60, 60)),
                                                 text={"text": "0", "fontSize": 44, "alignment": "MiddleCenter",
                                                       "raycastTarget": False})]))
    out["UI/IcoCamera"] = (obj("IcoCamera", rect=rect((0.5, 0), (0, 120), (140, 140)),
                              image={"sprite": "rounded", "color": [0.8, 0.08, 0.05, 0.8], "raycastTarget": False},
                              components=[{"type": "IcoCamera"}, {"type": "Destroy", "DestroyTimer": 6.0}],
                              children=[obj("IcoCameraLens", rect=rect((0.5, 0.5), (0, 0), (60, 60)),
                                            image={"sprite": "circle", "color": [0.05, 0.05, 0.05, 1], "raycastTarget": False})]))
    out["CameraLaddern"] = (obj("CameraLaddern", camera={"fieldOfView": 65, "nearClip": 0.03, "farClip": 150, "depth": 5,
                                                        "clearFlags": "color", "clearColor": [0.01, 0.01, 0.015, 1]},
                               components=[{"type": "CameraLadderDefaultPos"}]))
    return out

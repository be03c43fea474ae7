#!/usr/bin/env python3
"""Writes the menu scenes (LoadScene, main, pregame, chapters) and the menu prefabs (UI/PanelLoad,
UI/PanelSetup, UI/FocusFrame) as JSON under assets/.

Every menu is laid out inside the part of the 1920x1080 reference canvas that every screen from 4:3 to 21:9
shows (about 1660 x 935 reference pixels around the centre); corner pieces are pinned to their corners.
Buttons are named after the action they call. Run it again after a change:
    python3 tools/menus/make_menu_scenes.py
"""
import json
import os
import re

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# The look: near-black night, bone-white words, dried-blood red, a warm lamp amber for what is chosen.
BG = [0.035, 0.03, 0.035, 1]
BONE = [0.92, 0.88, 0.80, 1]
DIM = [0.62, 0.58, 0.52, 1]
BLOOD = [0.55, 0.06, 0.05, 1]
AMBER = [1.0, 0.76, 0.32, 1]
BUTTON = [0.12, 0.105, 0.10, 0.94]
PANEL = [0.075, 0.067, 0.066, 0.98]
SHADE = [0, 0, 0, 0.78]
NIGHT = [0.012, 0.01, 0.014, 1]


def write(folder, name, objects):
    out = os.path.join(ROOT, "assets", folder, name + ".json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    text = json.dumps(objects, ensure_ascii=False, indent=1)
    text = re.sub(r"\[\s*(-?[\d.e+-]+(?:,\s*-?[\d.e+-]+)*)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    with open(out, "w", encoding="utf-8") as f:
        f.write('{"objects": ' + text + "}\n")


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot or anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-2 * inset, -2 * inset]}


def ui(name, r, image=None, text=None, button=None, components=None, children=None, active=True):
    o = {"name": name, "rect": r}
    if not active:
        o["active"] = False
    if image is not None:
        o["image"] = image
    if text is not None:
        o["text"] = text
    if button is not None:
        o["button"] = {"onClick": button}
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def img(color, sprite="", catch=False):
    i = {"color": color, "raycastTarget": catch}
    if sprite:
        i["sprite"] = sprite
    return i


def txt(size, color=BONE, align="MiddleCenter", wrap=True, value=""):
    t = {"fontSize": size, "color": color, "alignment": align, "wrap": wrap, "raycastTarget": False}
    if value:
        t["text"] = value
    return t


def label(name, word, r, size, color=BONE, align="MiddleCenter"):
    return ui(name, r, text=txt(size, color, align), components=[{"type": "MenuLabel", "Word": word}])


def shape(name, r, color, sprite=""):
    return ui(name, r, image=img(color, sprite))


def services():
    """The objects every menu scene holds: the text table first (its rebuild runs before any word is read),
    the save object, the host bridge and its message receiver."""
    return [
        {"name": "TextTable", "components": [{"type": "VariblesGlobalText"}]},
        {"name": "SaveLoad", "components": [{"type": "SaveLoadG"}]},
        {"name": "Constant", "components": [{"type": "Constant", "isTest": False}]},
        {"name": "RewardNode", "components": [{"type": "RewardNode"}]},
    ]


def backdrop(moon=True):
    sky = [ui("Background", stretch(), image=img(BG, catch=True))]
    if moon:
        sky += [shape("Moon", rect((200, 170), (150, 150), (0, 0)), [0.78, 0.76, 0.68, 0.9], "circle"),
                shape("MoonShadow", rect((238, 150), (140, 140), (0, 0)), BG, "circle")]
    return sky + [
        # A low, blood-tinted glow on the horizon that the house and the pines stand against.
        shape("Horizon", rect((0, 260), (3200, 700), (0.5, 1)), [0.16, 0.045, 0.05, 1], "circle"),
        shape("HorizonHaze", rect((0, 330), (3600, 720), (0.5, 1)), [0.10, 0.03, 0.035, 0.8], "circle"),
    ] + [
        # Soft red light behind the title: rings of faint colour that add up towards the middle.
        shape(f"TitleGlow{i + 1}", rect((0, -330), (1500 - 260 * i, 460 - 80 * i)), [0.30, 0.03, 0.03, 0.07], "circle")
        for i in range(5)
    ]


def silhouettes():
    """A dark house with one lit window and a few pines along the bottom edge."""
    house = [
        shape("HouseBody", rect((120, 0), (300, 200), (0, 1), (0, 1)), NIGHT),
        shape("HouseRoof", rect((95, -195), (350, 150), (0, 1), (0, 1)), NIGHT, "arrow"),
        shape("HouseWindow", rect((300, -90), (48, 56), (0, 1), (0, 1)), [0.95, 0.62, 0.2, 0.85]),
        shape("HouseDoor", rect((170, 0), (60, 110), (0, 1), (0, 1)), [0.05, 0.04, 0.04, 1]),
    ]
    pines = []
    for i, (x, h) in enumerate([(20, 260), (430, 330), (-40, 300), (-210, 240)]):
        anchor = (0, 1) if x >= 0 else (1, 1)
        pines.append(shape(f"Pine{i + 1}", rect((x, 0), (130, h), anchor, anchor), NIGHT, "arrow"))
    return house + pines


def title(name, y, size, anchor=(0.5, 0.5)):
    return [
        ui(name, rect((0, y), (1000, size * 1.2), anchor), text=txt(size, BONE, value="HUSH")),
        shape(name + "Line", rect((0, y + size * 0.68), (360, 6), anchor), BLOOD),
    ]


def button(name, r, actions, children=None, color=BUTTON, sprite="rounded"):
    return ui(name, r, image=img(color, sprite, True), button=actions, children=children)


def text_button(name, r, actions, text_name, size=52):
    w, h = r["sizeDelta"]
    return button(name, r, actions, [ui(text_name, rect((0, 0), (w - 40, h - 16)), text=txt(size))])


def close_button(name, actions, box):
    """A cross in the top-right corner of a panel of size `box`."""
    w, h = box
    return button(name, rect((w / 2 - 60, -h / 2 + 60), (84, 84)), actions,
                  [shape(name + "Glyph", rect((0, 0), (40, 40)), BONE, "cross")], sprite="circle")


def back_button(name, actions):
    return button(name, rect((50, 50), (110, 110), (0, 0)), actions,
                  [shape(name + "Glyph", rect((-6, 0), (44, 50)), BONE, "arrowLeft")], sprite="circle")


def lock_icon(prefix, y=0):
    return [
        shape(prefix + "Shackle", rect((0, y - 42), (84, 96)), BONE, "ring"),
        shape(prefix + "Body", rect((0, y + 22), (118, 92)), BONE, "rounded"),
        shape(prefix + "Keyhole", rect((0, y + 16), (22, 30)), NIGHT, "circle"),
    ]


def video_icon(prefix, y):
    return [
        shape(prefix + "Screen", rect((0, y), (120, 80)), BLOOD, "rounded"),
        shape(prefix + "Play", rect((6, y), (40, 44)), BONE, "arrowRight"),
    ]


def canvas(children, back, first, components=None):
    comps = [{"type": "MenuFocus", "Back": back, "First": first}] + (components or [])
    return {"name": "Canvas", "canvas": {}, "components": comps, "children": children}


def publisher_slot(buttons=False):
    # The publisher's present icon and age badges; with `buttons` also its channel buttons in a column below
    # (which of them show depends on the host's channel). Only the main menu has room for the column.
    prefab = "UI/Publisher/PublisherButtons" if buttons else "UI/Publisher/PublisherIcons"
    return ui("PublisherButtons", rect((-40, 40), (560, 140), (1, 0)),
              children=[{"name": "PublisherSet", "prefab": prefab}])


# ---- prefabs ----

def focus_frame():
    c = AMBER
    bars = [
        ui("FocusTop", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 6]}, image=img(c)),
        ui("FocusBottom", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 6]}, image=img(c)),
        ui("FocusLeft", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [6, 0]}, image=img(c)),
        ui("FocusRight", {"anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5], "sizeDelta": [6, 0]}, image=img(c)),
    ]
    write("prefabs", "UI/FocusFrame", [ui("FocusFrame", rect((0, 0), (100, 100), (0, 0)), children=bars)])


def loading_bar(prefix, y):
    return [
        label(prefix + "Label", "Loading", rect((0, y - 70), (900, 70)), 44, DIM),
        shape(prefix + "Track", rect((0, y), (900, 18)), [0.16, 0.14, 0.13, 1], "rounded"),
        ui(prefix + "Bar", rect((0, y), (900, 18)), children=[
            ui(prefix + "Fill", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]},
               image=img(BLOOD, "rounded"))]),
        ui(prefix + "Percent", rect((0, y + 56), (300, 56)), text=txt(36, DIM)),
    ]


def panel_load():
    children = title("PanelLoadTitle", -120, 150) + loading_bar("PanelLoad", 200)
    root = ui("PanelLoad", stretch(), image=img([0.02, 0.018, 0.02, 0.97], catch=True),
              components=[{"type": "LoadingBar", "Fill": "PanelLoadFill", "Percent": "PanelLoadPercent"}],
              children=children)
    write("prefabs", "UI/PanelLoad", [root])


def panel_setup():
    box = (1120, 680)
    inner = [
        ui("TextTitleSens", rect((0, -220), (900, 90)), text=txt(60)),
        button("SensMinus", rect((-320, -50), (150, 150)), ["PanelSetup/PanelSetup/SensMinus"],
               [shape("SensMinusGlyph", rect((0, 0), (64, 12)), BONE)], sprite="circle"),
        ui("TextSensitivity", rect((0, -50), (420, 150)), image=img([0.04, 0.035, 0.035, 1], "rounded"),
           text=txt(96, AMBER)),
        button("SensPlus", rect((320, -50), (150, 150)), ["PanelSetup/PanelSetup/SensPlus"],
               [shape("SensPlusGlyphH", rect((0, 0), (64, 12)), BONE), shape("SensPlusGlyphV", rect((0, 0), (12, 64)), BONE)],
               sprite="circle"),
        text_button("ButtonMainMenu", rect((0, 170), (760, 120)), ["PanelSetup/PanelSetup/ButtonMainMenu"], "MainMenuText", 48),
        close_button("CloseSetup", ["PanelSetup/PanelSetup/CloseSetup"], box),
        # The desktop settings (make_desktop_menus.py), opened over this panel.
        button("OpenDesktop", rect((-box[0] / 2 + 170, -box[1] / 2 + 62), (280, 80)), ["PanelDesktop/PanelDesktop/Open"],
               [ui("OpenDesktopText", rect((0, 0), (260, 70)), text=txt(34),
                   components=[{"type": "DesktopLabel", "Word": "Settings"}])]),
    ]
    root = ui("PanelSetup", stretch(), image=img(SHADE, catch=True),
              components=[{"type": "PanelSetup", "PanelSetupPanel": "PanelSetup"},
                          {"type": "MenuFocus", "Back": ["CloseSetup"], "First": "SensPlus"}],
              children=[ui("PanelSetupBox", rect((0, 0), box), image=img(PANEL, "rounded", True), children=inner)])
    write("prefabs", "UI/PanelSetup", [root])


# ---- scenes ----

def load_scene():
    panel = ui("LoadingPanel", rect((0, -150), (1000, 220), (0.5, 1)), active=False,
               components=[{"type": "LoadingBar", "Fill": "LoadingFill", "Percent": "LoadingPercent"}],
               children=loading_bar("Loading", 0))
    objects = services() + [
        {"name": "LoadScene", "components": [{"type": "LoadScene", "LoadingPanel": "LoadingPanel"}]},
        {"name": "Canvas", "canvas": {}, "children": backdrop() + silhouettes() + title("Title", -40, 230) + [panel]},
    ]
    write("scenes", "LoadScene", objects)


def icon_button(name, x, action, word, glyph):
    r = rect((x, 200), (230, 170))
    return button(name, r, [action], glyph + [label(name + "Label", word, rect((0, 52), (214, 50)), 28, DIM)])


def main_scene():
    S = "Canvas/StartUiMain/"
    icons = [
        icon_button("ShowAchivments", -500, S + "ShowAchivments", "Achievements", [
            shape("TrophyCup", rect((0, -38), (70, 60)), AMBER, "circle"),
            shape("TrophyStem", rect((0, -2), (14, 30)), AMBER),
            shape("TrophyBase", rect((0, 14), (60, 12)), AMBER, "rounded")]),
        icon_button("ShowLanguagePanel", -250, S + "ShowLanguagePanel", "Language", [
            shape("GlobeRing", rect((0, -22), (80, 80)), BONE, "ring"),
            shape("GlobeMeridian", rect((0, -22), (36, 80)), BONE, "ring"),
            shape("GlobeEquator", rect((0, -22), (78, 8)), BONE)]),
        icon_button("infoCharacters", 0, S + "infoCharacters", "Gallery", [
            shape("GalleryHeadA", rect((-22, -46), (34, 34)), BONE, "circle"),
            shape("GalleryBodyA", rect((-22, -6), (52, 42)), BONE, "rounded"),
            shape("GalleryHeadB", rect((24, -40), (30, 30)), DIM, "circle"),
            shape("GalleryBodyB", rect((24, -4), (46, 36)), DIM, "rounded")]),
        icon_button("ShowPolicy", 250, S + "ShowPolicy", "Privacy", [
            shape("PolicyShield", rect((0, -22), (66, 80)), BONE, "rounded"),
            shape("PolicyMark", rect((0, -22), (26, 26)), BLOOD, "circle")]),
        icon_button("ExitApp", 500, S + "ExitApp", "Exit", [shape("ExitGlyph", rect((0, -22), (56, 56)), BLOOD, "cross")]),
    ]
    sound = ui("SoundSwitch", rect((-40, -40), (120, 120), (1, 1)),
               components=[{"type": "MusicManager", "music_on": "music_on", "music_off": "music_off"}],
               children=[
                   button("music_on", stretch(), ["SoundSwitch/MusicManager/setMusic/0"], [
                       shape("SpeakerOn", rect((-14, 0), (30, 36)), BONE),
                       shape("SpeakerOnCone", rect((2, 0), (40, 70)), BONE, "arrowLeft"),
                       shape("SpeakerOnWave", rect((26, 0), (40, 60)), BONE, "ring")], sprite="circle"),
                   button("music_off", stretch(), ["SoundSwitch/MusicManager/setMusic/1"], [
                       shape("SpeakerOff", rect((-14, 0), (30, 36)), DIM),
                       shape("SpeakerOffCone", rect((2, 0), (40, 70)), DIM, "arrowLeft"),
                       shape("SpeakerOffCross", rect((30, 0), (36, 36)), BLOOD, "cross")], sprite="circle"),
               ])
    ach_box = (1240, 760)
    rows = []
    for i in range(4):
        y = -150 + i * 120
        rows += [
            shape(f"AchiveRing{i + 1}", rect((-500, y), (72, 72)), DIM, "ring"),
            shape(f"Acheck{i + 1}", rect((-500, y), (40, 40)), AMBER, "circle"),
            ui(f"TextAchive{i + 1}", rect((80, y), (1000, 100)), text=txt(44, BONE, "MiddleLeft")),
        ]
    achievements = ui("PanelAchievements", stretch(), image=img(SHADE, catch=True),
                      components=[{"type": "PanelAchievements"}],
                      children=[ui("PanelAchievementsBox", rect((0, 0), ach_box), image=img(PANEL, "rounded", True),
                                   children=[label("TitleAchievements", "Achievements", rect((0, -300), (900, 90)), 60)]
                                   + rows + [close_button("HideAchivements", [S + "HideAchivements"], ach_box)])])
    lang_box = (1300, 800)
    names = [("aEnglish", "English"), ("aChinese", "中文"), ("aRussian", "Русский"), ("aGerman", "Deutsch"),
             ("aTurkish", "Türkçe"), ("aSpanish", "Español"), ("aJapanese", "日本語")]
    lang_buttons = []
    for i, (action, shown) in enumerate(names):
        x = -285 + (i % 2) * 570
        y = -170 + (i // 2) * 125
        b = button(action, rect((x, y), (540, 105)), ["PanelLanguage/ChangeLanguage/" + action],
                   [ui(action + "Text", rect((0, 0), (500, 90)), text=txt(50, value=shown))])
        lang_buttons.append(b)
    language = ui("PanelLanguage", stretch(), image=img(SHADE, catch=True), components=[{"type": "ChangeLanguage"}],
                  children=[ui("PanelLanguageBox", rect((0, 0), lang_box), image=img(PANEL, "rounded", True),
                               children=[label("TitleLanguage", "Language", rect((0, -320), (900, 90)), 60)]
                               + lang_buttons + [close_button("BackButon", ["PanelLanguage/ChangeLanguage/BackButon"], lang_box)])])
    children = backdrop() + silhouettes() + title("Title", -340, 180) + [
        text_button("StartGame", rect((0, -110), (600, 120)), [S + "StartGame", S + "loadscnes1"], "TextStart", 60),
        text_button("OpenSetup", rect((0, 30), (600, 110)), ["PanelSetup/PanelSetup/OpenSetup"], "TextSetting", 50),
    ] + icons + [
        ui("TextVersion", rect((0, -20), (600, 44), (0.5, 1), (0.5, 1)), text=txt(28, DIM)),
        sound,
        publisher_slot(buttons=True),
        achievements,
        language,
    ]
    # The settings panel is the shared prefab, hung under the canvas.
    setup = {"name": "PanelSetup", "prefab": "UI/PanelSetup", "parent": "Canvas", "active": False}
    desktop = {"name": "PanelDesktop", "prefab": "UI/PanelDesktop", "parent": "Canvas", "active": False}
    flat = services() + [canvas(children, ["HideAchivements", "BackButon", "CloseSetup"], "StartGame",
                                [{"type": "StartUiMain"}]), setup, desktop]
    write("scenes", "main", flat)


def pregame_scene():
    P = "Canvas/pregame/"
    cards = []
    emblems = {
        "Ghost": [shape("GhostBody", rect((0, -70), (130, 90)), [0.85, 0.88, 0.95, 0.75], "rounded"),
                  shape("GhostHead", rect((0, -120), (130, 130)), [0.85, 0.88, 0.95, 0.75], "circle"),
                  shape("GhostEyeL", rect((-24, -126), (22, 30)), NIGHT, "circle"),
                  shape("GhostEyeR", rect((24, -126), (22, 30)), NIGHT, "circle")],
        "Easy": [shape("EasyFlame", rect((0, -150), (50, 70)), AMBER, "circle"),
                 shape("EasyCandle", rect((0, -70), (56, 100)), BONE, "rounded")],
        "Classic": [shape("ClassicEye", rect((0, -100), (170, 110)), BONE, "circle"),
                    shape("ClassicPupil", rect((0, -100), (60, 60)), NIGHT, "circle")],
        "Hard": [shape("HardEye", rect((0, -100), (170, 110)), BLOOD, "circle"),
                 shape("HardPupil", rect((0, -100), (30, 80)), NIGHT, "circle"),
                 shape("HardDrip", rect((0, -30), (16, 50)), BLOOD, "rounded")],
    }
    xs = {"Ghost": -555, "Easy": -185, "Classic": 185, "Hard": 555}
    for name in ["Ghost", "Easy", "Classic", "Hard"]:
        action = [P + "SelectGhost"] if name == "Ghost" else [P + "ClickPlay/" + name]
        kids = emblems[name] + [ui("Text" + name, rect((0, 40), (320, 80)), text=txt(50))]
        if name != "Ghost":
            kids.append(button("Play" + name, rect((0, 150), (260, 90)), [P + "StartGame"],
                               [shape("Play" + name + "Glyph", rect((6, 0), (44, 50)), BLOOD, "arrowRight")],
                               color=BONE))
            kids[-1]["active"] = False
        if name in ("Classic", "Hard"):
            n = 1 if name == "Classic" else 2
            kids.append(button(f"ModeLock{n}", stretch(), [P + f"UnLockMode/{n}"],
                               lock_icon(f"ModeLock{n}", -90) + video_icon(f"ModeLock{n}Video", 110),
                               color=[0.02, 0.02, 0.02, 0.86]))
        cards.append(button(name, rect((xs[name], -60), (340, 460)), action, kids, color=[0.13, 0.12, 0.12, 1]))
    children = backdrop(moon=False) + [
        ui("TextTitle", rect((0, -400), (1400, 90)), text=txt(60)),
        back_button("Home", [P + "Home"]),
    ] + cards + [
        ui("TextDesc", rect((0, 255), (1460, 130)), text=txt(42, BONE)),
        text_button("StartGame", rect((0, 385), (560, 104)), [P + "StartGame"], "TextStart", 56),
        publisher_slot(),
    ]
    comps = [{"type": "pregame", "ModeLock": ["ModeLock1", "ModeLock2"], "PlayBt": ["PlayEasy", "PlayClassic", "PlayHard"],
              "ImgCheck": [0.42, 0.11, 0.09, 1], "ImgUnCheck": [0.13, 0.12, 0.12, 1]}]
    write("scenes", "pregame", services() + [canvas(children, ["Home"], "Classic", comps)])


def chapters_scene():
    C = "Canvas/selectchapter/"

    def card(n, x, word, picture, dim=False):
        face = DIM if dim else BONE
        kids = picture + [ui(f"Chapter{n}Number", rect((0, 70), (200, 110)), text=txt(100, face, value=str(n)))]
        if word:
            kids.append(label(f"Chapter{n}Name", word, rect((0, 175), (420, 80)), 46, face))
        return button(f"Chapter{n}", rect((x, -10), (460, 560)), [C + f"Chapter{n}"], kids, color=[0.12, 0.11, 0.11, 1])

    house = [shape("Chapter1House", rect((0, -110), (170, 120)), [0.3, 0.27, 0.25, 1]),
             shape("Chapter1Roof", rect((0, -205), (220, 90)), [0.3, 0.27, 0.25, 1], "arrow"),
             shape("Chapter1Window", rect((40, -110), (36, 40)), [0.95, 0.62, 0.2, 0.9])]
    village = []
    for i, (x, s) in enumerate([(-110, 0.7), (0, 1.0), (110, 0.8)]):
        village += [shape(f"Chapter2House{i}", rect((x, -100 + 30 * (1 - s)), (90 * s, 70 * s)), [0.3, 0.27, 0.25, 1]),
                    shape(f"Chapter2Roof{i}", rect((x, -100 - 55 * s + 30 * (1 - s)), (120 * s, 50 * s)), [0.3, 0.27, 0.25, 1], "arrow")]
    village.append(shape("Chapter2Moon", rect((150, -215), (50, 50)), [0.78, 0.76, 0.68, 0.9], "circle"))
    soon = [shape("Chapter3Mist", rect((0, -140), (300, 150)), [0.25, 0.23, 0.22, 0.6], "circle"),
            ui("Chapter3Soon", rect((0, -140), (400, 90)), image=img(BLOOD, "rounded"),
               components=[{"type": "MenuLabel", "Word": "ComingSoon"}], text=txt(40, BONE))]
    lock = button("LevelLock", rect((250, -10), (980, 580)), [C + "UnLockLevel"],
                  lock_icon("LevelLock", -60) + video_icon("LevelLockVideo", 130), color=[0.02, 0.02, 0.02, 0.86])
    children = backdrop(moon=False) + [
        label("TitleChapters", "Chapter", rect((0, -400), (1200, 90)), 60),
        back_button("Bakc", [C + "Bakc"]),
        card(1, -500, "House", house),
        card(2, 0, "Village", village),
        card(3, 500, None, soon, dim=True),  # no place yet: its badge says it is coming soon
        lock,
        publisher_slot(),
    ]
    write("scenes", "chapters", services() + [canvas(children, ["Bakc"], "Chapter1",
                                                     [{"type": "selectchapter", "LevelLock": "LevelLock"}])])


if __name__ == "__main__":
    focus_frame()
    panel_load()
    panel_setup()
    load_scene()
    main_scene()
    pregame_scene()
    chapters_scene()

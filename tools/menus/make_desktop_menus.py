#!/usr/bin/env python3
"""Writes the desktop menus as prefabs under assets/prefabs: UI/PanelPause (the pause menu of the game
scenes) and UI/PanelDesktop (the desktop settings: the settings page and the controls page).

Same look and the same safe area as the other menus (make_menu_scenes.py). Row objects are named after the
setting or action they show ("ValueFieldOfView", "KeyDrop"), which PanelDesktop fills in. Run it again
after a change:
    python3 tools/menus/make_desktop_menus.py
"""
from make_menu_scenes import (AMBER, BONE, BUTTON, DIM, PANEL, SHADE, button, close_button, img, rect, shape,
                              stretch, txt, ui, write)

SETTINGS = ["MasterVolume", "EffectsVolume", "MusicVolume", "FieldOfView", "MouseSensitivity", "PadSensitivity",
            "InvertX", "InvertY", "HeadBob", "CameraShake", "Brightness", "WindowMode", "Resolution",
            "RenderScale", "Vsync", "Captions", "PauseOnFocusLoss", "Language"]
ACTIONS = ["MoveForward", "MoveBack", "MoveLeft", "MoveRight", "Use", "ReleaseCursor", "Drop", "Crouch", "Drink",
           "SpeedBoost", "Shoot", "Settings"]
PAD_ACTIONS = ["ReleaseCursor", "Drop", "Crouch", "Drink", "SpeedBoost", "Shoot", "Settings"]
D = "PanelDesktop/PanelDesktop/"


def word(name, w, r, size, color=BONE, align="MiddleCenter"):
    return ui(name, r, text=txt(size, color, align), components=[{"type": "DesktopLabel", "Word": w}])


def word_button(name, r, actions, w, size=48):
    width, height = r["sizeDelta"]
    return button(name, r, actions, [word(name + "Text", w, rect((0, 0), (width - 30, height - 12)), size)])


def panel_pause():
    box = (760, 820)
    rows = [("PauseResume", "Resume", "Canvas/PauseMenu/Resume"),
            ("PauseSettings", "Settings", "PanelDesktop/PanelDesktop/Open"),
            ("PauseMainMenu", "MainMenu", "Canvas/PauseMenu/ButtonMainMenu"),
            ("PauseQuit", "Quit", "Canvas/PauseMenu/QuitGame")]
    inner = [word("PauseTitle", "Paused", rect((0, -300), (680, 100)), 72, AMBER),
             shape("PauseTitleLine", rect((0, -236), (300, 6)), [0.55, 0.06, 0.05, 1])]
    for i, (name, w, action) in enumerate(rows):
        inner.append(word_button(name, rect((0, -120 + i * 150), (600, 118)), [action], w))
    root = ui("PanelPause", stretch(), image=img(SHADE, catch=True),
              components=[{"type": "MenuFocus", "Back": ["PauseResume"], "First": "PauseResume"}],
              children=[ui("PanelPauseBox", rect((0, 0), box), image=img(PANEL, "rounded", True), children=inner)])
    write("prefabs", "UI/PanelPause", [root])


def stepper_row(name, x, y):
    return [
        word("Label" + name, name, rect((x - 230, y), (360, 70)), 32, BONE, "MiddleLeft"),
        button("Prev" + name, rect((x + 20, y), (72, 72)), [D + "Prev/" + name],
               [shape("Prev" + name + "Glyph", rect((-4, 0), (30, 36)), BONE, "arrowLeft")], sprite="circle"),
        ui("Value" + name, rect((x + 160, y), (196, 72)), image=img([0.04, 0.035, 0.035, 1], "rounded"),
           text=txt(32, AMBER)),
        button("Next" + name, rect((x + 300, y), (72, 72)), [D + "Next/" + name],
               [shape("Next" + name + "Glyph", rect((4, 0), (30, 36)), BONE, "arrowRight")], sprite="circle"),
    ]


def general_page():
    rows = []
    for i, name in enumerate(SETTINGS):
        column, row = divmod(i, 9)
        rows += stepper_row(name, -390 + column * 790, -300 + row * 78)
    # The reference patches: the right brightness shows the first only just and the second plainly.
    rows += [
        shape("BrightRefDim", rect((-560, 402), (90, 60)), [0.035, 0.035, 0.035, 1]),
        ui("BrightRefDimText", rect((-330, 402), (340, 60)), text=txt(30, DIM, "MiddleLeft")),
        shape("BrightRefClear", rect((-110, 402), (90, 60)), [0.12, 0.12, 0.12, 1]),
        ui("BrightRefClearText", rect((120, 402), (340, 60)), text=txt(30, DIM, "MiddleLeft")),
        word_button("ResetSettings", rect((560, 402), (320, 76)), [D + "ResetSettings"], "Reset", 38),
    ]
    return ui("DesktopGeneral", stretch(), children=rows)


def controls_page():
    rows = []
    for i, action in enumerate(ACTIONS):
        column, row = divmod(i, 6)
        x, y = -400 + column * 820, -290 + row * 96
        shown = "SettingsControl" if action == "Settings" else action
        rows.append(word("Label" + action, shown, rect((x - 210, y), (330, 72)), 34, BONE, "MiddleLeft"))
        rows.append(button("Key" + action, rect((x + 90, y), (240, 78)), [D + "ListenKey/" + action],
                           [ui("Key" + action + "Text", rect((0, 0), (226, 70)), text=txt(30))]))
        if action in PAD_ACTIONS:
            rows.append(button("Pad" + action, rect((x + 310, y), (180, 78)), [D + "ListenPad/" + action],
                               [ui("Pad" + action + "Text", rect((0, 0), (170, 70)), text=txt(30))]))
    rows += [
        ui("ConflictText", rect((0, 300), (1540, 60)), text=txt(32, [0.95, 0.25, 0.2, 1])),
        word_button("ResetControls", rect((0, 390), (420, 80)), [D + "ResetControls"], "Reset", 40),
    ]
    return ui("DesktopControls", stretch(), active=False, children=rows)


def panel_desktop():
    box = (1660, 930)
    inner = [
        word_button("ShowGeneral", rect((-230, -385), (420, 80)), [D + "ShowGeneral"], "Settings", 40),
        word_button("ShowControls", rect((230, -385), (420, 80)), [D + "ShowControls"], "Controls", 40),
        close_button("CloseDesktop", [D + "Close"], box),
        general_page(),
        controls_page(),
    ]
    root = ui("PanelDesktop", stretch(), image=img(SHADE, catch=True),
              components=[{"type": "PanelDesktop"},
                          {"type": "MenuFocus", "Back": ["CloseDesktop"], "First": "NextMasterVolume"}],
              children=[ui("PanelDesktopBox", rect((0, 0), box), image=img(PANEL, "rounded", True), children=inner)])
    write("prefabs", "UI/PanelDesktop", [root])


if __name__ == "__main__":
    panel_pause()
    panel_desktop()
